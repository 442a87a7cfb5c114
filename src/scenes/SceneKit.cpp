/*
 * Creates UI objects from code and completes a card grid that a layout has begun. The element
 * helpers build on one another: images, texts and buttons start from AddRect, which turns downward
 * pixel coordinates into an anchored position, and a button adds a stretched label inside itself.
 * The results are references, so callers go on adjusting the live objects.
 */
#include "scenes/SceneKit.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"

namespace hollowtide::kit {

using namespace ht;

GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& root = scene.CreateRoot(name);
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return root;
}

// With center {100, 50} and size {40, 20} the position becomes {100, -50}, and the child covers 80
// to 120 across and 40 to 60 down from the parent's corner.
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
    // The cast drops the fraction: a button 70 high gets 31.5, so size 31.
    text.fontSize = static_cast<int>(size.y * 0.45f);
    text.alignment = TextAnchor::MiddleCenter;
    // The label covers the whole button, so it must let the pointer through to the background.
    text.raycastTarget = false;
    return button;
}

CardGrid WireCardGrid(GameObject& canvas, const std::string& scrollPath, const std::string& templatePath,
                      const std::string& cardLayout) {
    GameObject& scroll = Layout::Object(canvas, scrollPath);
    auto* view = scroll.GetComponent<ScrollView>();
    // The check runs before anything is renamed or moved, so a wrong layout fails with the
    // object's path in the message and its scroll view untouched.
    if (!view || !view->content) throw LayoutError("'" + scroll.Path() + "' is not a scroll view");
    RectTransform& content = *view->content;
    content.gameObject().SetName("ListTransform");
    // Anchor and pivot are both the upper-left corner, so content that later grows taller extends
    // downwards while its top edge stays put.
    content.Place({0, 1}, {0, 1}, {0, 0}, Layout::Get<RectTransform>(canvas, scrollPath).sizeDelta());
    GameObject& card = Layout::BuildInto(Layout::Object(canvas, templatePath), cardLayout);
    return {scroll, content, Layout::Get<RectTransform>(card, "")};
}

}  // namespace hollowtide::kit
