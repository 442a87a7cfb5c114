// Writes the rating dialog's stars, lit and unlit, and the lab's small pictures: the name button's pencil (edit)
// and tick (save), the frame a card shows until its creation's picture has come, and the info screen's like icons,
// liked and not. Shapes, the same bytes on every run. (The menu's title pictures are rendered by tools/art and its sounds made by tools/sound.)
//   ht_make_menu_assets ASSETS_DIR
#include <cmath>
#include <string>
#include <vector>

#include "PictureCanvas.h"
#include "SoundSynth.h"  // the one argument

namespace {

using ht::tools::Canvas;
using ht::tools::kPi;
using ht::tools::Rgba;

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

constexpr Rgba kInk{242, 230, 209};
constexpr Rgba kRound{77, 20, 20};

// A round badge the icons stand on.
void Badge(Canvas& c) {
    c.FillAll({0, 0, 0, 0});
    c.Ellipse(64, 64, 60, 60, kRound);
}

// A pencil lying from the lower left to the upper right, its point at the lower left.
void Edit(Canvas& c) {
    Badge(c);
    c.Line(46, 84, 88, 42, 20, kInk);
    c.Polygon({{30, 100}, {37, 79}, {51, 93}}, kInk);
    c.Line(84, 46, 92, 38, 20, {200, 120, 110});
}

// A tick.
void Save(Canvas& c) {
    Badge(c);
    c.Line(36, 66, 56, 86, 16, kInk);
    c.Line(54, 88, 94, 42, 16, kInk);
}

// A dim frame with a small figure's outline, for a card whose picture has not come (or never will).
void NoPicture(Canvas& c) {
    c.FillAll({34, 28, 40});
    c.Fill(8, 8, c.width() - 16, c.height() - 16, {24, 20, 29});
    const int cx = c.width() / 2, cy = c.height() / 2;
    c.Ellipse(cx, cy - 60, 34, 34, {48, 40, 56});
    c.Ellipse(cx, cy + 50, 70, 80, {48, 40, 56});
    c.Fill(8, c.height() - 40, c.width() - 16, 32, {24, 20, 29});
}

// The heart curve x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t - cos 4t, scaled into the square.
std::vector<std::pair<int, int>> Heart(double scale) {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 96; ++i) {
        const double t = 2 * kPi * i / 96;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back(
            {static_cast<int>(std::lround(64 + scale * x)), static_cast<int>(std::lround(60 - scale * y))});
    }
    return points;
}

// Liked: a full red heart with a lighter rim.
void ActiveLike(Canvas& c) {
    c.FillAll({0, 0, 0, 0});
    c.Polygon(Heart(3.6), {255, 120, 120});
    c.Polygon(Heart(3.2), {214, 38, 52});
}

// Not liked: the outline alone, pale on clear.
void InactiveLike(Canvas& c) {
    c.FillAll({0, 0, 0, 0});
    c.Polygon(Heart(3.6), {200, 190, 180});
    c.Polygon(Heart(2.9), {0, 0, 0, 0});
}

}  // namespace

int main(int argc, char** argv) {
    const char* assets = ht::tools::AssetsDirArgument(argc, argv);
    if (!assets) return 2;
    const std::string root = assets;
    const bool drawn = ht::tools::WritePictures(root, {
        {"Images/menu/star", 128, 128, LitStar},
        {"Images/menu/starSlot", 128, 128, StarSlot},
        {"Images/lab/edit", 128, 128, Edit},
        {"Images/lab/save", 128, 128, Save},
        {"Images/lab/noPicture", 300, 300, NoPicture},
        {"Images/lab/ActiveLike", 128, 128, ActiveLike},
        {"Images/lab/InactiveLike", 128, 128, InactiveLike},
    });
    return drawn ? 0 : 1;
}
