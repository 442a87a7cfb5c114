# The seven enemies of the night, the fool and the ghost, each built at its feet facing -Y.
# Each builder returns (root, height, half width) and takes a pose:
#   "stand"  waiting where he stands; "reach" arms out towards the watcher; "lunge" the jumpscare (open gives the
#   mouth and the lean, 0 to 1); "crawl" New Ronald in a duct; Bob's "bob1".."bob4".
# A player must tell them apart at a glance on a noisy camera:
#   Bert        heavy grey-blue walrus bandleader, long tusks (one chipped), a red bass drum on his chest, a
#               maroon peaked cap with a brass band, small amber eyes
#   New Bert    glossy white and blue, an egg of a head with a bulb on a wire, pink cheeks, a black slit smile
#   Ronald      gaunt rotten-green crocodile, long toothed snout, arms to his knees, bare metal, one yellow eye
#   New Ronald  thin purple stalk of a thing, long neck, flat head with two cyan eyes, spider-long limbs
#   Eduard      broad yellow-and-black hazard machine, box head with one red lamp, a wrench in his fist
#   New Garry   scuffed orange-and-cream rubber duck, a cracked ochre bill, a dented green pillbox hat askew
#   Bob         long-limbed burlap rag doll, a sack head tied off on top, mismatched button eyes (a big bone one,
#               a small red one), a stitched mouth, teal and brick-red patches
import math
import random

from mathutils import Vector

import kit
from kit import ball, box, rod, limb, mat, glow, stripes, empty


def _arms(root, shoulder_l, shoulder_r, pose, length, radius, material, hand_mat=None, spread=0.25, open_=0.0):
    """Two arms from the shoulders: hanging, reaching forward, or thrown up in a lunge."""
    hand_mat = hand_mat or material
    for side, sh in ((-1, Vector(shoulder_l)), (1, Vector(shoulder_r))):
        if pose == "reach":
            elbow = sh + Vector((side * 0.08, -length * 0.5, -0.05))
            hand = elbow + Vector((side * 0.02, -length * 0.5, 0.02))
        elif pose == "lunge":
            elbow = sh + Vector((side * length * 0.35, -length * 0.35, length * 0.2 * (0.5 + open_)))
            hand = elbow + Vector((side * 0.05, -length * 0.45, length * 0.25 * open_))
        else:
            elbow = sh + Vector((side * spread * 0.3, 0.02, -length * 0.5))
            hand = elbow + Vector((side * 0.02, -0.08, -length * 0.48))
        limb([sh, elbow, hand], radius, material, root, taper=0.8)
        ball(hand, radius * 1.4, hand_mat, parent=root, scale=(1, 1, 1.2))
        for f in range(3):
            tip = hand + Vector((side * 0.02 * (f - 1), -0.03, -radius * 2.6)) if pose == "stand" else \
                hand + Vector((side * 0.025 * (f - 1), -radius * 2.6, 0.02 * (f - 1)))
            rod(hand, tip, radius * 0.35, hand_mat, root, verts=8, r1=radius * 0.15)


def _legs(root, hip_l, hip_r, length, radius, material, foot_mat=None, foot=(0.11, 0.2, 0.07)):
    foot_mat = foot_mat or material
    for hip in (Vector(hip_l), Vector(hip_r)):
        knee = hip + Vector((0, -0.04, -length * 0.5))
        ankle = Vector((hip.x, 0, foot[2]))
        limb([hip, knee, ankle], radius, material, root, taper=0.85)
        box((hip.x, -foot[1] * 0.3, foot[2] / 2), (foot[0], foot[1], foot[2]), foot_mat, parent=root, bevel=0.02)


def _eyes(root, at, gap, radius, white, pupil, pupil_glow=None, look=(0, 0)):
    at = Vector(at)
    for side in (-1, 1):
        c = at + Vector((side * gap, 0, 0))
        ball(c, radius, white, parent=root)
        p = c + Vector((look[0] * radius * 0.3, -radius * 0.85, look[1] * radius * 0.3))
        ball(p, radius * 0.35, pupil_glow or pupil, parent=root, segments=12)


