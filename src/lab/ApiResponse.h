// The lab server's plain reply: a status ("ok" on success) and a failure text.
#pragma once

#include <optional>
#include <string>

namespace hollowtide {

struct ApiResponse {
    std::optional<std::string> status;
    std::optional<std::string> message;

    template <typename V>
    void Fields(V& v) {
        v("status", status);
        v("message", message);
    }
};

}  // namespace hollowtide
