# The shared workshop of the night's pictures: materials, shapes, lights, cameras and the render settings.
# Everything is built from primitives and procedural textures here; nothing is loaded from outside.
import math
import os

import bpy
from mathutils import Vector, Euler
from bpy_extras.object_utils import world_to_camera_view

ASSETS = os.environ.get("HT_ART_OUT") or os.path.join(
    os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets")
THREADS = int(os.environ.get("HT_ART_THREADS", "6"))
SAMPLES = int(os.environ.get("HT_ART_SAMPLES", "40"))
# A quick look: HT_ART_PREVIEW=1 renders a quarter of the samples.
if os.environ.get("HT_ART_PREVIEW"):
    SAMPLES = max(4, SAMPLES // 4)


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = SAMPLES
    scene.cycles.use_adaptive_sampling = True
    scene.cycles.adaptive_threshold = 0.04
    scene.cycles.max_bounces = 4
    scene.cycles.diffuse_bounces = 2
    scene.cycles.glossy_bounces = 2
    scene.cycles.transmission_bounces = 4
    scene.cycles.transparent_max_bounces = 8
    scene.cycles.sample_clamp_indirect = 4
    scene.cycles.caustics_reflective = False
    scene.cycles.caustics_refractive = False
    scene.cycles.use_denoising = False
    scene.cycles.seed = 7
    scene.render.threads_mode = "FIXED"
    scene.render.threads = THREADS
    scene.render.resolution_percentage = 100
    scene.view_settings.view_transform = "Filmic"
    scene.view_settings.look = "Medium High Contrast"
    world = bpy.data.worlds.new("World")
    scene.world = world
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs[0].default_value = (0.002, 0.002, 0.003, 1)
    world.node_tree.nodes["Background"].inputs[1].default_value = 1.0
    return scene


def world_color(rgb, strength=1.0):
    bg = bpy.context.scene.world.node_tree.nodes["Background"]
    bg.inputs[0].default_value = (*rgb, 1)
    bg.inputs[1].default_value = strength


# ---------------------------------------------------------------------------------------------------------------
# Materials

_materials = {}


def _cached(make):
    """Makes each named material once: the same name gives the same material for the rest of the picture."""
    def get(name, *args, **kwargs):
        if name not in _materials:
            _materials[name] = make(name, *args, **kwargs)
        return _materials[name]
    get.__doc__ = make.__doc__
    return get


def _principled(name, rough):
    """A new node material with its Principled BSDF at that roughness: (material, node tree, shader)."""
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    p = m.node_tree.nodes["Principled BSDF"]
    p.inputs["Roughness"].default_value = rough
    return m, m.node_tree, p


@_cached
def mat(name, color, rough=0.6, metal=0.0, noise=0.0, noise_scale=8.0, bump=0.0, emit=None, emit_strength=0.0,
        dark=None, alpha=1.0, transmission=0.0, clearcoat=0.0):
    """A principled material; noise mixes the colour towards `dark` in a blotchy way (dirt, wear, stains)."""
    m, nt, p = _principled(name, rough)
    p.inputs["Base Color"].default_value = (*color, 1)
    p.inputs["Metallic"].default_value = metal
    p.inputs["Clearcoat"].default_value = clearcoat
    if transmission:
        p.inputs["Transmission"].default_value = transmission
    if alpha < 1.0:
        p.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    if emit is not None:
        p.inputs["Emission"].default_value = (*emit, 1)
        p.inputs["Emission Strength"].default_value = emit_strength
    if noise > 0 or bump > 0:
        tex = nt.nodes.new("ShaderNodeTexNoise")
        tex.inputs["Scale"].default_value = noise_scale
        tex.inputs["Detail"].default_value = 8.0
        tex.inputs["Roughness"].default_value = 0.6
        if noise > 0:
            ramp = nt.nodes.new("ShaderNodeValToRGB")
            ramp.color_ramp.elements[0].position = 0.35
            ramp.color_ramp.elements[1].position = 0.75
            dk = dark if dark is not None else tuple(c * 0.35 for c in color)
            ramp.color_ramp.elements[0].color = (*color, 1)
            ramp.color_ramp.elements[1].color = (*dk, 1)
            nt.links.new(tex.outputs["Fac"], ramp.inputs["Fac"])
            mix = nt.nodes.new("ShaderNodeMixRGB")
            mix.inputs["Fac"].default_value = noise
            mix.inputs["Color1"].default_value = (*color, 1)
            nt.links.new(ramp.outputs["Color"], mix.inputs["Color2"])
            nt.links.new(mix.outputs["Color"], p.inputs["Base Color"])
        if bump > 0:
            b = nt.nodes.new("ShaderNodeBump")
            b.inputs["Strength"].default_value = bump
            b.inputs["Distance"].default_value = 0.02
            nt.links.new(tex.outputs["Fac"], b.inputs["Height"])
            nt.links.new(b.outputs["Normal"], p.inputs["Normal"])
    return m


@_cached
def glow(name, color, strength):
    """A lamp, an eye: light only."""
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nt = m.node_tree
    nt.nodes.remove(nt.nodes["Principled BSDF"])
    e = nt.nodes.new("ShaderNodeEmission")
    e.inputs["Color"].default_value = (*color, 1)
    e.inputs["Strength"].default_value = strength
    nt.links.new(e.outputs[0], nt.nodes["Material Output"].inputs[0])
    return m


@_cached
def tiles(name, c1, c2, scale=6.0, rough=0.3, dirt=0.3):
    """A checker of two colours with grime over it: floors and toilet walls."""
    m, nt, p = _principled(name, rough)
    chk = nt.nodes.new("ShaderNodeTexChecker")
    chk.inputs["Color1"].default_value = (*c1, 1)
    chk.inputs["Color2"].default_value = (*c2, 1)
    chk.inputs["Scale"].default_value = scale
    coord = nt.nodes.new("ShaderNodeTexCoord")
    nt.links.new(coord.outputs["Object"], chk.inputs["Vector"])
    tex = nt.nodes.new("ShaderNodeTexNoise")
    tex.inputs["Scale"].default_value = 3.0
    tex.inputs["Detail"].default_value = 6.0
    mix = nt.nodes.new("ShaderNodeMixRGB")
    mix.blend_type = "MULTIPLY"
    mix.inputs["Fac"].default_value = dirt
    nt.links.new(chk.outputs["Color"], mix.inputs["Color1"])
    nt.links.new(tex.outputs["Color"], mix.inputs["Color2"])
    nt.links.new(mix.outputs["Color"], p.inputs["Base Color"])
    return m


@_cached
def stripes(name, c1, c2, scale=10.0, axis="Z", rough=0.6):
    """Bands of two colours along an axis: hazard stripes, a striped suit."""
    m, nt, p = _principled(name, rough)
    wave = nt.nodes.new("ShaderNodeTexWave")
    wave.wave_type = "BANDS"
    wave.bands_direction = axis
    wave.inputs["Scale"].default_value = scale
    wave.inputs["Distortion"].default_value = 0.0
    coord = nt.nodes.new("ShaderNodeTexCoord")
    nt.links.new(coord.outputs["Object"], wave.inputs["Vector"])
    ramp = nt.nodes.new("ShaderNodeValToRGB")
    ramp.color_ramp.interpolation = "CONSTANT"
    ramp.color_ramp.elements[0].color = (*c1, 1)
    ramp.color_ramp.elements[1].position = 0.5
    ramp.color_ramp.elements[1].color = (*c2, 1)
    nt.links.new(wave.outputs["Fac"], ramp.inputs["Fac"])
    nt.links.new(ramp.outputs["Color"], p.inputs["Base Color"])
    return m


# ---------------------------------------------------------------------------------------------------------------
# Shapes. Every shape may be given a parent; the returned object is linked to the scene.

def _finish(obj, material, parent):
    if material is not None:
        obj.data.materials.append(material)
    if parent is not None:
        obj.parent = parent
    return obj


def smooth(obj):
    for poly in obj.data.polygons:
        poly.use_smooth = True
    return obj


def box(loc, size, material=None, rot=(0, 0, 0), parent=None, bevel=0.0):
    bpy.ops.mesh.primitive_cube_add(size=1, location=loc, rotation=rot)
    o = bpy.context.object
    o.scale = size
    if bevel > 0:
        mod = o.modifiers.new("bevel", "BEVEL")
        mod.width = bevel
        mod.segments = 2
    return _finish(o, material, parent)


def ball(loc, radius, material=None, scale=(1, 1, 1), parent=None, rot=(0, 0, 0), segments=24):
    bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=segments // 2, radius=radius, location=loc,
                                         rotation=rot)
    o = bpy.context.object
    o.scale = scale
    smooth(o)
    return _finish(o, material, parent)


def rod(p0, p1, radius, material=None, parent=None, verts=16, r1=None):
    """A cylinder (or a cone when r1 is given) from p0 to p1."""
    p0, p1 = Vector(p0), Vector(p1)
    d = p1 - p0
    mid = (p0 + p1) / 2
    if r1 is None:
        bpy.ops.mesh.primitive_cylinder_add(vertices=verts, radius=radius, depth=d.length, location=mid)
    else:
        bpy.ops.mesh.primitive_cone_add(vertices=verts, radius1=radius, radius2=r1, depth=d.length, location=mid)
    o = bpy.context.object
    o.rotation_mode = "QUATERNION"
    o.rotation_quaternion = Vector((0, 0, 1)).rotation_difference(d.normalized())
    smooth(o)
    return _finish(o, material, parent)


def limb(points, radius, material, parent=None, joints=True, taper=1.0):
    """A chain of rods through the points with balls at the joints: arms, legs, necks."""
    objs = []
    n = len(points) - 1
    for i in range(n):
        r0 = radius * (1 - (1 - taper) * i / max(1, n))
        r1 = radius * (1 - (1 - taper) * (i + 1) / max(1, n))
        objs.append(rod(points[i], points[i + 1], r0, material, parent, r1=r1))
        if joints and i > 0:
            objs.append(ball(points[i], r0 * 1.05, material, parent=parent, segments=12))
    return objs


def plane(loc, size, material=None, rot=(0, 0, 0), parent=None):
    bpy.ops.mesh.primitive_plane_add(size=1, location=loc, rotation=rot)
    o = bpy.context.object
    o.scale = (size[0], size[1], 1)
    return _finish(o, material, parent)


def empty(name, loc=(0, 0, 0)):
    o = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(o)
    o.location = loc
    return o


# ---------------------------------------------------------------------------------------------------------------
# Lights and cameras

def light(kind, loc, power, color, target=None, **settings):
    """A lamp of a kind ("POINT", "SPOT", "AREA", "SUN") at loc, aimed at target when given."""
    data = bpy.data.lights.new(kind.lower(), kind)
    data.energy = power
    data.color = color
    for name, value in settings.items():
        setattr(data, name, value)
    o = bpy.data.objects.new(kind.lower(), data)
    bpy.context.scene.collection.objects.link(o)
    o.location = loc
    if target is not None:
        aim(o, target)
    return o


def point(loc, power, color=(1, 0.9, 0.75), radius=0.1):
    return light("POINT", loc, power, color, shadow_soft_size=radius)


def spot(loc, target, power, angle_deg, color=(1, 0.95, 0.85), blend=0.4, radius=0.05):
    return light("SPOT", loc, power, color, target, spot_size=math.radians(angle_deg), spot_blend=blend,
                 shadow_soft_size=radius)


def area(loc, target, power, size, color=(1, 1, 1)):
    return light("AREA", loc, power, color, target, size=size)


def sun(direction_target, power, color=(0.6, 0.7, 1.0), angle=0.02):
    return light("SUN", (0, 0, 10), power, color, direction_target, angle=angle)


def aim(obj, target):
    d = Vector(target) - obj.location
    obj.rotation_mode = "QUATERNION"
    obj.rotation_quaternion = d.to_track_quat("-Z", "Y")


def camera(loc, target, lens=24.0, roll=0.0):
    data = bpy.data.cameras.new("cam")
    data.lens = lens
    data.sensor_fit = "HORIZONTAL"
    data.sensor_width = 36
    data.clip_start = 0.05
    data.clip_end = 200
    o = bpy.data.objects.new("cam", data)
    bpy.context.scene.collection.objects.link(o)
    o.location = loc
    aim(o, target)
    if roll:
        o.rotation_quaternion = o.rotation_quaternion @ Euler((0, 0, math.radians(roll))).to_quaternion()
    bpy.context.scene.camera = o
    return o


# ---------------------------------------------------------------------------------------------------------------
# Rendering

def size(w, h):
    r = bpy.context.scene.render
    r.resolution_x, r.resolution_y = int(round(w)), int(round(h))


def border(x0, y0, x1, y1):
    """Render only a part of the frame, as fractions with y up from the bottom, and keep just that part."""
    r = bpy.context.scene.render
    r.use_border = True
    r.use_crop_to_border = True
    r.border_min_x, r.border_min_y, r.border_max_x, r.border_max_y = x0, y0, x1, y1


def cutout(figures, floors=(), shadow=0.55):
    """Keep only the figures: everything else hides behind a transparent hole. A soft shadow pools at each
    figure's feet (a dark blot that only shows in the picture's alpha), so that it stands on the floor."""
    scene = bpy.context.scene
    scene.render.film_transparent = True
    keep = set()
    for f in figures:
        keep.add(f)
        keep.update(f.children_recursive)
    for o in scene.objects:
        if o.type != "MESH" or o in keep:
            continue
        o.is_holdout = True
    if shadow > 0:
        for f in figures:
            blot(f, shadow)


def blot(root, strength):
    """A round shadow under a figure, darkest under its feet."""
    m = bpy.data.materials.new("blot")
    m.use_nodes = True
    m.blend_method = "BLEND"
    nt = m.node_tree
    nt.nodes.remove(nt.nodes["Principled BSDF"])
    coord = nt.nodes.new("ShaderNodeTexCoord")
    grad = nt.nodes.new("ShaderNodeTexGradient")
    grad.gradient_type = "SPHERICAL"
    nt.links.new(coord.outputs["Object"], grad.inputs["Vector"])
    power = nt.nodes.new("ShaderNodeMath")
    power.operation = "MULTIPLY"
    power.inputs[1].default_value = strength
    nt.links.new(grad.outputs["Fac"], power.inputs[0])
    dark = nt.nodes.new("ShaderNodeEmission")
    dark.inputs["Color"].default_value = (0, 0, 0, 1)
    clear = nt.nodes.new("ShaderNodeBsdfTransparent")
    mix = nt.nodes.new("ShaderNodeMixShader")
    nt.links.new(power.outputs[0], mix.inputs["Fac"])
    nt.links.new(clear.outputs[0], mix.inputs[1])
    nt.links.new(dark.outputs[0], mix.inputs[2])
    nt.links.new(mix.outputs[0], nt.nodes["Material Output"].inputs[0])
    s = root.scale.x
    bpy.ops.mesh.primitive_circle_add(vertices=32, radius=1.0, fill_type="NGON",
                                      location=root.location + Vector((0, 0, 0.004)))
    o = bpy.context.object
    o.scale = (0.55 * s, 0.45 * s, 1)
    o.rotation_euler = root.rotation_euler
    o.data.materials.append(m)
    o.visible_shadow = False
    return o


def save(path, transparent=False, quality=86):
    """Render into assets/<path>.jpg, or .png with its alpha when transparent; the other kind is removed."""
    scene = bpy.context.scene
    s = scene.render.image_settings
    if transparent:
        s.file_format = "PNG"
        s.color_mode = "RGBA"
        s.compression = 90
        ext, other = ".png", ".jpg"
    else:
        s.file_format = "JPEG"
        s.color_mode = "RGB"
        s.quality = quality
        ext, other = ".jpg", ".png"
    out = os.path.join(ASSETS, path + ext)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    scene.render.filepath = out
    bpy.ops.render.render(write_still=True)
    if transparent:
        fade_shadow_edges(out)
    stale = os.path.join(ASSETS, path + other)
    if os.path.exists(stale):
        os.remove(stale)
    print("wrote", out)
    return out


# ---------------------------------------------------------------------------------------------------------------
# Placing a figure so that it fills a rectangle of the picture

def view_ray(cam, u, v):
    """The world ray through the picture point (u, v), fractions with v up from the bottom."""
    scene = bpy.context.scene
    frame = cam.data.view_frame(scene=scene)  # top right, bottom right, bottom left, top left
    tr, br, bl, tl = frame
    top = tl.lerp(tr, u)
    bottom = bl.lerp(br, u)
    local = bottom.lerp(top, v)
    origin = cam.matrix_world.translation
    direction = (cam.matrix_world.to_3x3() @ local).normalized()
    return origin, direction


def floor_under(cam, u, v, floor_z=0.0):
    """Where the ray through (u, v) meets the ground: the first upward-facing surface, else the plane floor_z."""
    scene = bpy.context.scene
    bpy.context.view_layer.update()
    origin, d = view_ray(cam, u, v)
    hit, loc, normal, _, _, _ = scene.ray_cast(bpy.context.evaluated_depsgraph_get(), origin, d)
    if hit and normal.z > 0.7:
        return loc
    if abs(d.z) < 1e-4:
        return origin + d * 5
    t = (floor_z - origin.z) / d.z
    return origin + d * max(t, 0.5)


def fit(root, cam, rect, top, half_width, margin=0.02):
    """Scale the figure rooted at its feet so that its top and sides stay inside rect (u0, v0, u1, v1)."""
    scene = bpy.context.scene
    bpy.context.view_layer.update()
    u0, v0, u1, v1 = rect
    right = cam.matrix_world.to_3x3() @ Vector((1, 0, 0))
    right.z = 0
    right.normalize()

    def inside(s):
        base = root.location
        t = world_to_camera_view(scene, cam, base + Vector((0, 0, top * s)))
        mid = base + Vector((0, 0, top * s * 0.55))
        l = world_to_camera_view(scene, cam, mid - right * half_width * s)
        r = world_to_camera_view(scene, cam, mid + right * half_width * s)
        return t.y <= v1 - margin and l.x >= u0 + margin * 0.5 and r.x <= u1 - margin * 0.5

    lo, hi = 0.05, 4.0
    for _ in range(30):
        m = (lo + hi) / 2
        if inside(m):
            lo = m
        else:
            hi = m
    root.scale = (lo, lo, lo)
    return lo


def face_camera(root, cam, yaw_deg=0.0):
    """Turn a figure built facing -Y towards the camera, give or take a yaw."""
    bpy.context.view_layer.update()
    d = cam.matrix_world.translation - root.location
    root.rotation_euler = (0, 0, math.atan2(d.x, -d.y) + math.radians(yaw_deg))


def fade_shadow_edges(path, band=0.18):
    """Shadows caught on the floor would end at the picture's edge in a hard line: fade them out towards it.
    Shadow pixels are the dark, partly transparent ones; the figure itself is left alone."""
    import numpy as np
    img = bpy.data.images.load(path)
    w, h = img.size
    px = np.array(img.pixels[:], dtype=np.float32).reshape(h, w, 4)
    xs = np.minimum(np.arange(w), np.arange(w)[::-1]) / max(1.0, band * w)
    ys = np.minimum(np.arange(h), np.arange(h)[::-1]) / max(1.0, band * h)
    edge = np.clip(np.minimum(xs[None, :], ys[:, None]), 0, 1)
    edge = edge * edge * (3 - 2 * edge)
    shadow = (px[..., :3].max(axis=2) < 0.02) & (px[..., 3] < 0.97)
    px[..., 3] = np.where(shadow, px[..., 3] * edge, px[..., 3])
    img.pixels[:] = px.ravel()
    img.filepath_raw = path
    img.file_format = "PNG"
    img.save()
    bpy.data.images.remove(img)
