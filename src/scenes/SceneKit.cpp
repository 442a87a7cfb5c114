#include "scenes/SceneKit.h"

#include "platform/ui/Graphic.h"

namespace hollowtide::kit {

using namespace ht;

GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& root = scene.CreateRoot(name);
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return root;
}

GameObject& AddRect(GameObject& parent, const std::string& name, Vec2 center, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    // Anchored at the parent's upper-left corner; y runs down in the caller's numbers and up in the anchors'.
    o.AddComponent<RectTransform>().Place({0, 1}, {0.5f, 0.5f}, {center.x, -center.y}, size);
    return o;
}

GameObject& AddStretched(GameObject& parent, const std::string& name) {
    GameObject& o = parent.AddChild(name);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

Image& AddImage(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, Color color) {
    Image& image = AddRect(parent, name, center, size).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& AddText(GameObject& parent, const std::string& name, const std::string& content, int fontSize, Vec2 center,
              Vec2 size, TextAnchor alignment) {
    Text& text = AddRect(parent, name, center, size).AddComponent<Text>();
    text.text = content;
    text.fontPath = kDefaultFont;
    text.fontSize = fontSize;
    text.alignment = alignment;
    return text;
}

Button& AddButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 center, Vec2 size,
                  Color color) {
    GameObject& o = AddRect(parent, name, center, size);
    Image& background = o.AddComponent<Image>();
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = &background;  // its tint darkens the colour while pressed
    background.color = color;
    GameObject& labelObject = AddStretched(o, "Label");
    Text& text = labelObject.AddComponent<Text>();
    text.text = label;
    text.fontPath = kDefaultFont;
    text.fontSize = static_cast<int>(size.y * 0.45f);
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return button;
}

Slider& AddSlider(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, float min, float max,
                  bool whole) {
    GameObject& o = AddRect(parent, name, center, size);
    Image& back = AddStretched(o, "Background").AddComponent<Image>();
    back.color = {0.15f, 0.13f, 0.14f, 1};
    back.raycastTarget = false;
    GameObject& fill = AddStretched(o, "Fill");
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.color = {0.55f, 0.12f, 0.12f, 1};
    fillImage.raycastTarget = false;
    fill.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    GameObject& handle = o.AddChild("Handle");
    auto& handleRect = handle.AddComponent<RectTransform>();
    handleRect.Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.y * 0.8f, size.y * 1.6f});
    Image& knob = handle.AddComponent<Image>();
    knob.color = {0.9f, 0.85f, 0.75f, 1};
    knob.raycastTarget = false;
    // The whole rectangle takes the finger; its own picture is clear.
    Image& hit = o.AddComponent<Image>();
    hit.color = {0, 0, 0, 0};
    Slider& slider = o.AddComponent<Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    slider.wholeNumbers = whole;
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = &handleRect;
    slider.targetGraphic = &knob;
    slider.SetValueWithoutNotify(min);
    return slider;
}

Toggle& AddToggle(GameObject& parent, const std::string& name, Vec2 center, float side, bool on) {
    GameObject& o = AddRect(parent, name, center, {side, side});
    Image& back = o.AddComponent<Image>();
    back.color = {0.85f, 0.8f, 0.72f, 1};
    Toggle& toggle = o.AddComponent<Toggle>();
    toggle.targetGraphic = &back;
    Image& mark = AddImage(o, "Checkmark", {side / 2, side / 2}, {side * 0.6f, side * 0.6f}, {0.55f, 0.08f, 0.08f, 1});
    mark.raycastTarget = false;
    toggle.graphic = &mark.gameObject();
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

}  // namespace hollowtide::kit
