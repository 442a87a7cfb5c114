#!/usr/bin/env python3
"""Synthesises every sound of the night and the menu with sox: nothing recorded, every clip made from tones and
noise, so that running this again gives the same sounds.

Each clip is a few layers (a `synth` of sox with its effects), mixed, levelled and written as Ogg Vorbis under
assets/Audio/<path>.ogg. Loops (the ambiences, the mask's breath, the light's buzz, the menu's music) are built from
layers whose cycles fit the loop's length, so that the seam cannot be heard.

usage: tools/sound/make_soundscape.py [PATH_PREFIX ...]   (everything when none is given; "screams/" for some)
"""

import concurrent.futures
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soundlib  # noqa: E402

RATE = 22050


class Clip:
    """A clip in the making: layers of sox synthesis, each placed at a time with a level."""

    def __init__(self, work, length):
        self.work, self.length, self.layers = work, length, []

    def layer(self, at, level, seconds, synth, *effects):
        path = os.path.join(self.work, "l%02d.wav" % len(self.layers))
        soundlib.sox("-n", "-r", RATE, "-c", 1, path, "synth", seconds, *synth.split(), *effects,
                     "pad", at, 0)
        self.layers.append((path, level))
        return self

    def write(self, out, *effects, peak=-3.0):
        mixed = os.path.join(self.work, "mix.wav")
        args = []
        for path, level in self.layers:
            args += ["-v", level, path]
        if len(self.layers) > 1:
            soundlib.sox("-m", *args, mixed, "pad", 0, self.length, "trim", 0, self.length)
        else:
            soundlib.sox(*args, mixed, "pad", 0, self.length, "trim", 0, self.length)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        soundlib.sox(mixed, "-C", 3, out, *effects, "gain", "-n", peak, "trim", 0, self.length)


def fade_out(seconds, fade_in, share):
    """A fade-out of that share of the sound that never runs into its fade-in."""
    return min(seconds * share, seconds - fade_in - 0.001)


def thump(c, at, level, pitch=60, seconds=0.25):
    c.layer(at, level, seconds, "sine %d-%d" % (pitch * 1.6, pitch), "fade", "q", 0.005, seconds,
            fade_out(seconds, 0.005, 0.9))


def clank(c, at, level, tones=(900, 1370, 2210), seconds=0.18):
    for i, f in enumerate(tones):
        c.layer(at, level / (i + 1), seconds, "sine %d" % f, "fade", "q", 0.002, seconds, seconds * 0.95)


def burst(c, at, level, seconds, band, kind="whitenoise"):
    c.layer(at, level, seconds, kind, "sinc", band, "fade", "q", 0.003, seconds, fade_out(seconds, 0.003, 0.8))


# --- The enemies' footsteps: each his own gait and material. -----------------------------------------------------

def steps_bert(c):  # heavy, a metal frame on a concrete floor
    for at in (0.0, 0.55):
        thump(c, at, 0.9, 55, 0.3)
        clank(c, at + 0.01, 0.35, (640, 1010, 1690), 0.22)
        burst(c, at, 0.3, 0.08, "100-900")


def steps_new_bert(c):  # quick, hard plastic
    for i, at in enumerate((0.0, 0.28, 0.56)):
        thump(c, at, 0.5, 110 + 10 * i, 0.1)
        burst(c, at, 0.7, 0.035, "1800-4200")


def steps_ronald(c):  # a drag and a shuffle, something soft scraping the floor
    for at in (0.0, 0.6):
        c.layer(at, 0.8, 0.45, "pinknoise", "sinc", "300-1800", "fade", "t", 0.2, 0.45, 0.2)
        thump(c, at + 0.38, 0.4, 80, 0.12)
    c.layer(0.95, 0.15, 0.12, "sine 1400-1900", "fade", "q", 0.01, 0.12, 0.08)


def steps_new_ronald(c):  # crawling through a metal duct
    c.layer(0.0, 0.6, 1.1, "whitenoise", "sinc", "1500-5000", "tremolo", 13, 90, "fade", "t", 0.1, 1.1, 0.3)
    for at in (0.15, 0.7):
        clank(c, at, 0.45, (210, 317, 523), 0.5)


def steps_new_garry(c):  # a waddle: flat wet feet slapping
    for i, at in enumerate((0.0, 0.2, 0.4, 0.6)):
        burst(c, at, 0.8, 0.05, "400-2500", "pinknoise")
        c.layer(at, 0.35, 0.06, "sine %d" % (260 if i % 2 else 320), "fade", "q", 0.002, 0.06, 0.05)


