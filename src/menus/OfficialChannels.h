// The channel buttons of the menu: each opens its channel's page on the video site.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hollowtide {

class OfficialChannels : public ht::Component {
public:
    void openYoutube(const std::string& channel);
};

}  // namespace hollowtide
