// The reply to a like or a like check: whether this device likes the animatronic now, and its count of likes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hollowtide {

struct LikeCheckData {
    std::optional<std::string> status;
    std::optional<std::string> message;
    bool liked = false;
    int32_t likes = 0;

    template <typename V>
    void Fields(V& v) {
        v("status", status);
        v("message", message);
        v("liked", liked);
        v("likes", likes);
    }
};

}  // namespace hollowtide