def steps_eduard(c):  # slow and very heavy, a servo whining between the steps
    for at in (0.0, 0.85):
        thump(c, at, 1.0, 42, 0.45)
        burst(c, at, 0.35, 0.12, "60-500", "brownnoise")
    c.layer(0.2, 0.18, 0.5, "sawtooth 380-620", "sinc", "300-2500", "fade", "t", 0.1, 0.5, 0.15)


def steps_fool(c):  # outdoors: a dull knock far away
    thump(c, 0.0, 0.8, 70, 0.3)
    burst(c, 0.0, 0.2, 0.1, "100-600", "brownnoise")


# --- Arrivals at a door, a vent or the generator. --------------------------------------------------------------

def arrive_bert(c):  # a knock on the door frame and a low motor growl
    for at in (0.0, 0.22):
        thump(c, at, 0.8, 90, 0.15)
        burst(c, at, 0.5, 0.04, "500-3000")
    c.layer(0.45, 0.5, 1.1, "sawtooth 52", "tremolo", 7, 70, "sinc", "-500", "overdrive", 10,
            "fade", "t", 0.2, 1.1, 0.4)


def arrive_new_bert(c):  # the door frame rattles, a servo rises
    c.layer(0.0, 0.6, 0.5, "square 620", "tremolo", 24, 100, "sinc", "300-3000", "fade", "q", 0.01, 0.5, 0.2)
    c.layer(0.4, 0.3, 0.6, "sawtooth 300-900", "sinc", "200-2500", "fade", "t", 0.05, 0.6, 0.2)


def arrive_ronald(c):  # a giggle at the door
    for i, at in enumerate((0.0, 0.16, 0.32, 0.5)):
        f = 640 - 40 * i
        c.layer(at, 0.6, 0.12, "square %d-%d" % (f, f - 80), "sinc", "500-2600", "fade", "t", 0.01, 0.12, 0.06)
    c.layer(0.0, 0.1, 0.7, "pinknoise", "sinc", "800-3000", "fade", "t", 0.05, 0.7, 0.3)


def arrive_new_ronald(c):  # a clang in the vent beside the desk
    thump(c, 0.0, 0.9, 80, 0.4)
    clank(c, 0.0, 0.7, (233, 371, 587, 947), 1.2)
    burst(c, 0.0, 0.4, 0.08, "800-6000")


def arrive_eduard(c):  # the generator chokes and labours under his hands
    c.layer(0.0, 0.8, 1.8, "sawtooth 48", "tremolo", 4, 100, "sinc", "-600", "overdrive", 12,
            "fade", "t", 0.05, 1.8, 0.5)
    clank(c, 0.1, 0.4, (410, 655, 1040), 0.3)


def quack(c):  # New Garry: two quacks, nasal and hoarse
    for at, f in ((0.0, 420), (0.32, 380)):
        c.layer(at, 0.8, 0.22, "sawtooth %d-%d" % (f, f - 110), "sinc", "600-2400", "overdrive", 8,
                "fade", "t", 0.01, 0.22, 0.1)


def bob_creep(c):  # Bob shifting down the wall: a joint creaking and a scrape on the plaster
    c.layer(0.0, 0.6, 0.7, "sawtooth 150-95", "tremolo", 26, 90, "sinc", "100-2000", "fade", "t", 0.1, 0.7, 0.3)
    c.layer(0.3, 0.5, 0.6, "pinknoise", "sinc", "400-3000", "fade", "t", 0.1, 0.6, 0.3)
    thump(c, 0.85, 0.5, 75, 0.15)


def ronald_escape(c):  # scurrying back down the corridor, fading
    for i in range(7):
        burst(c, 0.11 * i, 0.9 - 0.11 * i, 0.06, "300-2000", "pinknoise")


# --- Screams: each his own voice, all starting with a hit. ----------------------------------------------------

def scream(c, base, kind, wobble, band, drive, extra=None):
    burst(c, 0.0, 1.0, 0.25, "60-8000")
    c.layer(0.02, 0.9, 1.6, "%s %d-%d" % (kind, base * 1.3, base * 0.8), "tremolo", wobble, 45, "sinc", band,
            "overdrive", drive, "fade", "t", 0.01, 1.6, 0.6)
    c.layer(0.02, 0.5, 1.6, "%s %d-%d" % (kind, base * 1.33, base * 0.83), "sinc", band, "fade", "t", 0.01, 1.6, 0.6)
    if extra:
        extra(c)


