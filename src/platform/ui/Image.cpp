/*
 * Draws a sprite, or a plain colour when there is none, into a UI rectangle, whole or in part.
 * Draw first fits the rectangle to the sprite's proportions, then hands filled images to
 * DrawFilled, which turns the fill amount into parts of the unit square. DrawPart maps such a part
 * onto both the rectangle and the sprite's pixels, so the picture is uncovered rather than
 * squeezed. A separate walk over an object tree asks sprites to decode before they are shown.
 */
#include "platform/ui/Image.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RenderContext.h"

namespace ht {

namespace {
// Columns and rows of the grid a radial fill is cut into: fine enough for a gauge, a few dozen draws at most.
constexpr int kRadialCells = 48;
}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = gameObject().GetComponent<RectTransform>())
        rt->SetSizeDelta({static_cast<float>(sprite->width()), static_cast<float>(sprite->height())});
}

// Gives the largest centred rectangle with the sprite's proportions: a 200x100 sprite in a 300x300
// rectangle has aspect 2, so it becomes 300x150, moved down by 75. The size checks come before the
// divisions, and an empty rectangle or sprite gets `rect` back unchanged.
Rect Image::FittedRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0 || rect.w <= 0 || rect.h <= 0)
        return rect;
    const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    if (rect.w / rect.h > aspect) {
        const float w = rect.h * aspect;
        return {rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
    }
    const float h = rect.w / aspect;
    return {rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
}

void Image::Draw(RenderContext& context, const Rect& rect) {
    const Rect r = FittedRect(rect);
    const Color c = DrawColor();
    if (type == Type::Filled) DrawFilled(context, r, c);
    else if (sprite) context.DrawSprite(*sprite, r, c);
    else context.FillRect(r, c);
}

void Image::DrawFilled(RenderContext& context, const Rect& rect, Color c) {
    const float a = fillAmount_;
    if (a <= 0) return;
    if (a >= 1) {
        DrawPart(context, rect, 0, 0, 1, 1, c);
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == kOriginRight) DrawPart(context, rect, 1 - a, 0, 1, 1, c);
            else DrawPart(context, rect, 0, 0, a, 1, c);
            break;
        case FillMethod::Vertical:  // the part's coordinates run downwards, as the sprite's pixels do
            // From the bottom, an amount of 0.25 gives v from 0.75 to 1.
            if (fillOrigin == kOriginTop) DrawPart(context, rect, 0, 0, 1, a, c);
            else DrawPart(context, rect, 0, 1 - a, 1, 1, c);
            break;
        case FillMethod::Radial360:
            DrawRadial(context, rect, c);
            break;
    }
}

void Image::DrawRadial(RenderContext& context, const Rect& rect, Color c) {
    // The filled sector runs clockwise (on the screen, y down) from the origin's direction, for fillAmount turns.
    static constexpr float kOrigins[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const float* origin = kOrigins[std::clamp(fillOrigin, 0, 3)];
    const float start = std::atan2(origin[1], origin[0]);
    const float sweep = fillAmount_ * 2 * std::numbers::pi_v<float>;
    // Tests a cell's centre by its angle from the origin. With y down, growing angles turn
    // clockwise; the loop brings the difference into 0 to one full turn, so a sector crossing
    // atan2's jump at pi stays whole.
    auto filled = [&](float u, float v) {
        float angle = std::atan2(v - 0.5f, u - 0.5f) - start;
        while (angle < 0) angle += 2 * std::numbers::pi_v<float>;
        return angle < sweep;
    };
    // Each column of cells gives runs of filled rows; neighbouring columns with the same runs draw as one piece,
    // so that a gauge is a handful of regions with no seams where it is solid.
    using Runs = std::vector<std::pair<int, int>>;
    const float cell = 1.0f / kRadialCells;
    Runs pending;
    int pendingFrom = 0;
    auto flush = [&](int toColumn) {
        for (auto [from, to] : pending) DrawPart(context, rect, pendingFrom * cell, from * cell, toColumn * cell, to * cell, c);
    };
    // The extra column past the end has no runs and flushes the last piece. With a quarter fill
    // from the bottom, columns 0 to 23 all have the run 24 to 48, so they are drawn at column 24
    // as one part, u 0 to 0.5 and v 0.5 to 1.
    for (int col = 0; col <= kRadialCells; ++col) {
        Runs runs;
        if (col < kRadialCells) {
            int runStart = -1;
            // The extra row counts as unfilled, which closes a run reaching the bottom edge.
            for (int row = 0; row <= kRadialCells; ++row) {
                const bool in = row < kRadialCells && filled((col + 0.5f) * cell, (row + 0.5f) * cell);
                if (in && runStart < 0) runStart = row;
                if (!in && runStart >= 0) {
                    runs.emplace_back(runStart, row);
                    runStart = -1;
                }
            }
        }
        if (col < kRadialCells && runs == pending) continue;
        flush(col);
        pending = std::move(runs);
        pendingFrom = col;
    }
}

void Image::DrawPart(RenderContext& context, const Rect& rect, float u0, float v0, float u1, float v1, Color c) {
    const Rect dst{rect.x + rect.w * u0, rect.y + rect.h * v0, rect.w * (u1 - u0), rect.h * (v1 - v0)};
    if (!sprite) {
        context.FillRect(dst, c);
        return;
    }
    const float w = static_cast<float>(sprite->width()), h = static_cast<float>(sprite->height());
    if (u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1) {
        context.DrawSprite(*sprite, dst, c);
        return;
    }
    context.DrawSpriteRegion(*sprite, {w * u0, h * v0, w * (u1 - u0), h * (v1 - v0)}, dst, c);
}

void DecodeShownPicturesAhead(const GameObject& root) {
    for (const auto& component : root.components())
        if (const auto* image = dynamic_cast<const Image*>(component.get()); image && image->sprite)
            image->sprite->DecodeAhead();
    // An inactive child is skipped with its whole subtree; `root` itself is not checked, since the
    // panel may still be hidden.
    for (const auto& child : root.children())
        if (child->activeSelf()) DecodeShownPicturesAhead(*child);
}

}  // namespace ht
