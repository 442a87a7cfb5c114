// The reply about a user: whether the device has one, and its name.
#pragma once

#include <optional>
#include <string>

namespace hollowtide {

struct UserCheckData {
    std::optional<std::string> status;
    std::optional<std::string> message;
    bool is_exist = false;
    std::optional<std::string> username;

    template <typename V>
    void Fields(V& v) {
        v("status", status);
        v("message", message);
        v("is_exist", is_exist);
        v("username", username);
    }
};

}  // namespace hollowtide