def scream_bert(c):
    scream(c, 120, "sawtooth", 9, "80-3500", 25)


def scream_new_bert(c):
    scream(c, 900, "square", 31, "700-6000", 15)


def scream_ronald(c):
    scream(c, 720, "sine", 13, "400-7000", 30)


def scream_new_ronald(c):
    scream(c, 480, "sawtooth", 21, "300-6000", 20, lambda c: clank(c, 0.0, 0.6, (233, 371, 587), 1.4))


def scream_new_garry(c):
    scream(c, 330, "sawtooth", 17, "500-3000", 35, quack)


def scream_bob(c):
    scream(c, 70, "sawtooth", 41, "40-2500", 40,
           lambda c: c.layer(0.0, 0.5, 1.6, "whitenoise", "tremolo", 27, 100, "fade", "t", 0.01, 1.6, 0.6))


# --- The office, the monitor, the phone. ------------------------------------------------------------------------

def office(c):  # 8 s: mains hum, the desk fan's blades, the building settling
    for f, level in ((60, 0.25), (120, 0.16), (180, 0.07), (240, 0.04)):
        c.layer(0, level, 8, "sine %d" % f)
    c.layer(0, 0.5, 8, "pinknoise", "sinc", "150-1200", "tremolo", 6, 35)
    c.layer(0, 0.45, 8, "brownnoise", "sinc", "-250", "tremolo", 0.25, 60)
    c.layer(3.1, 0.12, 0.8, "sine 190-150", "tremolo", 23, 80, "fade", "t", 0.2, 0.8, 0.4)
    thump(c, 6.0, 0.2, 45, 0.5)


def cameras(c):  # 6 s: the monitor's whine, its buzz and the tape hiss of the feeds
    c.layer(0, 0.04, 6, "sine 7812")
    c.layer(0, 0.2, 6, "sawtooth 60", "sinc", "-1800")
    c.layer(0, 0.35, 6, "whitenoise", "sinc", "1500-9000", "tremolo", 0.5, 40)


def light_buzz(c):  # 2 s: the flashlight's bulb singing on a weak battery
    c.layer(0, 0.5, 2, "sawtooth 100", "sinc", "200-3000", "tremolo", 50, 30)
    c.layer(0, 0.25, 2, "square 200", "sinc", "300-2000")


def mask_breath(c):  # 4 s: breathing inside the rubber, in and out
    c.layer(0.0, 0.9, 1.6, "pinknoise", "sinc", "200-1400", "fade", "h", 0.7, 1.6, 0.8)
    c.layer(2.0, 0.7, 1.8, "brownnoise", "sinc", "120-900", "fade", "h", 0.5, 1.8, 1.1)


def mask_in(c):
    c.layer(0, 0.8, 0.35, "pinknoise", "sinc", "300-3000", "fade", "t", 0.05, 0.35, 0.2)
    thump(c, 0.28, 0.6, 90, 0.12)


def mask_out(c):
    c.layer(0, 0.8, 0.3, "pinknoise", "sinc", "500-4000", "fade", "t", 0.02, 0.3, 0.25)


def tick(c):  # a switch
    burst(c, 0, 1.0, 0.012, "1000-8000")
    thump(c, 0.0, 0.3, 300, 0.03)


def monitor_lid(c):  # the monitor coming up or going down: a clack and the tube's whine
    burst(c, 0, 0.9, 0.03, "400-5000")
    c.layer(0.03, 0.35, 0.35, "sine 7000-7800", "fade", "t", 0.02, 0.35, 0.2)
    thump(c, 0.0, 0.4, 120, 0.1)


def camera_switch(c):
    burst(c, 0, 0.8, 0.015, "1500-8000")
    c.layer(0.02, 0.25, 0.08, "square 1200", "sinc", "600-4000", "fade", "q", 0, 0.08, 0.05)


def camera_light(c):
    tick(c)
    c.layer(0.02, 0.35, 0.5, "sawtooth 120", "sinc", "200-2000", "fade", "t", 0.05, 0.5, 0.3)


def shock(c):  # the zap down the wire to Bob
    c.layer(0, 0.9, 0.8, "sawtooth 90", "tremolo", 61, 100, "sinc", "100-6000", "overdrive", 30,
            "fade", "t", 0.005, 0.8, 0.4)
    c.layer(0, 0.5, 0.8, "whitenoise", "tremolo", 37, 100, "sinc", "2000-9000", "fade", "t", 0.005, 0.8, 0.5)


