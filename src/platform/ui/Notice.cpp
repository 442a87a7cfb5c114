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
// Takes the notice away once its time is up; real time, so that a paused night does not keep it.
class NoticeTimer : public Component {
public:
    double until = 0;
    void Update() override {
        if (Time::unscaledTime >= until) GameObject::Destroy(gameObject());
    }
};
}  // namespace

void Notice::Show(const std::string& text, float seconds) {
    Trace::Emit("notice", Json{{"text", text}});
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return;
    for (auto& r : scene->roots())
        if (r->name() == "Notice" && !r->destroyPending()) GameObject::Destroy(*r);
    GameObject& root = scene->CreateRoot("Notice");
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>().sortingOrder = 900;
    GameObject& box = root.AddChild("Box");
    box.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {900, 90});
    Image& back = box.AddComponent<Image>();
    back.color = {0, 0, 0, 0.8f};
    back.raycastTarget = false;
    GameObject& words = box.AddChild("Text");
    words.AddComponent<RectTransform>().Stretch();
    Text& label = words.AddComponent<Text>();
    label.text = text;
    label.fontSize = 38;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = {0.95f, 0.92f, 0.85f, 1};
    label.raycastTarget = false;
    root.AddComponent<NoticeTimer>().until = Time::unscaledTime + seconds;
}

}  // namespace ht
