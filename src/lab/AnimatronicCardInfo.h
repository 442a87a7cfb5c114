// One entry of the server's full list of animatronics (its id travels as text here).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hollowtide {

struct AnimatronicCardInfo {
    std::optional<std::string> id;
    std::optional<std::string> creatorUsername;
    int32_t likes = 0;
    std::optional<std::string> name;
    std::optional<std::string> image;

    template <typename V>
    void Fields(V& v) {
        v("id", id);
        v("creatorUsername", creatorUsername);
        v("likes", likes);
        v("name", name);
        v("image", image);
    }
};

}  // namespace hollowtide
