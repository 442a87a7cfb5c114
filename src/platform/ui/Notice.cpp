#include "platform/ui/Notice.h"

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
}  // namespace

void Notice::Show(const std::string& text, float seconds, const std::string& name) {
    Trace::Emit("notice", Json{{"text", text}});
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return;
    for (auto& r : scene->roots())
        if (r->name() == name && !r->destroyPending()) GameObject::Destroy(*r);
    GameObject& root = scene->CreateRoot(name);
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
    timer.until = Time::unscaledTime + seconds;
    timer.back = &back;
    timer.label = &label;
    timer.backAlpha = back.color.a;
    timer.labelAlpha = label.color.a;
}

}  // namespace ht
