// Writes the placeholder pictures of the night in the office: the office picture (wider and taller
// than the view, so that it pans), the door overlays, the computer, the mask, the flashlight gauge and its spent
// picture, the newspaper page (its sounds come from tools/sound). Simple shapes, the same bytes on every run.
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

// The office: 2880 x 1440 pixels (28.8 x 14.4 world units) against a 19.2 x 10.8 view. The two doorways sit where
// the scene puts the door zones: centred 1000 pixels left and right of the middle, 300 x 640 pixels.
void Office(Canvas& c) {
    c.Gradient(0, 0, c.width(), 980, {34, 30, 38}, {58, 50, 52});  // wall
    c.Gradient(0, 980, c.width(), 460, {40, 34, 30}, {22, 18, 16});  // floor
    for (int x = 0; x < c.width(); x += 160) c.Fill(x, 980, 6, 460, {30, 25, 22});  // floor boards
    c.Fill(0, 960, c.width(), 24, {20, 16, 18});  // skirting
    for (int side : {-1, 1}) {
        const int cx = 1440 + side * 1000;
        c.Fill(cx - 180, 330, 360, 660, {70, 58, 46});  // frame
        c.Gradient(cx - 150, 360, 300, 640, {14, 16, 22}, {30, 30, 34});  // the corridor beyond
        c.Fill(cx - 150, 900, 300, 100, {44, 40, 38});  // its floor
    }
    c.Fill(1140, 200, 600, 360, {16, 20, 30});  // window on the night
    c.Fill(1140, 370, 600, 12, {60, 50, 40});
    c.Fill(1434, 200, 12, 360, {60, 50, 40});
    c.Ellipse(1640, 270, 34, 34, {200, 200, 180});  // moon
    c.Fill(700, 260, 220, 300, {120, 40, 36});  // posters
    c.Fill(730, 300, 160, 120, {220, 190, 90});
    c.Fill(1980, 280, 200, 260, {40, 80, 110});
    c.Fill(2010, 320, 140, 30, {220, 220, 220});
    c.Fill(880, 1060, 1120, 60, {92, 64, 42});  // desk top
    c.Fill(900, 1120, 1080, 320, {64, 44, 30});
    c.Fill(960, 1180, 300, 200, {52, 36, 26});  // drawers
    c.Fill(1620, 1180, 300, 200, {52, 36, 26});
}

void DoorDark(Canvas& c) { c.FillAll({4, 4, 8}); }

void Computer(Canvas& c) {
    c.FillAll({0, 0, 0, 0});
    c.Fill(20, 0, 360, 220, {50, 52, 56});
    c.Fill(40, 20, 320, 180, {20, 60, 40});
    for (int y = 40; y < 190; y += 24) c.Fill(60, y, 180 + (y * 37) % 90, 8, {60, 200, 120});
    c.Fill(170, 220, 60, 20, {40, 42, 46});
    c.Fill(80, 240, 240, 20, {40, 42, 46});
}

// The mask seen from inside: dark all over but for two eye holes.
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
void Paper(Canvas& c) {
    c.FillAll({236, 228, 206});
    c.Fill(40, 170, c.width() - 80, 6, {40, 36, 30});
    c.Fill(60, 260, 360, 240, {120, 114, 104});
    for (int y = 540; y < c.height() - 50; y += 28) c.Fill(60, y, 360 - ((y / 28) % 4) * 30, 10, {90, 86, 80});
    for (int y = 260; y < c.height() - 50; y += 28) c.Fill(480, y, 360 - ((y / 28) % 3) * 24, 10, {90, 86, 80});
}

// ---- sounds

using ht::tools::Noise;

}  // namespace

int main(int argc, char** argv) {
    const char* assets = ht::tools::AssetsDirArgument(argc, argv);
    if (!assets) return 2;
    const std::string root = assets;
    const bool drawn = ht::tools::WritePictures(root, {
        {"Images/office/office", 2880, 1440, Office},
        {"Images/office/doorDark", 300, 640, DoorDark},
        {"Images/office/computer", 400, 260, Computer},
        {"Images/office/mask", 1920, 1080, MaskFace},
        {"Images/office/maskButton", 800, 90, MaskButton},
        {"Images/office/flashlightGauge", 400, 40, Gauge},
        {"Images/office/flashlightGaugeBack", 420, 56, GaugeBack},
        {"Images/office/flashlightOver", 130, 130, FlashlightOver},
        {"Images/newspapers/paper", 900, 1000, Paper},
    });
    return drawn ? 0 : 1;
}
