// Writes the placeholder pictures of the menus: the menu's background, its title banner with the two pictures
// that flash in over it, and the rating's stars. Shapes and formulas, the same bytes on every run. (The menu's
// sounds come from tools/sound.)
//   ht_make_menu_assets ASSETS_DIR
#include <cmath>
#include <string>
#include <vector>

#include "PictureCanvas.h"
#include "SoundSynth.h"

namespace {

using ht::tools::Canvas;
using ht::tools::kPi;
using ht::tools::Rgba;

// A corridor that vanishes into the dark, seen from the office. Drawn at half the screen's size and stretched over
// it: a blur of dark walls loses nothing, and a quarter of the pixels decodes four times as fast.
void Background(Canvas& c) {
    c.Gradient(0, 0, 960, 540, {10, 8, 16}, {22, 14, 20}, 48);
    c.Polygon({{0, 0}, {960, 0}, {620, 190}, {340, 190}}, {16, 12, 22});      // ceiling
    c.Polygon({{0, 540}, {960, 540}, {620, 380}, {340, 380}}, {26, 18, 20});  // floor
    c.Polygon({{0, 0}, {340, 190}, {340, 380}, {0, 540}}, {18, 14, 24});      // left wall
    c.Polygon({{960, 0}, {620, 190}, {620, 380}, {960, 540}}, {18, 14, 24});  // right wall
    c.Fill(340, 190, 280, 190, {4, 3, 6});                                    // the far dark
    for (int i = 0; i < 6; ++i) {  // floor tiles running away
        const int y = 380 + (i * i * 9 + i * 20) / 2;
        c.Fill(0, y, 960, 1, {34, 24, 26});
    }
    c.Ellipse(430, 280, 5, 3, {200, 190, 120});  // eyes in the far dark
    c.Ellipse(460, 280, 5, 3, {200, 190, 120});
}

// The banner behind the game's name: dried red with drips along its lower edge. The banners are drawn at half the
// size they are shown at, as the background is.
void Banner(Canvas& c, Rgba top, Rgba bottom) {
    c.FillAll({0, 0, 0, 0});
    c.Gradient(0, 0, 600, 125, top, bottom, 30);
    for (int x = 10; x < 600; x += 34) {
        const int length = 10 + (x * 37) % 23;
        c.Fill(x, 125, 7, length, bottom);
        c.Ellipse(x + 3, 125 + length, 4, 4, bottom);
    }
}

void Title(Canvas& c) { Banner(c, {70, 8, 12}, {45, 4, 8}); }

// The first picture that flashes in: the banner lit, and a face pressing through it.
void TitleFace(Canvas& c) {
    Banner(c, {120, 14, 20}, {80, 6, 10});
    c.Ellipse(520, 62, 55, 60, {30, 20, 22});
    c.Ellipse(500, 50, 11, 8, {250, 240, 180});
    c.Ellipse(540, 50, 11, 8, {250, 240, 180});
    c.Polygon({{495, 88}, {545, 88}, {530, 102}, {510, 102}}, {8, 4, 4});
}

// The second: the banner gone dark, with two eyes in it.
void TitleEyes(Canvas& c) {
    Banner(c, {24, 4, 6}, {14, 2, 4});
    c.Ellipse(85, 62, 13, 9, {255, 60, 40});
    c.Ellipse(130, 62, 13, 9, {255, 60, 40});
}

// A five-pointed star filling its square, in `colour` on clear.
void Star(Canvas& c, Rgba colour) {
    c.FillAll({0, 0, 0, 0});
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 26 : 62, a = -kPi / 2 + i * kPi / 5;
        points.push_back({static_cast<int>(std::lround(64 + r * std::cos(a))), static_cast<int>(std::lround(68 + r * std::sin(a)))});
    }
    c.Polygon(points, colour);
}

void LitStar(Canvas& c) { Star(c, {250, 200, 60}); }
void StarSlot(Canvas& c) { Star(c, {70, 60, 60}); }

}  // namespace

int main(int argc, char** argv) {
    const char* assets = ht::tools::AssetsDirArgument(argc, argv);
    if (!assets) return 2;
    const std::string root = assets;
    const bool drawn = ht::tools::WritePictures(root, {
        {"Images/menu/background", 960, 540, Background},
        {"Images/menu/title", 600, 150, Title},
        {"Images/menu/title1", 600, 150, TitleFace},
        {"Images/menu/title2", 600, 150, TitleEyes},
        {"Images/menu/star", 128, 128, LitStar},
        {"Images/menu/starSlot", 128, 128, StarSlot},
    });
    return drawn ? 0 : 1;
}
