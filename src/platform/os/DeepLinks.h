// Links that open the game: the address it was started with, and those that reach it while it runs (on a phone
// the activity's link event, on a desktop a second launch handing its link over through LinkInbox). They are
// raised on the main thread, between frames.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace ht {

class DeepLinks {
public:
    /// The address that started the game, "" when it was started normally.
    static const std::string& LaunchUrl();
    static void SetLaunchUrl(std::string url);

    /// A link that reached the running game.
    static inline Event<const std::string&> deepLinkActivated;
    static void Deliver(const std::string& url);

    /// No launch address and no subscribers (tests, a fresh start).
    static void Reset();
};

}  // namespace ht
