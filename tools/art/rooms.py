# The rooms of the restaurant as its cameras see them, and the office as the watchman sees it. Each room builder
# makes the room, its lights and its camera, and returns (camera, floors): the floors catch the figures' shadows.
import math
import random

from mathutils import Vector

import kit
from kit import box, ball, rod, plane, mat, glow, tiles, point, spot, area, camera, world_color

R = random.Random(14)
LAST = {}


def walls(w, d, h, floor_m, wall_m, ceil_m=None, x0=None, y0=0.0, open_front=True):
    """A room from x -w/2..w/2 (or x0..x0+w), y y0..y0+d, z 0..h; the front wall is left out for the camera."""
    x0 = -w / 2 if x0 is None else x0
    cx, cy = x0 + w / 2, y0 + d / 2
    floor = box((cx, cy, -0.05), (w, d, 0.1), floor_m)
    LAST["back"] = box((cx, y0 + d + 0.05, h / 2), (w, 0.1, h), wall_m)
    box((x0 - 0.05, cy, h / 2), (0.1, d, h), wall_m)
    box((x0 + w + 0.05, cy, h / 2), (0.1, d, h), wall_m)
    box((cx, cy, h + 0.05), (w, d, 0.1), ceil_m or wall_m)
    if not open_front:
        box((cx, y0 - 0.05, h / 2), (w, 0.1, h), wall_m)
    return floor


def lamp(loc, power, color=(1, 0.85, 0.6), shade=True, radius=0.05):
    """A bare bulb under a tin shade, hanging from its wire."""
    bulb = glow("bulb %.2f %.2f %.2f" % color, color, 6)
    ball(loc, 0.05, bulb, segments=12)
    if shade:
        rod(Vector(loc) + Vector((0, 0, 0.02)), Vector(loc) + Vector((0, 0, 0.18)), 0.2,
            mat("tin shade", (0.15, 0.17, 0.15), rough=0.5, metal=0.7), r1=0.04)
    rod(Vector(loc) + Vector((0, 0, 0.15)), Vector(loc) + Vector((0, 0, 3)), 0.006, mat("wire", (0.02, 0.02, 0.02)))
    return point(Vector(loc) - Vector((0, 0, 0.08)), power, color, radius)


def crates(x, y, n, mats, zmax=2.0, spread=0.8):
    for _ in range(n):
        s = R.uniform(0.3, 0.6)
        box((x + R.uniform(-spread, spread), y + R.uniform(-spread, spread), s / 2 + R.choice([0, 0, s])),
            (s, s * R.uniform(0.8, 1.2), s), R.choice(mats), rot=(0, 0, R.uniform(-0.3, 0.3)), bevel=0.01)


def table(x, y, cloth, legs):
    box((x, y, 0.74), (1.4, 0.9, 0.04), cloth, bevel=0.01)
    box((x, y, 0.6), (1.44, 0.94, 0.25), cloth)
    for sx in (-1, 1):
        box((x + sx * 0.55, y, 0.3), (0.05, 0.05, 0.6), legs)
    # A party hat or two left behind.
    for _ in range(R.randint(0, 2)):
        c = R.choice([(0.6, 0.05, 0.3), (0.1, 0.3, 0.6), (0.7, 0.6, 0.05)])
        rod((x + R.uniform(-0.5, 0.5), y + R.uniform(-0.3, 0.3), 0.76), (x, y, 0.76 + 0.22), 0.07,
            mat("hat %.1f %.1f %.1f" % c, c, rough=0.6), r1=0.005)


def chair(x, y, m, rot=0.0):
    box((x, y, 0.45), (0.42, 0.42, 0.04), m, rot=(0, 0, rot))
    dx, dy = math.sin(rot) * 0.2, -math.cos(rot) * 0.2
    box((x - dx, y - dy, 0.7), (0.42, 0.04, 0.5), m, rot=(0, 0, rot))
    for sx in (-0.18, 0.18):
        for sy in (-0.18, 0.18):
            box((x + sx, y + sy, 0.22), (0.03, 0.03, 0.45), m)


