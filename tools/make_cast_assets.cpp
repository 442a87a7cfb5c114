// Writes the monitor's drawn pictures: its back, the rec dot, the shock and light icons and the static (the rooms,
// the cast and the monitor's dark overlays are rendered by tools/art; the sounds come from tools/sound). Shapes and
// formulas, the same bytes on every run.
//   ht_make_cast_assets ASSETS_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PictureCanvas.h"
#include "SoundSynth.h"

namespace {

using ht::tools::Canvas;
using ht::tools::kPi;
using ht::tools::Noise;
using ht::tools::Rgba;

constexpr Rgba kClear{0, 0, 0, 0};

// ---- the monitor

void MonitorBack(Canvas& c) {
    c.Gradient(0, 0, c.width(), c.height(), {10, 14, 18}, {4, 6, 8}, 12);
    c.Fill(0, 0, c.width(), 2, {40, 60, 60});
}

void Rec(Canvas& c) {
    c.FillAll(kClear);
    c.Ellipse(16, 16, 13, 13, {230, 20, 20});
}

void ShockIcon(Canvas& c) {
    c.FillAll(kClear);
    c.Polygon({{46, 2}, {14, 44}, {36, 44}, {26, 78}, {66, 30}, {42, 30}, {56, 2}}, {255, 220, 40});
}

void LightIcon(Canvas& c) {
    c.FillAll(kClear);
    c.Ellipse(36, 30, 22, 24, {255, 250, 190});
    c.Fill(26, 50, 20, 14, {170, 170, 170});
    for (int r = 0; r < 8; ++r) {
        const double a = r * kPi / 4;
        c.Line(36 + int(28 * std::cos(a)), 30 + int(28 * std::sin(a)), 36 + int(34 * std::cos(a)), 30 + int(34 * std::sin(a)), 3, {255, 240, 120});
    }
}

// Static: four levels of grey, a different draw of the noise per frame.
void Static(Canvas& c, uint32_t seed) {
    Noise n;
    n.state = seed;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Uint8 v = static_cast<Uint8>(40 + 60 * static_cast<int>((n.Next() + 1) * 2));
            c.Pixel(x, y, {v, v, v, 255});
        }
}
void Static0(Canvas& c) { Static(c, 11); }
void Static1(Canvas& c) { Static(c, 23); }
void Static2(Canvas& c) { Static(c, 37); }
void Static3(Canvas& c) { Static(c, 51); }

}  // namespace

int main(int argc, char** argv) {
    const char* assets = ht::tools::AssetsDirArgument(argc, argv);
    if (!assets) return 2;
    const std::string root = assets;
    const bool drawn = ht::tools::WritePictures(root, {
        {"Images/monitor/back", 192, 108, MonitorBack},
        {"Images/monitor/rec", 32, 32, Rec},
        {"Images/monitor/shock", 80, 80, ShockIcon},
        {"Images/monitor/light", 72, 72, LightIcon},
        {"Images/monitor/noise0", 240, 135, Static0},
        {"Images/monitor/noise1", 240, 135, Static1},
        {"Images/monitor/noise2", 240, 135, Static2},
        {"Images/monitor/noise3", 240, 135, Static3},
    });
    return drawn ? 0 : 1;
}
