// The store for several server processes on one PostgreSQL database: a pool of connections, every count
// kept exact by row locks (whichever process writes), the pictures and the installation's secrets in the
// database. Each write stamps its rows with its transaction's id, and a reader's snapshot tells it which
// transactions it has not seen yet: so each process learns what the others wrote, and writers never wait
// for one another on a shared counter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ConnectionPool.h"
#include "LabStore.h"
#include "PgDatabase.h"

namespace ht::lab {

struct PgStoreOptions {
    std::string url;              // postgresql://user:password@host:port/database?...
    unsigned maxConnections = 8;  // pooled connections; a request waits when all are busy
    int hideAfterReports = 5;     // an animatronic reported by this many devices is hidden
};

class PgLabStore final : public LabStore {
public:
    explicit PgLabStore(PgStoreOptions options);  // connects and migrates; throws PgError
    ~PgLabStore() override;

    std::optional<UserRecord> FindUserByDevice(const std::string& deviceId) override;
    std::optional<UserRecord> FindUser(int64_t userId) override;
    SaveUserResult SaveUser(const std::string& deviceId, const std::string& username, const std::string& usernameKey,
                            const std::string& now) override;
    int CountCreationsSince(const std::string& deviceId, const std::string& since) override;
    CreatedAnimatronic CreateAnimatronic(const std::string& deviceId, const NewAnimatronic& animatronic,
                                         const std::string& now, const std::string& since, int maxSince) override;
    std::optional<AnimatronicRecord> FindAnimatronic(int64_t id) override;
    // The position is the oldest transaction still running when the changes were read.
    AnimatronicChanges ChangesSince(int64_t position) override;
    std::vector<AnimatronicRecord> AnimatronicsByCreator(int64_t userId) override;
    std::optional<LikeState> CheckLike(const std::string& deviceId, int64_t animatronicId) override;
    std::optional<LikeState> ToggleLike(const std::string& deviceId, int64_t animatronicId,
                                        const std::string& now) override;
    ReportResult Report(const std::string& deviceId, int64_t animatronicId, const std::string& reason,
                        const std::string& now) override;
    std::vector<std::string> PictureNames() override;
    bool KeepsPictures() const override { return true; }
    std::optional<std::string> ReadPicture(const std::string& name) override;
    std::optional<std::string> ChangeMark() override;
    std::optional<std::string> SharedSecret(const std::string& name, const std::string& fresh) override;

    static int SchemaVersion();  // the number of migrations this build knows

private:
    void Migrate(PgConnection& connection);
    // Runs `work(connection)` on a pooled connection, on another when the first was dead.
    template <typename Work>
    auto WithConnection(Work&& work);
    // Runs `work(connection, transaction)` in a transaction, again when it lost a race that running again
    // resolves.
    template <typename Work>
    auto InTransaction(Work&& work);

    PgStoreOptions options_;
    ConnectionPool<PgConnection> pool_;
};

}  // namespace ht::lab
