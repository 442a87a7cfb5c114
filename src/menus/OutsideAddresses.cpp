/*
 * Turns address macros into strings that the menus read through accessors. Each accessor builds
 * its value on the first call and afterwards returns a reference to that same object.
 */
#include "menus/OutsideAddresses.h"

#ifndef HT_SUPPORT_EMAIL
// Only HT_SUPPORT_EMAIL is tested, so a build that defines it must define the other five too, or
// the accessors below do not compile.
#define HT_SUPPORT_EMAIL "support@hollowtide.example"
#define HT_PACKAGE_ID "org.hollowtide.hollowtide2"
#define HT_STORE_LINK_PREFIX "market://details?id="
#define HT_STORE_WEB_URL "https://play.google.com/store/apps/details?id=org.hollowtide.hollowtide2"
#define HT_CHANNEL_URL_PREFIX "https://www.youtube.com/channel/"
#define HT_CHANNEL_IDS "UCHollowtideOfficialNews", "UCHollowtideNightShift"
#endif

namespace hollowtide::OutsideAddresses {

const std::string& SupportEmail() {
    static const std::string value = HT_SUPPORT_EMAIL;
    return value;
}
const std::string& PackageId() {
    static const std::string value = HT_PACKAGE_ID;
    return value;
}
const std::string& StoreLinkPrefix() {
    static const std::string value = HT_STORE_LINK_PREFIX;
    return value;
}
const std::string& StoreWebAddress() {
    static const std::string value = HT_STORE_WEB_URL;
    return value;
}
const std::string& ChannelAddressPrefix() {
    static const std::string value = HT_CHANNEL_URL_PREFIX;
    return value;
}
const std::vector<std::string>& ChannelIds() {
    // The macro expands to comma-separated literals, each becoming one element: the two defaults
    // give a list of two.
    static const std::vector<std::string> value{HT_CHANNEL_IDS};
    return value;
}

}  // namespace hollowtide::OutsideAddresses
