/*
 * Moves a content rectangle behind a viewport. Fingers, the wheel and the position setters all go
 * through MoveBy, which shifts the content's anchored position and then pulls it back within its
 * extent. Nothing stores the scroll position: Measure derives it from the two screen rectangles,
 * and Notify compares it with the last one reported to decide whether to raise the event.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ht {

namespace {
// How far (layout pixels) a finger may wander and still tap what it went down on.
constexpr float kClickSlop = 12;
// Float noise in the layout never counts as a move.
constexpr float kEpsilon = 1e-4f;
}  // namespace

RectTransform* ScrollView::View() const {
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

std::optional<ScrollView::Extent> ScrollView::Measure() const {
    RectTransform* view = View();
    if (!view || !content) return std::nullopt;
    Extent e{view->ScreenRect(), content->ScreenRect(), {}, {}};
    e.range = {std::max(0.0f, e.content.w - e.view.w), std::max(0.0f, e.content.h - e.view.h)};
    // Screen space is y down, so content moved up by 100 has a scroll of 100.
    e.scroll = {e.view.x - e.content.x, e.view.y - e.content.y};
    return e;
}

Vec2 ScrollView::normalizedPosition() const {
    const auto e = Measure();
    if (!e) return {0, 1};
    // A content that fits has nowhere to go: it stands at its left and top.
    const float x = e->range.x > 0 ? Clamp01(e->scroll.x / e->range.x) : 0;
    // Scroll grows downwards while the normalized y is 1 at the top: 150 of a range of 600 gives
    // 0.75.
    const float y = e->range.y > 0 ? 1 - Clamp01(e->scroll.y / e->range.y) : 1;
    return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const auto e = Measure();
    if (!e) return;
    const Vec2 wanted{Clamp01(position.x) * e->range.x, (1 - Clamp01(position.y)) * e->range.y};
    // Moving the content lowers the scroll by the same amount, hence current minus wanted: from
    // 100 to 300 is a move of -200, upwards.
    MoveBy(e->scroll - wanted);
    Notify();
}

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::MoveBy(Vec2 delta) {
    if (!content) return;
    auto shift = [&](Vec2 d) {
        if (std::fabs(d.x) > kEpsilon || std::fabs(d.y) > kEpsilon)
            content->SetAnchoredPosition(content->anchoredPosition() + Vec2{d.x, -d.y});  // anchors count y up
    };
    shift(delta);
    // Measured again after the move, to find the overshoot: a scroll of -20 is kept at 0, and the
    // second shift takes the content back up by 20.
    const auto e = Measure();
    if (!e) return;
    const Vec2 kept{std::clamp(e->scroll.x, 0.0f, e->range.x), std::clamp(e->scroll.y, 0.0f, e->range.y)};
    shift(e->scroll - kept);
}

void ScrollView::Awake() {
    if (RectTransform* view = View(); view && !view->gameObject().GetComponent<RectMask2D>())
        view->gameObject().AddComponent<RectMask2D>();
}

// Counts the enabled scroll views across the program; FollowWheel relies on it, so it must stay
// paired with OnDisable.
void ScrollView::OnEnable() { ++liveCount_; }

void ScrollView::OnDisable() {
    --liveCount_;
    finger_ = -1;
    dragged_ = false;
}

void ScrollView::Start() {
    MoveBy({});
    // Recorded without raising the event, so the first Update does not report the starting
    // position as a change.
    reported_ = normalizedPosition();
}

void ScrollView::Update() {
    FollowFingers();
    FollowWheel();
    MoveBy({});  // the content may have grown or shrunk
    Notify();
}

void ScrollView::FollowFingers() {
    const auto& touches = Input::touches();
    if (!touches.empty()) lastPointer_ = touches.back().position;
    RectTransform* view = View();
    for (const Touch& t : touches) {
        if (finger_ < 0 && t.phase == TouchPhase::Began && view && view->ScreenRect().Contains(t.position)) {
            finger_ = t.fingerId;
            travelled_ = 0;
            dragged_ = false;
        }
        if (t.fingerId != finger_) continue;
        const Vec2 d{horizontal ? t.deltaPosition.x : 0, vertical ? t.deltaPosition.y : 0};
        MoveBy(d);
        // Adds up the path, not the distance from the start: 7 pixels out and 7 back make 14,
        // which is past the slop and counts as a drag.
        travelled_ += std::hypot(t.deltaPosition.x, t.deltaPosition.y);
        if (travelled_ > kClickSlop) dragged_ = true;
        if (t.phase == TouchPhase::Ended) {
            // From here Dragged() no longer knows this finger, so the click of its release has to
            // be judged earlier.
            finger_ = -1;
            dragged_ = false;
        }
    }
    // A finger that vanished without an end (input reset) lets go too.
    if (finger_ >= 0 && std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger_; })) {
        finger_ = -1;
        dragged_ = false;
    }
}

void ScrollView::FollowWheel() {
    const float notches = Input::scrollDelta();
    if (notches == 0 || !vertical) return;
    RectTransform* view = View();
    const bool over = !lastPointer_ || (view && view->ScreenRect().Contains(*lastPointer_));
    // A lone list takes the wheel wherever the pointer is; with several, the pointer has to be
    // over this one or not yet known.
    if (liveCount_ == 1 || over) MoveBy({0, notches * scrollSensitivity});
}

void ScrollView::Notify() {
    const Vec2 now = normalizedPosition();
    if (reported_ && std::fabs(now.x - reported_->x) <= kEpsilon && std::fabs(now.y - reported_->y) <= kEpsilon) return;
    reported_ = now;
    onValueChanged.Raise(now);
}

}  // namespace ht
