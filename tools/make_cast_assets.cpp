// Writes the placeholder pictures of the night's cast and its monitor: the thirteen camera rooms, the enemies'
// silhouettes and jumpscares, Bob's four poses, the fool's three, the gift, the ghost, the phone, the closed door,
// the vent, the monitor's overlays and static (their sounds come from tools/sound). Shapes and formulas, the same
// bytes on every run.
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

Uint8 Mix(Uint8 a, Uint8 b, double f) { return static_cast<Uint8>(std::lround(a + (b - a) * f)); }
Rgba Shade(Rgba c, double f) { return {Mix(0, c.r, f), Mix(0, c.g, f), Mix(0, c.b, f), c.a}; }

// A digit in seven segments, for the vents' painted numbers.
void Digit(Canvas& c, int x, int y, int size, int digit, Rgba colour) {
    static const int segments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const int t = size / 5, w = size, h = size;
    const int on = segments[digit % 10];
    if (on & 1) c.Fill(x, y, w, t, colour);
    if (on & 2) c.Fill(x + w - t, y, t, h, colour);
    if (on & 4) c.Fill(x + w - t, y + h, t, h, colour);
    if (on & 8) c.Fill(x, y + 2 * h - t, w, t, colour);
    if (on & 16) c.Fill(x, y + h, t, h, colour);
    if (on & 32) c.Fill(x, y, t, h, colour);
    if (on & 64) c.Fill(x, y + h - t / 2, w, t, colour);
}

// Every camera has the same grain: darker scan lines.
void ScanLines(Canvas& c) {
    for (int y = 0; y < c.height(); y += 6) c.Fill(0, y, c.width(), 1, {0, 0, 0, 255});
}

/// A camera picture: the room, then the monitor's scan lines over it.
std::function<void(Canvas&)> OnScreen(std::function<void(Canvas&)> room) {
    return [room = std::move(room)](Canvas& c) {
        room(c);
        ScanLines(c);
    };
}

// ---- camera rooms, 640 x 360

void Stage(Canvas& c) {
    c.Gradient(0, 0, 640, 250, {40, 16, 30}, {70, 30, 40});
    c.Ellipse(320, 150, 150, 110, {120, 90, 60});  // the spotlight on the back wall
    c.Fill(0, 250, 640, 110, {90, 56, 30});          // the stage
    for (int x = 0; x < 640; x += 40) c.Fill(x, 250, 3, 110, {60, 36, 20});
    for (int side : {0, 1}) {
        const int x = side ? 520 : 0;
        c.Fill(x, 0, 120, 300, {140, 20, 30});  // curtains
        for (int f = 10; f < 120; f += 24) c.Fill(x + f, 0, 6, 300, {100, 10, 20});
    }
    c.Fill(0, 0, 640, 40, {120, 16, 26});
}

void Storage(Canvas& c) {
    c.Gradient(0, 0, 640, 280, {50, 52, 56}, {70, 72, 74});
    c.Fill(0, 280, 640, 80, {44, 42, 40});
    for (int shelf = 0; shelf < 3; ++shelf) {
        const int x = 30 + shelf * 210;
        c.Fill(x, 40, 10, 250, {90, 80, 60});
        c.Fill(x + 160, 40, 10, 250, {90, 80, 60});
        for (int level = 0; level < 4; ++level) {
            const int y = 70 + level * 60;
            c.Fill(x, y + 40, 170, 8, {110, 96, 70});
            for (int box = 0; box < 3; ++box)
                c.Fill(x + 16 + box * 50, y + (box * 7 + level * 5 + shelf * 3) % 14, 40, 40 - (box * 7 + level * 5 + shelf * 3) % 14,
                       {static_cast<Uint8>(140 + box * 20), static_cast<Uint8>(100 + level * 10), 60});
        }
    }
}

void Kitchen(Canvas& c) {
    for (int y = 0; y < 220; y += 30)
        for (int x = 0; x < 640; x += 30) c.Fill(x, y, 30, 30, ((x + y) / 30) % 2 ? Rgba{200, 200, 190} : Rgba{150, 170, 170});
    c.Fill(0, 220, 640, 140, {60, 60, 64});
    c.Fill(0, 180, 460, 110, {120, 110, 100});  // the counter
    c.Fill(0, 176, 460, 8, {180, 180, 180});
    c.Fill(120, 150, 90, 30, {40, 40, 44});  // the stove
    for (int k = 0; k < 3; ++k) c.Ellipse(135 + k * 30, 160, 10, 6, {160, 40, 20});
    c.Fill(500, 40, 120, 260, {220, 224, 226});  // the fridge
    c.Fill(500, 140, 120, 4, {150, 150, 150});
    c.Fill(600, 70, 6, 50, {120, 120, 120});
}

