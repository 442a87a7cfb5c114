// One community animatronic as the cache keeps it and the lab's screens show it. The server sends the first
// nine fields; lastTimeLikesUpdate is the client's own, the UTC time its likes were last brought up to date.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hollowtide {

struct AnimatronicInfo {
    int32_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> image;
    std::optional<std::string> language;
    int32_t likes = 0;
    std::optional<std::string> created_at;
    std::optional<std::string> creatorId;
    std::optional<std::string> creatorUsername;
    std::optional<std::string> lastTimeLikesUpdate;

    template <typename V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("description", description);
        v("image", image);
        v("language", language);
        v("likes", likes);
        v("created_at", created_at);
        v("creatorId", creatorId);
        v("creatorUsername", creatorUsername);
        v("lastTimeLikesUpdate", lastTimeLikesUpdate);
    }
};

/// Records are shared: the cache and the lists handed out hold the same objects.
using AnimatronicInfoPtr = std::shared_ptr<AnimatronicInfo>;

}  // namespace hollowtide
