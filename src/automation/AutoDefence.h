// A scripted watchman for demonstrations, benchmarks and tests of whole nights: each frame it looks at where the
// enemies are (it cheats: it knows without the cameras) and does what a careful player would, through the same
// operations the player's controls call. It is a test aid, not a player: it calls those operations directly, in the
// frame it decides, with no finger on the screen (the left door lit for one frame, the generator camera opened and
// lit in one frame), so it shows that a night can be won, not that a player's hand can win it. The driver's
// `defend` command puts one into the running night.
#pragma once

#include "automation/Watchman.h"

namespace ht {
class Scene;
}

namespace hollowtide {

class AutoDefence : public Watchman {
public:
    void Update() override;

    /// Adds a watchman to the running night, or fails with a script error when no night is being played.
    static AutoDefence& Join(ht::Scene& scene);
    /// The driver command `defend`.
    static void RegisterCommand();

private:
    bool NeedsMask() const;
    bool RonaldAtDoor() const;
    bool NeedsMonitor() const;
    void UseMonitor();
};

}  // namespace hollowtide
