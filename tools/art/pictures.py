# Every picture of the game that Blender renders, by name. Run inside Blender:
#   blender -b --factory-startup --python tools/art/pictures.py -- NAME [NAME...]
# or `tools/art/render` for all of them. A name is the asset path under assets/ without its extension.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Vector

import bpy
import kit
import cast
import rooms
import office
from kit import box, ball, rod, plane, mat, glow, point, spot, area

CAM_W, CAM_H = 1024, 576

# Where the night's cast stands on each camera picture (the same numbers as the scene's cast): the enemy's slot
# across the picture, and each room's floor line and figure height, as fractions of the picture.
SLOTS = {"bert": 0.16, "ronald": 0.32, "newRonald": 0.5, "newBert": 0.62, "newGarry": 0.76, "eduard": 0.88}
ROOMS_OF = {
    "bert": ["storage", "coridor", "outdoor", "main hall1", "main hall2", "kichen"],
    "ronald": ["storage", "coridor"],
    "newRonald": ["scene", "main hall1", "vent2", "kichen", "vent3", "storage", "vent1", "generator"],
    "newBert": ["scene", "main hall1", "coridor", "kichen", "toilet2"],
    "newGarry": ["scene", "main hall1", "main hall2", "coridor", "toilet1"],
    "eduard": ["main hall1", "coridor", "toilet2", "generator"],
}


def depth_of(room):
    """Floor line, figure height, and the span of the picture across which the slots spread."""
    if room.startswith("vent"):
        return 0.02, 0.9, 0, 1
    return {"scene": (0.3, 0.5, 0, 1), "coridor": (0.22, 0.42, 0.16, 0.66), "storage": (0.1, 0.58, 0.19, 0.73),
            "main hall2": (0.02, 0.6, 0, 1), "generator": (0.06, 0.7, 0.05, 0.8),
            "toilet1": (0.1, 0.64, 0, 1), "toilet2": (0.1, 0.64, 0.05, 0.8)}.get(room, (0.1, 0.58, 0, 1))


def figure_rect(enemy, room):
    floor, height, left, right = depth_of(room)
    half = height * 0.5 * 9 / 16 / 2
    x = 0.5 if room.startswith("vent") else left + SLOTS[enemy] * (right - left)
    return (x - half, floor, x + half, floor + height)


PICTURES = {}


def picture(name):
    def register(fn):
        PICTURES[name] = fn
        return fn
    return register


# ---------------------------------------------------------------------------------------------------------------
# The cameras

def room_picture(room):
    def render():
        kit.reset()
        rooms.ROOMS[room]()
        kit.size(CAM_W, CAM_H)
        kit.save("Images/cameras/" + room)
    return render


for _room in rooms.ROOMS:
    PICTURES["Images/cameras/" + _room] = room_picture(_room)


def place(builder, pose, cam, r, yaw=0.0, u=None, v=None, **kw):
    """Stand a figure on the ground under the bottom middle of the rectangle, as big as the rectangle allows."""
    root, top, half = builder(pose, **kw)
    u = (r[0] + r[2]) / 2 if u is None else u
    v = r[1] + 0.01 if v is None else v
    root.location = kit.floor_under(cam, u, v)
    kit.face_camera(root, cam, yaw)
    kit.fit(root, cam, r, top, half)
    return root


def figure_picture(enemy, room):
    def render():
        kit.reset()
        cam, floors = rooms.ROOMS[room]()
        kit.size(CAM_W, CAM_H)
        r = figure_rect(enemy, room)
        if room.startswith("vent"):
            root = place(cast.new_ronald, "crawl", cam, r, v=r[1] + 0.04)
        else:
            pose = "reach" if room in ("coridor", "main hall2") and enemy in ("bert", "ronald", "newGarry") else "stand"
            yaw = {"bert": 12, "ronald": -20, "newRonald": 25, "newBert": -10, "newGarry": 15, "eduard": -15}[enemy]
            root = place(cast.BUILDERS[enemy], pose, cam, r, yaw=yaw)
        bpy.context.view_layer.update()
        kit.cutout([root], floors)
        kit.border(*r)
        kit.save("Images/charapters/%s/%s" % (enemy, room), transparent=True)
    return render


for _enemy, _rooms in ROOMS_OF.items():
    for _room in _rooms:
        PICTURES["Images/charapters/%s/%s" % (_enemy, _room)] = figure_picture(_enemy, _room)


