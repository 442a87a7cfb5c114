// What the night sounds like beyond each part's own clips, and the call's words on screen: the NightSounds object
// with every enemy's steps and arrival, the ambiences, the bulb's buzz, Bob's creeping and the power failing; and
// the call's subtitles over the mask bar, and the first nights' hints.
#include <string>

#include "enemies/NightHints.h"
#include "enemies/NightSounds.h"
#include "night/CallSubtitles.h"
#include "night/Phone.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "scenes/GameSceneParts.h"
#include "scenes/SceneKit.h"

namespace hollowtide::game {

using namespace ht;

namespace {

AudioClipPtr Clip(const std::string& name) { return Assets::LoadClip("Audio/" + name); }

GameObject* Root(Scene& scene, const std::string& name) {
    for (auto& root : scene.roots())
        if (root->name() == name) return root.get();
    return nullptr;
}

}  // namespace

void BuildNightSounds(Scene& scene) {
    auto& sounds = scene.CreateRoot("NightSounds").AddComponent<NightSounds>();
    sounds.officeAmbience = Clip("ambience/office");
    sounds.camerasAmbience = Clip("ambience/cameras");
    sounds.lightBuzz = Clip("night/lightBuzz");
    sounds.generatorDown = Clip("night/generatorDown");
    sounds.bobCreep = Clip("enemies/bobCreep");
    auto takes = [](const std::string& walker) {
        return NightSounds::Takes{Clip("steps/" + walker + "1"), Clip("steps/" + walker + "2")};
    };
    sounds.outdoorSteps = takes("fool");
    const char* names[NightSounds::kWalkers] = {"bert", "newBert", "ronald", "newRonald", "eduard", "newGarry"};
    for (int w = 0; w < NightSounds::kWalkers; ++w) {
        sounds.steps[w] = takes(names[w]);
        // New Garry's quack is the enemy manager's.
        if (w != NightSounds::NewGarry) sounds.arrivals[w] = Clip(std::string("arrivals/") + names[w]);
    }
}

void BuildHints(Scene& scene) {
    GameObject* panel = Root(scene, "Hint");
    if (!panel) return;
    auto& hints = scene.CreateRoot("NightHints").AddComponent<NightHints>();
    hints.panel = panel;
    hints.words = &Layout::Get<Text>(*panel, "Box/Words");
}

void BuildCallSubtitles(Scene& scene) {
    GameObject* hud = Root(scene, "HUD");
    GameObject* phone = Root(scene, "Phone");
    if (!hud) return;
    // Between the monitor's picture and the mask bar, so that the words stay in view over the cameras too, and
    // clear of the flashlight's gauge on the left and the camera button on the right.
    // The longest sentence of any call (some 120 letters) takes two lines at this size.
    GameObject& o = kit::AddRect(*hud, "CallSubtitles", {1000, 926}, {1060, 108});
    auto& subtitles = o.AddComponent<CallSubtitles>();
    Image& backing = kit::AddImage(o, "Line", {530, 54}, {1060, 108}, {0, 0, 0, 0.6f});
    backing.raycastTarget = false;
    Text& words = kit::AddText(backing.gameObject(), "Words", "", 30, {530, 54}, {1030, 100});
    words.color = {0.95f, 0.93f, 0.85f, 1};
    words.raycastTarget = false;
    subtitles.phone = phone ? phone->GetComponent<Phone>() : nullptr;
    subtitles.line = &backing.gameObject();
    subtitles.words = &words;
}

}  // namespace hollowtide::game