def poster(loc, size, rot, color, face=None):
    """A faded poster of a smiling mascot on the wall."""
    plane(loc, size, mat("poster %.2f" % color[0], color, rough=0.8, noise=0.6, noise_scale=5), rot=rot)
    if face:
        n = Vector((-math.sin(rot[2]), math.cos(rot[2]), 0)) * -0.005
        ball(Vector(loc) + n, min(size) * 0.25, mat("poster face", face, rough=0.8), scale=(1, 0.02, 1),
             rot=(0, 0, rot[2]))


def concrete():
    return mat("concrete", (0.28, 0.27, 0.25), rough=0.9, noise=0.6, noise_scale=6, bump=0.3, dark=(0.1, 0.09, 0.08))


def plaster(color=(0.35, 0.3, 0.22)):
    return mat("plaster %.2f %.2f" % color[:2], color, rough=0.85, noise=0.55, noise_scale=4, bump=0.15,
               dark=tuple(c * 0.35 for c in color))


# ---------------------------------------------------------------------------------------------------------------
# The camera rooms. Pictures are 16:9.

def scene():
    world_color((0.003, 0.002, 0.004))
    hall = walls(12, 11, 5, tiles("hall floor", (0.35, 0.33, 0.3), (0.05, 0.05, 0.05), scale=12), plaster((0.15, 0.1, 0.2)))
    stage_m = mat("stage wood", (0.25, 0.12, 0.05), rough=0.5, noise=0.5, noise_scale=3, dark=(0.08, 0.03, 0.01))
    stage = box((0, 8.5, 0.4), (10, 5, 0.8), stage_m)
    curtain = mat("curtain", (0.35, 0.02, 0.04), rough=0.8, noise=0.5, noise_scale=2, bump=1.0, dark=(0.08, 0, 0.01))
    for i in range(20):                                                                # the curtain's folds
        rod((-5 + i * 0.52, 10.8, 0.8), (-5 + i * 0.52, 10.8, 5), 0.3, curtain)
    box((0, 10.5, 4.6), (12, 0.3, 0.8), curtain)                                        # valance
    for i in range(14):                                                                # a string of dead bulbs
        ball((-5 + i * 0.77, 6.2, 4.3 - 0.25 * math.sin(i / 13 * math.pi)), 0.05,
             glow("garland", (1, 0.7, 0.3), 3 if i % 3 else 0.0), segments=8)
    for x in (-3.5, 0.5, 3.2):
        table(x, 3.5 + R.uniform(-0.3, 0.3), mat("cloth", (0.5, 0.48, 0.42), rough=0.9, noise=0.4), mat("steel", (0.5, 0.5, 0.52), 0.35, 1.0))
    box((0, 6.2, 0.95), (10, 0.1, 0.3), stage_m)
    spot((-4, 4, 4.8), (-1.5, 8.5, 1.2), 1500, 45, (1.0, 0.35, 0.6))
    spot((4, 4, 4.8), (1.5, 8.5, 1.2), 1300, 45, (0.35, 0.45, 1.0))
    area((0, 5.5, 4.9), (0, 8.5, 0.8), 300, 4, (1, 0.85, 0.7))
    point((0, 2, 4.5), 60, (1, 0.9, 0.7), 0.5)
    cam = camera((2.5, 0.4, 3.6), (-0.2, 8.2, 1.4), lens=20)
    return cam, [hall, stage]