def bert(pose="stand", open_=0.0):
    """The walrus bandleader: a heavy grey-blue barrel of a thing, tusks, a bass drum on his chest, a peaked cap."""
    root = empty("Bert")
    hide = mat("bert hide", (0.2, 0.25, 0.3), rough=0.75, noise=0.55, noise_scale=9, bump=0.6, dark=(0.07, 0.08, 0.1))
    snout = mat("bert snout", (0.42, 0.42, 0.42), rough=0.8, noise=0.5, noise_scale=25, bump=0.4,
                dark=(0.18, 0.17, 0.16))
    tusk = mat("bert tusk", (0.78, 0.72, 0.55), rough=0.35, noise=0.4, noise_scale=12, dark=(0.45, 0.38, 0.22))
    cap = mat("bert cap", (0.25, 0.02, 0.04), rough=0.55, noise=0.3, noise_scale=10)
    visor = mat("bert visor", (0.01, 0.01, 0.01), rough=0.15, clearcoat=1.0)
    brass = mat("brass", (0.6, 0.45, 0.15), rough=0.3, metal=1.0)
    shell = mat("bert drum", (0.5, 0.04, 0.03), rough=0.4, clearcoat=0.6, noise=0.4, noise_scale=6,
                dark=(0.2, 0.02, 0.01))
    skin = mat("bert drumhead", (0.75, 0.7, 0.58), rough=0.7, noise=0.5, noise_scale=5, dark=(0.4, 0.33, 0.2))
    strap = mat("bert strap", (0.1, 0.06, 0.03), rough=0.7)
    eye = glow("bert eye", (1.0, 0.55, 0.05), 20)
    black = mat("mouth", (0.01, 0.005, 0.005), rough=0.9)
    lean = 0.1 * open_ if pose == "lunge" else 0.0
    ball((0, 0.02, 0.95), 0.5, hide, scale=(1.05, 0.9, 1.1), parent=root)                  # the great barrel
    ball((0, 0.02, 1.42), 0.42, hide, scale=(1.25, 0.9, 0.75), parent=root)                # the shoulders
    # The bass drum strapped across his chest, heads to the sides.
    drum = Vector((0, -0.52, 1.02))
    rod(drum + Vector((-0.3, 0, 0)), drum + Vector((0.3, 0, 0)), 0.3, shell, root, verts=32)
    for side in (-1, 1):
        rod(drum + Vector((side * 0.3, 0, 0)), drum + Vector((side * 0.32, 0, 0)), 0.32, brass, root, verts=32)
        rod(drum + Vector((side * 0.32, 0, 0)), drum + Vector((side * 0.325, 0, 0)), 0.29, skin, root, verts=32)
    for i in range(6):                                                                  # the zigzag cords
        x0 = -0.28 + i * 0.112
        x1 = x0 + 0.056
        rod(drum + Vector((x0, -0.27, 0.12)), drum + Vector((x1, -0.3, -0.12)), 0.012, brass, root, verts=6)
        if i < 5:
            rod(drum + Vector((x1, -0.3, -0.12)), drum + Vector((x0 + 0.112, -0.27, 0.12)), 0.012, brass, root, verts=6)
    for side in (-1, 1):                                                                # the straps over his shoulders
        rod(drum + Vector((side * 0.2, 0.1, 0.25)), (side * 0.28, -0.2, 1.62), 0.03, strap, root, verts=8)
    head = Vector((0, -0.05 - lean, 1.78))
    ball(head, 0.3, hide, scale=(1.2, 1.0, 0.85), parent=root)                            # small flat head
    for side in (-1, 1):                                                                # the bristly whisker pads
        ball(head + Vector((side * 0.12, -0.26, -0.1)), 0.14, snout, scale=(1, 0.8, 0.85), parent=root)
        for k in range(4):
            rod(head + Vector((side * 0.12, -0.37, -0.06 - k * 0.04)),
                head + Vector((side * 0.3, -0.36, -0.08 - k * 0.05)), 0.006, tusk, root, verts=4)
    ball(head + Vector((0, -0.3, 0.0)), 0.05, black, scale=(1.4, 1, 0.7), parent=root)   # nostrils
    jaw = 0.03 + 0.16 * open_
    box(head + Vector((0, -0.33, -0.22 - jaw / 2)), (0.2, 0.08, jaw), black, parent=root, bevel=0.01)
    for side in (-1, 1):                                                                # the tusks, one chipped
        top = head + Vector((side * 0.08, -0.33, -0.18))
        length = 0.5 if side < 0 else 0.36
        rod(top, top + Vector((side * 0.02, -0.06, -length)), 0.035, tusk, root, verts=12, r1=0.008)
        ball(head + Vector((side * 0.13, -0.21, 0.1)), 0.042, eye, parent=root)           # small amber eyes
    # The bandmaster's peaked cap, a size too small.
    rod(head + Vector((0, 0.02, 0.16)), head + Vector((0, 0.02, 0.3)), 0.2, cap, root, verts=24, r1=0.24)
    ball(head + Vector((0, 0.02, 0.3)), 0.24, cap, scale=(1, 1, 0.22), parent=root)
    rod(head + Vector((0, 0.02, 0.17)), head + Vector((0, 0.02, 0.21)), 0.205, brass, root, verts=24)
    ball(head + Vector((0, -0.18, 0.17)), 0.16, visor, scale=(1.1, 0.75, 0.12), rot=(-0.25, 0, 0), parent=root)
    ball(head + Vector((0, -0.2, 0.27)), 0.04, brass, scale=(1, 0.4, 1), parent=root)     # the badge
    # Heavy flipper-hands.
    _arms(root, (-0.5, 0, 1.45), (0.5, 0, 1.45), pose, 0.75, 0.12, hide, snout, spread=0.6, open_=open_)
    _legs(root, (-0.22, 0, 0.5), (0.22, 0, 0.5), 0.5, 0.15, hide, snout, foot=(0.24, 0.36, 0.08))
    return root, 2.35, 0.72


def new_bert(pose="stand", open_=0.0):
    root = empty("New Bert")
    shell = mat("newbert shell", (0.82, 0.82, 0.78), rough=0.15, clearcoat=1.0, noise=0.15, noise_scale=4,
                dark=(0.55, 0.5, 0.45))
    blue = mat("newbert blue", (0.03, 0.12, 0.55), rough=0.2, clearcoat=1.0)
    pink = mat("newbert cheek", (0.9, 0.3, 0.4), rough=0.3)
    black = mat("mouth", (0.01, 0.005, 0.005), rough=0.9)
    white = mat("newbert eye", (0.95, 0.95, 0.95), rough=0.1)
    pupil = mat("newbert pupil", (0.02, 0.05, 0.2), rough=0.1)
    bulb = glow("newbert bulb", (1.0, 0.85, 0.4), 25)
    metal = mat("steel", (0.5, 0.5, 0.52), rough=0.35, metal=1.0)
    lean = 0.2 * open_ if pose == "lunge" else 0.0
    ball((0, 0, 0.95), 0.34, shell, scale=(1, 0.85, 1.25), parent=root)
    ball((0, 0, 0.55), 0.22, blue, scale=(1.3, 1, 0.6), parent=root)                     # blue shorts
    for i in range(3):                                                                  # blue buttons
        ball((0, -0.28, 1.15 - i * 0.15), 0.035, blue, parent=root)
    head = Vector((0, -lean, 1.55))
    ball(head, 0.3, shell, scale=(0.9, 0.9, 1.15), parent=root)                           # the egg
    for side in (-1, 1):
        ball(head + Vector((side * 0.15, -0.22, -0.08)), 0.06, pink, scale=(1, 0.4, 0.7), parent=root)
    h = 0.025 + 0.12 * open_
    box(head + Vector((0, -0.255, -0.16 - h / 2)), (0.22, 0.06, h), black, parent=root, bevel=0.01)
    _eyes(root, head + Vector((0, -0.2, 0.08)), 0.1, 0.075, white, pupil, look=(0, -0.5))
    rod(head + Vector((0, 0, 0.3)), head + Vector((0, 0, 0.34)), 0.2, blue, root)         # cap
    ball(head + Vector((0, -0.14, 0.31)), 0.1, blue, scale=(1.5, 1.2, 0.2), parent=root)  # its peak
    rod(head + Vector((0, 0, 0.34)), head + Vector((0.05, 0, 0.6)), 0.01, metal, root)    # the wire
    ball(head + Vector((0.05, 0, 0.64)), 0.06, bulb, parent=root)
    _arms(root, (-0.32, 0, 1.2), (0.32, 0, 1.2), pose, 0.7, 0.075, shell, blue, open_=open_)
    _legs(root, (-0.15, 0, 0.5), (0.15, 0, 0.5), 0.5, 0.09, shell, blue, foot=(0.14, 0.26, 0.08))
    return root, 2.3, 0.45


