/*
 * Keeps the launch address until it is set again or reset, while Deliver logs and traces a later
 * link, then hands it to the subscribers without storing it here.
 */
#include "platform/os/DeepLinks.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace ht {

namespace {
std::string g_launchUrl;
}

const std::string& DeepLinks::LaunchUrl() { return g_launchUrl; }

void DeepLinks::SetLaunchUrl(std::string url) { g_launchUrl = std::move(url); }

void DeepLinks::Deliver(const std::string& url) {
    Log::Info("Deep link: %s", url.c_str());
    Trace::Emit("deep-link", Json{{"url", url}});
    deepLinkActivated.Raise(url);
}

void DeepLinks::Reset() {
    g_launchUrl.clear();
    deepLinkActivated.Clear();
}

}  // namespace ht