@picture("Images/cameras/closedDoor")
def closed_hall_door():
    kit.reset()
    rooms.main_hall(True)
    door_m = mat("office door", (0.25, 0.17, 0.1), rough=0.6, noise=0.5, noise_scale=4, bump=0.3, dark=(0.1, 0.06, 0.03))
    box((1.2, 5.0, 1.065), (1.0, 0.06, 2.13), door_m)
    for z in (0.5, 1.5):
        box((1.2, 4.96, z), (0.8, 0.01, 0.7), mat("office door panel", (0.2, 0.13, 0.08), 0.6, noise=0.5))
    ball((0.82, 4.95, 1.0), 0.035, mat("brass", (0.6, 0.45, 0.15), 0.3, 1.0))
    box((1.2, 4.96, 1.1), (0.3, 0.02, 0.08), mat("no entry", (0.6, 0.05, 0.03), 0.5))
    kit.size(CAM_W, CAM_H)
    kit.border(0.64, 0.1, 0.84, 0.86)
    kit.save("Images/cameras/closedDoor")


@picture("Images/events/fool")
def fool_all():
    for pose in range(3):
        fool_picture(pose)


FOOL_RECTS = [(0, 0.3816667, 0.312, 0.6916667), (0, 0.21, 0.4715566, 0.4666667), (0, 0.26, 0.4548969, 0.6116667)]


def fool_picture(pose):
    kit.reset()
    cam, floors = rooms.outdoor()
    kit.size(CAM_W, CAM_H)
    r = FOOL_RECTS[pose]
    root, top, half = cast.fool(pose)
    u, v = ((0.2, 0.43), (0.3, 0.29), (0.26, 0.36))[pose]
    root.location = kit.floor_under(cam, u, v)
    kit.face_camera(root, cam, 20 if pose == 0 else 60)
    if pose == 0:
        kit.fit(root, cam, r, top, half)
    bpy.context.view_layer.update()
    kit.cutout([root], floors)
    kit.border(*r)
    kit.save("Images/events/fool%d" % pose, transparent=True)


for _pose in range(3):
    PICTURES["Images/events/fool%d" % _pose] = (lambda p: (lambda: fool_picture(p)))(_pose)
del PICTURES["Images/events/fool"]


# The camera overlays: darkness over the vents and the generator until their lamp is lit, night over the yard.
def overlay(name, color, light=None):
    """A grainy dark laid over a camera's picture; `light` gives how much of it each lamp's light takes away
    (rows from the top, 0 to 1)."""
    def render():
        import numpy as np
        kit.reset()
        rnd = np.random.default_rng(5)
        w, h = 256, 144
        px = np.empty((h, w, 4), np.float32)
        grain = rnd.normal(1.0, 0.25, (h, w)).clip(0.4, 1.6)
        for i in range(3):
            px[..., i] = color[i] * grain
        px[..., 3] = 1.0 if light is None else 1.0 - light(w, h)
        write_rgba(name, px)
        stale = os.path.join(kit.ASSETS, name + ".jpg")
        if os.path.exists(stale):
            os.remove(stale)
    return render


PICTURES["Images/monitor/ventDark"] = overlay("Images/monitor/ventDark", (0.012, 0.012, 0.014))
PICTURES["Images/monitor/generatorDark"] = overlay("Images/monitor/generatorDark", (0.014, 0.012, 0.008))


def yard_light(w, h, reach=2.0, through=0.72, everywhere=0.15):
    """Where the yard's lamps cut its night: every point of the picture through which a figure up to `reach`
    metres tall standing in their light would be seen, and the lamps themselves. Up to `through` of the dark is
    taken away there, softly towards the edge of each pool; `everywhere` elsewhere, so that the shapes of the yard
    stay just there in the dark."""
    import numpy as np
    kit.reset()
    cam, floors = rooms.outdoor()
    kit.size(CAM_W, CAM_H)
    scene = bpy.context.scene
    bpy.context.view_layer.update()
    depsgraph = bpy.context.evaluated_depsgraph_get()
    lamps = [o for o in scene.objects if o.type == "LIGHT" and o.data.type in ("SPOT", "POINT")]
    lit = np.zeros((h, w), np.float32)
    for row in range(h):
        for col in range(w):
            origin, d = kit.view_ray(cam, (col + 0.5) / w, 1 - (row + 0.5) / h)
            hit, at, _, _, _, _ = scene.ray_cast(depsgraph, origin, d)
            far = (at - origin).length if hit else 60.0
            best = 0.0
            for k in range(60):                 # along the ray, from the first thing it meets back towards the eye
                p = origin + d * far * (1 - k / 60)
                if p.z > reach:
                    break
                if p.z < -0.01:
                    continue
                here = 0.0
                for lamp in lamps:
                    to = p - lamp.matrix_world.translation
                    dist = max(to.length, 0.3)
                    cone = 1.0
                    if lamp.data.type == "SPOT":
                        axis = lamp.matrix_world.to_3x3() @ Vector((0, 0, -1))
                        edge = math.cos(lamp.data.spot_size / 2)
                        soft = max(1e-3, (1 - edge) * lamp.data.spot_blend)
                        cone = min(1.0, max(0.0, (to.normalized().dot(axis) - edge) / soft))
                    here += lamp.data.energy * cone / (4 * math.pi * dist * dist)
                best = max(best, here)
            lit[row, col] = best
    # The lamps seen themselves: a soft glow round each light on the picture.
    from bpy_extras.object_utils import world_to_camera_view
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    glow_at = np.zeros((h, w), np.float32)
    for lamp in lamps:
        c = world_to_camera_view(scene, cam, lamp.matrix_world.translation)
        if c.z > 0:
            r2 = (x - c.x * w) ** 2 + (y - (1 - c.y) * h) ** 2
            glow_at = np.maximum(glow_at, np.exp(-r2 / (2 * 2.5 ** 2)))
    cut = 1 - np.exp(-lit / 2.5)                 # the ground under the street lamp gets about 5 of these
    return everywhere + (through - everywhere) * np.maximum(cut, glow_at)