def ronald(pose="stand", open_=0.0):
    root = empty("Ronald")
    skin = mat("ronald skin", (0.12, 0.22, 0.07), rough=0.85, noise=0.7, noise_scale=14, bump=0.8,
               dark=(0.05, 0.06, 0.02))
    belly = mat("ronald belly", (0.45, 0.45, 0.25), rough=0.8, noise=0.6, noise_scale=10, dark=(0.15, 0.12, 0.05))
    metal = mat("rusty steel", (0.35, 0.3, 0.27), rough=0.5, metal=0.9, noise=0.6, noise_scale=20,
                dark=(0.3, 0.12, 0.04))
    teeth = mat("ronald teeth", (0.75, 0.72, 0.5), rough=0.5)
    eye = glow("ronald eye", (0.85, 1.0, 0.1), 20)
    black = mat("mouth", (0.01, 0.005, 0.005), rough=0.9)
    hunch = 0.2
    ball((0, 0.05, 1.05), 0.26, skin, scale=(1, 0.8, 1.5), parent=root)
    ball((0, -0.12, 1.0), 0.16, belly, scale=(1, 0.5, 1.7), parent=root)
    ball((0, -0.05, 1.45), 0.27, skin, scale=(1.3, 0.9, 0.7), parent=root)                # hunched shoulders
    neck = Vector((0, -0.15, 1.6))
    head = Vector((0, -0.3 - hunch - 0.3 * open_ * (pose == "lunge"), 1.68))
    rod(neck, head, 0.1, metal, root)                                                   # bare metal neck
    before = set(root.children)
    ball(head, 0.17, skin, scale=(1, 1.1, 0.9), parent=root)
    jaw = 0.05 + 0.25 * open_
    snout_top = head + Vector((0, -0.42, 0.02))
    rod(head + Vector((0, -0.08, 0.03)), snout_top, 0.11, skin, root, r1=0.06)             # upper snout
    chin = snout_top + Vector((0, 0.02, -0.08 - jaw))
    rod(head + Vector((0, -0.08, -0.08)), chin, 0.09, skin, root, r1=0.05)
    for i in range(7):                                                                  # crooked teeth
        t = head + Vector((0, -0.15 - i * 0.045, -0.04))
        for side in (-1, 1):
            rod(t + Vector((side * 0.07 * (1 - i / 9), 0, 0)), t + Vector((side * 0.07 * (1 - i / 9), 0, -0.05)),
                0.012, teeth, root, verts=6, r1=0.002)
    ball(head + Vector((-0.1, -0.07, 0.1)), 0.045, eye, parent=root)                     # one eye lit
    ball(head + Vector((0.1, -0.07, 0.1)), 0.045, black, parent=root)                     # the other one gone
    if pose == "lunge":
        _ronald_gape(root, head, chin, jaw, teeth, skin, before)
    for i in range(4):                                                                  # a ridge down the back
        rod((0, 0.2 - i * 0.02, 1.55 - i * 0.2), (0, 0.3 - i * 0.02, 1.6 - i * 0.2), 0.04, skin, root, verts=8,
            r1=0.005)
    # Arms to his knees, the skin torn off the forearms.
    for side in (-1, 1):
        sh = Vector((side * 0.36, -0.05, 1.5))
        if pose == "reach" or pose == "lunge":
            el = sh + Vector((side * 0.15, -0.45, 0.05 + 0.2 * open_))
            ha = el + Vector((side * 0.05, -0.5, 0.1 * open_))
        else:
            el = sh + Vector((side * 0.12, -0.05, -0.45))
            ha = el + Vector((side * 0.04, -0.1, -0.5))
        limb([sh, el], 0.07, skin, root)
        limb([el, ha], 0.035, metal, root)
        ball(el, 0.06, metal, parent=root)
        for f in range(4):                                                              # long claws
            d = (ha - el).normalized()
            tip = ha + d * 0.22 + Vector((side * 0.03 * (f - 1.5), 0, 0))
            rod(ha, tip, 0.014, metal, root, verts=6, r1=0.003)
    _legs(root, (-0.15, 0.05, 0.8), (0.15, 0.05, 0.8), 0.8, 0.07, skin, metal, foot=(0.12, 0.32, 0.06))
    box((0, 0.35, 0.65), (0.08, 0.5, 0.08), skin, rot=(0.6, 0, 0), parent=root)           # a tail
    return root, 2.0, 0.55


def _ronald_gape(root, head, chin, jaw, teeth, skin, before):
    """The lunge's head: the jaws thrown wide with a red throat and a lower row of teeth, a brow ridge over the
    lit eye, and the whole head turned and tipped up, so that coming at the lens his snout does not hide his face:
    the eye, the teeth and the throat face the watcher."""
    from mathutils import Matrix
    gum = mat("ronald gums", (0.3, 0.03, 0.03), rough=0.45, noise=0.4, noise_scale=18, dark=(0.1, 0.0, 0.0))
    ball(head + Vector((0, -0.1, -0.07)), 0.1, gum, scale=(0.9, 1.0, 0.8), parent=root)   # the throat
    base = head + Vector((0, -0.08, -0.08))
    for i in range(6):                                                                  # the lower teeth
        s = (i + 1) / 7
        t = base.lerp(chin, s)
        r = 0.09 + (0.05 - 0.09) * s
        for side in (-1, 1):
            p = t + Vector((side * 0.06 * (1 - 0.5 * s), 0, r * 0.8))
            rod(p, p + Vector((0, 0.01, 0.065)), 0.013, teeth, root, verts=6, r1=0.002)
    ball(head + Vector((-0.1, -0.09, 0.145)), 0.05, skin, scale=(1.3, 1.0, 0.45), parent=root)   # the brow
    ball(head + Vector((-0.1, -0.108, 0.1)), 0.014, mat("mouth", (0.01, 0.005, 0.005), rough=0.9),
         scale=(0.4, 0.6, 1.6), parent=root)                                          # a slit of a pupil
    # Turn the head about its middle: the snout to his left (the watcher's right), the tip up.
    turn = Matrix.Translation(head) @ Matrix.Rotation(math.radians(35), 4, "Z") @ \
        Matrix.Rotation(math.radians(-10 - 25 * jaw), 4, "X") @ Matrix.Translation(-head)
    for o in root.children:
        if o not in before:
            o.matrix_basis = turn @ o.matrix_basis
    # Where the camera of a jumpscare looks and its torch shines: between the eye and the teeth.
    root["face"] = turn @ (head + Vector((-0.03, -0.18, 0.0)))


