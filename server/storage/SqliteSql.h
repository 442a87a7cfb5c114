// Every SQL text of the SQLite store, in one place. Values always travel as bound parameters (?N).
#pragma once

namespace ht::lab::sql {

// Schema migrations, applied in order; PRAGMA user_version holds how many have run. Append, never edit.
inline constexpr const char* kMigrations[] = {
    // 1: users bound to devices, animatronics, one like and one report per device and animatronic.
    R"(
CREATE TABLE users (
    id           INTEGER PRIMARY KEY,
    device_id    TEXT NOT NULL UNIQUE,
    username     TEXT NOT NULL,
    username_key TEXT NOT NULL UNIQUE,
    created_at   TEXT NOT NULL,
    updated_at   TEXT NOT NULL
);
CREATE TABLE animatronics (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    creator_id  INTEGER NOT NULL REFERENCES users(id),
    name        TEXT NOT NULL,
    description TEXT NOT NULL,
    image       TEXT NOT NULL,
    language    TEXT NOT NULL,
    likes       INTEGER NOT NULL DEFAULT 0,
    reports     INTEGER NOT NULL DEFAULT 0,
    created_at  TEXT NOT NULL,
    updated_at  TEXT NOT NULL
);
CREATE INDEX animatronics_by_update ON animatronics(updated_at);
CREATE INDEX animatronics_by_creator ON animatronics(creator_id, created_at);
CREATE TABLE likes (
    device_id      TEXT NOT NULL,
    animatronic_id INTEGER NOT NULL REFERENCES animatronics(id),
    created_at     TEXT NOT NULL,
    PRIMARY KEY (device_id, animatronic_id)
) WITHOUT ROWID;
CREATE TABLE reports (
    device_id      TEXT NOT NULL,
    animatronic_id INTEGER NOT NULL REFERENCES animatronics(id),
    reason         TEXT NOT NULL,
    created_at     TEXT NOT NULL,
    PRIMARY KEY (device_id, animatronic_id)
) WITHOUT ROWID;
)",
    // 2: a change counter, so that a reader can fetch just the rows written since it last looked, whatever
    // the clock did meanwhile.
    R"(
ALTER TABLE animatronics ADD COLUMN version INTEGER NOT NULL DEFAULT 0;
UPDATE animatronics SET version = id;
CREATE INDEX animatronics_by_version ON animatronics(version);
)",
};

inline constexpr const char* kUserVersion = "PRAGMA user_version";
// A background thread checkpoints often, so that a commit seldom finds the log long enough to checkpoint
// it itself (SQLite's own limit stays as the bound on the log's size).
inline constexpr const char* kConnectionSetup =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;";
inline constexpr const char* kCheckpoint = "PRAGMA wal_checkpoint(PASSIVE)";
// PRAGMA takes no parameters; the number is ours, never the client's.
inline constexpr const char* kSetUserVersion[] = {"PRAGMA user_version = 0", "PRAGMA user_version = 1",
                                                  "PRAGMA user_version = 2"};

// Every write to an animatronic takes the next change number.
#define HT_NEXT_VERSION "(SELECT coalesce(max(version), 0) + 1 FROM animatronics)"

inline constexpr const char* kUserByDevice = "SELECT id, device_id, username FROM users WHERE device_id = ?1";
inline constexpr const char* kUserById = "SELECT id, device_id, username FROM users WHERE id = ?1";
inline constexpr const char* kUserIdByKey = "SELECT id FROM users WHERE username_key = ?1";
inline constexpr const char* kInsertUser =
    "INSERT INTO users (device_id, username, username_key, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?4)";
inline constexpr const char* kRenameUser =
    "UPDATE users SET username = ?2, username_key = ?3, updated_at = ?4 WHERE id = ?1";
inline constexpr const char* kTouchCreatorAnimatronics =
    "UPDATE animatronics SET updated_at = ?2, version = " HT_NEXT_VERSION " WHERE creator_id = ?1";

inline constexpr const char* kCountCreationsSince =
    "SELECT count(*) FROM animatronics a JOIN users u ON u.id = a.creator_id "
    "WHERE u.device_id = ?1 AND a.created_at >= ?2";
inline constexpr const char* kInsertAnimatronic =
    "INSERT INTO animatronics (creator_id, name, description, image, language, created_at, updated_at, version) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6, " HT_NEXT_VERSION ")";

// Columns read by ReadAnimatronic(), in this order. ?1 of every query below is the hiding threshold.
#define HT_SELECT_ANIMATRONIC                                                                                  \
    "SELECT a.id, a.name, a.description, a.image, a.language, a.likes, a.created_at, a.updated_at, u.id, "     \
    "u.device_id, u.username, a.version, a.reports >= ?1 FROM animatronics a JOIN users u ON u.id = a.creator_id "
inline constexpr const char* kAnimatronicById = HT_SELECT_ANIMATRONIC "WHERE a.reports < ?1 AND a.id = ?2";
// Hidden ones too: a reader that holds them must learn that they are gone.
inline constexpr const char* kAnimatronicsChangedAfter = HT_SELECT_ANIMATRONIC "WHERE a.version > ?2 ORDER BY a.version";
inline constexpr const char* kAnimatronicsByCreator =
    HT_SELECT_ANIMATRONIC "WHERE a.reports < ?1 AND a.creator_id = ?2 ORDER BY a.created_at DESC, a.id DESC";
#undef HT_SELECT_ANIMATRONIC

inline constexpr const char* kVisibleLikes = "SELECT likes FROM animatronics WHERE id = ?2 AND reports < ?1";
inline constexpr const char* kHasLike = "SELECT 1 FROM likes WHERE device_id = ?1 AND animatronic_id = ?2";
inline constexpr const char* kInsertLike = "INSERT INTO likes (device_id, animatronic_id, created_at) VALUES (?1, ?2, ?3)";
inline constexpr const char* kDeleteLike = "DELETE FROM likes WHERE device_id = ?1 AND animatronic_id = ?2";
inline constexpr const char* kAddLikes =
    "UPDATE animatronics SET likes = likes + ?2, updated_at = ?3, version = " HT_NEXT_VERSION
    " WHERE id = ?1 RETURNING likes";

inline constexpr const char* kPictureNames = "SELECT image FROM animatronics";

inline constexpr const char* kInsertReport =
    "INSERT OR IGNORE INTO reports (device_id, animatronic_id, reason, created_at) VALUES (?1, ?2, ?3, ?4)";
inline constexpr const char* kAddReport =
    "UPDATE animatronics SET reports = reports + 1, version = " HT_NEXT_VERSION " WHERE id = ?1";
#undef HT_NEXT_VERSION

}  // namespace ht::lab::sql
