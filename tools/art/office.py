# The office as the watchman sees it from his chair: a 2880 x 1440 panorama, 300 pixels to the metre on the back
# wall. The back wall holds the two doorways (their openings 300 x 640 pixels, centred 1000 pixels either side of
# the middle), the vent low on the left, the window up on the right; the desk runs across the front.
import math

from mathutils import Vector

import kit
from kit import box, ball, rod, plane, mat, glow, point, spot, area, camera, world_color
import rooms

W, H = 2880, 1440
PX = 300.0                 # pixels to the metre on the back wall
D = 4.5                    # the back wall's distance
EYE = 0.9333               # eye height: the doorways' feet stand on the floor
F = W / 2 / (W / 2 / PX / D)  # focal length in pixels: 1350
DESK_Z, DESK_NEAR, DESK_FAR = 0.58, 1.0, 2.0
WALL_X = 4.55
CEIL = 2.6

LEFT_DOOR = (290, 360, 590, 1000)     # pixel rectangles, x0 y0 x1 y1 with y down
RIGHT_DOOR = (2290, 360, 2590, 1000)
WINDOW = (1450, 250, 1900, 560)
VENT = (620, 875, 820, 1005)


def wall_x(px):
    return (px - W / 2) / PX


def wall_z(py):
    return EYE + (H / 2 - py) / PX


def at_depth(px, py, depth):
    """The point that the pixel shows at a given distance from the eye."""
    return Vector(((px - W / 2) * depth / F, depth, EYE + (H / 2 - py) * depth / F))


def rect(px0, py0, px1, py1):
    """A pixel rectangle of the panorama as render-border fractions (y up)."""
    return (px0 / W, 1 - py1 / H, px1 / W, 1 - py0 / H)


def back_wall(material, holes):
    """The back wall with rectangular holes (x0, z0, x1, z1 in metres), built of solid pieces."""
    xs = sorted({-WALL_X, WALL_X} | {h[0] for h in holes} | {h[2] for h in holes})
    for a, b in zip(xs, xs[1:]):
        cuts = sorted((h[1], h[3]) for h in holes if h[0] <= a and h[2] >= b)
        z = 0.0
        for z0, z1 in cuts + [(CEIL, CEIL)]:
            if z0 > z:
                box(((a + b) / 2, D + 0.06, (z + z0) / 2), (b - a, 0.12, z0 - z), material)
            z = max(z, z1)


def hole(r):
    return (wall_x(r[0]), wall_z(r[3]), wall_x(r[2]), wall_z(r[1]))