def new_ronald(pose="stand", open_=0.0):
    root = empty("New Ronald")
    skin = mat("newronald skin", (0.2, 0.03, 0.3), rough=0.35, clearcoat=0.6, noise=0.35, noise_scale=6,
               dark=(0.06, 0.0, 0.1))
    joint = mat("steel dark", (0.12, 0.12, 0.13), rough=0.3, metal=1.0)
    eye = glow("newronald eye", (0.1, 0.9, 1.0), 30)
    black = mat("mouth", (0.01, 0.005, 0.005), rough=0.9)
    teeth = mat("newronald teeth", (0.85, 0.85, 0.8), rough=0.3)
    if pose == "crawl":
        # Down on all fours in a duct: the body runs away from the watcher, the neck rises, the head fills the way.
        ball((0, 0.6, 0.28), 0.18, skin, scale=(1, 2.5, 0.7), parent=root)
        head = Vector((0, -0.05, 0.42))
        rod((0, 0.2, 0.3), head + Vector((0, 0.1, 0)), 0.06, skin, root)
        for side in (-1, 1):
            sh = Vector((side * 0.16, 0.25, 0.32))
            limb([sh, sh + Vector((side * 0.2, -0.1, 0.1)), sh + Vector((side * 0.25, -0.35, -0.3))], 0.035, skin,
                 root)
            hand = sh + Vector((side * 0.25, -0.35, -0.3))
            for f in range(4):
                rod(hand, hand + Vector((side * 0.04 * (f - 1.5), -0.14, 0)), 0.012, joint, root, verts=6, r1=0.003)
    else:
        lean = 0.35 * open_ if pose == "lunge" else 0.0
        ball((0, 0, 1.2), 0.16, skin, scale=(1.3, 0.8, 2.2), parent=root)                 # a thin torso
        ball((0, 0, 0.78), 0.14, joint, scale=(1.4, 1, 0.6), parent=root)
        head = Vector((0, -0.1 - lean, 2.05))
        limb([(0, 0, 1.55), (0, -0.05, 1.8), head + Vector((0, 0.08, -0.05))], 0.045, joint, root)  # long neck
        for side in (-1, 1):
            sh = Vector((side * 0.22, 0, 1.5))
            if pose in ("reach", "lunge"):
                pts = [sh, sh + Vector((side * 0.3, -0.25, 0.15)), sh + Vector((side * 0.35, -0.7, 0.1 + 0.3 * open_))]
            else:
                pts = [sh, sh + Vector((side * 0.2, 0, -0.4)), sh + Vector((side * 0.25, -0.1, -0.95))]
            limb(pts, 0.035, skin, root)
            for f in range(4):
                d = (pts[2] - pts[1]).normalized()
                rod(pts[2], pts[2] + d * 0.2 + Vector((side * 0.03 * (f - 1.5), 0, 0)), 0.012, joint, root,
                    verts=6, r1=0.003)
        for side in (-1, 1):
            hip = Vector((side * 0.12, 0, 0.8))
            limb([hip, hip + Vector((side * 0.15, -0.1, -0.42)), Vector((side * 0.2, 0, 0.03))], 0.04, skin, root)
            box((side * 0.2, -0.06, 0.02), (0.08, 0.2, 0.04), joint, parent=root)
    ball(head, 0.16, skin, scale=(1.6, 1.1, 0.55), parent=root)                            # the flat head
    for side in (-1, 1):
        ball(head + Vector((side * 0.14, -0.13, 0.02)), 0.045, eye, parent=root)
    jaw = 0.02 + 0.1 * open_
    box(head + Vector((0, -0.15, -0.06 - jaw / 2)), (0.22, 0.04, jaw), black, parent=root)
    for i in range(8):
        x = -0.1 + i * 0.028
        rod(head + Vector((x, -0.16, -0.055)), head + Vector((x, -0.16, -0.085)), 0.008, teeth, root, verts=6,
            r1=0.001)
    if pose == "crawl":
        return root, 0.62, 0.42
    return root, 2.2, 0.45


def eduard(pose="stand", open_=0.0):
    root = empty("Eduard")
    hazard = stripes("eduard hazard", (0.75, 0.5, 0.02), (0.02, 0.02, 0.02), scale=5.0, axis="Z", rough=0.5)
    yellow = mat("eduard yellow", (0.7, 0.45, 0.02), rough=0.45, noise=0.55, noise_scale=12, bump=0.3,
                 dark=(0.2, 0.1, 0.03))
    steel = mat("rusty steel", (0.35, 0.3, 0.27), rough=0.5, metal=0.9, noise=0.6, noise_scale=20,
                dark=(0.3, 0.12, 0.04))
    lamp = glow("eduard lamp", (1.0, 0.05, 0.02), 40)
    grille = mat("steel dark", (0.12, 0.12, 0.13), rough=0.3, metal=1.0)
    box((0, 0, 1.15), (0.8, 0.5, 0.75), hazard, parent=root, bevel=0.06)                  # the box body
    box((0, -0.26, 1.15), (0.4, 0.04, 0.35), grille, parent=root, bevel=0.01)             # a chest grille
    for i in range(4):
        box((0, -0.285, 1.03 + i * 0.08), (0.36, 0.01, 0.02), steel, parent=root)
    box((0, 0, 0.72), (0.55, 0.4, 0.18), steel, parent=root, bevel=0.03)                  # hips
    head = Vector((0, -0.05 - 0.15 * open_, 1.75))
    box(head, (0.42, 0.4, 0.34), yellow, parent=root, bevel=0.04)                         # box head
    rod(head + Vector((0, -0.2, 0.02)), head + Vector((0, -0.26, 0.02)), 0.11, grille, root)
    ball(head + Vector((0, -0.25, 0.02)), 0.085, lamp, scale=(1, 0.5, 1), parent=root)    # the one red lamp
    box(head + Vector((0, -0.2, -0.12 - 0.04 * open_)), (0.3, 0.04, 0.04 + 0.08 * open_), grille, parent=root)
    rod(head + Vector((0.12, 0, 0.17)), head + Vector((0.15, 0, 0.35)), 0.01, steel, root)  # an aerial
    fist = None
    for side in (-1, 1):                                                                # heavy arms
        sh = Vector((side * 0.5, 0, 1.42))
        ball(sh, 0.13, steel, parent=root)
        if pose in ("reach", "lunge"):
            el = sh + Vector((side * 0.08, -0.35, 0.0))
            ha = el + Vector((0, -0.35, 0.15 + 0.3 * open_))
        else:
            el = sh + Vector((side * 0.1, 0, -0.38))
            ha = el + Vector((side * 0.02, -0.1, -0.35))
        limb([sh, el, ha], 0.085, steel, root)
        box(ha, (0.17, 0.17, 0.17), yellow, parent=root, bevel=0.03)
        fist = ha
    # The wrench, head up, in his right fist.
    hand = fist
    rod(hand + Vector((0, 0, -0.05)), hand + Vector((0, -0.05, 0.55)), 0.028, steel, root)
    box(hand + Vector((0, -0.05, 0.6)), (0.16, 0.05, 0.1), steel, parent=root)
    for side in (-1, 1):                                                                # short thick legs
        limb([(side * 0.2, 0, 0.65), (side * 0.22, -0.03, 0.35), (side * 0.22, 0, 0.12)], 0.1, steel, root)
        box((side * 0.22, -0.06, 0.06), (0.22, 0.34, 0.12), hazard, parent=root, bevel=0.03)
    return root, 2.0, 0.62


