// Every SQL text of the PostgreSQL store, in one place. Values always travel as bound parameters ($N).
#pragma once

namespace ht::lab::pgsql {

// Schema migrations, applied in order under an advisory lock (several processes may start at once); the
// table schema_version holds how many have run. Step N makes the same schema as the SQLite store's step N,
// in PostgreSQL's words, plus what a store shared by several processes needs. Append, never edit.
inline constexpr const char* kMigrations[] = {
    // 1: users bound to devices, animatronics, one like and one report per device and animatronic; and, as
    // the processes share no folder, the pictures and the installation's secrets. Times are texts that sort
    // byte by byte ("C"), whatever the database's locale.
    R"(
CREATE TABLE users (
    id           BIGSERIAL PRIMARY KEY,
    device_id    TEXT NOT NULL UNIQUE,
    username     TEXT NOT NULL,
    username_key TEXT NOT NULL UNIQUE,
    created_at   TEXT COLLATE "C" NOT NULL,
    updated_at   TEXT COLLATE "C" NOT NULL
);
CREATE TABLE animatronics (
    id          BIGSERIAL PRIMARY KEY,
    creator_id  BIGINT NOT NULL REFERENCES users(id),
    name        TEXT NOT NULL,
    description TEXT NOT NULL,
    image       TEXT NOT NULL,
    language    TEXT NOT NULL,
    likes       INTEGER NOT NULL DEFAULT 0,
    reports     INTEGER NOT NULL DEFAULT 0,
    created_at  TEXT COLLATE "C" NOT NULL,
    updated_at  TEXT COLLATE "C" NOT NULL
);
CREATE INDEX animatronics_by_update ON animatronics(updated_at);
CREATE INDEX animatronics_by_creator ON animatronics(creator_id, created_at);
CREATE TABLE likes (
    device_id      TEXT NOT NULL,
    animatronic_id BIGINT NOT NULL REFERENCES animatronics(id),
    created_at     TEXT COLLATE "C" NOT NULL,
    PRIMARY KEY (device_id, animatronic_id)
);
CREATE TABLE reports (
    device_id      TEXT NOT NULL,
    animatronic_id BIGINT NOT NULL REFERENCES animatronics(id),
    reason         TEXT NOT NULL,
    created_at     TEXT COLLATE "C" NOT NULL,
    PRIMARY KEY (device_id, animatronic_id)
);
CREATE TABLE pictures (
    name  TEXT PRIMARY KEY,
    bytes BYTEA NOT NULL
);
CREATE TABLE secrets (
    name  TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
)",
    // 2: a change number, so that a reader can fetch just the rows written since it last looked, whatever
    // the clock did meanwhile. Here it is the id of the transaction that last wrote the row (see
    // kChangesSince); rows from before have 0, which every first read takes.
    R"(
ALTER TABLE animatronics ADD COLUMN version BIGINT NOT NULL DEFAULT 0;
CREATE INDEX animatronics_by_version ON animatronics(version);
)",
};

// Any number of ours: it only has to be the same in every process.
inline constexpr const char* kLockMigrations = "SELECT pg_advisory_xact_lock(7204190311)";
inline constexpr const char* kCreateSchemaVersion =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";
inline constexpr const char* kSchemaVersion = "SELECT version FROM schema_version";
inline constexpr const char* kInsertSchemaVersion = "INSERT INTO schema_version (version) VALUES (0)";
inline constexpr const char* kSetSchemaVersion = "UPDATE schema_version SET version = $1";

// Every write to an animatronic stamps it with the writing transaction's id.
#define HT_THIS_CHANGE "pg_current_xact_id()::text::bigint"

// A reader's snapshot lists the transactions it cannot see yet: all from the oldest one still running
// (xmin) on. So the rows stamped from that id on hold everything the reader has not seen, whichever commits
// first; the reader reads them in one REPEATABLE READ snapshot and starts from that snapshot's xmin next
// time. Two snapshots that read the same saw the same commits: nothing was written in between.
inline constexpr const char* kBeginSnapshot = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
inline constexpr const char* kSnapshot =
    "SELECT pg_current_snapshot()::text, pg_snapshot_xmin(pg_current_snapshot())::text::bigint";
inline constexpr const char* kChangeMark = "SELECT pg_current_snapshot()::text";

