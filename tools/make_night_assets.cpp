// Writes the drawn pictures of the night in the office: the mask, the flashlight gauge and its spent picture (the
// office, its doorways, the computer and the newspaper page are rendered by tools/art; the sounds come from
// tools/sound). Simple shapes, the same bytes on every run.
//   ht_make_night_assets ASSETS_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PictureCanvas.h"
#include "SoundSynth.h"

namespace {

using ht::tools::kPi;

// ---- pictures

using ht::tools::Canvas;
using ht::tools::Rgba;

void MaskFace(Canvas& c) {
    c.FillAll({18, 14, 12, 250});
    c.Ellipse(680, 470, 190, 120, {0, 0, 0, 0});
    c.Ellipse(1240, 470, 190, 120, {0, 0, 0, 0});
    c.Fill(900, 760, 120, 40, {40, 30, 26, 250});
}

void MaskButton(Canvas& c) {
    c.FillAll({0, 0, 0, 0});
    c.Fill(0, 0, c.width(), c.height(), {90, 20, 20, 170});
    c.Fill(0, 0, c.width(), 6, {200, 60, 60, 220});
    c.Ellipse(c.width() / 2 - 60, c.height() / 2, 30, 18, {0, 0, 0, 200});
    c.Ellipse(c.width() / 2 + 60, c.height() / 2, 30, 18, {0, 0, 0, 200});
}

void Gauge(Canvas& c) { c.Gradient(0, 0, c.width(), c.height(), {250, 230, 120}, {210, 170, 40}, 8); }

void GaugeBack(Canvas& c) {
    c.FillAll({20, 20, 20, 200});
    c.Fill(0, 0, c.width(), 4, {120, 120, 120, 255});
    c.Fill(0, c.height() - 4, c.width(), 4, {120, 120, 120, 255});
}

// A spent battery, crossed out.
void FlashlightOver(Canvas& c) {
    c.FillAll({0, 0, 0, 0});
    c.Fill(10, 30, 100, 60, {200, 200, 200});
    c.Fill(16, 36, 88, 48, {30, 30, 30});
    c.Fill(110, 48, 10, 24, {200, 200, 200});
    for (int i = 0; i < 110; ++i) c.Fill(5 + i, 5 + i, 10, 10, {220, 30, 30});
}

// A newspaper page: headline band, columns of grey lines, a photo.
// ---- sounds

using ht::tools::Noise;

}  // namespace

int main(int argc, char** argv) {
    const char* assets = ht::tools::AssetsDirArgument(argc, argv);
    if (!assets) return 2;
    const std::string root = assets;
    const bool drawn = ht::tools::WritePictures(root, {
        {"Images/office/mask", 1920, 1080, MaskFace},
        {"Images/office/maskButton", 800, 90, MaskButton},
        {"Images/office/flashlightGauge", 400, 40, Gauge},
        {"Images/office/flashlightGaugeBack", 420, 56, GaugeBack},
        {"Images/office/flashlightOver", 130, 130, FlashlightOver},
    });
    return drawn ? 0 : 1;
}
