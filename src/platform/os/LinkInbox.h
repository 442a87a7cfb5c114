// One game per user data folder on a desktop: the running game listens on a local socket in that folder, and a
// second launch given a link (the desktop opening "hollowtide URL") hands the link over and exits. The socket
// file is the user's alone (mode 0600) and every caller is checked to be the same user; what arrives is one
// line of at most kMaxLink bytes, which the game only ever reads as a link.
#pragma once

#include <functional>
#include <string>

namespace ht {

class LinkInbox {
public:
    static constexpr size_t kMaxLink = 4096;
    static constexpr const char* kSocketName = "hollowtide.sock";

    /// Gives `link` to the game listening in `folder`. False, with the reason, when none listens there (or the
    /// socket there is not this user's).
    static bool HandOver(const std::string& folder, const std::string& link, std::string& error);

    /// Listens in `folder` from now on. False (logged) when another game listens there already, or the socket
    /// cannot be made; the game then runs without an inbox.
    static bool Listen(const std::string& folder);
    static bool Listening();
    /// Takes in, without waiting, what callers have sent; each link complete by now goes to `deliver`, in the
    /// order it arrived. Callers that send nothing for two seconds, or too much, are dropped.
    static void Poll(const std::function<void(const std::string& link)>& deliver);
    /// Stops listening and removes the socket file.
    static void Close();

    /// Whether `text` may be taken as a link: not empty, at most kMaxLink bytes, UTF-8 without control characters.
    static bool IsLinkText(const std::string& text);
};

}  // namespace ht
