// A scrolling list: a content rectangle larger than its viewport, dragged by a finger that went down over the
// viewport or moved by the mouse wheel, always kept within its extent. Positions are normalized: x 0 at the left,
// y 0 at the bottom and 1 at the top.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace ht {

class RectTransform;

class ScrollView : public Component {
public:
    /// The visible window (it gets a RectMask2D); none: the scroll view's own rectangle.
    RectTransform* viewport = nullptr;
    /// What scrolls: a child of the viewport.
    RectTransform* content = nullptr;
    bool vertical = true;
    bool horizontal = false;
    /// Layout pixels a wheel notch moves the content.
    float scrollSensitivity = 60;
    /// Raised with the normalized position whenever it changes: scrolling, a new position, a resized content.
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    /// This finger has moved the list further than a tap wanders: its release is no click on what lies inside.
    bool Dragged(int fingerId) const { return fingerId == finger_ && dragged_; }
    /// The finger dragging the content, or -1.
    int draggingFinger() const { return finger_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Extent {
        Rect view, content;
        Vec2 range;   // how far the content can move, per axis (0 when it fits)
        Vec2 scroll;  // how far it has moved from its top-left position
    };
    std::optional<Extent> Measure() const;
    RectTransform* View() const;
    /// Moves the content by a screen distance (y down), then back within its extent.
    void MoveBy(Vec2 delta);
    void FollowFingers();
    void FollowWheel();
    void Notify();

    int finger_ = -1;
    float travelled_ = 0;
    bool dragged_ = false;
    std::optional<Vec2> reported_;

    static inline int liveCount_ = 0;
    static inline std::optional<Vec2> lastPointer_;  // where a finger or the mouse last was: the wheel scrolls there
};

using ScrollRect = ScrollView;

}  // namespace ht
