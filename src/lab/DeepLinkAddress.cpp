#include "lab/DeepLinkAddress.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace hollowtide {

namespace {

void RemoveAll(std::string& text, const std::string& what) {
    // After an erase the rest of the text has moved down to `at`, so the search goes on from the
    // same index. `what` must not be empty: it would be found forever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// scheme = letter *( letter / digit / "+" / "-" / "." ), then ":".
size_t SchemeEnd(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return std::string::npos;
    for (size_t i = 1; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return i;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::string::npos;
    }
    return std::string::npos;
}

}  // namespace

std::optional<DeepLinkAddress> DeepLinkAddress::Read(const std::string& url) {
    const size_t colon = SchemeEnd(url);
    if (colon == std::string::npos) return std::nullopt;
    std::string rest = url.substr(colon + 1);
    // The fragment goes first, so a "?" behind the "#" is not taken for the start of a query.
    rest = rest.substr(0, rest.find('#'));
    const size_t question = rest.find('?');
    std::string query = question == std::string::npos ? std::string() : rest.substr(question);
    std::string path = rest.substr(0, question);
    if (path.starts_with("//")) {
        // The authority (host and port) runs to the next "/"; what follows is the path.
        const size_t slash = path.find('/', 2);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    DeepLinkAddress address;
    // Without a slash the whole path is the page; a path that is empty or ends in "/" gives an
    // empty page, and the address is still returned.
    address.page = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    RemoveAll(address.page, ".php");
    address.idText = std::move(query);
    RemoveAll(address.idText, "?id=");
    return address;
}

std::optional<int> DeepLinkAddress::DecimalId() const {
    if (idText.empty()) return std::nullopt;
    for (char c : idText)
        if (c < '0' || c > '9') return std::nullopt;
    int32_t id = 0;
    const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    // Digits alone can still overflow: "2147483647" is read, "2147483648" gives nothing. Leading
    // zeros are accepted, so "007" is 7.
    if (error != std::errc() || end != idText.data() + idText.size()) return std::nullopt;
    return id;
}

}  // namespace hollowtide