void Hall(Canvas& c, bool rightDoor) {
    c.Gradient(0, 0, 640, 200, {60, 40, 70}, {90, 60, 90});
    for (int y = 200; y < 360; y += 32)
        for (int x = 0; x < 640; x += 32) c.Fill(x, y, 32, 32, ((x + y) / 32) % 2 ? Rgba{30, 30, 30} : Rgba{190, 190, 180});
    for (int p = 0; p < 4; ++p) c.Fill(40 + p * 170, 20, 26, 200, {150, 130, 110});  // pillars
    if (!rightDoor) {
        for (int t = 0; t < 3; ++t) {  // party tables and their hats
            c.Fill(70 + t * 190, 250, 150, 20, {200, 200, 220});
            c.Polygon({{100 + t * 190, 250}, {112 + t * 190, 220}, {124 + t * 190, 250}}, {220, 60, 120});
        }
        c.Fill(180, 40, 280, 50, {200, 160, 40});  // the banner
        c.Fill(190, 50, 260, 30, {230, 200, 80});
    } else {
        c.Fill(402, 40, 144, 290, {80, 64, 50});  // the office's right doorway
        c.Fill(410, 50, 128, 275, {14, 14, 20});
        c.Fill(80, 70, 200, 120, {40, 60, 90});  // a poster
        c.Fill(100, 90, 160, 30, {220, 220, 200});
    }
}

void Corridor(Canvas& c) {
    c.FillAll({36, 34, 30});
    c.Polygon({{0, 0}, {640, 0}, {400, 120}, {240, 120}}, {56, 52, 48});       // ceiling
    c.Polygon({{0, 360}, {640, 360}, {400, 230}, {240, 230}}, {70, 56, 40});   // floor
    c.Polygon({{0, 0}, {240, 120}, {240, 230}, {0, 360}}, {80, 70, 60});       // left wall
    c.Polygon({{640, 0}, {400, 120}, {400, 230}, {640, 360}}, {70, 62, 54});   // right wall
    c.Fill(240, 120, 160, 110, {20, 18, 16});                                  // the far end
    c.Fill(290, 140, 60, 90, {60, 40, 30});                                    // a door there
    for (int k = 0; k < 4; ++k) c.Fill(60 + k * 40, 100 + k * 20, 30, 50 - k * 10, {150, 40, 40});  // posters
}

void Toilet(Canvas& c, Rgba stall, bool mirror) {
    for (int y = 0; y < 360; y += 20)
        for (int x = 0; x < 640; x += 20) c.Fill(x, y, 20, 20, (x / 20 + y / 20) % 2 ? Rgba{210, 210, 210} : Rgba{180, 190, 190});
    c.Fill(0, 280, 640, 80, {120, 120, 130});
    for (int s = 0; s < 3; ++s) {
        c.Fill(300 + s * 110, 40, 100, 260, stall);
        c.Fill(300 + s * 110, 40, 100, 8, Shade(stall, 0.6));
        c.Fill(385 + s * 110, 160, 8, 20, {200, 200, 200});
    }
    c.Fill(30, 180, 220, 30, {230, 230, 235});  // the sinks
    c.Ellipse(90, 195, 30, 10, {170, 170, 180});
    c.Ellipse(190, 195, 30, 10, {170, 170, 180});
    if (mirror) c.Fill(40, 50, 200, 110, {140, 170, 180});
}

void Outdoor(Canvas& c) {
    c.Gradient(0, 0, 640, 240, {8, 12, 40}, {30, 40, 70});
    for (int s = 0; s < 40; ++s) c.Fill((s * 97) % 640, (s * 53) % 200, 2, 2, {220, 220, 240});
    c.Ellipse(520, 70, 30, 30, {230, 230, 200});
    c.Gradient(0, 240, 640, 120, {30, 60, 30}, {20, 40, 20}, 8);
    for (int x = 0; x < 640; x += 24) c.Fill(x, 200, 8, 60, {90, 80, 70});  // the fence
    c.Fill(0, 214, 640, 6, {90, 80, 70});
    c.Fill(0, 240, 640, 6, {90, 80, 70});
    for (int t : {380, 470, 590}) {  // trees
        c.Fill(t, 130, 16, 120, {50, 36, 24});
        c.Ellipse(t + 8, 120, 50, 60, {20, 50, 30});
    }
}