def new_garry(pose="stand", open_=0.0):
    """The rubber-duck mascot: scuffed orange and cream, a cracked bill, a dented bellhop's pillbox hat."""
    root = empty("New Garry")
    orange = mat("garry rubber", (0.85, 0.28, 0.03), rough=0.3, clearcoat=0.6, noise=0.5, noise_scale=7,
                 dark=(0.35, 0.12, 0.03))
    cream = mat("garry cream", (0.85, 0.75, 0.52), rough=0.35, clearcoat=0.4, noise=0.5, noise_scale=9,
                dark=(0.45, 0.38, 0.25))
    bill = mat("garry bill", (0.9, 0.62, 0.08), rough=0.3, clearcoat=0.5, noise=0.3, noise_scale=6,
               dark=(0.5, 0.3, 0.05))
    hat = mat("garry hat", (0.04, 0.28, 0.18), rough=0.5, noise=0.3, noise_scale=10)
    brass = mat("brass", (0.6, 0.45, 0.15), rough=0.3, metal=1.0)
    black = mat("garry eye", (0.005, 0.005, 0.005), rough=0.05)
    glint = glow("garry glint", (1, 1, 1), 8)
    mouth = mat("mouth", (0.01, 0.005, 0.005), rough=0.9)
    ball((0, 0, 0.72), 0.42, orange, scale=(1, 0.95, 1.0), parent=root)                   # round body
    ball((0, -0.27, 0.66), 0.3, cream, scale=(1, 0.5, 1.0), parent=root)                  # cream breast
    ball((0, 0.35, 0.8), 0.15, orange, scale=(1, 1, 0.5), rot=(0.5, 0, 0), parent=root)   # tail
    head = Vector((0, -0.1 - 0.2 * open_ * (pose == "lunge"), 1.35))
    ball(head, 0.28, orange, parent=root)
    ball(head + Vector((0, -0.17, -0.02)), 0.2, cream, scale=(1.05, 0.6, 0.9), parent=root)   # cream face
    gap = 0.03 + 0.18 * open_
    ball(head + Vector((0, -0.33, -0.04)), 0.16, bill, scale=(1.3, 1.2, 0.22), parent=root)          # upper bill
    ball(head + Vector((0, -0.3, -0.08 - gap)), 0.14, bill, scale=(1.2, 1.1, 0.2), parent=root)      # lower bill
    for a, b in (((0.04, -0.5, 0.0), (0.07, -0.42, -0.0)), ((0.07, -0.42, 0.0), (0.05, -0.34, 0.02))):
        rod(head + Vector(a), head + Vector(b), 0.007, mouth, root, verts=6)                  # the crack in it
    if gap > 0.05:
        ball(head + Vector((0, -0.22, -0.07 - gap / 2)), 0.1, mouth, scale=(1, 1, gap * 5), parent=root)
    for side in (-1, 1):
        ball(head + Vector((side * 0.13, -0.2, 0.1)), 0.06, black, parent=root)
        ball(head + Vector((side * 0.13 - 0.02, -0.26, 0.13)), 0.012, glint, parent=root)
    scuff = mat("garry scuff", (0.3, 0.12, 0.05), rough=0.9)
    for i, (x, z) in enumerate(((-0.28, 0.88), (0.3, 0.95), (-0.05, 0.45))):              # scuffs on the rubber
        ball((x, -0.3 if z > 0.6 else -0.36, z), 0.04 + 0.01 * i, scuff, scale=(1, 0.25, 0.5), rot=(0, 0.6 * i, 0),
             parent=root)
    # The pillbox hat, dented and pushed to one side, with its chin strap.
    cap = head + Vector((0.09, 0.02, 0.25))
    rod(cap, cap + Vector((0.02, 0, 0.15)), 0.12, hat, root, verts=24)
    ball(cap + Vector((0.06, -0.06, 0.15)), 0.06, hat, scale=(1, 1, 0.2), parent=root)   # the dent's rim
    rod(cap + Vector((0, 0, 0.02)), cap + Vector((0.005, 0, 0.045)), 0.123, brass, root, verts=24)
    rod(cap + Vector((-0.11, -0.03, 0.02)), head + Vector((-0.17, -0.12, -0.17)), 0.006, brass, root, verts=4)
    for side in (-1, 1):                                                                # little wings
        w = Vector((side * 0.43, 0, 0.85))
        if pose in ("reach", "lunge"):
            ball(w + Vector((side * 0.1, -0.2, 0.15 + 0.2 * open_)), 0.15, orange, scale=(0.5, 1.6, 0.5),
                 rot=(0.8, 0, side * 0.6), parent=root)
        else:
            ball(w, 0.17, orange, scale=(0.45, 0.9, 1.5), rot=(0, side * 0.3, 0), parent=root)
        limb([(side * 0.16, 0, 0.35), (side * 0.16, 0, 0.08)], 0.04, bill, root)
        ball((side * 0.16, -0.1, 0.03), 0.12, bill, scale=(1, 1.4, 0.2), parent=root)     # webbed feet
    return root, 1.8, 0.6