def storage():
    world_color((0.002, 0.002, 0.002))
    floor = walls(5, 6, 2.8, concrete(), plaster((0.3, 0.28, 0.22)))
    shelf = mat("shelf", (0.2, 0.2, 0.2), rough=0.6, metal=0.8, noise=0.5, noise_scale=15, dark=(0.25, 0.1, 0.03))
    card = [mat("cardboard", (0.4, 0.28, 0.15), rough=0.9, noise=0.4, noise_scale=8),
            mat("cardboard dark", (0.25, 0.17, 0.08), rough=0.9, noise=0.4, noise_scale=8)]
    for side in (-1, 1):
        x = side * 2.15
        for z in (0.05, 0.8, 1.55, 2.3):
            box((x, 3, z), (0.6, 5.4, 0.04), shelf)
            for i in range(6):
                if R.random() < 0.7:
                    s = R.uniform(0.3, 0.55)
                    box((x + R.uniform(-0.1, 0.1), 0.6 + i * 0.9 + R.uniform(-0.15, 0.15), z + s / 2 + 0.02),
                        (s, s * 1.2, min(s, 0.6)), R.choice(card), rot=(0, 0, R.uniform(-0.2, 0.2)))
        for y in (0.3, 3, 5.7):
            box((x, y, 1.2), (0.04, 0.04, 2.4), shelf)
    # Spare heads on the top shelf, eyeless.
    for i, c in enumerate([(0.36, 0.16, 0.06), (0.82, 0.82, 0.78), (0.9, 0.62, 0.02)]):
        ball((-2.1, 1.5 + i * 1.3, 2.55), 0.22, mat("spare %d" % i, c, rough=0.6, noise=0.5))
    crates(0, 5.2, 4, card, spread=0.9)
    lamp((0.2, 3.0, 2.3), 60, (1, 0.8, 0.5))
    cam = camera((0.1, 0.15, 2.6), (0.3, 4.2, 0.4), lens=15)
    return cam, [floor]


def main_hall(second=False):
    world_color((0.002, 0.002, 0.004))
    floor_m = tiles("checker", (0.55, 0.53, 0.5), (0.03, 0.03, 0.03), scale=10, dirt=0.5)
    wall_m = plaster((0.25, 0.18, 0.3) if not second else (0.2, 0.22, 0.3))
    cloth = mat("cloth", (0.5, 0.48, 0.42), rough=0.9, noise=0.4)
    steel = mat("steel", (0.5, 0.5, 0.52), 0.35, 1.0)
    if not second:
        floor = walls(14, 14, 4, floor_m, wall_m)
        for x in (-4.5, 0, 4.5):
            for y in (4.5, 8, 11.5):
                table(x + R.uniform(-0.3, 0.3), y + R.uniform(-0.3, 0.3), cloth, steel)
                chair(x - 0.9, y, mat("chair", (0.4, 0.05, 0.05), 0.5), rot=math.pi / 2)
        for x in (-6.9,):
            for i in range(3):
                poster((x, 3 + i * 3.5, 2.0), (1.0, 1.4), (math.pi / 2, 0, math.pi / 2), (0.6, 0.45, 0.2), (0.36, 0.16, 0.06))
        for y in (4, 8.5, 12.5):
            point((0, y, 3.7), 80, (1, 0.85, 0.6), 0.4)
        point((0, 2, 3.5), 25, (0.6, 0.7, 1.0), 0.5)
        cam = camera((5.8, 0.5, 3.6), (-1.0, 8.0, 0.2), lens=17)
        return cam, [floor]
    # The far end of the hall, by the office's right door: the door is a metre wide, one fifth of the picture,
    # standing from 0.1 to 0.86 of its height at 0.64 to 0.84 across.
    D = 5.0
    floor = walls(9, D, 3.4, floor_m, wall_m, x0=-4.5, y0=0.0)
    back = LAST["back"]
    frame = mat("door frame", (0.15, 0.15, 0.16), rough=0.5, metal=0.6)
    # A hole in the back wall for the doorway, with the office's dark behind it.
    kit.bpy.data.objects.remove(back, do_unlink=True)
    box((-4.5 + (0.7 + 4.5) / 2, D + 0.05, 1.7), (0.7 + 4.5, 0.1, 3.4), wall_m)
    box((1.7 + (4.5 - 1.7) / 2, D + 0.05, 1.7), (4.5 - 1.7, 0.1, 3.4), wall_m)
    box((1.2, D + 0.05, (2.13 + 3.4) / 2), (1.0, 0.1, 3.4 - 2.13), wall_m)
    for x in (0.67, 1.73):
        box((x, D, 1.07), (0.06, 0.16, 2.16), frame)
    box((1.2, D, 2.16), (1.12, 0.16, 0.06), frame)
    box((1.2, D + 1.5, 1.2), (3, 0.1, 2.4), mat("office dark", (0.02, 0.02, 0.02), 0.9))
    poster((-1.5, D - 0.01, 1.6), (1.0, 1.4), (math.pi / 2, 0, 0), (0.2, 0.3, 0.5), (0.9, 0.62, 0.02))
    box((3.3, D - 0.3, 0.5), (1.2, 0.6, 1.0), mat("counter", (0.3, 0.1, 0.05), 0.5, noise=0.4))
    for y in (2.2,):
        table(-2.6, y, cloth, steel)
        chair(-1.6, y, mat("chair", (0.4, 0.05, 0.05), 0.5), rot=-math.pi / 2)
    kit.bpy.context.scene.render.resolution_x = 1024
    kit.bpy.context.scene.render.resolution_y = 576
    point((-1, 2.5, 3.2), 90, (0.8, 0.85, 1.0), 0.4)
    lamp((1.2, D - 0.5, 2.9), 18, (1, 0.6, 0.3))
    cam = camera((0, -D + D, 2.2), (0, D, 2.2), lens=D * 36 / 5.0)
    cam.data.shift_y = -0.215
    return cam, [floor]