void Vent(Canvas& c, int number) {
    c.FillAll({40, 44, 48});
    const int depth = 3 + number;
    for (int k = 0; k < depth; ++k) {  // rings of the duct, closer and closer together
        const int inset = 20 + k * (130 / depth) + k * k * 2;
        const Uint8 grey = static_cast<Uint8>(110 - k * 12);
        c.Fill(inset * 16 / 9, inset, 640 - 2 * inset * 16 / 9, 360 - 2 * inset, {grey, static_cast<Uint8>(grey + 4), static_cast<Uint8>(grey + 8)});
        c.Fill(inset * 16 / 9 + 6, inset + 6, 640 - 2 * inset * 16 / 9 - 12, 360 - 2 * inset - 12,
               {static_cast<Uint8>(grey - 20), static_cast<Uint8>(grey - 16), static_cast<Uint8>(grey - 12)});
    }
    c.Fill(240, 150, 160, 60, {10, 10, 12});
    Digit(c, 40, 40, 40, number, {220, 200, 40});
}

void Generator(Canvas& c) {
    c.Gradient(0, 0, 640, 280, {50, 50, 40}, {70, 66, 50});
    c.Fill(0, 280, 640, 80, {40, 40, 36});
    c.Fill(140, 80, 360, 220, {100, 110, 90});  // the machine
    c.Fill(160, 100, 150, 90, {60, 70, 60});
    for (int d = 0; d < 3; ++d) {
        c.Ellipse(360 + d * 45, 130, 18, 18, {230, 230, 210});
        c.Line(360 + d * 45, 130, 368 + d * 45, 118, 3, {200, 30, 30});
    }
    for (int s = 0; s < 12; ++s) c.Polygon({{140 + s * 30, 280}, {155 + s * 30, 280}, {170 + s * 30, 300}, {155 + s * 30, 300}}, {220, 190, 20});
    c.Fill(80, 30, 30, 250, {60, 60, 60});  // pipes
    c.Fill(80, 30, 200, 20, {60, 60, 60});
}

// ---- figures

struct Look {
    Rgba body, belly, eyes;
    enum Ears { Round, Long, Bent, None } ears = Round;
    bool beak = false, hat = false, bowtie = false;
};

// A standing animatronic in 200 x 400: legs, body, arms, head with its ears, eyes, and what makes it itself.
void Figure(Canvas& c, const Look& look) {
    c.FillAll(kClear);
    const Rgba dark = Shade(look.body, 0.7);
    c.Fill(62, 300, 30, 96, dark);  // legs
    c.Fill(108, 300, 30, 96, dark);
    c.Ellipse(77, 394, 26, 8, dark);
    c.Ellipse(123, 394, 26, 8, dark);
    c.Ellipse(100, 230, 62, 90, look.body);  // body
    c.Ellipse(100, 245, 38, 58, look.belly);
    c.Line(44, 170, 22, 290, 22, dark);  // arms
    c.Line(156, 170, 178, 290, 22, dark);
    if (look.ears == Look::Round) {
        c.Ellipse(58, 62, 22, 22, look.body);
        c.Ellipse(142, 62, 22, 22, look.body);
    } else if (look.ears == Look::Long) {
        c.Ellipse(76, 38, 14, 44, look.body);
        c.Ellipse(124, 38, 14, 44, look.body);
    } else if (look.ears == Look::Bent) {
        c.Ellipse(78, 40, 13, 40, look.body);
        c.Polygon({{118, 60}, {130, 10}, {178, 24}, {172, 36}, {136, 30}, {132, 64}}, look.body);
    }
    c.Ellipse(100, 110, 52, 48, look.body);  // head
    c.Ellipse(100, 128, 30, 18, look.belly);  // muzzle
    if (look.hat) {
        c.Fill(72, 34, 56, 40, {20, 20, 24});
        c.Fill(60, 70, 80, 8, {20, 20, 24});
    }
    c.Ellipse(80, 100, 10, 12, {10, 10, 10});
    c.Ellipse(120, 100, 10, 12, {10, 10, 10});
    c.Ellipse(80, 100, 4, 5, look.eyes);
    c.Ellipse(120, 100, 4, 5, look.eyes);
    if (look.beak) c.Polygon({{74, 124}, {126, 124}, {100, 150}}, {240, 150, 30});
    else c.Fill(84, 140, 32, 6, {20, 10, 10});
    if (look.bowtie) {
        c.Polygon({{78, 152}, {100, 162}, {78, 172}}, {30, 30, 30});
        c.Polygon({{122, 152}, {100, 162}, {122, 172}}, {30, 30, 30});
    }
}