def bob(pose="bob1", open_=0.0):
    """The rag doll: from slumped on the floor (bob1) to standing over the desk with his long arms up (bob4)."""
    root = empty("Bob")
    burlap = mat("bob burlap", (0.5, 0.38, 0.22), rough=0.95, noise=0.6, noise_scale=60, bump=0.8,
                 dark=(0.22, 0.15, 0.08))
    patches = [mat("bob patch teal", (0.06, 0.3, 0.3), rough=0.9, noise=0.4, noise_scale=40, bump=0.5),
               mat("bob patch mustard", (0.6, 0.42, 0.05), rough=0.9, noise=0.4, noise_scale=40, bump=0.5),
               mat("bob patch brick", (0.45, 0.1, 0.06), rough=0.9, noise=0.4, noise_scale=40, bump=0.5)]
    thread = mat("bob thread", (0.85, 0.8, 0.65), rough=0.8)
    twine = mat("bob twine", (0.35, 0.25, 0.12), rough=0.9, noise=0.4, noise_scale=80)
    black = mat("mouth", (0.01, 0.005, 0.005), rough=0.9)
    button_big = mat("bob button bone", (0.8, 0.78, 0.7), rough=0.2, clearcoat=1.0)
    button_small = mat("bob button red", (0.6, 0.03, 0.03), rough=0.2, clearcoat=1.0)
    glint = glow("bob glint", (1, 1, 1), 6)
    stage = {"bob1": 0, "bob2": 1, "bob3": 2, "bob4": 3, "lunge": 3, "stand": 2}.get(pose, 2)
    if stage == 0:            # slumped, sitting against the wall
        hip = Vector((0, 0.1, 0.2)); chest = Vector((0, 0.12, 0.62)); head = Vector((0.12, 0.05, 0.9))
        knees = [Vector((-0.15, -0.3, 0.42)), Vector((0.15, -0.3, 0.42))]; feet = [Vector((-0.17, -0.55, 0.05)), Vector((0.2, -0.55, 0.05))]
        hands = [Vector((-0.33, -0.15, 0.05)), Vector((0.33, -0.1, 0.05))]
    elif stage == 1:          # on all fours, creeping
        hip = Vector((0, 0.2, 0.42)); chest = Vector((0, -0.1, 0.72)); head = Vector((0.05, -0.24, 0.96))
        knees = [Vector((-0.22, -0.1, 0.08)), Vector((0.22, -0.1, 0.08))]; feet = [Vector((-0.2, 0.45, 0.05)), Vector((0.2, 0.45, 0.05))]
        hands = [Vector((-0.45, -0.4, 0.3)), Vector((0.45, -0.4, 0.45))]
    elif stage == 2:          # standing, head lolling
        hip = Vector((0, 0, 0.95)); chest = Vector((0, -0.03, 1.45)); head = Vector((-0.1, -0.08, 1.76))
        knees = [Vector((-0.14, -0.05, 0.5)), Vector((0.14, -0.05, 0.5))]; feet = [Vector((-0.16, 0, 0.05)), Vector((0.16, 0, 0.05))]
        hands = [Vector((-0.4, -0.12, 0.55)), Vector((0.4, -0.12, 0.55))]
    else:                     # looming, the long arms up and out
        lean = 0.25 + 0.2 * open_
        hip = Vector((0, 0, 0.95)); chest = Vector((0, -0.15 - lean * 0.5, 1.45)); head = Vector((0, -0.25 - lean, 1.75))
        knees = [Vector((-0.14, -0.05, 0.5)), Vector((0.14, -0.05, 0.5))]; feet = [Vector((-0.16, 0, 0.05)), Vector((0.16, 0, 0.05))]
        hands = [Vector((-0.45, -0.5, 1.95 + 0.2 * open_)), Vector((0.45, -0.5, 1.95 + 0.2 * open_))]
    rod(hip, chest, 0.14, burlap, root, r1=0.16)
    ball(chest, 0.18, burlap, scale=(1.2, 0.8, 0.6), parent=root)
    mid = hip.lerp(chest, 0.55)
    ball(mid + Vector((0.05, -0.13, 0)), 0.09, patches[0], scale=(1, 0.3, 1), parent=root)   # a patch on the chest
    for k in range(5):                                                                  # the seam down his front
        z = hip.lerp(chest, 0.15 + k * 0.17) + Vector((0, -0.145, 0))
        rod(z + Vector((-0.025, 0, 0)), z + Vector((0.025, 0, 0)), 0.006, thread, root, verts=4)
    rod(chest, head, 0.05, twine, root)                                                 # the tied neck
    ball(head, 0.2, burlap, scale=(1.0, 0.85, 1.1), parent=root)                          # the sack of a head
    rod(head + Vector((0, 0, 0.2)), head + Vector((0.03, 0, 0.3)), 0.05, twine, root, r1=0.02)  # tied off on top
    for k in range(3):                                                                  # the loose ends
        rod(head + Vector((0.03, 0, 0.3)), head + Vector((0.03 + 0.1 * (k - 1), -0.02, 0.38 - 0.04 * abs(k - 1))),
            0.015, burlap, root, r1=0.004, verts=6)
    ball(head + Vector((0.09, -0.12, 0.1)), 0.07, patches[1], scale=(1, 0.35, 0.8), parent=root)  # a patched brow
    # Mismatched button eyes: a big bone one, a small red one.
    e = head + Vector((-0.08, -0.17, 0.04))
    rod(e, e + Vector((0, -0.025, 0)), 0.055, button_big, root, verts=20)
    for hx, hz in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
        ball(e + Vector((hx * 0.017, -0.026, hz * 0.017)), 0.008, black, parent=root, segments=8)
    ball(e + Vector((-0.02, -0.028, 0.03)), 0.006, glint, parent=root, segments=8)
    e = head + Vector((0.085, -0.165, 0.05))
    rod(e, e + Vector((0, -0.02, 0)), 0.032, button_small, root, verts=16)
    ball(e + Vector((0.01, -0.022, 0.015)), 0.005, glint, parent=root, segments=8)
    # The stitched mouth, wide; it gapes as he lunges.
    gape = 0.01 + 0.07 * open_
    box(head + Vector((0, -0.17, -0.09 - gape / 2)), (0.2, 0.04, gape), black, parent=root, bevel=0.004)
    for k in range(7):
        x = -0.09 + k * 0.03
        rod(head + Vector((x, -0.19, -0.07)), head + Vector((x, -0.19, -0.11 - gape)), 0.006, thread, root, verts=4)
    for i, (side, knee, foot, hand) in enumerate(zip((-1, 1), knees, feet, hands)):
        leg = patches[2] if side > 0 else burlap                                        # one leg in brick red
        limb([hip + Vector((side * 0.1, 0, 0)), knee, foot], 0.05, leg, root)
        ball(foot, 0.07, burlap, scale=(1, 1.5, 0.6), parent=root)
        sh = chest + Vector((side * 0.2, 0, 0.05))
        el = sh.lerp(hand, 0.5) + Vector((side * 0.1, 0, -0.05))
        limb([sh, el, hand], 0.035, patches[0] if side < 0 else burlap, root)
        ball(hand, 0.06, burlap, scale=(1, 0.6, 1.2), parent=root)                        # mitten hands
        for f in range(3):                                                              # long stitched fingers
            d = (hand - el).normalized()
            rod(hand, hand + d * 0.12 + Vector((side * 0.025 * (f - 1), 0, 0)), 0.012, burlap, root, verts=6, r1=0.006)
    return root, 2.35 if stage == 3 else 2.0, 0.4