PICTURES["Images/monitor/outdoorDark"] = overlay("Images/monitor/outdoorDark", (0.0, 0.006, 0.03), light=yard_light)


# ---------------------------------------------------------------------------------------------------------------
# The office and what is seen in it

def office_crop(px, py, w, h, scale=1.0):
    """Render just the part of the panorama under a sprite centred at (px, py) drawn w x h pixels at this scale."""
    kit.size(office.W / scale, office.H / scale)
    kit.border(*office.rect(px - w * scale / 2, py - h * scale / 2, px + w * scale / 2, py + h * scale / 2))


def world_to_px(x, y):
    """A world position of the night scene (100 office pixels to the unit, the middle at 0) in panorama pixels."""
    return office.W / 2 + x * 100, office.H / 2 - y * 100


@picture("Images/office/office")
def office_panorama():
    kit.reset()
    office.build()
    bpy.context.scene.cycles.samples = kit.SAMPLES * 3 // 2
    kit.save("Images/office/office", quality=84)


@picture("Images/office/doorDark")
def door_dark():
    kit.reset()
    office.build(flashlight=False)
    x0, y0, x1, y1 = office.LEFT_DOOR
    office_crop((x0 + x1) / 2, (y0 + y1) / 2, 300, 640)
    kit.save("Images/office/doorDark")


@picture("Images/office/closedDoor")
def office_closed_door():
    kit.reset()
    office.build(flashlight=False, closed_door=True)
    x0, y0, x1, y1 = office.RIGHT_DOOR
    office_crop((x0 + x1) / 2, (y0 + y1) / 2, 300, 640)
    kit.save("Images/office/closedDoor")


@picture("Images/office/vent")
def office_vent():
    kit.reset()
    office.build(flashlight=False)
    office_crop(*world_to_px(-7.2, -2.2), 200, 130)
    kit.save("Images/office/vent")


@picture("Images/charapters/newRonald/vent")
def new_ronald_vent():
    kit.reset()
    cam, floors = office.build(flashlight=False, vent_open=True)
    x0, z0, x1, z1 = office.hole(office.VENT)
    root, top, half = cast.new_ronald("crawl", open_=0.6)
    root.location = ((x0 + x1) / 2, office.D + 0.15, 0.0)
    root.scale = (0.75, 0.75, 0.75)
    kit.face_camera(root, cam, 0)
    point(((x0 + x1) / 2, office.D - 0.6, 0.3), 4, (0.6, 0.8, 1.0), 0.2)
    office_crop(*world_to_px(-7.2, -2.2), 200, 130)
    kit.save("Images/charapters/newRonald/vent")


def office_object(name, build, px, py, w, h, scale=1.0, flashlight=False, shadow=0.55):
    kit.reset()
    cam, floors = office.build(flashlight=flashlight)
    objs = build()
    bpy.context.view_layer.update()
    kit.cutout(objs, shadow=shadow)
    office_crop(px, py, w, h, scale)
    kit.save(name, transparent=True)


@picture("Images/office/computer")
def computer():
    def build():
        root = kit.empty("Computer")
        d, z = 1.42, office.DESK_Z
        beige = mat("crt beige", (0.32, 0.3, 0.26), rough=0.5, noise=0.4, noise_scale=6, dark=(0.15, 0.13, 0.1))
        box((0, d + 0.15, z + 0.2), (0.4, 0.38, 0.36), beige, parent=root, bevel=0.02)
        box((0, d + 0.3, z + 0.18), (0.3, 0.2, 0.28), beige, parent=root, bevel=0.04)
        box((0, d - 0.041, z + 0.215), (0.27, 0.01, 0.2), kit.stripes("crt screen", (0.005, 0.03, 0.015), (0.02, 0.08, 0.04), scale=60, axis="Z", rough=0.1), parent=root)
        box((0, d - 0.05, z + 0.215), (0.27, 0.002, 0.2), mat("crt glass", (0.02, 0.03, 0.02), 0.05, emit=(0.1, 0.5, 0.25), emit_strength=0.15, alpha=0.5), parent=root)
        box((0.15, d - 0.035, z + 0.04), (0.02, 0.01, 0.01), glow("crt led", (0.2, 1.0, 0.2), 20), parent=root)
        box((0, d, z + 0.01), (0.3, 0.25, 0.02), beige, parent=root)
        shrink(root, (0, d, z), 0.85, yaw=-8)
        return [root]
    office_object("Images/office/computer", build, *world_to_px(0, -2.1), 400, 260)


