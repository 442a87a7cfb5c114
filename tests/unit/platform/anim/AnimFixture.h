// Frames of 1/8 s (exact in binary, so times add up without drift) and a UI graphic to fade.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/assets/Assets.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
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
        Log::SetQuiet(true);
        Trace::SetTraceLogs(true);
        Trace::SetListener([this](const Json& line) {
            if (line["type"] == "log" && line["level"] == "warning") warnings.push_back(line["message"]);
        });
    }
    void TearDown() override {
        Trace::SetListener(nullptr);
        Trace::SetTraceLogs(false);
        CoreFixture::TearDown();
        Assets::Reset();
    }
    void Step(int frames = 1) { Frames(frames, kDt); }

    std::vector<std::string> warnings;
};

}  // namespace ht::test
