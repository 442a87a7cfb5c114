#include "platform/ui/Notice.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ht {

namespace {
constexpr double kFadeSeconds = 0.5;

// Fades the notice out and takes it away once its time is up; real time, so that a paused night does not keep it.
class NoticeTimer : public Component {
public:
    double until = 0;
    Image* back = nullptr;
    Text* label = nullptr;
    float backAlpha = 1, labelAlpha = 1;
    void Update() override {
        const double left = until - Time::unscaledTime;
        if (left <= 0) {
            GameObject::Destroy(gameObject());
            return;
        }
        const float fade = left < kFadeSeconds ? static_cast<float>(left / kFadeSeconds) : 1.0f;
        back->color.a = backAlpha * fade;
        label->color.a = labelAlpha * fade;
    }
};
// The notices showing, so that one shown just before a scene change (a toast, then back to the lab) goes on in
// the next scene for the rest of its time instead of going with the scene it was shown in.
struct Showing {
    std::string text;
    double until;
};
std::map<std::string, Showing>& Shown() {
    static std::map<std::string, Showing> shown;
    return shown;
}

void Build(Scene& scene, const std::string& text, double until, const std::string& name);

void CarryOver(const std::string&) {
    Scene* scene = SceneManager::GetActiveScene();
    auto& shown = Shown();
    std::erase_if(shown, [](const auto& entry) { return entry.second.until <= Time::unscaledTime; });
    if (scene)
        for (const auto& [name, notice] : shown) Build(*scene, notice.text, notice.until, name);
}
}  // namespace

void Notice::Show(const std::string& text, float seconds, const std::string& name) {
    Trace::Emit("notice", Json{{"text", text}});
    static const bool carried = (SceneManager::sceneLoaded.Subscribe(CarryOver), true);
    (void)carried;
    Shown()[name] = {text, Time::unscaledTime + seconds};
    if (Scene* scene = SceneManager::GetActiveScene()) Build(*scene, text, Time::unscaledTime + seconds, name);
}

void Notice::Forget() { Shown().clear(); }

namespace {
// The notice's objects: a root over the screen with a backdrop "Box" and the "Text", and the timer that fades it.
void Build(Scene& scene, const std::string& text, double until, const std::string& name) {
    for (auto& r : scene.roots())
        if (r->name() == name && !r->destroyPending()) GameObject::Destroy(*r);
    GameObject& root = scene.CreateRoot(name);
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>().sortingOrder = 900;
    GameObject& box = root.AddChild("Box");
    box.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {900, 90});
    Image& back = box.AddComponent<Image>();
    back.color = {0, 0, 0, 0.8f};
    back.raycastTarget = false;
    GameObject& words = root.AddChild("Text");
    words.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {880, 90});
    Text& label = words.AddComponent<Text>();
    label.text = text;
    label.fontSize = 38;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = {0.95f, 0.92f, 0.85f, 1};
    label.raycastTarget = false;
    auto& timer = root.AddComponent<NoticeTimer>();
    timer.until = until;
    timer.back = &back;
    timer.label = &label;
    timer.backAlpha = back.color.a;
    timer.labelAlpha = label.color.a;
}
}  // namespace

}  // namespace ht
