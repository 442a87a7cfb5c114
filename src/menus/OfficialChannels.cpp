/*
 * Joins the configured address prefix and the caller's channel identifier, and opens the result.
 */
#include "menus/OfficialChannels.h"

#include "menus/OutsideAddresses.h"
#include "platform/services/DeviceInfo.h"

namespace hollowtide {

void OfficialChannels::openYoutube(const std::string& channel) {
    ht::DeviceInfo::OpenURL(OutsideAddresses::ChannelAddressPrefix() + channel);
}

}  // namespace hollowtide