const Look kBert{{120, 80, 40}, {170, 130, 80}, {250, 250, 250}, Look::Round, false, false, true};
const Look kNewBert{{150, 100, 60}, {210, 170, 120}, {120, 200, 255}, Look::Round, false, true, false};
const Look kRonald{{90, 60, 150}, {150, 120, 190}, {255, 60, 60}, Look::Long, false, false, true};
const Look kNewRonald{{70, 110, 190}, {190, 200, 230}, {60, 255, 120}, Look::Bent, false, false, true};
const Look kEduard{{220, 190, 50}, {240, 230, 160}, {140, 60, 200}, Look::None, true, false, false};
const Look kNewGarry{{235, 235, 235}, {250, 250, 250}, {20, 90, 220}, Look::None, true, true, false};

void Bert(Canvas& c) { Figure(c, kBert); }
void NewBert(Canvas& c) { Figure(c, kNewBert); }
void Ronald(Canvas& c) { Figure(c, kRonald); }
void NewRonald(Canvas& c) { Figure(c, kNewRonald); }
void Eduard(Canvas& c) { Figure(c, kEduard); }
void NewGarry(Canvas& c) {
    Figure(c, kNewGarry);
    c.Ellipse(100, 150, 40, 10, {240, 150, 30});  // a duck's bill, wider than a chicken's beak
}

// New Ronald looking out of the office's vent: eyes between the slats.
void NewRonaldVent(Canvas& c) {
    c.FillAll(kClear);
    c.Ellipse(100, 70, 70, 50, {70, 110, 190, 230});
    c.Ellipse(72, 62, 14, 12, {10, 10, 10});
    c.Ellipse(128, 62, 14, 12, {10, 10, 10});
    c.Ellipse(72, 62, 6, 5, {60, 255, 120});
    c.Ellipse(128, 62, 6, 5, {60, 255, 120});
    for (int y = 14; y < 130; y += 22) c.Fill(10, y, 180, 8, {60, 62, 66});
}

// Bob: a thin shadow that grows, stoops and reaches as he comes.
void Bob(Canvas& c, int pose) {
    c.FillAll(kClear);
    const int w = c.width(), h = c.height();
    const Rgba shadow{14, 12, 16, 245};
    c.Ellipse(w / 2, h * 22 / 100, w / 4, h / 9, shadow);                                   // head
    c.Polygon({{w * 30 / 100, h * 30 / 100}, {w * 70 / 100, h * 30 / 100}, {w * 62 / 100, h * 70 / 100}, {w * 38 / 100, h * 70 / 100}}, shadow);
    c.Line(w * 42 / 100, h * 68 / 100, w * 36 / 100, h - 4, w / 10, shadow);                   // legs
    c.Line(w * 58 / 100, h * 68 / 100, w * 64 / 100, h - 4, w / 10, shadow);
    const int reach = pose * 6;                                                              // arms rise with each pose
    c.Line(w * 32 / 100, h * 33 / 100, w * (18 - pose) / 100, h * (70 - reach) / 100, w / 12, shadow);
    c.Line(w * 68 / 100, h * 33 / 100, w * (82 + pose) / 100, h * (70 - reach) / 100, w / 12, shadow);
    const int eye = std::max(3, w / 30 + pose * 2);
    c.Ellipse(w * 42 / 100, h * 21 / 100, eye, eye, {250, 250, 220});
    c.Ellipse(w * 58 / 100, h * 21 / 100, eye, eye, {250, 250, 220});
    if (pose >= 3) c.Fill(w * 40 / 100, h * 27 / 100, w * 20 / 100, h / 80 + 2, {200, 20, 20});  // the grin
}
void Bob1(Canvas& c) { Bob(c, 1); }
void Bob2(Canvas& c) { Bob(c, 2); }
void Bob3(Canvas& c) { Bob(c, 3); }
void Bob4(Canvas& c) { Bob(c, 4); }

