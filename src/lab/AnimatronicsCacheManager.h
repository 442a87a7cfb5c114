// The local copy of the community's animatronics: held in memory for the life of the app, stored as JSON in the
// preferences after every change, and brought up to date incrementally by asking the server only for what was
// added or changed since the last successful update.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lab/AnimatronicsList.h"
#include "platform/core/TimedRoutine.h"

namespace hollowtide {

class AnimatronicsCacheManager {
public:
    static inline const std::string AnimatronicsCacheKey = "CachedAnimatronics";
    /// Where a stored cache that cannot be read is set aside for inspection.
    static inline const std::string DamagedCacheKey = "CachedAnimatronicsDamaged";

    using LoadCallback =
        std::function<void(std::optional<std::string> error, std::optional<std::vector<AnimatronicInfoPtr>> list)>;

    /// A new list of the cached records (the same record objects), in cache order.
    static std::vector<AnimatronicInfoPtr> GetCachedAnimatronics();
    /// Writes the list under "CachedAnimatronics" and flushes the store.
    static void SaveAnimatronics(const AnimatronicsList& animatronics);
    /// The incremental update; the update time is stored after the callback, on success only.
    static ht::TimedRoutine LoadAnimatronics(LoadCallback callback);
    /// Removes the record with that id and saves; an unknown id writes nothing.
    static void RemoveAnimatronic(int id);
    /// The record with that id, its likes and their time brought up to date and saved; null when not cached.
    static AnimatronicInfoPtr GetAnimatronic(int id, int likes);
    /// The records of that creator, in cache order, with `usename` stored as their creator's name.
    static std::vector<AnimatronicInfoPtr> GetAnimatronicsByUserID(const std::string& userID,
                                                                   const std::string& usename);

    /// Forgets the copy in memory, so that the next use reads the store again (a restart, in tests).
    static void ForgetLoadedCache();

private:
    friend struct AnimatronicsCacheProbe;  // benchmarks
    static std::vector<AnimatronicInfoPtr>& cachedAnimatronics();
    static std::vector<AnimatronicInfoPtr> MergeList(const std::vector<AnimatronicInfoPtr>& loadedAnimatronics,
                                                     const std::vector<AnimatronicInfoPtr>& cachedAnimatronics);
    static void ReplaceCache(std::vector<AnimatronicInfoPtr> items);
    static AnimatronicsList ReadStoredCache();

    static inline std::shared_ptr<AnimatronicsList> cachedAnimatronicsList;
};

}  // namespace hollowtide
