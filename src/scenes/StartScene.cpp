#include "scenes/StartScene.h"

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/services/StringTables.h"
#include "platform/ui/LocalizedText.h"
#include "scenes/SceneKit.h"

namespace hollowtide {

using namespace ht;

namespace {

// Counts the clicks of the button and plays its sound.
class ClickCounter : public Component {
public:
    AudioSource* audio = nullptr;
    AudioClipPtr click;
    LocalizedText* label = nullptr;

    void Clicked() {
        ++clicks_;
        if (audio && click) audio->PlayOneShot(click);
        if (label) label->SetArguments({std::to_string(clicks_)});
    }

private:
    int clicks_ = 0;
};

LocalizedText& Localize(GameObject& object, const std::string& key) {
    auto& l = object.AddComponent<LocalizedText>();
    l.table = "MainMenu";
    l.key = key;
    return l;
}

}  // namespace

void BuildStartScene(Scene& scene) {
    Camera::CreateMain(scene).backgroundColor = {0.02f, 0.02f, 0.04f, 1};

    GameObject& canvas = kit::MakeCanvas(scene, "Canvas");
    kit::AddImage(canvas, "Background", {960, 540}, {1920, 1080}, {0.05f, 0.04f, 0.08f, 1}).raycastTarget = false;

    Text& title = kit::AddText(canvas, "Title", "Hollowtide 2", 140, {960, 260}, {1600, 200});
    title.color = {0.85f, 0.1f, 0.12f, 1};

    Text& greeting = kit::AddText(canvas, "Greeting", "", 48, {960, 430}, {1600, 80});
    Localize(greeting.gameObject(), "startGreeting");

    Button& button = kit::AddButton(canvas, "ClickButton", "", {960, 620}, {420, 120}, {0.35f, 0.1f, 0.1f, 1});
    Localize(*button.gameObject().Find("Label"), "startClick");

    Text& clicks = kit::AddText(canvas, "ClickCount", "", 40, {960, 740}, {800, 60});
    auto& counter = canvas.AddComponent<ClickCounter>();
    counter.audio = &canvas.AddComponent<AudioSource>();
    counter.audio->playOnAwake = false;
    counter.click = Assets::LoadClip("Audio/ui/click");
    counter.label = &Localize(clicks.gameObject(), "startClicks");
    counter.label->SetArguments({"0"});
    button.onClick.Subscribe([&counter] { counter.Clicked(); });

    // One button a locale, in the order of the locales list.
    const auto& locales = StringTables::Locales();
    const float width = 200, gap = 30;
    const float left = 960 - (locales.size() * width + (locales.size() - 1) * gap) / 2 + width / 2;
    for (size_t i = 0; i < locales.size(); ++i) {
        Button& b = kit::AddButton(canvas, "Lang " + locales[i].code, locales[i].code,
                                   {left + i * (width + gap), 940}, {width, 80}, {0.15f, 0.15f, 0.2f, 1});
        const int index = static_cast<int>(i);
        b.onClick.Subscribe([index] { StringTables::SetSelectedLocale(index); });
    }
}

}  // namespace hollowtide
