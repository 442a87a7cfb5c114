// The lab's endpoints, apart from HTTP: each takes the form fields of its request and answers the JSON text
// that the game reads. Every failure is an answer with status "error" and a message for the player.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "AddressLimit.h"
#include "LabSettings.h"
#include "PictureStore.h"
#include "TimeText.h"
#include "storage/LabStore.h"

namespace ht::lab {

// The six languages an animatronic can have, as the game names them.
inline constexpr std::string_view kLanguages[] = {"English", "Polski", "Українська", "Español", "Português", "Русский"};

struct AnimatronicUpload {
    std::string_view name;
    std::string_view description;
    std::string_view language;
    std::string_view deviceId;
    const std::string* picture = nullptr;  // the bytes of the file part, absent when none was sent
    std::string_view pictureType;          // the type the client declared for it
    std::string_view address;              // the client's network address
};

class LabService {
public:
    using NowFunction = std::function<TimePoint()>;

    // `deviceSalt` keys the hashes that stand for device identifiers wherever one would be shown.
    LabService(LabStore& store, PictureStore& pictures, LabSettings settings, std::string deviceSalt,
               NowFunction now = &Now);

    std::string CreateUser(std::string_view username, std::string_view deviceId);
    std::string CheckUser(std::string_view deviceId);
    std::string UserInfo(std::string_view userId);
    std::string CreateAnimatronic(const AnimatronicUpload& upload);
    std::string AnimatronicData(std::string_view animatronicId);
    std::string AnimatronicsList(std::string_view filter, std::string_view value, std::string_view sort);
    std::string CheckLike(std::string_view deviceId, std::string_view animatronicId);
    std::string Like(std::string_view deviceId, std::string_view animatronicId);
    std::string Report(std::string_view deviceId, std::string_view animatronicId, std::string_view reason);
    std::string LastAnimatronicsList(std::string_view lastUpdatedTime);
    // The same reply as a shared text: when `lastUpdatedTime` reaches back past the oldest record, the whole
    // incremental list, one text kept per snapshot for every client.
    std::shared_ptr<const std::string> IncrementalList(std::string_view lastUpdatedTime);
    // A stored picture of an animatronic reported until hidden is not shown anywhere, its file neither.
    bool IsPictureHidden(std::string_view fileName);

    // Only before serving: the address is read without a lock.
    void SetPublicUrl(std::string publicUrl);
    std::string ImageUrl(const std::string& fileName) const;
    std::string DeviceTagOf(std::string_view deviceId) const;  // short, for logs
    const LabSettings& Settings() const { return settings_; }
    LabStore& Store() { return store_; }

private:
    // Every visible animatronic, already written as the JSON object the incremental list sends. A write
    // bumps the revision; the next list then fetches only the rows changed since and shares the rest.
    struct Entry {
        AnimatronicRecord record;
        std::string infoJson;
    };
    struct Snapshot {
        uint64_t revision = 0;
        int64_t position = 0;                               // where the store's changes were read up to
        std::string mark;                                   // the shared store's change mark then
        std::vector<std::shared_ptr<const Entry>> entries;  // by updatedAt, then id
        std::once_flag cardsOnce;                           // the card list in the default order, on demand
        std::string newestCardsJson;
        std::once_flag wholeListOnce;                       // the incremental list of every entry, on demand
        std::shared_ptr<const std::string> wholeListJson;
        // The pictures of hidden animatronics; shared with the next snapshot unless it hides more.
        std::shared_ptr<const std::unordered_set<std::string>> hiddenImages;
    };
    std::shared_ptr<Snapshot> CurrentSnapshot();
    std::shared_ptr<Snapshot> Refresh(const Snapshot* previous, uint64_t revision);
    Entry MakeEntry(AnimatronicRecord record) const;
    const std::string& NewestCards(Snapshot& snapshot) const;
    void Changed() { revision_.fetch_add(1, std::memory_order_acq_rel); }
    std::string CardsJson(std::vector<const AnimatronicRecord*> records) const;

    LabStore& store_;
    PictureStore& pictures_;
    LabSettings settings_;
    std::string deviceSalt_;
    NowFunction now_;

    AddressLimit addressLimit_;
    std::atomic<uint64_t> revision_{1};
    std::mutex snapshotMutex_;
    std::shared_ptr<Snapshot> snapshot_;
};

}  // namespace ht::lab
