#!/usr/bin/env python3
"""Speaks the seven phone calls of every language from the string table "Calls" and shapes them into a phone line.

For each locale folder under assets/l10n it reads "langCode" from MainMenu.json and night1..night7 from Calls.json,
speaks every sentence with espeak-ng, joins them with short pauses, band-limits the voice to a telephone's
300-3400 Hz, lays line hiss, crackle and the handset's clicks under it, and writes
assets/Audio/Calls/<langCode>/<night>.ogg with <night>.json beside it: the start and end of each sentence in
seconds, for the subtitles. Sentences end at . ! ? or an ellipsis followed by a blank, the rule the game's
subtitles split by.

usage: tools/sound/make_calls.py [LANG_CODE ...]     (all languages when none is given)
"""

import concurrent.futures
import json
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soundlib  # noqa: E402

# Each language's espeak-ng voice, a little slower and lower than its default: a tired man on the night shift.
# The Portuguese texts are written as Brazilians speak, so they are spoken with the Brazilian voice.
VOICES = {"en": "en", "pt": "pt-br", "ru": "ru", "es": "es", "uk": "uk"}
SPEED, PITCH = 150, 38
RATE = 11025            # a telephone carries nothing above 3.4 kHz: half of this rate is plenty
LEAD, GAP, TAIL = 0.9, 0.34, 0.6  # seconds: the line opens, between sentences, after the last word
SENTENCE_END = re.compile(r"(?<=[.!?\u2026])\s+")


def sentences(text):
    return [s for s in SENTENCE_END.split(text.strip()) if s]


def speak(voice, text, path, work):
    raw = path + ".raw.wav"
    soundlib.run(["espeak-ng", "-v", voice, "-s", str(SPEED), "-p", str(PITCH), "-w", raw, text])
    # espeak leaves silence at both ends; the timings count from the first sound to the last.
    soundlib.sox(raw, path, "silence", 1, 0.01, "0.5%", "reverse", "silence", 1, 0.01, "0.5%", "reverse")
    os.remove(raw)
    return soundlib.seconds(path)


def make_call(code, voice, night, text, out_dir, seed):
    with tempfile.TemporaryDirectory() as work:
        lines = sentences(text)
        parts, times, at = [], [], LEAD
        for i, line in enumerate(lines):
            part = os.path.join(work, "s%03d.wav" % i)
            length = speak(voice, line, part, work)
            parts.append(part)
            times.append([round(at, 3), round(at + length, 3)])
            at += length + GAP
        rate = soundlib.run(["soxi", "-r", parts[0]]).strip()
        gap = os.path.join(work, "gap.wav")
        soundlib.sox("-n", "-r", rate, "-c", 1, gap, "trim", 0, GAP)
        joined = []
        for part in parts:
            joined += [part, gap]
        voice_raw = os.path.join(work, "voice_raw.wav")
        soundlib.sox(*joined[:-1], voice_raw)
        length = LEAD + soundlib.seconds(voice_raw) + TAIL

        # The voice as the line carries it: a telephone band, squeezed and a little broken up.
        line_voice = os.path.join(work, "voice.wav")
        soundlib.sox(voice_raw, line_voice, "sinc", "320-3300", "compand", "0.01,0.15", "-60,-60,-30,-14,0,-6", -2,
                     "overdrive", 6, 20, "sinc", "300-3400", "gain", "-n", -4, "rate", RATE,
                     "pad", LEAD, TAIL, "trim", 0, length)
        hiss = os.path.join(work, "hiss.wav")
        soundlib.sox("-n", "-r", RATE, "-c", 1, hiss, "synth", length, "pinknoise", "sinc", "300-3400",
                     "tremolo", 0.3, 30, "gain", "-n", -40)
        dust = os.path.join(work, "dust.wav")
        soundlib.crackle(dust, length, RATE, seed)
        up, down = os.path.join(work, "up.wav"), os.path.join(work, "down.wav")
        soundlib.click(up, RATE, seed + 1)
        soundlib.click(down + ".wav", RATE, seed + 2, loudness=0.5)
        soundlib.sox(down + ".wav", down, "pad", length - 0.2)

        out = os.path.join(out_dir, "%d.ogg" % night)
        soundlib.sox("-m", "-v", 1, line_voice, "-v", 1, hiss, "-v", 1, dust, "-v", 1, up, "-v", 1, down,
                     "-C", 0, out, "trim", 0, length)
        with open(os.path.join(out_dir, "%d.json" % night), "w", encoding="utf-8") as f:
            json.dump({"length": round(soundlib.seconds(out), 3), "lines": times}, f)
            f.write("\n")
        return out, len(lines), length


def main(argv):
    soundlib.need("espeak-ng", "sox", "soxi")
    l10n = os.path.join(soundlib.ASSETS, "l10n")
    jobs = []
    for folder in sorted(os.listdir(l10n)):
        with open(os.path.join(l10n, folder, "MainMenu.json"), encoding="utf-8") as f:
            code = json.load(f)["langCode"]
        if argv and code not in argv:
            continue
        with open(os.path.join(l10n, folder, "Calls.json"), encoding="utf-8") as f:
            calls = json.load(f)
        out_dir = os.path.join(soundlib.ASSETS, "Audio", "Calls", code)
        os.makedirs(out_dir, exist_ok=True)
        for night in range(1, 8):
            # The line's crackle is seeded by language and night: one call made alone comes out as in a full run.
            seed = 1000 * night + sum(map(ord, code))
            jobs.append((code, VOICES[code], night, calls["night%d" % night], out_dir, seed))
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        for out, count, length in pool.map(lambda j: make_call(*j), jobs):
            print("%-40s %3d sentences %6.1f s" % (os.path.relpath(out, soundlib.ASSETS), count, length))


if __name__ == "__main__":
    main(sys.argv[1:])
