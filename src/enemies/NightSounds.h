// What the guard hears of the night beyond the sounds of each part: the office's hum and fan (under the
// monitor's own buzz while it is open), each enemy's footsteps from the room he walks into, his own sound when he
// reaches a door, the vent or the generator, Bob creeping down the wall, the bulb's buzz while the flashlight
// shines, and the power failing when the generator is wrecked. Every sound plays from a child named after its
// place: the room it comes from ("left door", "vent", "coridor"), panned and as loud as that room is near, or
// "Ambience", "Feeds", "Bulb", "Power" and Bob's "Wall" (names no other object of the scene has).
#pragma once

#include <array>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"

namespace ht {
class AudioSource;
class GameObject;
}  // namespace ht

namespace hollowtide {

class NightSounds : public ht::Component {
public:
    /// The walking enemies, in the order of `steps` and `arrivals`.
    enum Walker { Bert, NewBert, Ronald, NewRonald, Eduard, NewGarry, kWalkers };

    // Set by the scene.
    ht::AudioClipPtr officeAmbience;
    ht::AudioClipPtr camerasAmbience;
    ht::AudioClipPtr lightBuzz;
    ht::AudioClipPtr generatorDown;
    ht::AudioClipPtr bobCreep;
    /// Two takes of each footstep, one chosen at random on every move, as the controller would among its own.
    using Takes = std::array<ht::AudioClipPtr, 2>;
    /// Heard when something moves that is none of the walkers: the fool outdoors.
    Takes outdoorSteps;
    std::array<Takes, kWalkers> steps;
    /// Heard when he reaches a room where he threatens the guard (New Garry's quack is the enemy manager's own).
    std::array<ht::AudioClipPtr, kWalkers> arrivals;

    /// Whether `room` is one where `walker`'s arrival is announced.
    static bool Announces(Walker walker, const std::string& room);
    /// The source that plays sounds of that place, made when first asked for.
    ht::AudioSource& At(const std::string& place);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMove(const std::string& from, const std::string& to);
    std::array<std::string, kWalkers> Positions() const;
    void PlayFrom(const std::string& room, const ht::AudioClipPtr& clip);

    std::array<std::string, kWalkers> known_;  // where each walker stood at the last move
    ht::AudioSource* office_ = nullptr;
    ht::AudioSource* cameras_ = nullptr;
    ht::AudioSource* light_ = nullptr;
    bool monitorOpen_ = false;
    bool powered_ = true;
    int bobPose_ = 0;
    uint64_t moveSubscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace hollowtide
