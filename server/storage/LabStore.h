// The lab's storage, behind an interface so that another database can take SQLite's place. Times are passed
// in as "yyyy-MM-dd HH:mm:ss" UTC texts (they sort as text). An animatronic reported by enough devices is
// hidden: every lookup and list below treats it as absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LabRecords.h"

namespace ht::lab {

class LabStore {
public:
    virtual ~LabStore() = default;

    virtual std::optional<UserRecord> FindUserByDevice(const std::string& deviceId) = 0;
    virtual std::optional<UserRecord> FindUser(int64_t userId) = 0;

    // Creates the device's user, or renames it. `usernameKey` is the name folded for the case-blind
    // uniqueness test. A rename marks the user's animatronics changed, so incremental lists carry the name.
    virtual SaveUserResult SaveUser(const std::string& deviceId, const std::string& username,
                                    const std::string& usernameKey, const std::string& now) = 0;

    // Animatronics the device's user created at or after `since`.
    virtual int CountCreationsSince(const std::string& deviceId, const std::string& since) = 0;

    // Adds an animatronic for the device's user, unless it has `maxSince` creations at or after `since`.
    virtual CreatedAnimatronic CreateAnimatronic(const std::string& deviceId, const NewAnimatronic& animatronic,
                                                 const std::string& now, const std::string& since,
                                                 int maxSince) = 0;

    virtual std::optional<AnimatronicRecord> FindAnimatronic(int64_t id) = 0;
    // What changed since `position` (0 at first): see AnimatronicChanges.
    virtual AnimatronicChanges ChangesSince(int64_t position) = 0;
    virtual std::vector<AnimatronicRecord> AnimatronicsByCreator(int64_t userId) = 0;

    // Absent when the animatronic is unknown or hidden.
    virtual std::optional<LikeState> CheckLike(const std::string& deviceId, int64_t animatronicId) = 0;
    // Likes, or takes back the like of, this device; one like per device and animatronic.
    virtual std::optional<LikeState> ToggleLike(const std::string& deviceId, int64_t animatronicId,
                                                const std::string& now) = 0;

    virtual ReportResult Report(const std::string& deviceId, int64_t animatronicId, const std::string& reason,
                                const std::string& now) = 0;

    // The picture names of every animatronic, hidden ones included.
    virtual std::vector<std::string> PictureNames() = 0;

    // A store shared by several server processes keeps the pictures itself (a creation then stores its
    // picture in the same transaction as its row), so that every process can serve them; the others leave
    // them to the picture folder.
    virtual bool KeepsPictures() const { return false; }
    virtual std::optional<std::string> ReadPicture(const std::string& /*name*/) { return std::nullopt; }

    // When other processes may write: a text that differs from the one read before whenever anything may
    // have been written since. Nothing when this process is the only writer (its own writes then tell it).
    virtual std::optional<std::string> ChangeMark() { return std::nullopt; }

    // The installation's secret named `name`, shared by every process of a shared store: `fresh` becomes it
    // unless one is stored already. Nothing when the store does not keep secrets (the data folder does).
    virtual std::optional<std::string> SharedSecret(const std::string& /*name*/, const std::string& /*fresh*/) {
        return std::nullopt;
    }
};

}  // namespace ht::lab
