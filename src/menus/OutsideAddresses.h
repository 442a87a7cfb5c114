// The addresses outside the game that the menus open: the support e-mail, the store (its app link and its web
// page), the video channels, and the game's own package identifier. Build settings (src/menus/OutsideAddresses.cmake).
#pragma once

#include <string>
#include <vector>

namespace hollowtide::OutsideAddresses {

const std::string& SupportEmail();
const std::string& PackageId();
/// Followed by a package identifier, opens its page in the store app.
const std::string& StoreLinkPrefix();
/// The game's store page on the web, which share texts name.
const std::string& StoreWebAddress();
/// Followed by a channel identifier, its page on the video site.
const std::string& ChannelAddressPrefix();
/// What the channel buttons pass, Channel1 first.
const std::vector<std::string>& ChannelIds();

}  // namespace hollowtide::OutsideAddresses