def fool(pose=0):
    """The jester who hangs about outside: 0 standing by his cart, 1 struck down, 2 lying still."""
    root = empty("Fool")
    red = mat("fool red", (0.6, 0.03, 0.03), rough=0.7, noise=0.3, noise_scale=10)
    green = mat("fool green", (0.05, 0.35, 0.08), rough=0.7, noise=0.3, noise_scale=10)
    skin = mat("fool skin", (0.85, 0.75, 0.65), rough=0.5)
    gold = mat("fool bell", (0.8, 0.6, 0.1), rough=0.3, metal=1.0)
    blood = mat("blood", (0.2, 0.0, 0.0), rough=0.2)
    black = mat("mouth", (0.01, 0.005, 0.005), rough=0.9)
    if pose == 0:
        ball((0, 0, 1.1), 0.2, red, scale=(1, 0.8, 1.6), parent=root)
        head = Vector((0, -0.02, 1.6))
        for side, m in ((-1, red), (1, green)):
            limb([(side * 0.1, 0, 0.8), (side * 0.12, -0.02, 0.4), (side * 0.12, 0, 0.05)], 0.06,
                 green if side < 0 else red, root)
            limb([(side * 0.22, 0, 1.35), (side * 0.35, -0.1, 1.05), (side * 0.3, -0.25, 0.95)], 0.045, m, root)
    elif pose == 1:           # on his knees, bent over, something dark over him
        ball((0, 0, 0.55), 0.2, red, scale=(1, 1.6, 0.9), rot=(0.9, 0, 0), parent=root)
        head = Vector((0, -0.45, 0.45))
        for side in (-1, 1):
            limb([(side * 0.12, 0.2, 0.45), (side * 0.15, -0.1, 0.1), (side * 0.15, 0.35, 0.05)], 0.06, green, root)
            limb([(side * 0.2, -0.1, 0.65), (side * 0.35, -0.4, 0.35), (side * 0.3, -0.55, 0.03)], 0.045, red, root)
        # Whoever struck him crouches over him, hunched low, a long arm down on his back.
        shadow = mat("shadow figure", (0.02, 0.02, 0.025), rough=0.9)
        ball((0.5, 0.3, 0.64), 0.26, shadow, scale=(1, 0.8, 1.4), rot=(0, -0.55, 0), parent=root)
        ball((0.3, 0.18, 0.9), 0.15, shadow, parent=root)
        rod((0.38, 0.2, 0.82), (0.02, -0.12, 0.58), 0.045, shadow, root)
        rod((0.6, 0.2, 0.76), (0.25, -0.25, 0.42), 0.04, shadow, root)
        for leg in (((0.6, 0.4, 0.45), (0.78, 0.45, 0.02)), ((0.5, 0.15, 0.45), (0.68, 0.02, 0.02))):
            rod(*leg, 0.06, shadow, root)
        for dx in (-0.04, 0.05):
            ball((0.3 + dx, 0.04, 0.93), 0.018, glow("fool killer eye", (1, 0.1, 0.05), 30), parent=root)
    else:                     # lying still in a dark pool
        ball((0, 0, 0.15), 0.2, red, scale=(1, 1.7, 0.7), rot=(math.pi / 2, 0, 0.3), parent=root)
        head = Vector((-0.18, -0.52, 0.13))
        for side in (-1, 1):
            limb([(side * 0.1, 0.3, 0.1), (side * 0.2, 0.6, 0.08), (side * 0.25, 0.9, 0.06)], 0.06, green, root)
            limb([(side * 0.2, -0.2, 0.1), (side * 0.45, -0.3, 0.06), (side * 0.6, -0.1, 0.05)], 0.045, red, root)
        ball((0, 0, 0.005), 0.5, blood, scale=(1.6, 1.6, 0.01), parent=root)
    ball(head, 0.12, skin, parent=root)
    box(head + Vector((0, -0.11, -0.04)), (0.06, 0.02, 0.015), black, parent=root)
    # The cap of three bells.
    for k, m in zip((-1, 0, 1), (red, green, red)):
        tip = head + Vector((k * 0.25, 0, 0.3 - abs(k) * 0.1))
        rod(head + Vector((0, 0, 0.08)), tip, 0.08, m, root, r1=0.02)
        ball(tip, 0.035, gold, parent=root)
    return root, (2.0, 1.1, 0.45)[pose], (0.45, 0.9, 1.0)[pose]


def ghost(pose="stand"):
    """A drowned girl in a long nightgown, light more than matter: the gown's folds hang still, its torn hem
    thins into nothing above the floor, wet black hair hangs over her face and one pale eye looks out through it,
    her thin arms hang with their fingers too long."""
    root = empty("Ghost")
    gown = ghost_material("ghost gown", strength=0.32, fade=(0.12, 0.75), body=0.12)
    skin, hair = ghost_skin_and_hair()
    hollow = mat("mouth", (0.01, 0.005, 0.005), rough=0.9)
    # She floats: the hem hangs a hand's width over the floor.
    lift = 0.12
    _gown(root, gown, lift)
    neck = Vector((0, 0.0, 1.28 + lift))
    rod(neck, neck + Vector((0, -0.01, 0.12)), 0.045, skin, root)
    # Her head hangs to one side, too far for a living neck.
    head = neck + Vector((0.07, -0.03, 0.18))
    ball(head, 0.115, skin, scale=(0.88, 0.95, 1.2), rot=(0, 0.35, 0), parent=root)
    # The eyes: black hollows, the left one behind the hair, a glint of light deep in the right.
    for side in (-1, 1):
        ball(head + Vector((side * 0.04, -0.085, 0.015)), 0.024, hollow, scale=(1.1, 0.5, 0.8), parent=root)
    ball(head + Vector((0.04, -0.1, 0.015)), 0.006, glow("ghost eye", (0.75, 0.95, 1.0), 40), parent=root)
    ball(head + Vector((0, -0.095, -0.06)), 0.016, hollow, scale=(0.8, 0.4, 1.5), parent=root)   # a mouth agape
    _hair(root, hair, head)
    for side in (-1, 1):
        sh = Vector((side * 0.15, 0.0, 1.2 + lift))
        elbow = sh + Vector((side * 0.05, -0.02, -0.3))
        wrist = elbow + Vector((side * 0.02, -0.05, -0.28))
        limb([sh, elbow, wrist], 0.03, skin, root, taper=0.7)
        for f in range(4):
            spread = (f - 1.5) * 0.012
            limb([wrist, wrist + Vector((side * 0.01 + spread, -0.015, -0.07)),
                  wrist + Vector((side * 0.012 + spread * 1.4, -0.03, -0.15))], 0.007, skin, root, joints=False)
    return root, 1.75 + lift, 0.36


def _gown(root, material, lift):
    """A lathed gown with heavy folds round its skirt and a torn hem, sleeves to the elbow."""
    import bpy
    import bmesh
    rng = random.Random(13)
    rings, sides = 28, 48
    tears = [rng.uniform(0.0, 0.09) for _ in range(sides)]
    # Radius of the gown at a height from its hem (0) to its neck (1.2).
    profile = [(0.0, 0.33), (0.3, 0.28), (0.6, 0.22), (0.85, 0.17), (1.0, 0.165), (1.12, 0.17), (1.2, 0.09)]

    def radius_at(z):
        for (z0, r0), (z1, r1) in zip(profile, profile[1:]):
            if z <= z1:
                t = (z - z0) / (z1 - z0)
                return r0 + (r1 - r0) * t
        return profile[-1][1]

    bm = bmesh.new()
    grid = []
    for i in range(rings):
        z = 1.2 * i / (rings - 1)
        ring = []
        for j in range(sides):
            a = 2 * math.pi * j / sides
            fold = 1 + 0.09 * math.sin(7 * a + 1.3 * z) * (1.0 - z / 1.3) + 0.03 * math.sin(17 * a)
            r = radius_at(z) * fold
            tear = tears[j] * (1 - i / 4) if i < 4 else 0.0
            ring.append(bm.verts.new((r * math.sin(a), r * 0.85 * -math.cos(a), lift + z + tear)))
        grid.append(ring)
    for i in range(rings - 1):
        for j in range(sides):
            k = (j + 1) % sides
            bm.faces.new((grid[i][j], grid[i][k], grid[i + 1][k], grid[i + 1][j]))
    mesh = bpy.data.meshes.new("ghost gown")
    bm.to_mesh(mesh)
    bm.free()
    o = bpy.data.objects.new("ghost gown", mesh)
    bpy.context.scene.collection.objects.link(o)
    kit.smooth(o)
    o.modifiers.new("soft", "SUBSURF").levels = 1
    o.data.materials.append(material)
    o.parent = root
    for side in (-1, 1):
        sh = Vector((side * 0.15, 0.0, 1.2 + lift))
        rod(sh, sh + Vector((side * 0.06, -0.02, -0.27)), 0.06, material, root, r1=0.075)


