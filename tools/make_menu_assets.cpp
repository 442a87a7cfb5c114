// Writes the rating dialog's stars, lit and unlit: shapes, the same bytes on every run. (The menu's title
// pictures are rendered by tools/art and its sounds made by tools/sound.)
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

}  // namespace

int main(int argc, char** argv) {
    const char* assets = ht::tools::AssetsDirArgument(argc, argv);
    if (!assets) return 2;
    const std::string root = assets;
    const bool drawn = ht::tools::WritePictures(root, {
        {"Images/menu/star", 128, 128, LitStar},
        {"Images/menu/starSlot", 128, 128, StarSlot},
    });
    return drawn ? 0 : 1;
}