@picture("Images/office/phone")
def phone():
    def build():
        root = kit.empty("Phone")
        x, d, z = 0.34, 1.36, office.DESK_Z
        black = mat("bakelite", (0.02, 0.02, 0.02), rough=0.2, clearcoat=1.0)
        box((x, d, z + 0.04), (0.2, 0.2, 0.08), black, parent=root, bevel=0.03)
        rod((x - 0.1, d, z + 0.11), (x + 0.1, d, z + 0.11), 0.025, black, parent=root)
        for s in (-1, 1):
            ball((x + s * 0.1, d, z + 0.11), 0.04, black, scale=(0.8, 1, 0.9), parent=root)
        rod((x, d - 0.1, z + 0.06), (x, d - 0.105, z + 0.065), 0.06, mat("dial", (0.8, 0.78, 0.7), 0.3), parent=root)
        box((x + 0.07, d - 0.1, z + 0.02), (0.02, 0.01, 0.01), glow("phone led", (1.0, 0.1, 0.05), 15), parent=root)
        shrink(root, (x, d, z), 0.45)
        return [root]
    office_object("Images/office/phone", build, *world_to_px(3.4, -3.05), 150, 90)


def shrink(root, about, factor, yaw=0.0):
    """Scale (and turn) a thing built in place about the point it stands on."""
    from mathutils import Matrix
    about = Vector(about)
    turn = Matrix.Rotation(math.radians(yaw), 3, "Z")
    root.scale = (factor,) * 3
    root.rotation_euler = (0, 0, math.radians(yaw))
    root.location = about - turn @ (about * factor)


def gift_build(opened):
    def build():
        root = kit.empty("Gift")
        x, d, z = -0.33, 1.38, office.DESK_Z
        paper = mat("gift paper", (0.5, 0.02, 0.08), rough=0.4, noise=0.3, noise_scale=30)
        ribbon = mat("gift ribbon", (0.8, 0.65, 0.2), rough=0.3, metal=0.6)
        box((x, d, z + 0.07), (0.17, 0.17, 0.14), paper, parent=root)
        box((x, d, z + 0.07), (0.175, 0.03, 0.145), ribbon, parent=root)
        box((x, d, z + 0.07), (0.03, 0.175, 0.145), ribbon, parent=root)
        if opened:
            box((x - 0.14, d + 0.02, z + 0.02), (0.19, 0.19, 0.03), paper, rot=(0.4, 0.2, 0.6), parent=root)
            # A little burlap doll's head on a spring: two odd buttons for eyes, a stitched mouth.
            for i in range(8):
                ball((x + 0.01 * math.sin(i), d, z + 0.15 + i * 0.012), 0.025, mat("steel", (0.5, 0.5, 0.52), 0.35, 1.0), parent=root, segments=8)
            ball((x, d, z + 0.29), 0.045, mat("bob burlap", (0.5, 0.38, 0.22), rough=0.95, noise=0.6, noise_scale=60,
                                             bump=0.8, dark=(0.22, 0.15, 0.08)), parent=root)
            ball((x - 0.016, d - 0.04, z + 0.3), 0.011, mat("bob button bone", (0.8, 0.78, 0.7), rough=0.2), parent=root)
            ball((x + 0.017, d - 0.04, z + 0.302), 0.007, mat("bob button red", (0.6, 0.03, 0.03), rough=0.2), parent=root)
            box((x, d - 0.04, z + 0.275), (0.03, 0.005, 0.005), mat("mouth", (0.01, 0.005, 0.005), 0.9), parent=root)
        else:
            box((x, d, z + 0.15), (0.19, 0.19, 0.03), paper, parent=root)
            for s in (-1, 1):
                ball((x + s * 0.03, d, z + 0.18), 0.03, ribbon, scale=(1.2, 0.5, 0.7), rot=(0, s * 0.5, 0), parent=root)
        shrink(root, (x, d, z), 0.55)
        return [root]
    return build


@picture("Images/events/giftClosed")
def gift_closed():
    office_object("Images/events/giftClosed", gift_build(False), *world_to_px(-3.3, -2.9), 130, 120)


@picture("Images/events/giftOpen")
def gift_open():
    office_object("Images/events/giftOpen", gift_build(True), *world_to_px(-3.3, -2.9), 130, 120)