def coridor():
    world_color((0.002, 0.002, 0.002))
    floor = walls(4.0, 16, 2.8, tiles("corridor floor", (0.3, 0.28, 0.25), (0.1, 0.09, 0.08), scale=14, dirt=0.6),
                  plaster((0.3, 0.32, 0.25)))
    for i in range(5):
        side = -1 if i % 2 else 1
        poster((side * 1.99, 2.5 + i * 2.6, 1.6), (0.8, 1.1), (math.pi / 2, 0, side * math.pi / 2),
               R.choice([(0.6, 0.5, 0.2), (0.3, 0.45, 0.6), (0.6, 0.2, 0.2)]),
               R.choice([(0.36, 0.16, 0.06), (0.9, 0.62, 0.02), (0.82, 0.82, 0.78)]))
    box((0, 16, 1.05), (1.0, 0.1, 2.1), mat("door", (0.1, 0.06, 0.04), 0.6))              # the door at the far end
    box((-1.9, 6, 0.5), (0.3, 1.2, 1.0), mat("radiator", (0.3, 0.3, 0.28), 0.5, 0.6))
    for y, p in ((3, 25), (9, 40), (14.5, 70)):
        box((0, y, 2.78), (0.25, 1.2, 0.04), glow("tube", (0.8, 1.0, 0.85), 2.0 if y > 10 else 0.2))
        point((0, y, 2.6), p, (0.75, 1.0, 0.8), 0.3)
    cam = camera((1.5, 0.2, 2.55), (-0.3, 9.0, 0.5), lens=18)
    return cam, [floor]