inline constexpr const char* kUserByDevice = "SELECT id, device_id, username FROM users WHERE device_id = $1";
// A device's creations are counted and added one at a time, whichever process takes them.
inline constexpr const char* kLockUserByDevice =
    "SELECT id, device_id, username FROM users WHERE device_id = $1 FOR UPDATE";
inline constexpr const char* kUserById = "SELECT id, device_id, username FROM users WHERE id = $1";
inline constexpr const char* kUserIdByKey = "SELECT id FROM users WHERE username_key = $1";
inline constexpr const char* kInsertUser =
    "INSERT INTO users (device_id, username, username_key, created_at, updated_at) VALUES ($1, $2, $3, $4, $4)";
inline constexpr const char* kRenameUser =
    "UPDATE users SET username = $2, username_key = $3, updated_at = $4 WHERE id = $1";
inline constexpr const char* kTouchCreatorAnimatronics =
    "UPDATE animatronics SET updated_at = $2, version = " HT_THIS_CHANGE " WHERE creator_id = $1";

inline constexpr const char* kCountCreationsSince =
    "SELECT count(*) FROM animatronics a JOIN users u ON u.id = a.creator_id "
    "WHERE u.device_id = $1 AND a.created_at >= $2";
inline constexpr const char* kInsertAnimatronic =
    "INSERT INTO animatronics (creator_id, name, description, image, language, created_at, updated_at, version) "
    "VALUES ($1, $2, $3, $4, $5, $6, $6, " HT_THIS_CHANGE ") RETURNING id";
inline constexpr const char* kInsertPicture = "INSERT INTO pictures (name, bytes) VALUES ($1, $2)";
inline constexpr const char* kReadPicture = "SELECT bytes FROM pictures WHERE name = $1";
inline constexpr const char* kPictureNames = "SELECT image FROM animatronics";

// Columns read by ReadAnimatronic(), in this order. $1 of every query below is the hiding threshold.
#define HT_SELECT_ANIMATRONIC                                                                              \
    "SELECT a.id, a.name, a.description, a.image, a.language, a.likes, a.created_at, a.updated_at, u.id, " \
    "u.device_id, u.username, a.version, (a.reports >= $1)::int FROM animatronics a "                      \
    "JOIN users u ON u.id = a.creator_id "
inline constexpr const char* kAnimatronicById = HT_SELECT_ANIMATRONIC "WHERE a.reports < $1 AND a.id = $2";
// Hidden ones too: a reader that holds them must learn that they are gone.
inline constexpr const char* kChangesSince = HT_SELECT_ANIMATRONIC "WHERE a.version >= $2 ORDER BY a.version";
inline constexpr const char* kAnimatronicsByCreator = HT_SELECT_ANIMATRONIC
    "WHERE a.reports < $1 AND a.creator_id = $2 ORDER BY a.created_at DESC, a.id DESC";
#undef HT_SELECT_ANIMATRONIC

inline constexpr const char* kVisibleLikes = "SELECT likes FROM animatronics WHERE id = $2 AND reports < $1";
// Every like and report of one animatronic waits for the one before: the counts stay exact.
inline constexpr const char* kLockVisible = "SELECT likes FROM animatronics WHERE id = $2 AND reports < $1 FOR UPDATE";
inline constexpr const char* kHasLike = "SELECT 1 FROM likes WHERE device_id = $1 AND animatronic_id = $2";
inline constexpr const char* kInsertLike =
    "INSERT INTO likes (device_id, animatronic_id, created_at) VALUES ($1, $2, $3)";
inline constexpr const char* kDeleteLike = "DELETE FROM likes WHERE device_id = $1 AND animatronic_id = $2";
inline constexpr const char* kAddLikes =
    "UPDATE animatronics SET likes = likes + $2, updated_at = $3, version = " HT_THIS_CHANGE
    " WHERE id = $1 RETURNING likes";

inline constexpr const char* kInsertReport =
    "INSERT INTO reports (device_id, animatronic_id, reason, created_at) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT DO NOTHING";
inline constexpr const char* kAddReport =
    "UPDATE animatronics SET reports = reports + 1, version = " HT_THIS_CHANGE " WHERE id = $1";
#undef HT_THIS_CHANGE

inline constexpr const char* kInsertSecret = "INSERT INTO secrets (name, value) VALUES ($1, $2) ON CONFLICT DO NOTHING";
inline constexpr const char* kSecret = "SELECT value FROM secrets WHERE name = $1";

}  // namespace ht::lab::pgsql