@picture("Images/events/ghostFace")
def ghost_face():
    def build():
        # Outside, pressed to the pane: the glass itself is left out of this render (as a hole it would cut her
        # away), the window's bars still stand in front of her.
        for o in bpy.context.scene.objects:
            if o.type == "MESH" and any(s.material and s.material.name == "window glass" for s in o.material_slots):
                o.hide_render = True
        root = kit.empty("GhostFace")
        skin, hair = cast.ghost_skin_and_hair()
        hollow = mat("mouth", (0.01, 0.005, 0.005), 0.9)
        px, py = world_to_px(3.0, 3.5)
        c = office.at_depth(px, py, office.D + 0.09)
        ball(c + Vector((0, 0.03, -0.01)), 0.11, hair, scale=(1.2, 0.6, 1.5), parent=root)
        ball(c, 0.075, skin, scale=(0.85, 0.6, 1.15), parent=root)
        for s in (-1, 1):
            ball(c + Vector((s * 0.028, -0.04, 0.015)), 0.016, hollow, scale=(1.1, 0.5, 0.8), parent=root)
            # Strands down both cheeks.
            for k in range(3):
                x = s * (0.05 + 0.012 * k)
                kit.limb([c + Vector((x, -0.03, 0.08)), c + Vector((x * 1.1, -0.045, -0.02)),
                          c + Vector((x * 1.05, -0.04, -0.14 - 0.02 * k))], 0.009, hair, root, taper=0.4)
            # Her palms flat on the glass, fingers spread.
            palm = c + Vector((s * 0.12, -0.05, -0.08))
            ball(palm, 0.03, skin, scale=(0.9, 0.25, 1.1), parent=root)
            for f in range(4):
                a = math.radians(-25 + 17 * f) * s
                tip = palm + Vector((math.sin(a) * 0.065, 0, math.cos(a) * 0.065))
                kit.limb([palm, tip], 0.006, skin, root, joints=False)
        ball(c + Vector((0.028, -0.046, 0.015)), 0.004, glow("ghost eye", (0.75, 0.95, 1.0), 40), parent=root)
        ball(c + Vector((0, -0.045, -0.04)), 0.011, hollow, scale=(0.8, 0.4, 1.4), parent=root)
        return [root]
    office_object("Images/events/ghostFace", build, *world_to_px(3.0, 3.5), 70, 80, shadow=0)


@picture("Images/events/ghost")
def ghost():
    def build():
        root, top, half = cast.ghost()
        px, py = world_to_px(7.2, 0.0)
        bottom = py + 440 * 1.1 / 2 - 10
        p = office.at_depth(px, bottom, 4.0)
        root.location = p
        root.scale = ((p.z + 0.0 - office.EYE) * 0 + 1,) * 3
        cam = bpy.context.scene.camera
        kit.face_camera(root, cam, 0)
        kit.fit(root, cam, office.rect(px - 121, py - 242, px + 121, py + 242), top, half)
        return [root]
    office_object("Images/events/ghost", build, *world_to_px(7.2, 0.0), 220, 440, scale=1.1, shadow=0)


# Figures standing in the office's doorways, lit by the torch: (picture, builder, centre, scale, depth).
DOOR_FIGURES = {
    "bert/left door": ("bert", (-10.0, 0.05), 1.5, 4.75),
    "newBert/left door": ("newBert", (-10.0, 0.05), 1.5, 4.75),
    "ronald/left door": ("ronald", (-10.0, 0.05), 1.5, 4.75),
    "bert/right door": ("bert", (10.0, -0.6), 1.2, 6.5),
}


def door_figure(key):
    enemy, (x, y), scale, depth = DOOR_FIGURES[key]
    w, h = 200, 400

    def build():
        root, top, half = cast.BUILDERS[enemy]("reach" if enemy == "ronald" else "stand")
        px, py = world_to_px(x, y)
        root.location = office.at_depth(px, 1000, depth)
        root.location.z = 0
        cam = bpy.context.scene.camera
        kit.face_camera(root, cam, 8)
        r = office.rect(px - w * scale / 2, py - h * scale / 2, px + w * scale / 2, py + h * scale / 2)
        kit.fit(root, cam, r, top, half)
        return [root]

    def render():
        office_object("Images/charapters/" + key, build, *world_to_px(x, y), w, h, scale=scale, flashlight=True)
    return render


for _key in DOOR_FIGURES:
    PICTURES["Images/charapters/" + _key] = door_figure(_key)


@picture("Images/charapters/bert/office")
def bert_office():
    x, y, scale = 4.8, 1.0, 2.4

    def build():
        root, top, half = cast.bert("stand")
        px, py = world_to_px(x, y)
        root.location = office.at_depth(px, 1000, 2.3)
        root.location.z = 0
        cam = bpy.context.scene.camera
        kit.face_camera(root, cam, -10)
        kit.fit(root, cam, office.rect(px - 100 * scale, py - 200 * scale, px + 100 * scale, py + 200 * scale), top, half)
        point((root.location.x - 0.5, 1.3, 1.0), 8, (0.3, 0.9, 0.5), 0.2)   # the monitor's glow on him
        return [root]
    office_object("Images/charapters/bert/office", build, *world_to_px(x, y), 200, 400, scale=scale)


