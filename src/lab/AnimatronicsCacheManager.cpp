/*
 * Keeps one in-memory list of shared records, read from the preferences on first use, and writes
 * it back whole after a change. An update sends the stored update time, merges the reply into the
 * list by id, saves, reports to the caller and then stores the new update time. That time and the
 * stored list belong together: when the list is damaged or incomplete the time is deleted too.
 * Because records are shared objects, a change to one shows in the lists already handed out.
 */
#include "lab/AnimatronicsCacheManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>

#include "lab/ListReply.h"
#include "lab/QornApi.h"
#include "lab/TimeUtils.h"
#include "platform/core/Log.h"
#include "platform/net/JsonCodec.h"
#include "platform/services/PrefsStore.h"

namespace hollowtide {

using ht::JsonCodec;
using ht::PrefsStore;

// Returns an empty list when nothing is stored or the text is rejected, and otherwise the records
// that have an id. It touches the store just in the damaged and incomplete cases.
AnimatronicsList AnimatronicsCacheManager::ReadStoredCache() {
    if (!PrefsStore::HasKey(AnimatronicsCacheKey)) return AnimatronicsList();
    const std::string text = PrefsStore::GetString(AnimatronicsCacheKey, "{}");
    std::optional<AnimatronicsList> list;
    std::string error;
    const auto result = JsonCodec::Read(text, list, error);
    if (result != JsonCodec::ReadResult::Rejected) {
        // Counted before records without an id are dropped, so that a loss can be noticed: 10 read
        // and 9 kept is not whole, and the update time goes. An empty list is not whole either.
        const std::size_t read = list ? list->items.size() : 0;
        if (list) DropRecordsWithoutId(text, list->items);
        const bool whole = list && !list->items.empty() && list->items.size() == read;
        // A cache with no record to trust ("", null, no list) or with some records skipped forgets the update
        // time too, so that the next update brings every record back instead of only the newer ones.
        if (!whole && PrefsStore::HasKey(TimeUtils::ZeroTimeZonePrefKey)) {
            ht::Log::Warning("the stored lab cache holds %zu of %zu records; the next update asks for all of them",
                             list ? list->items.size() : 0, read);
            PrefsStore::DeleteKey(TimeUtils::ZeroTimeZonePrefKey);
            PrefsStore::Save();
        }
        return list ? std::move(*list) : AnimatronicsList();
    }
    // A cache we cannot read is kept aside, and the next update brings every record back.
    ht::Log::Error("the stored lab cache cannot be read (%s); it is kept under \"%s\" and the cache starts empty",
                   error.c_str(), DamagedCacheKey.c_str());
    // The text is copied aside before its key is deleted, and the update time goes with it; with
    // the time left in place, the server would send just the newer records and the older ones
    // would stay missing.
    PrefsStore::SetString(DamagedCacheKey, text);
    PrefsStore::DeleteKey(AnimatronicsCacheKey);
    PrefsStore::DeleteKey(TimeUtils::ZeroTimeZonePrefKey);
    PrefsStore::Save();
    return AnimatronicsList();
}

// The reference points into the current list object. ReplaceCache and ForgetLoadedCache let go of
// that object, so take the reference again after calling either.
std::vector<AnimatronicInfoPtr>& AnimatronicsCacheManager::cachedAnimatronics() {
    if (!cachedAnimatronicsList) cachedAnimatronicsList = std::make_shared<AnimatronicsList>(ReadStoredCache());
    return cachedAnimatronicsList->items;
}

void AnimatronicsCacheManager::ForgetLoadedCache() { cachedAnimatronicsList.reset(); }

std::vector<AnimatronicInfoPtr> AnimatronicsCacheManager::GetCachedAnimatronics() { return cachedAnimatronics(); }

// A failed flush is only logged: the list in memory stays in use, and the next save writes the
// whole list again.
void AnimatronicsCacheManager::SaveAnimatronics(const AnimatronicsList& animatronics) {
    PrefsStore::SetString(AnimatronicsCacheKey, JsonCodec::Write(animatronics));
    if (!PrefsStore::Save()) ht::Log::Warning("the lab cache could not be written yet");
}

void AnimatronicsCacheManager::ReplaceCache(std::vector<AnimatronicInfoPtr> items) {
    cachedAnimatronicsList = std::make_shared<AnimatronicsList>(std::move(items));
    SaveAnimatronics(*cachedAnimatronicsList);
}

// Merges through a map keyed by id, so the result is in ascending id order, without nulls or
// duplicates. Cached ids 3, 1 and loaded ids 2, 3 give 1, 2, 3, where 3 is the loaded object.
// Since a replaced record is a new object, code that looks records up by pointer, as the list view
// does with its cards, sees it as a different one.
std::vector<AnimatronicInfoPtr> AnimatronicsCacheManager::MergeList(
    const std::vector<AnimatronicInfoPtr>& loadedAnimatronics,
    const std::vector<AnimatronicInfoPtr>& cachedAnimatronics) {
    std::map<int32_t, AnimatronicInfoPtr> byId;
    for (const AnimatronicInfoPtr& record : cachedAnimatronics)
        if (record) byId[record->id] = record;
    for (const AnimatronicInfoPtr& record : loadedAnimatronics) {
        if (!record) continue;
        // The count has just come from the server, so its time is now; the popularity score is
        // worked out from this field.
        record->lastTimeLikesUpdate = TimeUtils::CurrentTimeText();
        byId[record->id] = record;  // a fresh record replaces the cached one whole
    }
    std::vector<AnimatronicInfoPtr> merged;
    merged.reserve(byId.size());
    for (auto& [id, record] : byId) merged.push_back(std::move(record));
    return merged;
}

// Calls back once with a list or an error, except on a silent reply, which ends without a
// callback. The update time moves forward on new records and on "not found" alone; after a failure
// the next update asks from the same time again.
ht::TimedRoutine AnimatronicsCacheManager::LoadAnimatronics(LoadCallback callback) {
    ht::HttpForm form;
    form.AddField("lastUpdatedTime", TimeUtils::GetSavedZeroTimeZoneUpdateTime());
    const auto deviceAskedAt = TimeUtils::Now();
    // The steady clock measures the time taken, so a change of the device's clock during the call
    // does not disturb it.
    const auto sentAt = std::chrono::steady_clock::now();
    ht::TimedRoutine call = QornApi::MakeDatedApiCall(
        QornApi::BaseUrl() + "api/getLastAnimatronicsList.php", std::move(form),
        [callback, deviceAskedAt, sentAt](const std::string& body, std::optional<std::int64_t> serverDate) {
            // The server compares the stored time with its own clock: the time kept is the server's when the
            // update was asked for (its reply's date less the time the reply took), the device's only when the
            // server sent no date.
            std::string askedAt = TimeUtils::Format(deviceAskedAt);
            if (serverDate) {
                // Whole seconds are subtracted: a reply dated 12:00:10 that took 3.7 s gives
                // 12:00:07.
                const auto travel = std::chrono::floor<std::chrono::seconds>(std::chrono::steady_clock::now() - sentAt);
                askedAt = TimeUtils::Format(std::chrono::system_clock::from_time_t(std::time_t(*serverDate)) - travel);
            }
            auto reply = ReadListReply<AnimatronicsList>(body);
            using Kind = ListReply<AnimatronicsList>::Kind;
            switch (reply.kind) {
                case Kind::Items: {
                    std::vector<AnimatronicInfoPtr> merged = MergeList(reply.list.items, cachedAnimatronics());
                    // The cache takes a copy of the pointers and the callback gets the vector
                    // itself, both holding the same records. The records are saved before the
                    // update time: if the app stops in between, the old time makes the server send
                    // them again, and merging by id absorbs the repeat.
                    ReplaceCache(merged);
                    callback(std::nullopt, std::move(merged));
                    TimeUtils::SaveZeroTimeZoneUpdateTime(askedAt);
                    return;
                }
                // Nothing newer counts as success: the caller gets the cached list, which may be
                // empty.
                case Kind::NotFound:
                    callback(std::nullopt, cachedAnimatronics());
                    TimeUtils::SaveZeroTimeZoneUpdateTime(askedAt);
                    return;
                case Kind::Refused: return callback(reply.message, std::nullopt);
                case Kind::Silent: return;
                case Kind::Unreadable:
                    return callback("Error handling animatronics list: " + reply.error, std::nullopt);
            }
        },
        [callback](const std::string& error) { callback("Error getting animatronics list: " + error, std::nullopt); });
    co_await call;
}

// Removes the first match and builds a new list for ReplaceCache; lists handed out earlier still
// contain the record.
void AnimatronicsCacheManager::RemoveAnimatronic(int id) {
    std::vector<AnimatronicInfoPtr>& cache = cachedAnimatronics();
    if (cache.empty()) return;
    auto found = std::find_if(cache.begin(), cache.end(), [id](const AnimatronicInfoPtr& r) { return r && r->id == id; });
    if (found == cache.end()) return;
    std::vector<AnimatronicInfoPtr> others;
    others.reserve(cache.size() - 1);
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it != found) others.push_back(*it);
    ReplaceCache(std::move(others));
}

