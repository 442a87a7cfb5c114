// The local game-services provider's own screens: an overlay canvas over the active scene listing the achievements
// (unlocked or not) or each board's best scores with their dates, closed by its "CloseButton".
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/sdk/LocalGameServices.h"

namespace ht {

class GameServicesScreens {
public:
    /// The overlay's root object; one at a time (a new one replaces the old).
    static constexpr const char* kRootName = "GameServicesScreen";

    static GameObject& ShowAchievements(Scene& scene, const std::vector<GameServiceEntry>& catalog,
                                        const LocalGameServices& records);
    static GameObject& ShowLeaderboards(Scene& scene, const std::vector<GameServiceEntry>& catalog,
                                        const LocalGameServices& records);
};

}  // namespace ht
