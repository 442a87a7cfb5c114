#include "automation/FairWatchman.h"

#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

#include "enemies/BobController.h"
#include "enemies/EnemyManager.h"
#include "night/CameraView.h"
#include "night/EndScreen.h"
#include "night/LeveController.h"
#include "night/RoomSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Driver.h"

namespace hollowtide {

using namespace ht;

namespace {

// Bob is shocked back once he has crept this far down the wall: two more steps would be his attack.
constexpr int kBobShockPose = 3;
// How often it looks in on the generator while it believes Eduard is there (game seconds).
constexpr double kGeneratorLookEvery = 4;
// How far off (in pan and loudness together) a sound may be from a place and still be placed there by ear.
constexpr float kEarTolerance = 0.1f;

// The clips' names as the sound folders have them ("steps/newBert1", "arrivals/newBert").
constexpr std::array<std::string_view, FairWatchman::kWalkers> kVoices{"bert",      "newBert", "ronald",
                                                                       "newRonald", "eduard",  "newGarry"};

// "Audio/steps/newBert2" -> the walker of those steps, or -1.
int WalkerOf(std::string_view clip, std::string_view folder) {
    const std::string prefix = "Audio/" + std::string(folder) + "/";
    if (clip.substr(0, prefix.size()) != prefix) return -1;
    std::string_view name = clip.substr(prefix.size());
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    for (size_t w = 0; w < kVoices.size(); ++w)
        if (name == kVoices[w]) return static_cast<int>(w);
    return -1;
}

}  // namespace

std::string FairWatchman::PlaceByEar(float pan, float volume) {
    std::string best;
    float nearest = kEarTolerance;
    for (const char* place : {"left door", "vent", "main hall2", "office", "generator"}) {
        const RoomSound sound = RoomSound::Of(place);
        const float off = std::hypot(sound.pan - pan, sound.volume - volume);
        if (off <= nearest) {
            nearest = off;
            best = place;
        }
    }
    return best;
}

FairWatchman& FairWatchman::Join(Scene& scene) {
    if (!LeveController::Instance) throw ScriptError("no night is being played");
    return scene.CreateRoot("FairWatchman").AddComponent<FairWatchman>();
}

void FairWatchman::Start() {
    Watchman::Start();
    listening_ = AudioSource::heard.Subscribe(
        [this](const std::string& clip, float pan, float volume) { Hear(clip, pan, volume); });
}

void FairWatchman::OnDestroy() { AudioSource::heard.Unsubscribe(listening_); }

void FairWatchman::Hear(const std::string& clip, float pan, float volume) {
    int w = WalkerOf(clip, "steps");
    if (w < 0) w = WalkerOf(clip, "arrivals");
    if (w >= 0) {
        believed_[static_cast<size_t>(w)] = PlaceByEar(pan, volume);
        return;
    }
    // New Garry is only heard at a door, by his quack; Ronald's escape is him running from the light.
    if (clip == "Audio/enemies/quack") believed_[NewGarry] = pan < 0 ? "left door" : "main hall2";
    if (clip == "Audio/enemies/ronaldEscape") believed_[Ronald].clear();
}

int FairWatchman::BobPoseSeen() const {
    // Bob's place on the wall as the office shows it: the pose whose height his figure stands at.
    const BobController* bob = BobController::Instance;
    if (!bob) return 0;
    const float y = bob->gameObject().position().y;
    int pose = 0;
    float nearest = 1e9f;
    for (size_t i = 0; i < bob->posY.size(); ++i)
        if (std::fabs(bob->posY[i] - y) < nearest) {
            nearest = std::fabs(bob->posY[i] - y);
            pose = static_cast<int>(i) + 1;
        }
    return pose;
}

bool FairWatchman::FigureShown(const std::string& figure) const {
    const EnemyManager* m = EnemyManager::Instance;
    GameObject* shown = m && m->Enemies ? m->Enemies->Find(figure) : nullptr;
    return shown && shown->activeSelf();
}

void FairWatchman::Update() {
    auto* night = LeveController::Instance;
    if (!night || night->IsGameOver() || EndScreen::IsPaused()) return;
    EndFlash();
    const std::string& bert = believed_[Bert];
    const bool needsMask = bert == "office" || bert == "left door" || bert == "main hall2" ||
                           believed_[NewBert] == "left door" || believed_[NewRonald] == "vent";
    const bool bobClose = BobPoseSeen() >= kBobShockPose;
    const bool eduardThere = believed_[Eduard] == "generator";
    const bool lookAtGenerator = eduardThere && Time::time - generatorLookedAt_ >= kGeneratorLookEvery;

    if (needsMask) {
        SetMonitor(false);
        SetMask(true);
    } else if (cameraView_ && (bobClose || lookAtGenerator)) {
        SetMask(false);
        if (!night->IsCameraMenuOpen()) {
            SetMonitor(true);
        } else {
            if (bobClose) cameraView_->shockClick();
            if (lookAtGenerator) {
                if (cameraView_->currentCam != "generator") cameraView_->OpenCam("generator");
                // The generator's room is dark: the light shows who sits there and drives him off.
                cameraView_->lightOn();
                if (!FigureShown("eduard generator")) believed_[Eduard].clear();
                generatorLookedAt_ = Time::time;
            }
        }
    } else {
        SetMonitor(false);
        SetMask(false);
    }
    // Ronald at the left door runs from the light; New Garry there would take it as his invitation.
    if (believed_[Ronald] == "left door" && believed_[NewGarry] != "left door" && !night->IsCameraMenuOpen())
        FlashLeftDoor();
}

}  // namespace hollowtide