// Changes the shared record in place, so screens holding it see the new count, and each hit writes
// the whole cache. The list pointer used for saving is set by then, because cachedAnimatronics()
// loads it.
AnimatronicInfoPtr AnimatronicsCacheManager::GetAnimatronic(int id, int likes) {
    for (const AnimatronicInfoPtr& record : cachedAnimatronics()) {
        if (!record || record->id != id) continue;
        record->likes = likes;
        record->lastTimeLikesUpdate = TimeUtils::CurrentTimeText();
        SaveAnimatronics(*cachedAnimatronicsList);
        return record;
    }
    return nullptr;
}

std::vector<AnimatronicInfoPtr> AnimatronicsCacheManager::GetAnimatronicsByUserID(const std::string& userID,
                                                                                   const std::string& usename) {
    std::vector<AnimatronicInfoPtr> result;
    std::vector<AnimatronicInfoPtr> all = cachedAnimatronics();
    for (const AnimatronicInfoPtr& record : all) {
        // A record without a creatorId differs from any userID, the empty one included, and is
        // skipped.
        if (!record || record->creatorId != userID) continue;
        record->creatorUsername = usename;
        result.push_back(record);
    }
    // Saves even when no record matched; `all` holds the same objects as the result, with the new
    // name already in them.
    ReplaceCache(std::move(all));
    return result;
}

}  // namespace hollowtide