def build(flashlight=True, closed_door=False, vent_open=False):
    """The office and what lies beyond its openings. Returns the camera and the floors that catch shadows."""
    world_color((0.002, 0.002, 0.003))
    wall_m = mat("office wall", (0.22, 0.2, 0.15), rough=0.85, noise=0.6, noise_scale=3, bump=0.2, dark=(0.06, 0.05, 0.03))
    floor_m = rooms.tiles("office floor", (0.25, 0.22, 0.18), (0.12, 0.1, 0.08), scale=8, dirt=0.6)
    frame_m = mat("door frame", (0.15, 0.15, 0.16), rough=0.5, metal=0.6)
    floor = box((0, D / 2, -0.05), (2 * WALL_X, D + 0.2, 0.1), floor_m)
    box((0, D / 2, CEIL + 0.05), (2 * WALL_X, D + 0.2, 0.1), mat("office ceiling", (0.12, 0.12, 0.11), 0.9, noise=0.5))
    for side in (-1, 1):
        box((side * (WALL_X + 0.05), D / 2, CEIL / 2), (0.1, D + 0.2, CEIL), wall_m)
    back_wall(wall_m, [hole(LEFT_DOOR), hole(RIGHT_DOOR), hole(WINDOW), hole(VENT)])
    # Door frames and the window's frame and bars.
    for r in (LEFT_DOOR, RIGHT_DOOR):
        x0, z0, x1, z1 = hole(r)
        for x in (x0 - 0.03, x1 + 0.03):
            box((x, D, z1 / 2), (0.06, 0.16, z1 + 0.06), frame_m)
        box(((x0 + x1) / 2, D, z1 + 0.03), (x1 - x0 + 0.12, 0.16, 0.06), frame_m)
    x0, z0, x1, z1 = hole(WINDOW)
    for x in (x0 - 0.03, x1 + 0.03, (x0 + x1) / 2):
        box((x, D, (z0 + z1) / 2), (0.05 if x != (x0 + x1) / 2 else 0.025, 0.14, z1 - z0 + 0.06), frame_m)
    for z in (z0 - 0.03, z1 + 0.03):
        box(((x0 + x1) / 2, D, z), (x1 - x0 + 0.1, 0.14, 0.05), frame_m)
    glass = mat("window glass", (0.8, 0.85, 0.9), rough=0.05, transmission=1.0)
    box(((x0 + x1) / 2, D + 0.05, (z0 + z1) / 2), (x1 - x0, 0.01, z1 - z0), glass)
    # The vent: a grille over a dark duct (or the grille hanging open).
    vx0, vz0, vx1, vz1 = hole(VENT)
    duct = mat("duct steel", (0.4, 0.4, 0.42), rough=0.35, metal=1.0, noise=0.6, noise_scale=6, bump=0.2, dark=(0.15, 0.12, 0.1))
    box(((vx0 + vx1) / 2, D + 0.6, vz0 + 0.001), (vx1 - vx0, 1.0, 0.02), duct)
    box(((vx0 + vx1) / 2, D + 0.6, vz1), (vx1 - vx0, 1.0, 0.02), duct)
    for x in (vx0, vx1):
        box((x, D + 0.6, (vz0 + vz1) / 2), (0.02, 1.0, vz1 - vz0), duct)
    box(((vx0 + vx1) / 2, D + 1.1, (vz0 + vz1) / 2), (vx1 - vx0, 0.02, vz1 - vz0), mat("duct dark", (0.01, 0.01, 0.01), 0.9))
    grille = mat("grille", (0.3, 0.3, 0.3), rough=0.4, metal=0.9, noise=0.5, noise_scale=20, dark=(0.25, 0.12, 0.05))
    for i in range(7):
        z = vz0 + 0.04 + i * (vz1 - vz0 - 0.08) / 6
        if vent_open:
            box((vx0 + 0.05, D - 0.05 - 0.08 * i / 6, z * 0.3), (0.2, 0.02, 0.015), grille, rot=(0.3, 0, 0.6))
        else:
            box(((vx0 + vx1) / 2, D - 0.01, z), (vx1 - vx0, 0.02, 0.02), grille, rot=(0.5, 0, 0))
    if vent_open:
        box((vx0 - 0.15, D - 0.35, 0.01), (vx1 - vx0, vz1 - vz0, 0.015), grille, rot=(0, 0, 0.4))
    box(((vx0 + vx1) / 2, D - 0.015, vz1 + 0.02), (vx1 - vx0 + 0.04, 0.03, 0.04), grille)

    # Beyond the left door: the corridor, running away into the dark.
    dark_wall = mat("corridor wall", (0.25, 0.27, 0.22), rough=0.85, noise=0.6, noise_scale=4, dark=(0.08, 0.08, 0.06))
    cx = wall_x((LEFT_DOOR[0] + LEFT_DOOR[2]) / 2)
    corridor_floor = box((cx, D + 5, -0.05), (2.2, 10, 0.1), rooms.tiles("corridor floor", (0.3, 0.28, 0.25), (0.1, 0.09, 0.08), scale=14, dirt=0.6))
    for s in (-1, 1):
        box((cx + s * 1.15, D + 5.06, 1.4), (0.1, 9.88, 2.8), dark_wall)
    box((cx, D + 5.06, 2.85), (2.2, 9.88, 0.1), dark_wall)
    box((cx, D + 10, 1.4), (2.2, 0.1, 2.8), dark_wall)
    rooms.poster((cx - 1.09, D + 2.5, 1.5), (0.7, 1.0), (math.pi / 2, 0, math.pi / 2), (0.6, 0.5, 0.2), (0.36, 0.16, 0.06))
    # Beyond the right door: the far end of the dining hall.
    hx = wall_x((RIGHT_DOOR[0] + RIGHT_DOOR[2]) / 2)
    hall_floor = box((hx, D + 5, -0.05), (8, 10, 0.1), rooms.tiles("checker", (0.55, 0.53, 0.5), (0.03, 0.03, 0.03), scale=10, dirt=0.5))
    box((hx, D + 10, 2), (8, 0.1, 4), rooms.plaster((0.2, 0.22, 0.3)))
    box((hx - 1.2, D + 5.06, 2), (0.1, 9.88, 4), rooms.plaster((0.2, 0.22, 0.3)))
    box((hx + 3, D + 5.06, 2), (0.1, 9.88, 4), rooms.plaster((0.2, 0.22, 0.3)))
    box((hx, D + 5.06, 4.05), (8, 9.88, 0.1), rooms.plaster((0.2, 0.22, 0.3)))
    rooms.table(hx + 0.6, D + 4.5, mat("cloth", (0.5, 0.48, 0.42), rough=0.9, noise=0.4), mat("steel", (0.5, 0.5, 0.52), 0.35, 1.0))
    # Beyond the window: the night outside.
    plane((0, D + 8, -0.6), (30, 20), mat("asphalt", (0.12, 0.12, 0.12), rough=0.8, noise=0.6, noise_scale=12))
    pine = mat("pine", (0.02, 0.05, 0.03), rough=0.9)
    for x in (-1.0, 0.6, 2.1, 3.2):
        rod((x, D + 9 + x, -0.6), (x, D + 9 + x, 4.5), 1.0, pine, r1=0.05)
    ball((3, D + 30, 9), 0.8, glow("moon", (0.8, 0.85, 1.0), 6))
    sky = kit.sun((0.5, 1, -0.6), 0.025, (0.5, 0.6, 1.0))

    if closed_door:
        x0, z0, x1, z1 = hole(RIGHT_DOOR)
        door_m = mat("office door", (0.25, 0.17, 0.1), rough=0.6, noise=0.5, noise_scale=4, bump=0.3, dark=(0.1, 0.06, 0.03))
        box(((x0 + x1) / 2, D + 0.02, (z0 + z1) / 2), (x1 - x0, 0.05, z1 - z0), door_m)
        for z in (0.5, 1.5):
            box(((x0 + x1) / 2, D - 0.01, z), (x1 - x0 - 0.2, 0.01, 0.7), mat("office door panel", (0.2, 0.13, 0.08), 0.6, noise=0.5))
        ball((x1 - 0.12, D - 0.04, 1.0), 0.035, mat("brass", (0.6, 0.45, 0.15), 0.3, 1.0))
        box(((x0 + x1) / 2, D - 0.03, 1.1), (0.3, 0.02, 0.08), mat("no entry", (0.6, 0.05, 0.03), 0.5))

    # The desk, with what lies on it for good (the computer, the phone and the gift are pictures of their own).
    wood = mat("desk wood", (0.22, 0.12, 0.06), rough=0.45, noise=0.6, noise_scale=2.5, bump=0.2, dark=(0.08, 0.04, 0.02))
    # The desk stays clear of the doorways and the vent, whose pictures are drawn over the office.
    desk = box((0.15, (DESK_NEAR + DESK_FAR) / 2, DESK_Z - 0.025), (1.7, DESK_FAR - DESK_NEAR, 0.05), wood, bevel=0.01)
    box((0.15, DESK_NEAR + 0.03, DESK_Z / 2), (1.7, 0.05, DESK_Z - 0.05), wood)
    for x in (-0.68, 0.98):
        box((x, (DESK_NEAR + DESK_FAR) / 2, DESK_Z / 2), (0.04, DESK_FAR - DESK_NEAR - 0.05, DESK_Z - 0.05), wood)
    paper = mat("paper", (0.75, 0.72, 0.62), rough=0.9, noise=0.3)
    for i, (x, y, r) in enumerate(((-0.45, 1.3, 0.2), (-0.35, 1.25, -0.15), (0.62, 1.75, 0.4))):
        box((x, y, DESK_Z + 0.002 + i * 0.001), (0.21, 0.297, 0.002), paper, rot=(0, 0, r))
    mug = mat("mug", (0.5, 0.06, 0.05), rough=0.3)
    rod((0.75, 1.35, DESK_Z), (0.75, 1.35, DESK_Z + 0.11), 0.045, mug)
    # A desk lamp, the only warm light in the room.
    lampm = mat("lamp green", (0.05, 0.2, 0.08), rough=0.3, metal=0.5)
    rod((0.85, 1.85, DESK_Z), (0.85, 1.85, DESK_Z + 0.02), 0.08, lampm)
    rod((0.85, 1.85, DESK_Z), (0.8, 1.75, DESK_Z + 0.32), 0.012, lampm)
    rod((0.8, 1.75, DESK_Z + 0.32), (0.68, 1.6, DESK_Z + 0.24), 0.08, lampm, r1=0.025)
    spot((0.67, 1.59, DESK_Z + 0.23), (0.4, 1.4, DESK_Z), 25, 100, (1, 0.7, 0.4), blend=0.8)
    # A low chest along the back wall, and the office's posters and clock.
    chest = box((-1.2, D - 0.35, 0.22), (1.6, 0.6, 0.45), mat("chest", (0.15, 0.1, 0.07), 0.7, noise=0.5), bevel=0.02)
    rooms.poster((-1.8, D - 0.01, 1.7), (0.7, 1.0), (math.pi / 2, 0, 0), (0.55, 0.45, 0.2), (0.36, 0.16, 0.06))
    rooms.poster((2.1, D - 0.01, 1.65), (0.6, 0.85), (math.pi / 2, 0, 0), (0.3, 0.4, 0.55), (0.9, 0.62, 0.02))
    rod((-0.4, D - 0.02, 2.1), (-0.4, D - 0.05, 2.1), 0.16, mat("clock face", (0.8, 0.78, 0.7), 0.4))
    rod((-0.4, D - 0.055, 2.1), (-0.4, D - 0.055, 2.2), 0.006, mat("mouth", (0.01, 0.005, 0.005), 0.9))
    rod((-0.4, D - 0.055, 2.1), (-0.33, D - 0.055, 2.1), 0.006, mat("mouth", (0.01, 0.005, 0.005), 0.9))
    for i in range(3):                                                                  # cables down the wall
        rod((3.9 + i * 0.05, D - 0.03, 2.6), (3.9 + i * 0.05, D - 0.03, 0), 0.012, mat("cable", (0.02, 0.02, 0.02), 0.6))
    # The ceiling lamp, dim and cold, and a little moonlight through the window.
    box((0, 2.4, CEIL - 0.03), (1.2, 0.2, 0.04), glow("office tube", (0.75, 0.85, 0.8), 0.6))
    point((0, 2.4, CEIL - 0.2), 35, (0.75, 0.85, 0.8), 0.5)
    area((wall_x(1675), D + 0.3, wall_z(400)), (0, 2, 0.5), 6, 1.2, (0.5, 0.6, 1.0))
    # The torch's beam through each doorway.
    if flashlight:
        for r in (LEFT_DOOR, RIGHT_DOOR):
            c = at_depth((r[0] + r[2]) / 2, 760, D + 3)
            # Narrow enough to fall within the doorway: a beam spilling onto the wall beside it would show
            # there when the doorway is dark.
            spot((0.0, 0.05, EYE), c, 1400, 7.5, (1.0, 0.95, 0.8), blend=0.3)
    cam = camera((0, 0, EYE), (0, D, EYE), lens=36 / 2 / (W / 2 / F))
    kit.size(W, H)
    return cam, {"floor": floor, "desk": desk, "corridor": corridor_floor, "hall": hall_floor, "chest": chest}