def kichen():
    world_color((0.002, 0.002, 0.002))
    floor = walls(7, 6.5, 3, tiles("kitchen floor", (0.4, 0.05, 0.04), (0.35, 0.33, 0.3), scale=16, dirt=0.6),
                  tiles("kitchen wall", (0.6, 0.62, 0.58), (0.5, 0.52, 0.48), scale=30, dirt=0.5))
    steel = mat("brushed steel", (0.55, 0.55, 0.55), rough=0.3, metal=1.0, noise=0.4, noise_scale=25, dark=(0.3, 0.3, 0.3))
    box((0, 6.1, 0.45), (6.8, 0.7, 0.9), steel, bevel=0.01)                              # the back counter
    box((-3.1, 3.5, 0.45), (0.7, 4.5, 0.9), steel, bevel=0.01)                           # the left counter
    box((1.5, 6.0, 0.95), (1.2, 0.6, 0.1), mat("stove black", (0.02, 0.02, 0.02), 0.4))
    for i in range(4):
        rod((1.15 + (i % 2) * 0.7, 5.85 + (i // 2) * 0.3, 1.0), (1.15 + (i % 2) * 0.7, 5.85 + (i // 2) * 0.3, 1.02),
            0.12, mat("burner", (0.1, 0.1, 0.1), 0.5, 0.8))
    box((2.9, 5.9, 1.0), (1.0, 0.8, 2.0), steel, bevel=0.02)                             # fridge
    for i in range(6):                                                                 # hanging pots
        x = -2.5 + i * 0.5
        rod((x, 5.4, 2.3), (x, 5.4, 3.0), 0.005, steel)
        rod((x, 5.4, 2.1), (x, 5.4, 2.3), 0.12 + 0.03 * (i % 3), steel)
    box((-1, 6.1, 1.0), (0.9, 0.5, 0.15), mat("pizza box", (0.5, 0.35, 0.2), 0.9))
    box((-3.1, 2.5, 1.0), (0.4, 0.5, 0.2), mat("dough", (0.8, 0.7, 0.5), 0.9))
    point((-3.1, 4, 1.2), 3, (1, 0.3, 0.1), 0.1)
    box((0, 3.5, 2.95), (0.3, 1.6, 0.06), glow("kitchen tube", (0.7, 1.0, 0.75), 4))
    point((0, 3.5, 2.75), 110, (0.7, 1.0, 0.75), 0.6)
    cam = camera((3.2, 0.3, 2.8), (-0.8, 4.5, 0.5), lens=15)
    return cam, [floor]


def toilet(which):
    world_color((0.001, 0.001, 0.002))
    tint = (0.55, 0.65, 0.7) if which == 1 else (0.6, 0.55, 0.5)
    floor = walls(5, 6, 2.8, tiles("toilet floor %d" % which, (0.6, 0.6, 0.58), (0.08, 0.08, 0.1), scale=20, dirt=0.5),
                  tiles("toilet wall %d" % which, tint, tuple(c * 0.85 for c in tint), scale=35, dirt=0.6))
    stall = mat("stall %d" % which, (0.2, 0.35, 0.45) if which == 1 else (0.45, 0.3, 0.15), rough=0.5, noise=0.4)
    side = 1 if which == 1 else -1
    for i in range(3):                                                                 # stalls along one wall
        y = 1.8 + i * 1.3
        box((side * 1.7, y - 0.6, 1.0), (1.5, 0.04, 1.8), stall)
        box((side * 0.96, y, 1.0), (0.04, 1.15, 1.8), stall, rot=(0, 0, 0.5 if i == 1 else 0))
    box((side * 1.7, 1.8 + 3 * 1.3 - 0.6, 1.0), (1.5, 0.04, 1.8), stall)
    porcelain = mat("porcelain", (0.8, 0.8, 0.78), rough=0.15)
    for i in range(2):                                                                 # sinks and a mirror
        box((-side * 2.25, 2.5 + i * 1.2, 0.85), (0.45, 0.55, 0.15), porcelain, bevel=0.03)
    mirror = mat("mirror", (0.8, 0.8, 0.8), rough=0.05 if which == 1 else 0.35, metal=1.0)
    box((-side * 2.48, 3.1, 1.6), (0.02, 2.2, 0.9), mirror)
    if which == 1:
        box((0, 3, 2.77), (0.25, 1.4, 0.04), glow("toilet tube", (0.8, 0.95, 1.0), 3))
        point((0, 3, 2.6), 90, (0.8, 0.95, 1.0), 0.5)
        cam = camera((-1.6, 0.2, 2.6), (0.6, 4.8, 0.4), lens=16)
    else:
        ball((1.2, 5.9, 2.4), 0.06, glow("exit red", (1, 0.05, 0.02), 20))              # only the exit lamp is lit
        point((1.2, 5.7, 2.3), 60, (1, 0.15, 0.08), 0.1)
        point((0, 1, 2.5), 6, (0.6, 0.7, 1.0), 0.5)
        cam = camera((1.6, 0.2, 2.6), (-0.6, 4.8, 0.4), lens=16)
    return cam, [floor]


# The yard's street lamp (its foot) and the middle of its pool on the ground.
YARD_LAMP = (-5.2, 9.3)
YARD_POOL = (-4.1, 7.0, 0.0)


def outdoor():
    world_color((0.006, 0.008, 0.02), 1.0)
    ground = plane((0, 10, 0), (60, 60), mat("asphalt", (0.12, 0.12, 0.12), rough=0.8, noise=0.6, noise_scale=12, bump=0.4))
    brick = mat("brick", (0.3, 0.1, 0.07), rough=0.9, noise=0.6, noise_scale=9, bump=0.5, dark=(0.1, 0.03, 0.02))
    box((5.5, 9, 2.5), (0.4, 14, 5), brick)                                            # the restaurant's side wall
    box((5.3, 6, 1.1), (0.05, 1.2, 2.2), mat("back door", (0.12, 0.15, 0.12), 0.5, 0.4, noise=0.5))
    ball((5.2, 6, 2.5), 0.06, glow("door lamp", (1, 0.8, 0.5), 10))
    point((5.0, 6, 2.4), 30, (1, 0.75, 0.45), 0.1)
    fence = mat("fence", (0.2, 0.2, 0.2), rough=0.5, metal=0.8)
    for i in range(30):                                                                # a wire fence far back
        rod((-12 + i * 0.6, 17, 0), (-12 + i * 0.6, 17, 2), 0.02, fence)
    box((-3, 17, 1.9), (18, 0.03, 0.03), fence)
    box((-3, 17, 1.0), (18, 0.03, 0.03), fence)
    pine = mat("pine", (0.02, 0.05, 0.03), rough=0.9)
    for i in range(9):
        x = -12 + i * 2.2 + R.uniform(-0.5, 0.5)
        rod((x, 20 + R.uniform(0, 3), 0), (x, 20, 5 + R.uniform(0, 3)), 1.2, pine, r1=0.05)
    # The street lamp the fool keeps to: its pool takes in where he stands, where he falls and where he lies.
    x, y = YARD_LAMP
    rod((x, y, 0), (x, y, 4.5), 0.06, fence)
    rod((x, y, 4.5), (x + 0.8, y - 1.0, 4.6), 0.04, fence)
    ball((x + 0.8, y - 1.0, 4.5), 0.12, glow("sodium", (1, 0.55, 0.15), 15), scale=(1.5, 1, 0.4))
    spot((x + 0.8, y - 1.0, 4.4), YARD_POOL, 1300, 72, (1, 0.58, 0.24), blend=0.9)
    area(YARD_POOL, Vector(YARD_POOL) + Vector((0, 0, 3)), 120, 3.0, (1, 0.6, 0.3))  # the pool's glow off the ground
    for x, y in ((2.5, 5), (3.5, 12)):
        box((x, y, 0.55), (1.0, 0.7, 1.1), mat("bin", (0.08, 0.2, 0.1), 0.5, noise=0.5))
    kit.sun((1, 3, -2), 0.08, (0.5, 0.6, 1.0))
    cam = camera((1.0, -1.5, 3.5), (-0.5, 9, 0.6), lens=22)
    return cam, [ground]


def generator():
    world_color((0.001, 0.001, 0.001))
    floor = walls(5, 5, 3, concrete(), mat("machine room wall", (0.2, 0.22, 0.2), 0.8, noise=0.6, noise_scale=5, bump=0.3))
    body = mat("generator green", (0.12, 0.22, 0.12), rough=0.4, metal=0.5, noise=0.5, noise_scale=10, dark=(0.2, 0.1, 0.03))
    steel = mat("rusty steel", (0.35, 0.3, 0.27), rough=0.5, metal=0.9, noise=0.6, noise_scale=20, dark=(0.3, 0.12, 0.04))
    box((0.3, 4.0, 0.8), (2.6, 1.4, 1.6), body, bevel=0.05)
    rod((-0.9, 3.3, 0.8), (1.5, 3.3, 0.8), 0.05, steel)
    for i in range(3):                                                                 # dials
        rod((-0.5 + i * 0.4, 3.29, 1.25), (-0.5 + i * 0.4, 3.25, 1.25), 0.1, mat("dial", (0.8, 0.78, 0.7), 0.3))
    box((1.0, 3.28, 1.2), (0.4, 0.02, 0.25), glow("panel", (0.2, 1.0, 0.3), 3))
    for x in (-2.2, 2.3):
        rod((x, 0.5, 2.7), (x, 4.9, 2.7), 0.08, steel)
    rod((-1.5, 4.9, 0), (-1.5, 4.9, 3), 0.12, steel)
    box((-1.9, 2.5, 0.4), (0.6, 0.6, 0.8), mat("fuel drum", (0.5, 0.1, 0.03), 0.5, 0.6, noise=0.5))
    for i in range(5):
        rod((0.3 + i * 0.2 - 0.4, 3.2, 0.02), (R.uniform(-2, 2), 1 + R.uniform(0, 1.5), 0.02), 0.025,
            mat("cable", (0.02, 0.02, 0.02), 0.6))
    # Lit by the camera's own lamp.
    spot((0.2, 0.15, 2.6), (0.2, 3.5, 0.5), 500, 75, (0.95, 0.95, 1.0), blend=0.6)
    cam = camera((0.4, 0.1, 2.65), (0.2, 3.8, 0.5), lens=15)
    return cam, [floor]


def vent(which):
    world_color((0.0, 0.0, 0.0))
    steel = mat("duct steel", (0.4, 0.4, 0.42), rough=0.35, metal=1.0, noise=0.6, noise_scale=6, bump=0.2,
                dark=(0.15, 0.12, 0.1))
    s = 0.9
    floor = box((0, 4, -0.025), (s, 8, 0.05), steel)
    box((0, 4, s + 0.025), (s, 8, 0.05), steel)
    box((-s / 2 - 0.025, 4, s / 2), (0.05, 8, s), steel)
    if which == 2:                                                                     # a turn to the right
        box((s / 2 + 0.025, 1.2, s / 2), (0.05, 2.4, s), steel)
        box((0, 3.3, s / 2), (s, 0.05, s), steel)
        box((s / 2 + 1.5, 2.85, -0.025), (3, s, 0.05), steel)
        box((s / 2 + 1.5, 2.85, s + 0.025), (3, s, 0.05), steel)
        box((s / 2 + 1.5, 2.4 - 0.025, s / 2), (3, 0.05, s), steel)
        box((s / 2 + 1.5, 3.3 + 0.025, s / 2), (3, 0.05, s), steel)
        point((s / 2 + 1.2, 2.85, s / 2), 6, (1.0, 0.4, 0.1), 0.1)                      # a glow from round the bend
    else:
        box((s / 2 + 0.025, 4, s / 2), (0.05, 8, s), steel)
    for i in range(8):                                                                 # seams of the duct
        y = 0.5 + i * 0.9
        for o in ((0, y, 0.005, s, 0.03, 0.01), (0, y, s - 0.005, s, 0.03, 0.01)):
            box(o[:3], o[3:], steel)
    if which == 1:                                                                     # a grille far off
        box((0, 7.0, s / 2), (s, 0.05, s), mat("duct end", (0.02, 0.02, 0.02), 0.9))
        for k in range(6):
            box((0, 6.95, 0.1 + k * 0.14), (s, 0.03, 0.03), steel)
        point((0, 7.3, s / 2), 15, (0.6, 0.7, 1.0), 0.2)
    elif which == 3:                                                                   # a fan at the end
        box((0, 5.0, s / 2), (s, 0.05, s), mat("duct end", (0.02, 0.02, 0.02), 0.9))
        for k in range(4):
            box((0, 4.95, s / 2), (0.1, 0.03, 0.8), steel, rot=(0, k * math.pi / 4 + 0.2, 0))
        rod((0, 4.9, s / 2), (0, 4.94, s / 2), 0.08, steel)
        point((0, 5.3, s / 2), 8, (1.0, 0.1, 0.05), 0.2)
    dust = mat("dust", (0.2, 0.18, 0.15), rough=1.0)
    for _ in range(12):
        box((R.uniform(-0.35, 0.35), R.uniform(0.5, 6), 0.002), (R.uniform(0.05, 0.2), R.uniform(0.05, 0.3), 0.004), dust)
    spot((0, 0.02, s * 0.8), (0, 4, s * 0.3), 220, 80, (0.9, 0.95, 1.0), blend=0.7)
    cam = camera((0, 0.0, s * 0.82), (0, 4, s * 0.35), lens=12)
    return cam, [floor]


ROOMS = {
    "scene": scene, "storage": storage, "main hall1": main_hall, "main hall2": lambda: main_hall(True),
    "coridor": coridor, "kichen": kichen, "toilet1": lambda: toilet(1), "toilet2": lambda: toilet(2),
    "outdoor": outdoor, "generator": generator, "vent1": lambda: vent(1), "vent2": lambda: vent(2),
    "vent3": lambda: vent(3),
}
