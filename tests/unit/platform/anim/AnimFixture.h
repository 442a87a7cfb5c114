// Frames of 1/8 s (exact in binary, so times add up without drift) and a UI graphic to fade.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/assets/Assets.h"
#include "platform/core/CoreFixture.h"
#include "platform/assets/TraceCatcher.h"
#include "platform/ui/Graphic.h"

namespace ht::test {

class Swatch : public Graphic {
public:
    void Draw(RenderContext&, const Rect&) override {}
};

class AnimFixture : public CoreFixture {
protected:
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        CoreFixture::SetUp();
        Assets::Reset();
    }
    void TearDown() override {
        CoreFixture::TearDown();
        Assets::Reset();
    }
    void Step(int frames = 1) { Frames(frames, kDt); }

    TraceCatcher trace;
    std::vector<std::string>& warnings = trace.warnings;
};

}  // namespace ht::test
