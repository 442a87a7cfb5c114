// A watchman that plays fair, for the figures of how winnable the nights are by what a player can know: it hears
// the night's sounds as the speakers give them (which clip, from how far left or right, how loud), sees what the
// office shows (Bob's place on the wall) and, while the monitor is open, the figures in the room it watches (the
// generator's, when it looks in on Eduard). It never asks where an enemy is. Like `AutoDefence` it
// calls the controls' operations directly in the frame it decides; the driver's `defend fair` puts one in the
// running night.
#pragma once

#include <array>
#include <string>

#include "automation/Watchman.h"
#include "platform/core/Event.h"

namespace ht {
class Scene;
}

namespace hollowtide {

class FairWatchman : public Watchman {
public:
    /// The walkers it tells apart by their steps and arrivals.
    enum Walker { Bert, NewBert, Ronald, NewRonald, Eduard, NewGarry, kWalkers };

    /// Where a sound heard at `pan` and `volume` comes from, as a player learns to place them by ear: one of
    /// the places that matter ("left door", "vent", "main hall2", "office", "generator") when the sound is
    /// close to how that place sounds, else "" (somewhere further off).
    static std::string PlaceByEar(float pan, float volume);

    /// Where it believes each walker is ("" where it last heard him far off, or never).
    const std::string& Believed(Walker w) const { return believed_[w]; }

    static FairWatchman& Join(ht::Scene& scene);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Hear(const std::string& clip, float pan, float volume);
    int BobPoseSeen() const;
    bool FigureShown(const std::string& figure) const;
    std::array<std::string, kWalkers> believed_;
    // Eduard at the generator: when the generator's camera was last looked at (game seconds).
    double generatorLookedAt_ = -1e9;
    ht::Event<const std::string&, float, float>::Id listening_ = 0;
};

}  // namespace hollowtide
