// What a link into the lab names: the page (its last path segment without ".php") and the page's id (the query
// without "?id="). Scheme and host do not matter: a share page on any server, or the game's own scheme, opens
// the same screen.
#pragma once

#include <optional>
#include <string>

namespace hollowtide {

struct DeepLinkAddress {
    std::string page;    // "animatronicInfo", "userInfo", or any other page
    std::string idText;  // the query with every "?id=" taken out

    /// Nothing when `url` is not an absolute address (a scheme, then ":").
    static std::optional<DeepLinkAddress> Read(const std::string& url);
    /// The id as a 32-bit number when it is written in decimal digits only (no sign, no blanks).
    std::optional<int> DecimalId() const;
};

}  // namespace hollowtide
