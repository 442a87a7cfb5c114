#include "PgLabStore.h"

#include <iterator>

#include "PgSql.h"

namespace ht::lab {

namespace {

using Lease = ConnectionPool<PgConnection>::Lease;

AnimatronicRecord ReadAnimatronic(const PgResult& rows, int row) {
    AnimatronicRecord record;
    record.id = rows.Int(row, 0);
    record.name = rows.Text(row, 1);
    record.description = rows.Text(row, 2);
    record.image = rows.Text(row, 3);
    record.language = rows.Text(row, 4);
    record.likes = static_cast<int>(rows.Int(row, 5));
    record.createdAt = rows.Text(row, 6);
    record.updatedAt = rows.Text(row, 7);
    record.creatorId = rows.Int(row, 8);
    record.creatorDeviceId = rows.Text(row, 9);
    record.creatorUsername = rows.Text(row, 10);
    record.version = rows.Int(row, 11);
    record.hidden = rows.Int(row, 12) != 0;
    return record;
}

std::vector<AnimatronicRecord> ReadAnimatronics(const PgResult& rows) {
    std::vector<AnimatronicRecord> records;
    records.reserve(static_cast<size_t>(rows.Rows()));
    for (int row = 0; row < rows.Rows(); ++row) records.push_back(ReadAnimatronic(rows, row));
    return records;
}

std::optional<UserRecord> ReadUser(const PgResult& rows) {
    if (rows.Rows() == 0) return std::nullopt;
    return UserRecord{rows.Int(0, 0), rows.Text(0, 1), rows.Text(0, 2)};
}

}  // namespace

PgLabStore::PgLabStore(PgStoreOptions options)
    : options_(std::move(options)),
      pool_(
          options_.maxConnections, [this] { return std::make_unique<PgConnection>(options_.url); },
          [](const PgConnection& connection) { return connection.Healthy(); }) {
    auto first = std::make_unique<PgConnection>(options_.url);
    Migrate(*first);
    pool_.Adopt(std::move(first));
}

PgLabStore::~PgLabStore() = default;

int PgLabStore::SchemaVersion() { return static_cast<int>(std::size(pgsql::kMigrations)); }

void PgLabStore::Migrate(PgConnection& connection) {
    PgTransaction transaction(connection);
    connection.Execute(pgsql::kLockMigrations);  // a second process starting now waits here, then finds it done
    connection.Execute(pgsql::kCreateSchemaVersion);
    int64_t version = 0;
    {
        PgResult rows = connection.Query(pgsql::kSchemaVersion);
        if (rows.Rows() == 0) {
            connection.Query(pgsql::kInsertSchemaVersion);
        } else {
            version = rows.Int(0, 0);
        }
    }
    if (version > SchemaVersion()) {
        throw PgError("", "the database was written by a newer server (schema " + std::to_string(version) + ")");
    }
    for (auto step = static_cast<size_t>(version); step < std::size(pgsql::kMigrations); ++step) {
        connection.Execute(pgsql::kMigrations[step]);
        connection.Query(pgsql::kSetSchemaVersion, {static_cast<int64_t>(step + 1)});
    }
    transaction.Commit();
}

template <typename Work>
auto PgLabStore::WithConnection(Work&& work) {
    // A connection the database closed while it sat in the pool (a restart, an administrator) fails on its
    // first statement, before anything changed: it is dropped and the work runs on the next one, as often as
    // the pool may hold dead ones.
    for (unsigned attempt = 0;; ++attempt) {
        Lease db = pool_.Borrow();
        try {
            return work(*db);
        } catch (const PgError& error) {
            if (!error.BeforeAnyChange() || db->Healthy() || attempt >= options_.maxConnections) throw;
        }
    }
}

template <typename Work>
auto PgLabStore::InTransaction(Work&& work) {
    for (int attempt = 1;; ++attempt) {
        try {
            return WithConnection([&](PgConnection& db) {
                PgTransaction transaction(db);  // a dead connection fails here, before any change
                try {
                    return work(db, transaction);
                } catch (PgError& error) {
                    error.SetChanging();
                    throw;
                }
            });
        } catch (const PgError& error) {
            // Two processes inserting the same user, or a deadlock the server broke: the transaction was
            // rolled back, and the next attempt sees the winner's row.
            if (attempt >= 3 || !(error.IsRetryable() || error.IsUniqueViolation())) throw;
        }
    }
}

std::optional<UserRecord> PgLabStore::FindUserByDevice(const std::string& deviceId) {
    return WithConnection([&](PgConnection& db) { return ReadUser(db.Query(pgsql::kUserByDevice, {deviceId})); });
}

std::optional<UserRecord> PgLabStore::FindUser(int64_t userId) {
    return WithConnection([&](PgConnection& db) { return ReadUser(db.Query(pgsql::kUserById, {userId})); });
}

SaveUserResult PgLabStore::SaveUser(const std::string& deviceId, const std::string& username,
                                    const std::string& usernameKey, const std::string& now) {
    return InTransaction([&](PgConnection& db, PgTransaction& transaction) {
        std::optional<UserRecord> user = ReadUser(db.Query(pgsql::kLockUserByDevice, {deviceId}));
        {
            PgResult holder = db.Query(pgsql::kUserIdByKey, {usernameKey});
            if (holder.Rows() > 0 && (!user || holder.Int(0, 0) != user->id)) return SaveUserResult::NameTaken;
        }
        if (user && user->username == username) return SaveUserResult::Renamed;  // nothing to tell the lists
        if (!user) {
            // A unique violation here (the same device or name, just taken by another process) runs the whole
            // transaction again, which then sees the other row.
            db.Query(pgsql::kInsertUser, {deviceId, username, usernameKey, now});
            transaction.Commit();
            return SaveUserResult::Created;
        }
        db.Query(pgsql::kRenameUser, {user->id, username, usernameKey, now});
        db.Query(pgsql::kTouchCreatorAnimatronics, {user->id, now});
        transaction.Commit();
        return SaveUserResult::Renamed;
    });
}

int PgLabStore::CountCreationsSince(const std::string& deviceId, const std::string& since) {
    return WithConnection([&](PgConnection& db) {
        return static_cast<int>(db.Query(pgsql::kCountCreationsSince, {deviceId, since}).Int(0, 0));
    });
}

CreatedAnimatronic PgLabStore::CreateAnimatronic(const std::string& deviceId, const NewAnimatronic& animatronic,
                                                 const std::string& now, const std::string& since, int maxSince) {
    return InTransaction([&](PgConnection& db, PgTransaction& transaction) -> CreatedAnimatronic {
        std::optional<UserRecord> user = ReadUser(db.Query(pgsql::kLockUserByDevice, {deviceId}));
        if (!user) return {CreateResult::NoUser, 0};
        if (db.Query(pgsql::kCountCreationsSince, {deviceId, since}).Int(0, 0) >= maxSince) {
            return {CreateResult::RateLimited, 0};
        }
        int64_t id = db.Query(pgsql::kInsertAnimatronic, {user->id, animatronic.name, animatronic.description,
                                                          animatronic.image, animatronic.language, now})
                         .Int(0, 0);
        db.Query(pgsql::kInsertPicture, {animatronic.image, PgParam::Bytes(animatronic.imageBytes)});
        transaction.Commit();
        return {CreateResult::Created, id};
    });
}

std::optional<AnimatronicRecord> PgLabStore::FindAnimatronic(int64_t id) {
    return WithConnection([&](PgConnection& db) -> std::optional<AnimatronicRecord> {
        PgResult rows = db.Query(pgsql::kAnimatronicById, {options_.hideAfterReports, id});
        if (rows.Rows() == 0) return std::nullopt;
        return ReadAnimatronic(rows, 0);
    });
}

AnimatronicChanges PgLabStore::ChangesSince(int64_t position) {
    return WithConnection([&](PgConnection& db) {
        PgTransaction snapshot(db, pgsql::kBeginSnapshot);  // one snapshot for the horizon and the rows
        PgResult horizon = db.Query(pgsql::kSnapshot);
        AnimatronicChanges changes{
            ReadAnimatronics(db.Query(pgsql::kChangesSince, {options_.hideAfterReports, position})),
            horizon.Int(0, 1), horizon.Text(0, 0)};
        snapshot.Commit();
        return changes;
    });
}

std::vector<AnimatronicRecord> PgLabStore::AnimatronicsByCreator(int64_t userId) {
    return WithConnection([&](PgConnection& db) {
        return ReadAnimatronics(db.Query(pgsql::kAnimatronicsByCreator, {options_.hideAfterReports, userId}));
    });
}

std::optional<LikeState> PgLabStore::CheckLike(const std::string& deviceId, int64_t animatronicId) {
    return WithConnection([&](PgConnection& db) -> std::optional<LikeState> {
        PgResult likes = db.Query(pgsql::kVisibleLikes, {options_.hideAfterReports, animatronicId});
        if (likes.Rows() == 0) return std::nullopt;
        return LikeState{db.Query(pgsql::kHasLike, {deviceId, animatronicId}).Rows() > 0,
                         static_cast<int>(likes.Int(0, 0))};
    });
}

std::optional<LikeState> PgLabStore::ToggleLike(const std::string& deviceId, int64_t animatronicId,
                                                const std::string& now) {
    return InTransaction([&](PgConnection& db, PgTransaction& transaction) -> std::optional<LikeState> {
        if (db.Query(pgsql::kLockVisible, {options_.hideAfterReports, animatronicId}).Rows() == 0) {
            return std::nullopt;
        }
        bool liked = db.Query(pgsql::kHasLike, {deviceId, animatronicId}).Rows() > 0;
        if (liked) {
            db.Query(pgsql::kDeleteLike, {deviceId, animatronicId});
        } else {
            db.Query(pgsql::kInsertLike, {deviceId, animatronicId, now});
        }
        LikeState state{!liked, 0};
        state.likes = static_cast<int>(db.Query(pgsql::kAddLikes, {animatronicId, liked ? -1 : 1, now}).Int(0, 0));
        transaction.Commit();
        return state;
    });
}

ReportResult PgLabStore::Report(const std::string& deviceId, int64_t animatronicId, const std::string& reason,
                                const std::string& now) {
    return InTransaction([&](PgConnection& db, PgTransaction& transaction) {
        if (db.Query(pgsql::kLockVisible, {options_.hideAfterReports, animatronicId}).Rows() == 0) {
            return ReportResult::NotFound;
        }
        if (db.Query(pgsql::kInsertReport, {deviceId, animatronicId, reason, now}).Affected() == 0) {
            return ReportResult::AlreadyReported;
        }
        db.Query(pgsql::kAddReport, {animatronicId});
        transaction.Commit();
        return ReportResult::Reported;
    });
}

std::vector<std::string> PgLabStore::PictureNames() {
    return WithConnection([&](PgConnection& db) {
        PgResult rows = db.Query(pgsql::kPictureNames);
        std::vector<std::string> names;
        names.reserve(static_cast<size_t>(rows.Rows()));
        for (int row = 0; row < rows.Rows(); ++row) names.push_back(rows.Text(row, 0));
        return names;
    });
}

std::optional<std::string> PgLabStore::ReadPicture(const std::string& name) {
    return WithConnection([&](PgConnection& db) -> std::optional<std::string> {
        PgResult rows = db.Query(pgsql::kReadPicture, {name}, true);
        if (rows.Rows() == 0) return std::nullopt;
        return rows.Text(0, 0);
    });
}

std::optional<std::string> PgLabStore::ChangeMark() {
    return WithConnection([&](PgConnection& db) { return db.Query(pgsql::kChangeMark).Text(0, 0); });
}

std::optional<std::string> PgLabStore::SharedSecret(const std::string& name, const std::string& fresh) {
    // The first process to start keeps its fresh secret; every later one reads it.
    return WithConnection([&](PgConnection& db) {
        db.Query(pgsql::kInsertSecret, {name, fresh});
        return db.Query(pgsql::kSecret, {name}).Text(0, 0);
    });
}

}  // namespace ht::lab