BOB_Y = [0.1, 0.13, 0.36, 1.33]
BOB_AT = [(-1.3, 4.05, 0.45), (-1.3, 3.75, 0.45), (-1.21, 3.8, 0.0), (-0.96, 3.0, 0.0)]


def bob_picture(pose):
    def build():
        root, top, half = cast.bob("bob%d" % pose)
        x, depth, z = BOB_AT[pose - 1]
        root.location = (x, depth, z)
        cam = bpy.context.scene.camera
        kit.face_camera(root, cam, 10 if pose < 3 else 0)
        px, py = world_to_px(-4.3, BOB_Y[pose - 1])
        if pose > 2:
            kit.fit(root, cam, office.rect(px - 125, py - 250, px + 125, py + 250), top, half)
        return [root]

    def render():
        office_object("Images/charapters/bob/bob%d" % pose, build, *world_to_px(-4.3, BOB_Y[pose - 1]), 250, 500,
                      shadow=0.4 if pose > 2 else 0.0)
    return render


for _pose in range(1, 5):
    PICTURES["Images/charapters/bob/bob%d" % _pose] = bob_picture(_pose)


# ---------------------------------------------------------------------------------------------------------------
# Jumpscares: a burst of frames as the enemy lunges out of the dark into the watchman's face.

JUMP_W, JUMP_H = 840, 480
JUMP_FRAMES = 4
HEAD = {"bert": 1.82, "newBert": 1.55, "ronald": 1.68, "newRonald": 2.05, "newGarry": 1.35, "bob": 1.75}
# How close the last frame comes: a long snout, a wide bill or a lolling sack would fill the lens and hide the
# face if he came as close as the others.
NEAREST = {"ronald": 1.9, "newGarry": 1.95, "bob": 1.9}