// The fool outdoors: standing by the fence, then struck down, then left slumped and stained.
void Fool0(Canvas& c) {
    c.FillAll(kClear);
    c.Fill(92, 60, 16, 48, {120, 40, 110});
    c.Ellipse(100, 50, 14, 22, {160, 60, 150});
    c.Ellipse(100, 26, 10, 10, {230, 210, 190});
    c.Polygon({{88, 20}, {78, 4}, {100, 14}, {122, 4}, {112, 20}}, {200, 40, 40});
    c.Ellipse(78, 4, 3, 3, {240, 220, 40});
    c.Ellipse(122, 4, 3, 3, {240, 220, 40});
}
void Fool1(Canvas& c) {
    c.FillAll(kClear);
    c.Ellipse(150, 70, 110, 14, {130, 10, 10, 220});  // blood on the grass
    c.Ellipse(140, 56, 80, 14, {160, 60, 150});
    c.Ellipse(46, 54, 16, 14, {230, 210, 190});
    c.Polygon({{30, 50}, {14, 34}, {40, 44}, {50, 30}, {56, 46}}, {200, 40, 40});
    c.Line(70, 40, 40, 10, 10, {30, 30, 30});  // the one who did it: only his arm in the frame
}
void Fool2(Canvas& c) {
    c.FillAll(kClear);
    c.Ellipse(140, 110, 120, 14, {100, 10, 10, 200});
    c.Ellipse(130, 84, 40, 30, {120, 40, 110});
    c.Ellipse(104, 60, 18, 16, {200, 180, 160});
    c.Polygon({{90, 50}, {70, 40}, {96, 46}, {104, 30}, {110, 46}}, {150, 30, 30});
    for (int s = 0; s < 6; ++s) c.Ellipse(110 + s * 14, 80 + (s * 7) % 20, 5, 4, {140, 10, 10});
}

// A jumpscare, 700 x 400: the face filling the view on a red flash, mouth wide open.
void Attack(Canvas& c, const Look& look, bool duckBill) {
    c.Gradient(0, 0, 700, 400, {90, 0, 0}, {20, 0, 0}, 12);
    if (look.ears == Look::Round) {
        c.Ellipse(160, 70, 90, 90, look.body);
        c.Ellipse(540, 70, 90, 90, look.body);
    } else if (look.ears == Look::Long || look.ears == Look::Bent) {
        c.Ellipse(250, 0, 50, 160, look.body);
        c.Ellipse(450, 0, 50, 160, look.body);
    }
    c.Ellipse(350, 230, 260, 210, look.body);
    c.Ellipse(250, 170, 54, 60, {5, 5, 5});
    c.Ellipse(450, 170, 54, 60, {5, 5, 5});
    c.Ellipse(250, 175, 16, 18, look.eyes);
    c.Ellipse(450, 175, 16, 18, look.eyes);
    c.Ellipse(350, 320, 150, 80, {20, 0, 0});  // the open mouth
    for (int t = 0; t < 8; ++t) {
        c.Polygon({{220 + t * 33, 250}, {252 + t * 33, 250}, {236 + t * 33, 290}}, {240, 240, 220});
        c.Polygon({{220 + t * 33, 400}, {252 + t * 33, 400}, {236 + t * 33, 362}}, {240, 240, 220});
    }
    if (look.beak) c.Polygon({{250, 240}, {450, 240}, {350, duckBill ? 280 : 300}}, {240, 150, 30});
    if (look.hat) {
        c.Fill(260, 0, 180, 40, {20, 20, 24});
        c.Fill(220, 36, 260, 16, {20, 20, 24});
    }
}
void BertAttack(Canvas& c) { Attack(c, kBert, false); }
void NewBertAttack(Canvas& c) { Attack(c, kNewBert, false); }
void RonaldAttack(Canvas& c) { Attack(c, kRonald, false); }
void NewRonaldAttack(Canvas& c) { Attack(c, kNewRonald, false); }
void NewGarryAttack(Canvas& c) { Attack(c, kNewGarry, true); }
void BobAttack(Canvas& c) {
    c.Gradient(0, 0, 700, 400, {20, 0, 10}, {0, 0, 0}, 12);
    c.Ellipse(350, 200, 250, 230, {14, 12, 16});
    c.Ellipse(260, 150, 40, 40, {250, 250, 220});
    c.Ellipse(440, 150, 40, 40, {250, 250, 220});
    c.Ellipse(260, 150, 12, 12, {10, 0, 0});
    c.Ellipse(440, 150, 12, 12, {10, 0, 0});
    c.Polygon({{170, 260}, {530, 260}, {480, 330}, {220, 330}}, {200, 20, 20});
    for (int t = 0; t < 10; ++t) c.Fill(190 + t * 33, 262, 20, 30, {240, 240, 230});
}

