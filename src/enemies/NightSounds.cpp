#include "enemies/NightSounds.h"

#include "enemies/BobController.h"
#include "enemies/EnemyManager.h"
#include "night/LeveController.h"
#include "night/OfficeDark.h"
#include "night/RoomSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace hollowtide {

using namespace ht;

namespace {

// Bob hangs on the wall left of the desk; the nearer his pose, the louder he creeps.
constexpr float kBobPan = -0.43f;
constexpr float kBobVolume[] = {0.35f, 0.55f, 0.75f, 1.0f};
// While the monitor is open the office sounds on, under the feeds' own buzz.
constexpr float kOfficeUnderMonitor = 0.45f;
// Once the generator is wrecked only the building is left: no mains hum from the computer.
constexpr float kOfficeUnpowered = 0.5f;

}  // namespace

bool NightSounds::Announces(Walker walker, const std::string& room) {
    switch (walker) {
        case Bert: return room == "left door" || room == "main hall2" || room == "office";
        case NewBert:
        case Ronald: return room == "left door";
        case NewRonald: return room == "vent";
        case Eduard: return room == "generator";
        default: return false;  // New Garry quacks through the enemy manager
    }
}

AudioSource& NightSounds::At(const std::string& place) {
    if (GameObject* there = gameObject().Find(place))
        if (auto* source = there->GetComponent<AudioSource>()) return *source;
    auto& source = gameObject().AddChild(place).AddComponent<AudioSource>();
    source.playOnAwake = false;
    const RoomSound where = RoomSound::Of(place);
    source.pan = where.pan;
    source.volume = where.volume;
    return source;
}

std::array<std::string, NightSounds::kWalkers> NightSounds::Positions() const {
    const EnemyManager* m = EnemyManager::Instance;
    if (!m) return {};
    return {m->BertPos(), m->NewBertPos(), m->RonaldPos(), m->NewRonaldPos(), m->EduardPos(), m->NewGarryPos()};
}

// Listening from the start: the fool takes his place outdoors in the scene's start work already.
void NightSounds::Awake() {
    known_ = Positions();
    if (LeveController* night = LeveController::Instance) {
        moveSubscription_ = night->onMove.Subscribe([this](const std::string& from, const std::string& to) {
            OnMove(from, to);
        });
        subscribed_ = true;
    }
}

void NightSounds::Start() {
    office_ = &At("Ambience");
    office_->pan = 0;
    office_->volume = 1;
    office_->loop = true;
    office_->clip = officeAmbience;
    if (officeAmbience) office_->Play();
    cameras_ = &At("Feeds");
    cameras_->pan = 0;
    cameras_->volume = 1;
    cameras_->loop = true;
    cameras_->clip = camerasAmbience;
    light_ = &At("Bulb");
    light_->volume = 1;
    light_->loop = true;
    light_->clip = lightBuzz;
    // The monitor's hum and the bulb's buzz start at a tap: decoded now, so that tap's frame only plays them.
    if (camerasAmbience) camerasAmbience->DecodeAhead();
    if (lightBuzz) lightBuzz->DecodeAhead();
    if (const BobController* bob = BobController::Instance) bobPose_ = bob->Pose();
}

void NightSounds::OnDestroy() {
    if (subscribed_ && LeveController::Instance) LeveController::Instance->onMove.Unsubscribe(moveSubscription_);
    subscribed_ = false;
}

void NightSounds::PlayFrom(const std::string& room, const AudioClipPtr& clip) {
    // Once the night is over its walkers go on unheard behind the end screens.
    if (clip && !LeveController::NightIsOver()) At(room).PlayOneShot(clip);
}

void NightSounds::OnMove(const std::string&, const std::string& to) {
    // One draw on every move, whoever made it, so that a seed replays the same night with or without the sounds.
    const int take = Random::Range(0, 2);
    const auto now = Positions();
    bool someone = false;
    for (int w = 0; w < kWalkers; ++w) {
        if (now[w] == known_[w]) continue;
        someone = true;
        PlayFrom(now[w], steps[w][take]);
        if (Announces(static_cast<Walker>(w), now[w])) PlayFrom(now[w], arrivals[w]);
    }
    // Nobody of the walkers went anywhere: something else stirred where the move was reported.
    if (!someone) PlayFrom(to, outdoorSteps[take]);
    known_ = now;
}

void NightSounds::Update() {
    LeveController* night = LeveController::Instance;
    if (!night) return;

    const bool open = night->IsCameraMenuOpen();
    const bool powered = !night->Computer || night->Computer->activeSelf();
    if (open != monitorOpen_ && cameras_ && camerasAmbience) {
        if (open) cameras_->Play();
        else cameras_->Stop();
    }
    monitorOpen_ = open;
    if (powered_ && !powered && generatorDown && !night->IsGameOver()) {
        // The whole office goes dark at once: heard in front, at full strength.
        AudioSource& power = At("Power");
        power.pan = 0;
        power.volume = 1;
        power.PlayOneShot(generatorDown);
    }
    powered_ = powered;
    if (office_) office_->volume = (open ? kOfficeUnderMonitor : 1.0f) * (powered ? 1.0f : kOfficeUnpowered);

    // The bulb sings from the doorway it lights, as long as it lights one.
    const OfficeDark* lit = night->IsGameOver() ? nullptr : night->ActiveOfficeDark();
    if (light_ && lightBuzz) {
        if (lit) light_->pan = RoomSound::Of(lit->Pos()).pan;  // a second finger may take the light elsewhere
        if (lit && !light_->isPlaying()) light_->Play();
        else if (!lit && light_->isPlaying()) light_->Stop();
    }

    if (const BobController* bob = BobController::Instance) {
        const int pose = bob->Pose();
        if (pose > bobPose_ && pose >= 2 && pose <= 4 && bobCreep && !night->IsGameOver()) {
            AudioSource& wall = At("Wall");
            wall.pan = kBobPan;
            wall.volume = kBobVolume[pose - 1];
            wall.PlayOneShot(bobCreep);
        }
        bobPose_ = pose;
    }
}

}  // namespace hollowtide