def hiss(c):  # a burst of static on the feed
    c.layer(0, 1.0, 0.36, "whitenoise", "sinc", "300-9000", "tremolo", 19, 60, "fade", "t", 0.01, 0.36, 0.12)


def ring(c):  # an old bell telephone: two rings
    for at in (0.0, 1.3):
        c.layer(at, 0.6, 0.9, "sine 1000", "tremolo", 20, 100, "fade", "t", 0.01, 0.9, 0.08)
        c.layer(at, 0.4, 0.9, "sine 1410", "tremolo", 20, 100, "fade", "t", 0.01, 0.9, 0.08)


def generator_down(c):  # the power goes: the generator winds down and the lights click off
    c.layer(0, 0.7, 2.4, "sawtooth 60-18", "sinc", "-900", "tremolo", 5, 60, "fade", "t", 0.02, 2.4, 1.2)
    clank(c, 0.05, 0.6, (300, 470, 760), 0.5)
    thump(c, 2.2, 0.7, 50, 0.3)


def footfall_click(c):  # the menu's button
    tick(c)


def victory(c):  # six strokes of a clock bell: six in the morning
    for i in range(6):
        at = 0.6 * i
        for f, level in ((523, 0.6), (1310, 0.25), (2093, 0.12)):
            c.layer(at, level, 1.6, "sine %d" % f, "fade", "q", 0.003, 1.6, 1.5)


def gift_tune(c):  # a music box
    for i, f in enumerate((784, 659, 523, 659, 784, 1046, 988, 784)):
        c.layer(0.25 * i, 0.5, 0.6, "sine %d" % f, "fade", "q", 0.002, 0.6, 0.55)
        c.layer(0.25 * i, 0.15, 0.6, "sine %d" % (f * 3), "fade", "q", 0.002, 0.3, 0.28)


def night_two(c):  # somewhere far off a door slams and something is dragged
    thump(c, 0.0, 0.9, 40, 0.8)
    burst(c, 0.0, 0.4, 0.3, "60-800", "brownnoise")
    c.layer(0.9, 0.5, 2.5, "pinknoise", "sinc", "200-900", "tremolo", 2, 80, "fade", "t", 0.3, 2.5, 0.8)


def night_six(c):  # a child's tune hummed far away, slow and out of tune
    for i, f in enumerate((392, 440, 392, 330, 349, 330, 294)):
        c.layer(0.55 * i, 0.5, 0.7, "sine %d" % (f - 4 * i), "tremolo", 5, 20, "fade", "t", 0.1, 0.7, 0.3)


def menu(c, chord, drone, bells):  # the menu: a slow pad and a music box far off, 16 s
    for f in chord:
        c.layer(0, 0.22, 16, "sine %g" % f, "tremolo", 0.125, 40)
        c.layer(0, 0.1, 16, "sine %g" % (f * 1.003), "tremolo", 0.25, 30)
    c.layer(0, 0.35, 16, "sine %g" % drone, "tremolo", 0.0625, 50)
    c.layer(0, 0.25, 16, "brownnoise", "sinc", "-300", "tremolo", 0.125, 70)
    for at, f in bells:
        c.layer(at, 0.25, 2.5, "sine %d" % f, "fade", "q", 0.003, 2.5, 2.4)


def menu1(c):
    menu(c, (220, 261.6, 329.6), 55, ((1.0, 880), (3.0, 784), (5.0, 659), (9.0, 880), (11.0, 988), (13.0, 659)))


def menu2(c):
    menu(c, (196, 233.1, 293.7), 49, ((2.0, 587), (4.5, 698), (7.0, 466), (10.0, 587), (12.5, 523)))


# Every walker's steps come in two takes, the second a little lower and quicker, so that a walk does not repeat.
TAKE_TWO = ["pitch", -140, "tempo", 1.08]

