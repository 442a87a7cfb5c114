// What the lab stores: users bound to devices, animatronics, and the answers of the store's operations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ht::lab {

struct UserRecord {
    int64_t id = 0;
    std::string deviceId;
    std::string username;
};

struct AnimatronicRecord {
    int64_t id = 0;
    std::string name;
    std::string description;
    std::string image;  // the picture's stored file name (made by the server)
    std::string language;
    int likes = 0;
    std::string createdAt;  // "yyyy-MM-dd HH:mm:ss", UTC
    std::string updatedAt;  // last change of anything a client shows: likes, the creator's name
    int64_t creatorId = 0;
    std::string creatorDeviceId;
    std::string creatorUsername;
    int64_t version = 0;  // change number of the last write
    bool hidden = false;  // reported by enough devices
};

struct NewAnimatronic {
    std::string name;
    std::string description;
    std::string image;
    std::string language;
    std::string_view imageBytes;  // the stored picture, for a store that keeps pictures itself
};

struct LikeState {
    bool liked = false;
    int likes = 0;
};

enum class SaveUserResult { Created, Renamed, NameTaken };

enum class CreateResult { Created, NoUser, RateLimited };

struct CreatedAnimatronic {
    CreateResult result = CreateResult::NoUser;
    int64_t id = 0;
};

enum class ReportResult { Reported, AlreadyReported, NotFound };

// What a reader that stands at `position` must update: every animatronic written since (hidden ones too,
// flagged), by change number, perhaps with some it has seen already; and where it stands afterwards.
struct AnimatronicChanges {
    std::vector<AnimatronicRecord> records;
    int64_t position = 0;
    std::string mark;  // the store's ChangeMark() that these records are current for
};

}  // namespace ht::lab
