// Everything the server knows about one animatronic, with the reply's status; or an error record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace hollowtide {

struct AnimatronicInfoData {
    std::optional<std::string> status;
    std::optional<std::string> message;
    int32_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> image;
    std::optional<std::string> language;
    int32_t likes = 0;
    std::optional<std::string> created_at;
    std::optional<std::string> creatorDeviceId;
    std::optional<std::string> creatorUsername;

    AnimatronicInfoData() = default;
    /// An error record: status "error" with the text, every other field initial.
    explicit AnimatronicInfoData(std::string errorText) : status("error"), message(std::move(errorText)) {}

    template <typename V>
    void Fields(V& v) {
        v("status", status);
        v("message", message);
        v("id", id);
        v("name", name);
        v("description", description);
        v("image", image);
        v("language", language);
        v("likes", likes);
        v("created_at", created_at);
        v("creatorDeviceId", creatorDeviceId);
        v("creatorUsername", creatorUsername);
    }
};

}  // namespace hollowtide
