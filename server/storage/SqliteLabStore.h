// The default store: one SQLite file in WAL mode, a small pool of connections for concurrent readers, and
// writers serialised in-process (the busy time-out covers other processes on the same file).
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionPool.h"
#include "LabStore.h"
#include "SqliteDatabase.h"

namespace ht::lab {

struct SqliteStoreOptions {
    std::string path;                // the database file
    int busyTimeoutMs = 5000;
    unsigned maxConnections = 8;     // pooled connections; a request waits when all are busy
    int hideAfterReports = 5;        // an animatronic reported by this many devices is hidden
    // The write-ahead log is copied into the database by a background thread at this interval, so that
    // requests seldom wait for a checkpoint's disk syncs.
    std::chrono::milliseconds checkpointInterval{1000};
};

class SqliteLabStore final : public LabStore {
public:
    explicit SqliteLabStore(SqliteStoreOptions options);  // opens and migrates; throws SqliteError
    ~SqliteLabStore() override;

    std::optional<UserRecord> FindUserByDevice(const std::string& deviceId) override;
    std::optional<UserRecord> FindUser(int64_t userId) override;
    SaveUserResult SaveUser(const std::string& deviceId, const std::string& username, const std::string& usernameKey,
                            const std::string& now) override;
    int CountCreationsSince(const std::string& deviceId, const std::string& since) override;
    CreatedAnimatronic CreateAnimatronic(const std::string& deviceId, const NewAnimatronic& animatronic,
                                         const std::string& now, const std::string& since, int maxSince) override;
    std::optional<AnimatronicRecord> FindAnimatronic(int64_t id) override;
    // The position is the highest change number read.
    AnimatronicChanges ChangesSince(int64_t position) override;
    std::vector<AnimatronicRecord> AnimatronicsByCreator(int64_t userId) override;
    std::optional<LikeState> CheckLike(const std::string& deviceId, int64_t animatronicId) override;
    std::optional<LikeState> ToggleLike(const std::string& deviceId, int64_t animatronicId,
                                        const std::string& now) override;
    ReportResult Report(const std::string& deviceId, int64_t animatronicId, const std::string& reason,
                        const std::string& now) override;
    std::vector<std::string> PictureNames() override;

    static int SchemaVersion();  // the number of migrations this build knows

private:
    using Pool = ConnectionPool<SqliteConnection>;
    void Migrate(SqliteConnection& connection);
    void CheckpointLoop(std::stop_token stop);
    std::vector<AnimatronicRecord> ReadAnimatronics(SqliteQuery& query);

    SqliteStoreOptions options_;
    Pool pool_;
    std::mutex writeMutex_;
    std::mutex checkpointMutex_;
    std::condition_variable_any checkpointWake_;
    std::jthread checkpointer_;  // last: stops before the pool goes away
};

}  // namespace ht::lab
