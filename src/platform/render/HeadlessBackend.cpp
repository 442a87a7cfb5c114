// The backend with no window: the automation driver feeds Input itself, frames are not shown, and the clock is
// the engine's own stepped one, so that a run replays exactly.
#include "platform/core/Time.h"
#include "platform/render/Backend.h"
#include "platform/render/OffscreenRender.h"

namespace ht {

namespace {
class HeadlessBackend : public Backend {
public:
    const char* name() const override { return "headless"; }
    bool headless() const override { return true; }
    BackendEvents PumpEvents() override { return {}; }
    void Render(Scene*) override {}
    bool SaveScreenshot(Scene* scene, const std::string& path) override { return OffscreenRender::SavePng(scene, path); }
    double Now() override { return Time::realtimeSinceStartup; }
};
}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace ht
