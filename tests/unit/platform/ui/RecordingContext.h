// A RenderContext that writes down every call instead of drawing.
#pragma once

#include <vector>

#include "platform/ui/RenderContext.h"

namespace ht::test {

// Stands in for a real render context in tests: each override appends one Call, so the list keeps
// the order of drawing and clipping.
class RecordingContext : public RenderContext {
public:
    enum class Kind { Sprite, Region, Fill, PushClip, PopClip };
    struct Call {
        Kind kind;
        // Points at the caller's sprite and does not own it; it stays null for fills and clips.
        const Sprite* sprite = nullptr;
        // src is filled in only for Region, and dst also holds the clip rectangle of a PushClip.
        Rect src, dst;
        Color color;
    };

    void DrawSprite(const Sprite& sprite, const Rect& dst, Color color) override {
        calls.push_back({Kind::Sprite, &sprite, {}, dst, color});
    }
    void DrawSpriteRegion(const Sprite& sprite, const Rect& src, const Rect& dst, Color color) override {
        calls.push_back({Kind::Region, &sprite, src, dst, color});
    }
    void FillRect(const Rect& dst, Color color) override { calls.push_back({Kind::Fill, nullptr, {}, dst, color}); }
    void PushClip(const Rect& clip) override { calls.push_back({Kind::PushClip, nullptr, {}, clip, {}}); }
    void PopClip() override { calls.push_back({Kind::PopClip, nullptr, {}, {}, {}}); }

    // Grows until the test clears it.
    std::vector<Call> calls;
};

}  // namespace ht::test
