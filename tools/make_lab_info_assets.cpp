// Writes the like icons of the lab's info screen, liked and not: a heart, the same bytes on every run.
//   ht_make_lab_info_assets ASSETS_DIR
#include <cmath>
#include <string>
#include <vector>

#include "PictureCanvas.h"
#include "SoundSynth.h"  // the one argument

namespace {

using ht::tools::Canvas;
using ht::tools::kPi;
using ht::tools::Rgba;

// The heart curve x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t - cos 4t, scaled into the square.
std::vector<std::pair<int, int>> Heart(double scale) {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 96; ++i) {
        const double t = 2 * kPi * i / 96;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({static_cast<int>(std::lround(64 + scale * x)), static_cast<int>(std::lround(60 - scale * y))});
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
        {"Images/lab/ActiveLike", 128, 128, ActiveLike},
        {"Images/lab/InactiveLike", 128, 128, InactiveLike},
    });
    return drawn ? 0 : 1;
}
