#include "SqliteLabStore.h"

#include <algorithm>
#include <iterator>

#include "SqliteSql.h"

namespace ht::lab {

static_assert(std::size(sql::kSetUserVersion) == std::size(sql::kMigrations) + 1);

using Lease = ConnectionPool<SqliteConnection>::Lease;

namespace {

AnimatronicRecord ReadAnimatronic(const SqliteQuery& row) {
    AnimatronicRecord record;
    record.id = row.Int(0);
    record.name = row.Text(1);
    record.description = row.Text(2);
    record.image = row.Text(3);
    record.language = row.Text(4);
    record.likes = static_cast<int>(row.Int(5));
    record.createdAt = row.Text(6);
    record.updatedAt = row.Text(7);
    record.creatorId = row.Int(8);
    record.creatorDeviceId = row.Text(9);
    record.creatorUsername = row.Text(10);
    record.version = row.Int(11);
    record.hidden = row.Int(12) != 0;
    return record;
}

std::optional<UserRecord> ReadUser(SqliteQuery& query) {
    if (!query.Step()) return std::nullopt;
    return UserRecord{query.Int(0), query.Text(1), query.Text(2)};
}

std::optional<UserRecord> UserByDevice(SqliteConnection& db, const std::string& deviceId) {
    SqliteQuery query = db.Query(sql::kUserByDevice);
    query.Bind(1, deviceId);
    return ReadUser(query);
}

int CountCreations(SqliteConnection& db, const std::string& deviceId, const std::string& since) {
    SqliteQuery query = db.Query(sql::kCountCreationsSince);
    query.Bind(1, deviceId).Bind(2, since);
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

// The likes of a visible animatronic; nothing when it is unknown or hidden.
std::optional<int> VisibleLikes(SqliteConnection& db, int64_t animatronicId, int hideAfterReports) {
    SqliteQuery query = db.Query(sql::kVisibleLikes);
    query.Bind(1, hideAfterReports).Bind(2, animatronicId);
    if (!query.Step()) return std::nullopt;
    return static_cast<int>(query.Int(0));
}

}  // namespace

SqliteLabStore::SqliteLabStore(SqliteStoreOptions options)
    : options_(std::move(options)), pool_(options_.maxConnections, [this] {
          return std::make_unique<SqliteConnection>(options_.path, options_.busyTimeoutMs);
      }) {
    auto first = std::make_unique<SqliteConnection>(options_.path, options_.busyTimeoutMs);
    Migrate(*first);
    pool_.Adopt(std::move(first));
    checkpointer_ = std::jthread([this](std::stop_token stop) { CheckpointLoop(stop); });
}

void SqliteLabStore::CheckpointLoop(std::stop_token stop) {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWake_.wait_for(lock, stop, options_.checkpointInterval, [] { return false; });
        if (stop.stop_requested()) return;
        try {
            Lease db = pool_.Borrow();
            db->Execute(sql::kCheckpoint);
        } catch (const SqliteError&) {
            // Busy or failing: the next round tries again, and SQLite stays consistent either way.
        }
    }
}

SqliteLabStore::~SqliteLabStore() = default;

int SqliteLabStore::SchemaVersion() { return static_cast<int>(std::size(sql::kMigrations)); }

void SqliteLabStore::Migrate(SqliteConnection& connection) {
    std::lock_guard writes(writeMutex_);
    WriteTransaction transaction(connection);
    int64_t version = 0;
    {
        SqliteQuery query = connection.Query(sql::kUserVersion);
        if (query.Step()) version = query.Int(0);
    }
    if (version > SchemaVersion()) {
        throw SqliteError(0, "the database was written by a newer server (schema " + std::to_string(version) + ")");
    }
    for (auto step = static_cast<size_t>(version); step < std::size(sql::kMigrations); ++step) {
        connection.Execute(sql::kMigrations[step]);
        connection.Execute(sql::kSetUserVersion[step + 1]);
    }
    transaction.Commit();
}

std::vector<AnimatronicRecord> SqliteLabStore::ReadAnimatronics(SqliteQuery& query) {
    std::vector<AnimatronicRecord> records;
    while (query.Step()) records.push_back(ReadAnimatronic(query));
    return records;
}

std::optional<UserRecord> SqliteLabStore::FindUserByDevice(const std::string& deviceId) {
    Lease db = pool_.Borrow();
    return UserByDevice(*db, deviceId);
}

std::optional<UserRecord> SqliteLabStore::FindUser(int64_t userId) {
    Lease db = pool_.Borrow();
    SqliteQuery query = db->Query(sql::kUserById);
    query.Bind(1, userId);
    return ReadUser(query);
}

SaveUserResult SqliteLabStore::SaveUser(const std::string& deviceId, const std::string& username,
                                        const std::string& usernameKey, const std::string& now) {
    Lease db = pool_.Borrow();
    std::lock_guard writes(writeMutex_);
    WriteTransaction transaction(*db);
    std::optional<UserRecord> user = UserByDevice(*db, deviceId);
    {
        SqliteQuery holder = db->Query(sql::kUserIdByKey);
        holder.Bind(1, usernameKey);
        if (holder.Step() && (!user || holder.Int(0) != user->id)) return SaveUserResult::NameTaken;
    }
    if (user && user->username == username) return SaveUserResult::Renamed;  // nothing to tell the lists
    if (!user) {
        db->Query(sql::kInsertUser).Bind(1, deviceId).Bind(2, username).Bind(3, usernameKey).Bind(4, now).Run();
        transaction.Commit();
        return SaveUserResult::Created;
    }
    db->Query(sql::kRenameUser).Bind(1, user->id).Bind(2, username).Bind(3, usernameKey).Bind(4, now).Run();
    db->Query(sql::kTouchCreatorAnimatronics).Bind(1, user->id).Bind(2, now).Run();
    transaction.Commit();
    return SaveUserResult::Renamed;
}

int SqliteLabStore::CountCreationsSince(const std::string& deviceId, const std::string& since) {
    Lease db = pool_.Borrow();
    return CountCreations(*db, deviceId, since);
}

CreatedAnimatronic SqliteLabStore::CreateAnimatronic(const std::string& deviceId, const NewAnimatronic& animatronic,
                                                     const std::string& now, const std::string& since,
                                                     int maxSince) {
    Lease db = pool_.Borrow();
    std::lock_guard writes(writeMutex_);
    WriteTransaction transaction(*db);
    std::optional<UserRecord> user = UserByDevice(*db, deviceId);
    if (!user) return {CreateResult::NoUser, 0};
    if (CountCreations(*db, deviceId, since) >= maxSince) return {CreateResult::RateLimited, 0};
    db->Query(sql::kInsertAnimatronic)
        .Bind(1, user->id)
        .Bind(2, animatronic.name)
        .Bind(3, animatronic.description)
        .Bind(4, animatronic.image)
        .Bind(5, animatronic.language)
        .Bind(6, now)
        .Run();
    int64_t id = db->LastInsertId();
    transaction.Commit();
    return {CreateResult::Created, id};
}

std::optional<AnimatronicRecord> SqliteLabStore::FindAnimatronic(int64_t id) {
    Lease db = pool_.Borrow();
    SqliteQuery query = db->Query(sql::kAnimatronicById);
    query.Bind(1, options_.hideAfterReports).Bind(2, id);
    if (!query.Step()) return std::nullopt;
    return ReadAnimatronic(query);
}

AnimatronicChanges SqliteLabStore::ChangesSince(int64_t position) {
    Lease db = pool_.Borrow();
    SqliteQuery query = db->Query(sql::kAnimatronicsChangedAfter);
    query.Bind(1, options_.hideAfterReports).Bind(2, position);
    AnimatronicChanges changes{ReadAnimatronics(query), position, {}};
    for (const AnimatronicRecord& record : changes.records) changes.position = std::max(changes.position, record.version);
    return changes;
}

std::vector<AnimatronicRecord> SqliteLabStore::AnimatronicsByCreator(int64_t userId) {
    Lease db = pool_.Borrow();
    SqliteQuery query = db->Query(sql::kAnimatronicsByCreator);
    query.Bind(1, options_.hideAfterReports).Bind(2, userId);
    return ReadAnimatronics(query);
}

std::optional<LikeState> SqliteLabStore::CheckLike(const std::string& deviceId, int64_t animatronicId) {
    Lease db = pool_.Borrow();
    std::optional<int> likes = VisibleLikes(*db, animatronicId, options_.hideAfterReports);
    if (!likes) return std::nullopt;
    LikeState state{false, *likes};
    SqliteQuery has = db->Query(sql::kHasLike);
    has.Bind(1, deviceId).Bind(2, animatronicId);
    state.liked = has.Step();
    return state;
}

std::optional<LikeState> SqliteLabStore::ToggleLike(const std::string& deviceId, int64_t animatronicId,
                                                    const std::string& now) {
    Lease db = pool_.Borrow();
    std::lock_guard writes(writeMutex_);
    WriteTransaction transaction(*db);
    if (!VisibleLikes(*db, animatronicId, options_.hideAfterReports)) return std::nullopt;
    bool liked = false;
    {
        SqliteQuery has = db->Query(sql::kHasLike);
        has.Bind(1, deviceId).Bind(2, animatronicId);
        liked = has.Step();
    }
    if (liked) {
        db->Query(sql::kDeleteLike).Bind(1, deviceId).Bind(2, animatronicId).Run();
    } else {
        db->Query(sql::kInsertLike).Bind(1, deviceId).Bind(2, animatronicId).Bind(3, now).Run();
    }
    LikeState state{!liked, 0};
    {
        SqliteQuery add = db->Query(sql::kAddLikes);
        add.Bind(1, animatronicId).Bind(2, liked ? -1 : 1).Bind(3, now);
        if (add.Step()) state.likes = static_cast<int>(add.Int(0));
        add.Run();
    }
    transaction.Commit();
    return state;
}

ReportResult SqliteLabStore::Report(const std::string& deviceId, int64_t animatronicId, const std::string& reason,
                                    const std::string& now) {
    Lease db = pool_.Borrow();
    std::lock_guard writes(writeMutex_);
    WriteTransaction transaction(*db);
    if (!VisibleLikes(*db, animatronicId, options_.hideAfterReports)) return ReportResult::NotFound;
    db->Query(sql::kInsertReport).Bind(1, deviceId).Bind(2, animatronicId).Bind(3, reason).Bind(4, now).Run();
    if (db->Changes() == 0) return ReportResult::AlreadyReported;
    db->Query(sql::kAddReport).Bind(1, animatronicId).Run();
    transaction.Commit();
    return ReportResult::Reported;
}

std::vector<std::string> SqliteLabStore::PictureNames() {
    Lease db = pool_.Borrow();
    SqliteQuery query = db->Query(sql::kPictureNames);
    std::vector<std::string> names;
    while (query.Step()) names.push_back(query.Text(0));
    return names;
}

}  // namespace ht::lab