# The paths the game asks for, each with its length in seconds and its recipe; "reverb" rooms the sound.
SOUNDS = {
    "steps/bert1": (1.2, steps_bert, ["reverb", 30]),
    "steps/bert2": (1.2, steps_bert, ["reverb", 30] + TAKE_TWO),
    "steps/newBert1": (1.0, steps_new_bert, ["reverb", 25]),
    "steps/newBert2": (1.0, steps_new_bert, ["reverb", 25] + TAKE_TWO),
    "steps/ronald1": (1.3, steps_ronald, ["reverb", 30]),
    "steps/ronald2": (1.3, steps_ronald, ["reverb", 30] + TAKE_TWO),
    "steps/newRonald1": (1.5, steps_new_ronald, ["reverb", 60, 50, 30]),
    "steps/newRonald2": (1.5, steps_new_ronald, ["reverb", 60, 50, 30] + TAKE_TWO),
    "steps/newGarry1": (1.0, steps_new_garry, ["reverb", 25]),
    "steps/newGarry2": (1.0, steps_new_garry, ["reverb", 25] + TAKE_TWO),
    "steps/eduard1": (1.6, steps_eduard, ["reverb", 40]),
    "steps/eduard2": (1.6, steps_eduard, ["reverb", 40] + TAKE_TWO),
    "steps/fool1": (0.8, steps_fool, ["reverb", 70]),
    "steps/fool2": (0.8, steps_fool, ["reverb", 70] + TAKE_TWO),
    "arrivals/bert": (1.8, arrive_bert, ["reverb", 20]),
    "arrivals/newBert": (1.2, arrive_new_bert, ["reverb", 20]),
    "arrivals/ronald": (1.0, arrive_ronald, ["reverb", 20]),
    "arrivals/newRonald": (1.6, arrive_new_ronald, ["reverb", 70, 50, 40]),
    "arrivals/eduard": (2.2, arrive_eduard, ["reverb", 30]),
    "enemies/quack": (0.8, quack, ["reverb", 20]),
    "enemies/ronaldEscape": (1.2, ronald_escape, ["reverb", 30]),
    "enemies/bobCreep": (1.2, bob_creep, ["reverb", 25]),
    "screams/bert": (1.8, scream_bert, []),
    "screams/newBert": (1.8, scream_new_bert, []),
    "screams/ronald": (1.8, scream_ronald, []),
    "screams/newRonald": (1.8, scream_new_ronald, ["reverb", 50]),
    "screams/newGarry": (1.8, scream_new_garry, []),
    "screams/bob": (1.8, scream_bob, []),
    "ambience/office": (8.0, office, []),
    "ambience/cameras": (6.0, cameras, []),
    "night/lightBuzz": (2.0, light_buzz, []),
    "night/maskBreath": (4.0, mask_breath, []),
    "night/maskIn": (0.45, mask_in, []),
    "night/maskOut": (0.35, mask_out, []),
    "night/flashlight": (0.06, tick, []),
    "night/camera": (0.45, monitor_lid, []),
    "night/generatorDown": (2.8, generator_down, ["reverb", 30]),
    "night/victory": (5.0, victory, ["reverb", 40]),
    "monitor/switch": (0.12, camera_switch, []),
    "monitor/light": (0.6, camera_light, []),
    "monitor/shock": (0.9, shock, []),
    "monitor/hiss": (0.36, hiss, []),
    "phone/ring": (2.5, ring, ["reverb", 15]),
    "ui/click": (0.06, footfall_click, []),
    "event/gift": (2.6, gift_tune, ["reverb", 30]),
    "event/2 night": (3.6, night_two, ["reverb", 80, 50, 80]),
    "event/6 night": (4.2, night_six, ["sinc", "200-2000", "reverb", 80, 50, 80]),
    "menu/menu1": (16.0, menu1, []),
    "menu/menu2": (16.0, menu2, []),
}
# Quieter than the rest by design: a loop under everything, or a sound from far off; the screams leave room for
# what still plays under them.
PEAKS = {"screams/bert": -5, "screams/newBert": -5, "screams/ronald": -5, "screams/newRonald": -5,
         "screams/newGarry": -5, "screams/bob": -5, "ambience/office": -21, "ambience/cameras": -24, "night/lightBuzz": -20, "night/maskBreath": -12,
         "event/2 night": -6, "event/6 night": -8, "menu/menu1": -6, "menu/menu2": -6}


def make(name):
    length, recipe, effects = SOUNDS[name]
    with tempfile.TemporaryDirectory() as work:
        c = Clip(work, length)
        recipe(c)
        out = os.path.join(soundlib.ASSETS, "Audio", name + ".ogg")
        c.write(out, *effects, peak=PEAKS.get(name, -3.0))
        old = os.path.join(soundlib.ASSETS, "Audio", name + ".wav")
        if os.path.exists(old):
            os.remove(old)  # the placeholder this replaces
    return name, length


def main(argv):
    soundlib.need("sox", "soxi")
    names = [n for n in SOUNDS if not argv or any(n.startswith(p) for p in argv)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        for name, length in pool.map(make, names):
            print("Audio/%-24s %5.2f s" % (name, length))


if __name__ == "__main__":
    main(sys.argv[1:])
