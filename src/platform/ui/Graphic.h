// A UI element that draws itself in its RectTransform's rectangle: images, texts, and the parts of widgets.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {

class RenderContext;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// A widget's state colour (a pressed or disabled button), multiplied with `color` when drawing, so that
    /// `color` stays what the scene or the game set.
    Color tint = Color::White();
    /// Whether a finger on it stops here (it blocks what lies under it) — true for most elements.
    bool raycastTarget = true;

    /// Draws into `rect`, the element's screen rectangle in layout pixels.
    virtual void Draw(RenderContext& context, const Rect& rect) = 0;
    /// The rectangle of the object's RectTransform, or an empty one.
    Rect ScreenRect() const;
    /// `color` times `tint`: what the element is drawn in.
    Color DrawColor() const;
};

/// Limits the drawing and the pointer hits of an object's children to its rectangle (scroll views).
class RectMask2D : public Component {};

/// The root of a UI tree. Canvases draw after the world, in order of `sortingOrder`, then of the hierarchy.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace ht