def _hair(root, material, head):
    """Long wet hair from the crown: a heavy mass down the back to the waist, and a curtain over the face, parted
    just enough for one eye."""
    rng = random.Random(5)
    crown = head + Vector((0.02, 0.02, 0.11))
    ball(crown + Vector((0, 0.0, -0.06)), 0.125, material, scale=(1.0, 1.05, 0.75), parent=root)
    for k in range(64):
        a = math.pi * (k / 63.0 - 0.5) * 1.9          # round the head, from behind the left ear to the right
        start = crown + Vector((0.11 * math.sin(a), -0.03 * math.cos(a), -0.03))
        if abs(a) < 0.9:                               # over the face, parted at the right eye
            x = 0.115 * math.sin(a) * 1.1 + (0.035 if a > 0.15 else 0.0)
            pts = [start, head + Vector((x, -0.13, -0.02)),
                   head + Vector((x * 1.2, -0.14, -0.35 - rng.uniform(0, 0.2)))]
        else:
            out = Vector((0.14 * math.sin(a), 0.1 * math.cos(a) + 0.03, 0))
            pts = [start, head + out + Vector((0, 0, -0.06)),
                   head + out * 1.25 + Vector((0, 0.02, -0.5 - rng.uniform(0, 0.3)))]
        limb(pts, 0.02 + rng.uniform(0, 0.01), material, root, joints=True, taper=0.3)


def ghost_material(name="ghost", strength=0.6, fade=None, body=0.3):
    """Pale cold light that is more there at the edges than in the middle; `fade` (from, to) in the object's
    own height thins it to nothing below `to`, the hem dissolving into the air."""
    import bpy
    if name in kit._materials:
        return kit._materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nt = m.node_tree
    out = nt.nodes["Material Output"]
    nt.nodes.remove(nt.nodes["Principled BSDF"])
    e = nt.nodes.new("ShaderNodeEmission")
    e.inputs["Color"].default_value = (0.62, 0.8, 0.95, 1)
    e.inputs["Strength"].default_value = strength
    # Faint mottling, as of damp cloth and skin long under water.
    tex = nt.nodes.new("ShaderNodeTexNoise")
    tex.inputs["Scale"].default_value = 14.0
    tex.inputs["Detail"].default_value = 6.0
    tint = nt.nodes.new("ShaderNodeMixRGB")
    tint.blend_type = "MULTIPLY"
    tint.inputs["Fac"].default_value = 0.45
    tint.inputs["Color1"].default_value = (0.62, 0.8, 0.95, 1)
    nt.links.new(tex.outputs["Color"], tint.inputs["Color2"])
    nt.links.new(tint.outputs["Color"], e.inputs["Color"])
    t = nt.nodes.new("ShaderNodeBsdfTransparent")
    lw = nt.nodes.new("ShaderNodeLayerWeight")
    lw.inputs["Blend"].default_value = 0.45
    fac = nt.nodes.new("ShaderNodeMapRange")
    fac.inputs["To Min"].default_value = body
    fac.inputs["To Max"].default_value = 0.95
    nt.links.new(lw.outputs["Facing"], fac.inputs["Value"])
    there = fac.outputs["Result"]
    if fade:
        coord = nt.nodes.new("ShaderNodeTexCoord")
        xyz = nt.nodes.new("ShaderNodeSeparateXYZ")
        nt.links.new(coord.outputs["Object"], xyz.inputs[0])
        ramp = nt.nodes.new("ShaderNodeMapRange")
        ramp.inputs["From Min"].default_value = fade[0]
        ramp.inputs["From Max"].default_value = fade[1]
        nt.links.new(xyz.outputs["Z"], ramp.inputs["Value"])
        # Torn wisps: the noise eats into the fading band, and only into it.
        wisp = nt.nodes.new("ShaderNodeTexNoise")
        wisp.inputs["Scale"].default_value = 6.0
        wisp.inputs["Detail"].default_value = 4.0
        bite = nt.nodes.new("ShaderNodeMath")
        bite.operation = "MULTIPLY_ADD"          # (1 - wisp) * 0.6
        nt.links.new(wisp.outputs["Fac"], bite.inputs[0])
        bite.inputs[1].default_value = -0.6
        bite.inputs[2].default_value = 0.6
        grow = nt.nodes.new("ShaderNodeMath")
        grow.operation = "MULTIPLY"
        nt.links.new(ramp.outputs["Result"], grow.inputs[0])
        grow.inputs[1].default_value = 1.6
        left = nt.nodes.new("ShaderNodeMath")
        left.operation = "SUBTRACT"
        left.use_clamp = True
        nt.links.new(grow.outputs[0], left.inputs[0])
        nt.links.new(bite.outputs[0], left.inputs[1])
        both = nt.nodes.new("ShaderNodeMath")
        both.operation = "MULTIPLY"
        nt.links.new(there, both.inputs[0])
        nt.links.new(left.outputs[0], both.inputs[1])
        there = both.outputs[0]
    mix = nt.nodes.new("ShaderNodeMixShader")
    nt.links.new(there, mix.inputs["Fac"])
    nt.links.new(t.outputs[0], mix.inputs[1])
    nt.links.new(e.outputs[0], mix.inputs[2])
    nt.links.new(mix.outputs[0], out.inputs[0])
    m.blend_method = "BLEND"
    kit._materials[name] = m
    return m


def ghost_skin_and_hair():
    """Her pale skin and her wet black hair: the figure's and the face's at the window alike."""
    return ghost_material("ghost skin", strength=0.55, body=0.55), mat("ghost hair", (0.004, 0.005, 0.006),
                                                                       rough=0.25, clearcoat=0.6)


BUILDERS = {
    "bert": bert, "newBert": new_bert, "ronald": ronald, "newRonald": new_ronald, "eduard": eduard,
    "newGarry": new_garry, "bob": bob,
}
