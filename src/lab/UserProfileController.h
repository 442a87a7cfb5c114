// The profile of one creator (scene "UerProfile"). Whose it is travels in `userId`: whoever opens the screen
// (the info screen's creator button, a deep link) sets it first, then loads the scene.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hollowtide {

class UserProfileController : public ht::Component {
public:
    /// The creator (a record's `creatorId`) whose profile is shown; kept across scenes for the life of the app.
    static inline std::string userId = "0";
};

}  // namespace hollowtide