// ---- events and office things

void GiftBox(Canvas& c, bool open) {
    c.FillAll(kClear);
    c.Fill(15, 50, 100, 68, {170, 20, 40});
    c.Fill(58, 50, 14, 68, {240, 210, 60});
    if (open) {
        c.Polygon({{15, 50}, {0, 20}, {50, 6}, {60, 40}}, {190, 30, 50});  // the lid thrown back
        c.Ellipse(65, 44, 22, 18, {255, 240, 160});                       // what glows inside
        c.Ellipse(65, 40, 8, 8, {255, 255, 255});
    } else {
        c.Fill(8, 36, 114, 18, {190, 30, 50});
        c.Fill(58, 36, 14, 18, {240, 210, 60});
        c.Ellipse(52, 28, 14, 9, {240, 210, 60});
        c.Ellipse(78, 28, 14, 9, {240, 210, 60});
    }
}
void GiftClosed(Canvas& c) { GiftBox(c, false); }
void GiftOpen(Canvas& c) { GiftBox(c, true); }

void GhostFace(Canvas& c) {
    c.FillAll(kClear);
    c.Ellipse(35, 40, 30, 38, {210, 220, 235, 150});
    c.Ellipse(24, 34, 6, 9, {20, 20, 30, 220});
    c.Ellipse(46, 34, 6, 9, {20, 20, 30, 220});
    c.Ellipse(35, 58, 6, 8, {20, 20, 30, 200});
}

void GhostFigure(Canvas& c) {
    c.FillAll(kClear);
    c.Ellipse(110, 90, 70, 80, {215, 225, 240, 200});
    c.Polygon({{40, 100}, {180, 100}, {200, 420}, {165, 390}, {130, 430}, {95, 390}, {60, 430}, {20, 420}}, {215, 225, 240, 200});
    c.Ellipse(84, 80, 14, 22, {20, 20, 40, 240});
    c.Ellipse(136, 80, 14, 22, {20, 20, 40, 240});
    c.Ellipse(110, 130, 16, 22, {20, 20, 40, 230});
}

void PhonePicture(Canvas& c) {
    c.FillAll(kClear);
    c.Fill(20, 40, 110, 46, {30, 30, 34});
    c.Fill(34, 48, 82, 30, {50, 50, 56});
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) c.Fill(46 + k * 22, 50 + r * 9, 14, 6, {180, 180, 170});
    c.Ellipse(75, 26, 66, 14, {36, 36, 40});  // the receiver
    c.Ellipse(16, 28, 14, 12, {36, 36, 40});
    c.Ellipse(134, 28, 14, 12, {36, 36, 40});
}

void ClosedDoor(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.FillAll({96, 70, 46});
    c.Fill(w / 12, h / 20, w * 10 / 12, h * 18 / 20, {120, 88, 58});
    c.Fill(w / 6, h / 10, w * 4 / 6, h * 3 / 10, {104, 76, 50});
    c.Fill(w / 6, h / 2, w * 4 / 6, h * 4 / 10, {104, 76, 50});
    c.Ellipse(w * 5 / 6 - 4, h / 2, std::max(3, w / 25), std::max(3, w / 25), {200, 180, 80});
    c.Line(w / 10, h / 3, w * 9 / 10, h / 3 + h / 12, std::max(4, w / 20), {70, 60, 50});  // boarded up
    c.Line(w / 10, h * 2 / 3, w * 9 / 10, h * 2 / 3 - h / 12, std::max(4, w / 20), {70, 60, 50});
}

void VentGrille(Canvas& c) {
    c.FillAll({70, 72, 76});
    c.Fill(8, 8, 184, 114, {16, 16, 18});
    for (int y = 14; y < 122; y += 22) c.Fill(8, y, 184, 8, {90, 92, 96});
}

// ---- the monitor

void MonitorBack(Canvas& c) {
    c.Gradient(0, 0, c.width(), c.height(), {10, 14, 18}, {4, 6, 8}, 12);
    c.Fill(0, 0, c.width(), 2, {40, 60, 60});
}