def jumpscare(enemy):
    def render():
        for i in range(JUMP_FRAMES):
            t = i / (JUMP_FRAMES - 1)
            kit.reset()
            cam, floors = office.build(flashlight=False)
            for o in list(bpy.context.scene.objects):
                if o.type == "LIGHT" and o.data.type == "SUN":
                    bpy.data.objects.remove(o, do_unlink=True)
            root, top, half = cast.BUILDERS[enemy]("lunge", open_=0.3 + 0.7 * t)
            head_z = HEAD[enemy]
            depth = 2.7 - (2.7 - NEAREST.get(enemy, 1.45)) * t
            root.location = (0.15 * math.sin(i * 2.1), depth, 0 if enemy != "bob" else 0)
            root.rotation_euler = (0, 0, math.radians(8 * math.sin(i * 1.7)))
            scale = 1.0 if enemy not in ("newGarry",) else 1.2
            root.scale = (scale,) * 3
            target = Vector((0, depth, head_z * scale * 0.97))
            eye = head_z * scale * 0.9
            if "face" in root:                   # a head thrust far ahead of the body: look the face in the eye
                bpy.context.view_layer.update()
                target = root.matrix_world @ Vector(root["face"])
                eye = target.z - 0.1
            kit.camera((0.0, 0.0, eye), target, lens=22 + 4 * t, roll=4 * math.sin(i * 2.3))
            # A torch from below, a red glow behind.
            spot((0.2, 0.1, 0.7), target, 220, 40, (1.0, 0.92, 0.8), blend=0.6)
            point((0.0, depth + 1.2, 1.8), 120, (1.0, 0.1, 0.05), 0.5)
            kit.size(JUMP_W, JUMP_H)
            bpy.context.scene.cycles.samples = max(8, kit.SAMPLES * 3 // 5)   # a blur of motion: grain is welcome
            kit.save("Images/attacks/%s%d" % (enemy, i), quality=82)
    return render


for _enemy in ("bert", "newBert", "ronald", "newRonald", "newGarry", "bob"):
    PICTURES["Images/attacks/" + _enemy] = jumpscare(_enemy)


# ---------------------------------------------------------------------------------------------------------------
# The gallery of the Info scene, the menu's title and the newspapers

INFO = {"Bob": "bob", "New Bert": "newBert", "Eduard": "eduard", "Bert": "bert", "Ronald": "ronald",
        "New Ronald": "newRonald", "New Garry": "newGarry"}


def portrait(enemy, key_color):
    kit.world_color((0.004, 0.004, 0.006))
    floor = plane((0, 0, 0), (20, 20), mat("studio floor", (0.05, 0.05, 0.05), rough=0.7, noise=0.5))
    box((0, 3, 3), (20, 0.1, 6), mat("studio wall", (0.04, 0.035, 0.04), rough=0.9, noise=0.5, noise_scale=3))
    root, top, half = cast.BUILDERS[enemy]("bob3" if enemy == "bob" else "stand")
    kit.face_camera(root, kit.empty("look", (0.6, -5, 1.5)), 0)
    area((-2.5, -2.5, 3.5), (0, 0, top * 0.6), 250, 2.0, (1.0, 0.9, 0.8))
    spot((2.5, 1.5, 3.0), (0, 0, top * 0.7), 600, 40, key_color, blend=0.5)
    return root, top


@picture("Images/info")
def info_all():
    for name in INFO:
        PICTURES["Images/info/" + name]()


def info_picture(name):
    def render():
        kit.reset()
        enemy = INFO[name]
        root, top = portrait(enemy, {"bob": (0.8, 0.8, 1.0), "newBert": (0.3, 0.5, 1.0), "eduard": (1.0, 0.3, 0.1),
                                     "bert": (1.0, 0.4, 0.2), "ronald": (0.6, 1.0, 0.3), "newRonald": (0.5, 0.3, 1.0),
                                     "newGarry": (1.0, 0.8, 0.3)}[enemy])
        kit.camera((0.6, -5.2, top * 0.55), (0, 0, top * 0.5), lens=190 / top)
        kit.size(480, 600)
        kit.save("Images/info/" + name, quality=85)
    return render


for _name in INFO:
    PICTURES["Images/info/" + _name] = info_picture(_name)
del PICTURES["Images/info"]


def title_scene(variant):
    """The stage at night: the three new ones wait in the dark; the flicker shows who else is there."""
    kit.reset()
    cam, floors = rooms.scene()
    for o in list(bpy.context.scene.objects):
        if o.type == "CAMERA":
            bpy.data.objects.remove(o, do_unlink=True)
    cam = kit.camera((0.0, 3.0, 1.6), (0.0, 8.5, 1.9), lens=24)
    for x, enemy in ((-2.3, "newBert"), (0.0, "newRonald"), (2.3, "newGarry")):
        root, top, half = cast.BUILDERS[enemy]("stand")
        root.location = (x, 8.3, 0.8)
        kit.face_camera(root, cam, 0)
    dim = 0.05 if variant == 1 else 0.3   # the lights low; at the flicker they go, and only eyes are left
    for o in list(bpy.context.scene.objects):
        if o.type == "LIGHT":
            o.data.energy *= dim
    if variant == 2:                      # Bob steps out in front of them
        root, top, half = cast.bob("bob4", open_=0.5)
        root.location = (0.7, 5.6, 0.0)
        kit.face_camera(root, cam, 0)
        spot((0, 4.0, 0.3), (0.7, 5.6, 1.8), 250, 30, (1, 0.9, 0.8))
    kit.size(1600, 900)


for _v in range(3):
    PICTURES["Images/menu/title%d" % _v] = (lambda v: (lambda: (title_scene(v), kit.save("Images/menu/title%d" % v, quality=84))))(_v)


# The newspapers' photographs: a scene from the restaurant for each night's front page. Each figure stands at a
# place across the picture (and, where the floor shows only at the bottom, how high up it meets the floor).
PHOTOS = {
    "1": ("main hall1", [("bert", 0.4)]),
    "2": ("storage", [("ronald", 0.55), ("bert", 0.3)]),
    "3": ("scene", [("newBert", 0.35), ("newRonald", 0.5), ("newGarry", 0.65)]),
    "4": ("outdoor", [("fool", 0.3)]),
    "5": ("generator", [("eduard", 0.5)]),
    "6": ("kichen", [("newGarry", 0.45)]),
    "7": ("coridor", [("bob", 0.5)]),
    "final1": ("main hall1", []),
    "final3": ("scene", [("newBert", 0.3), ("newGarry", 0.7)]),
    "gameOver1": ("coridor", [("bert", 0.4), ("ronald", 0.6)]),
    "gameOver2": ("main hall2", [("newGarry", 0.55, 0.03)]),
}


def photo(key):
    def render():
        kit.reset()
        room, cast_list = PHOTOS[key]
        cam, floors = rooms.ROOMS[room]()
        kit.size(CAM_W, CAM_H)
        for enemy, u, *v in cast_list:
            if enemy == "fool":
                root, top, half = cast.fool(0)
            else:
                root, top, half = cast.BUILDERS[enemy]("bob3" if enemy == "bob" else "stand")
            root.location = kit.floor_under(cam, u, v[0] if v else 0.2)
            kit.face_camera(root, cam, 0)
        point(cam.matrix_world.translation + Vector((0, 0.3, 0.2)), 60, (1, 1, 1), 0.05)   # the photographer's flash
        bpy.context.scene.view_settings.view_transform = "Standard"
        bpy.context.scene.cycles.samples = max(8, kit.SAMPLES * 3 // 5)      # printed on newsprint
        kit.size(640, 400)
        kit.save("Images/newspapers/photo" + key, quality=80)
    return render


for _key in PHOTOS:
    PICTURES["Images/newspapers/photo" + _key] = photo(_key)


@picture("Images/newspapers/paper")
def paper():
    """A front page without its words: aged newsprint, the masthead's rules, the photo's frame and three columns
    of small type (the headline, the masthead's name and the photo are laid over it by the game)."""
    kit.reset()
    kit.world_color((0, 0, 0))
    W, H = 8.6, 9.6                                   # a hundred pixels to the unit
    newsprint = mat("newsprint", (0.72, 0.66, 0.52), rough=0.95, noise=0.35, noise_scale=3, dark=(0.45, 0.38, 0.26))
    plane((0, 0, 0), (W, H), newsprint)
    ink = mat("ink", (0.05, 0.045, 0.04), rough=0.9)
    grey = mat("ink grey", (0.3, 0.28, 0.24), rough=0.9)

    def at(x, y):                                     # page pixels from the upper left, y down
        return (x / 100 - W / 2, H / 2 - y / 100, 0.001)

    for y, t in ((122, 0.05), (132, 0.02), (318, 0.02)):
        box(at(430, y), (8.0, t, 0.001), ink)
    for i in range(3):                                # the date line's little blocks
        box(at(60 + i * 360, 140), (0.01, 0.01, 0.001), ink)
    box(at(430, 520), (7.3, 4.1, 0.001), ink)        # the photo's frame
    rnd = __import__("random").Random(3)
    for c in range(3):
        x0 = 45 + c * 265
        box(at(x0 + 125, 750), (0.01, 0.01, 0.001), ink)
        y = 745
        while y < 935:
            w = 250 if rnd.random() > 0.12 else rnd.randint(80, 200)
            box(at(x0 + w / 2, y), (w / 100, 0.05, 0.001), grey)
            y += 10
        if c < 2:
            box(at(x0 + 257, 840), (0.01, 1.9, 0.001), grey)
    for _ in range(5):                                # coffee rings and water stains
        x, y = rnd.uniform(-3.5, 3.5), rnd.uniform(-4, 4)
        ring = mat("stain %.2f" % x, (0.55, 0.45, 0.3), rough=1.0, alpha=0.1)
        ball((x, y, 0.002), rnd.uniform(0.15, 0.4), ring, scale=(1, 1, 0.001))
    cam = kit.camera((0, 0, 10), (0, 0, 0))
    cam.data.type = "ORTHO"
    cam.data.ortho_scale = W
    area((0, 0, 6), (0, 0, 0), 900, 12, (1.0, 0.97, 0.9))
    area((3, -3, 3), (0, 0, 0), 150, 4, (1.0, 0.9, 0.8))
    bpy.context.scene.view_settings.view_transform = "Standard"
    kit.size(860, 960)
    kit.save("Images/newspapers/paper", quality=85)


def write_rgba(name, pixels):
    """Write a picture computed by hand (rows from the top, RGBA in 0..1) as assets/<name>.png."""
    import numpy as np
    h, w, _ = pixels.shape
    img = bpy.data.images.new(name, w, h, alpha=True)
    img.pixels[:] = np.ascontiguousarray(pixels[::-1]).ravel()
    out = os.path.join(kit.ASSETS, name + ".png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    img.filepath_raw = out
    img.file_format = "PNG"
    img.save()
    print("wrote", out)


def radial(w, h):
    """Each pixel's row, and its distance from the middle (1 at the middle of an edge)."""
    import numpy as np
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return y, np.hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2))


@picture("Images/monitor/scanlines")
def scanlines():
    """Laid over every camera picture: the monitor's scan lines, a slight vignette and a green cast."""
    import numpy as np
    kit.reset()
    y, r = radial(1024, 576)
    lines = np.where((y.astype(int) % 4) < 2, 0.22, 0.0)
    vignette = np.clip((r - 0.55) / 0.75, 0, 1) ** 1.6 * 0.85
    px = np.zeros(r.shape + (4,), np.float32)
    px[..., 1] = 0.02
    px[..., 3] = np.clip(lines + vignette - lines * vignette, 0, 1)
    write_rgba("Images/monitor/scanlines", px)


@picture("Images/office/vignette")
def vignette():
    """Over the office view: the dark closes in from the edges, so that the torch matters."""
    import numpy as np
    kit.reset()
    _, r = radial(960, 540)
    px = np.zeros(r.shape + (4,), np.float32)
    px[..., 3] = np.clip((r - 0.35) / 0.95, 0, 1) ** 1.4 * 0.92
    write_rgba("Images/office/vignette", px)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if argv == ["--list"]:
        for name in PICTURES:
            print(name)
        return
    names = argv or list(PICTURES)
    unknown = [n for n in names if n not in PICTURES]
    if unknown:
        print("no such picture: " + ", ".join(unknown), file=sys.stderr)
        sys.exit(2)
    for n in names:
        PICTURES[n]()


if __name__ == "__main__":
    main()
