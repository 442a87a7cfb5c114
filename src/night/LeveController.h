// The hub of one night in the scene "Game": it builds the flashlight and the clock, and has the enemies built,
// when the night starts, drains the flashlight and reports the lit zone every frame, keeps the monitor, mask and flashlight from
// getting in each other's way, and ends the night once, by victory at 6 AM or by an enemy's attack.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {
class AudioSource;
class GameObject;
class Text;
}  // namespace ht

namespace hollowtide {

class CameraView;
class EduardUpdator;
class Flashlight;
class NewBertUpdator;
class NewGarryUpdator;
class NewRonaldUpdator;
class OfficeDark;
class RonaldUpdator;
class BertUpdator;

class LeveController : public ht::Component {
public:
    /// Told the lit zone's name ("left door", "right door") every frame the flashlight shines on it.
    using OnLightOn = std::function<void(const std::string& pos)>;

    /// The controller of the running night; set when its scene object is created.
    static inline LeveController* Instance = nullptr;

    LeveController();
    ~LeveController() override;

    int Min() const { return min_; }
    int Hour() const { return hour_; }
    bool IsCameraMenuOpen() const { return isCameraMenuOpen_; }
    bool IsMaskWear() const { return isMaskWear_; }
    bool IsGameOver() const { return isGameOver; }
    /// The running night has ended, won or lost (false when no night is being played).
    static bool NightIsOver() { return Instance && Instance->IsGameOver(); }

    void openCameraMenu();
    bool WearMask();
    bool SwitchOnFlashlight(OfficeDark* officeDark);
    void SwitchOffFlashlight();
    void OnGeneratorLight();
    void DamageGenerator();
    void Lose();
    void updatePos(const std::string& prevPos, const std::string& newPos);

    /// The flashlight of this night (built when the night starts).
    const Flashlight* flashlight() const { return _flashlight.get(); }
    /// The zone the flashlight shines on, or null.
    OfficeDark* ActiveOfficeDark() const { return activeOfficeDark; }
    /// A zone that goes away stops being the lit one.
    void Forget(const OfficeDark& zone);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int min_ = 0;
    int hour_ = 0;
    bool isCameraMenuOpen_ = false;
    bool isMaskWear_ = false;

public:
    // Plain objects of the night: shared pointers, so that an updater's type need not be known where the
    // controller is only used.
    std::shared_ptr<RonaldUpdator> ronaldUpdator;
    std::shared_ptr<BertUpdator> bertUpdator;
    std::shared_ptr<NewBertUpdator> newBertUpdator;
    std::shared_ptr<NewGarryUpdator> newGarryUpdator;
    std::shared_ptr<NewRonaldUpdator> newRonaldUpdator;
    std::shared_ptr<EduardUpdator> eduardUpdator;

    // Set by the scene.
    ht::Text* timeText = nullptr;
    CameraView* cameraView = nullptr;
    ht::AudioClipPtr flashlightAudio;
    ht::AudioClipPtr maskInAudio;
    ht::AudioClipPtr maskOutAudio;
    ht::AudioClipPtr camMenuOpenClose;
    ht::AudioClipPtr victoryAudio;
    ht::GameObject* Computer = nullptr;
    /// Off for a night without the six walking enemies: rehearsals of the clock, the lights and the mask.
    bool enemies = true;
    /// Builds the walking enemies' updaters when the night starts (the enemies' side provides it).
    std::function<void(LeveController&)> createEnemies;

private:
    std::unique_ptr<Flashlight> _flashlight;
    ht::AudioSource* audioSource = nullptr;
    OfficeDark* activeOfficeDark = nullptr;

public:
    std::vector<ht::AudioClipPtr> moveNoise;

private:
    bool isGameOver = false;

public:
    ht::Event<const std::string&> onLightOn;
    ht::Event<> OnGameOver;
    /// The generator camera was lit: whoever is at the generator is driven off.
    ht::Event<> onGeneratorLight;
    /// Told every move reported to updatePos, from where to where, after the footstep of moveNoise.
    ht::Event<const std::string&, const std::string&> onMove;

private:
    void updateClock(int time);
    void onTimeEnd();
    void Victory();
    void gameOver();
    void onFlashlightChargeIsOver();
    void Play(const ht::AudioClipPtr& clip);
    ht::TimedRoutine LoseScreen();
};

}  // namespace hollowtide
