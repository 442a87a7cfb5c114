// The desktop icon: the office's doorway at night, a flashlight's beam on the floor and two eyes waiting in the
// dark beyond it. Drawn at each size the desktop asks for, so the small ones stay sharp.
// Usage: ht_make_icon PACKAGING_DIR (writes icons/<size>/hollowtide.png under it).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PictureCanvas.h"
#include "SoundSynth.h"

namespace {

using ht::tools::Canvas;
using ht::tools::Rgba;

void Icon(Canvas& c) {
    const double s = c.width() / 256.0;
    auto px = [s](double v) { return static_cast<int>(std::lround(v * s)); };
    c.FillAll({0, 0, 0, 0});
    // A dark tile with a faint green cast, as the office's monitor throws it.
    const int m = px(8), size = c.width() - 2 * m;
    c.Gradient(m, m, size, size, {22, 30, 34}, {6, 8, 12}, 32);
    // The doorway: a deeper black frame in the middle.
    c.Fill(px(70), px(44), px(116), px(176), {36, 34, 40});
    c.Fill(px(80), px(54), px(96), px(166), {2, 2, 4});
    // The beam on the floor: a pale cone from below.
    c.Polygon({{px(128), px(248)}, {px(82), px(220)}, {px(174), px(220)}}, {205, 190, 140, 255});
    c.Ellipse(px(128), px(220), px(46), px(10), {225, 212, 160});
    // Two eyes in the doorway, and their glow.
    for (double x : {108.0, 148.0}) {
        c.Ellipse(px(x), px(112), px(14), px(9), {90, 10, 12});
        c.Ellipse(px(x), px(112), px(8), px(5), {235, 40, 36});
        c.Ellipse(px(x), px(112), std::max(1, px(2.5)), std::max(1, px(2.5)), {255, 230, 200});
    }
    // A crack of a grin below them.
    c.Line(px(106), px(150), px(150), px(146), std::max(1, px(3)), {70, 12, 14});
}

}  // namespace

int main(int argc, char** argv) {
    const char* dir = ht::tools::AssetsDirArgument(argc, argv);
    if (!dir) return 2;
    std::vector<ht::tools::PictureOutput> icons;
    for (int size : {48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        icons.push_back({"icons/" + name + "/hollowtide", size, size, Icon});
    }
    return ht::tools::WritePictures(dir, icons) ? 0 : 1;
}
