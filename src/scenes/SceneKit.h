// Small helpers for scene builders: a canvas, and UI objects placed in layout pixels.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hollowtide::kit {

/// The font every label uses unless it says otherwise.
inline constexpr const char* kDefaultFont = "Fonts/DejaVuSans";

/// A root object with a Canvas filling the layout screen.
ht::GameObject& MakeCanvas(ht::Scene& scene, const std::string& name, int sortingOrder = 0);

/// A child with a RectTransform of `size` whose centre is at `center` (layout pixels from the parent's upper-left
/// corner, y down, as the driver's coordinates are).
ht::GameObject& AddRect(ht::GameObject& parent, const std::string& name, ht::Vec2 center, ht::Vec2 size);
/// A child that fills its parent.
ht::GameObject& AddStretched(ht::GameObject& parent, const std::string& name);

ht::Image& AddImage(ht::GameObject& parent, const std::string& name, ht::Vec2 center, ht::Vec2 size, ht::Color color);
ht::Text& AddText(ht::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                  ht::Vec2 center, ht::Vec2 size, ht::TextAnchor alignment = ht::TextAnchor::MiddleCenter);
/// A button with a coloured background and a centred label child named "Label".
ht::Button& AddButton(ht::GameObject& parent, const std::string& name, const std::string& label, ht::Vec2 center,
                      ht::Vec2 size, ht::Color color);

/// A lab grid's parts in a layout: the scroll view `scrollPath` whose content, renamed "ListTransform", hangs from
/// the viewport's top-left corner as wide and tall as the view, and a card of `cardLayout` built under the hidden
/// holder `templatePath`, whose rectangle the grid measures.
struct CardGrid {
    ht::GameObject& scroll;
    ht::RectTransform& content;
    ht::RectTransform& cardTemplate;
};
CardGrid WireCardGrid(ht::GameObject& canvas, const std::string& scrollPath, const std::string& templatePath,
                      const std::string& cardLayout);

}  // namespace hollowtide::kit