// Darkness over a camera with the faintest hint of the room at its middle.
void Dark(Canvas& c, Rgba edge, Rgba middle) {
    c.FillAll(edge);
    c.Ellipse(c.width() / 2, c.height() / 2, c.width() / 3, c.height() / 3, middle);
}
void VentDark(Canvas& c) { Dark(c, {2, 2, 4}, {6, 6, 10}); }
void GeneratorDark(Canvas& c) { Dark(c, {4, 3, 0}, {10, 8, 2}); }
void OutdoorDark(Canvas& c) { Dark(c, {0, 2, 12}, {4, 8, 24}); }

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
        {"Images/cameras/scene", 640, 360, OnScreen(Stage)},
        {"Images/cameras/storage", 640, 360, OnScreen(Storage)},
        {"Images/cameras/kichen", 640, 360, OnScreen(Kitchen)},
        {"Images/cameras/main hall1", 640, 360, OnScreen([](Canvas& c) { Hall(c, false); })},
        {"Images/cameras/main hall2", 640, 360, OnScreen([](Canvas& c) { Hall(c, true); })},
        {"Images/cameras/coridor", 640, 360, OnScreen(Corridor)},
        {"Images/cameras/toilet1", 640, 360, OnScreen([](Canvas& c) { Toilet(c, {60, 90, 160}, false); })},
        {"Images/cameras/toilet2", 640, 360, OnScreen([](Canvas& c) { Toilet(c, {60, 140, 80}, true); })},
        {"Images/cameras/outdoor", 640, 360, OnScreen(Outdoor)},
        {"Images/cameras/vent1", 640, 360, OnScreen([](Canvas& c) { Vent(c, 1); })},
        {"Images/cameras/vent2", 640, 360, OnScreen([](Canvas& c) { Vent(c, 2); })},
        {"Images/cameras/vent3", 640, 360, OnScreen([](Canvas& c) { Vent(c, 3); })},
        {"Images/cameras/generator", 640, 360, OnScreen(Generator)},
        {"Images/cameras/closedDoor", 128, 272, ClosedDoor},
        {"Images/charapters/bert", 200, 400, Bert},
        {"Images/charapters/newBert", 200, 400, NewBert},
        {"Images/charapters/ronald", 200, 400, Ronald},
        {"Images/charapters/newRonald", 200, 400, NewRonald},
        {"Images/charapters/eduard", 200, 400, Eduard},
        {"Images/charapters/newGarry", 200, 400, NewGarry},
        {"Images/charapters/newRonaldVent", 200, 130, NewRonaldVent},
        // Bob's feet stay on one line while his centre rises through the poses' heights.
        // (poses at y 0.1, 0.13, 0.36 and 1.33 with the feet at -2.4: twice the distance in height).
        {"Images/charapters/bob/bob1", 250, 500, Bob1},
        {"Images/charapters/bob/bob2", 262, 506, Bob2},
        {"Images/charapters/bob/bob3", 304, 552, Bob3},
        {"Images/charapters/bob/bob4", 440, 746, Bob4},
        // The fool's pictures fill the outdoor rectangles his poses are framed in.
        {"Images/events/fool0", 200, 112, Fool0},
        {"Images/events/fool1", 302, 92, Fool1},
        {"Images/events/fool2", 291, 126, Fool2},
        {"Images/attacks/bert", 700, 400, BertAttack},
        {"Images/attacks/newBert", 700, 400, NewBertAttack},
        {"Images/attacks/ronald", 700, 400, RonaldAttack},
        {"Images/attacks/newRonald", 700, 400, NewRonaldAttack},
        {"Images/attacks/newGarry", 700, 400, NewGarryAttack},
        {"Images/attacks/bob", 700, 400, BobAttack},
        {"Images/events/giftClosed", 130, 120, GiftClosed},
        {"Images/events/giftOpen", 130, 120, GiftOpen},
        {"Images/events/ghostFace", 70, 80, GhostFace},
        {"Images/events/ghost", 220, 440, GhostFigure},
        {"Images/office/phone", 150, 90, PhonePicture},
        {"Images/office/closedDoor", 300, 640, ClosedDoor},
        {"Images/office/vent", 200, 130, VentGrille},
        {"Images/monitor/back", 192, 108, MonitorBack},
        {"Images/monitor/ventDark", 64, 36, VentDark},
        {"Images/monitor/generatorDark", 64, 36, GeneratorDark},
        {"Images/monitor/outdoorDark", 64, 36, OutdoorDark},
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
