"""What the sound scripts share: running sox, deterministic noise written as WAV, and where the content lives."""

import array
import math
import os
import random
import shutil
import subprocess
import sys
import wave

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def need(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        sys.exit("missing tools: %s (apt-get install espeak-ng sox libsox-fmt-all)" % ", ".join(missing))


def sox(*args):
    """Runs sox with these arguments; stops the script with sox's own message when it fails."""
    run(["sox", "-V1", "-R", *[str(a) for a in args]])


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("%s failed: %s" % (" ".join(command[:3]), done.stderr.strip()))
    return done.stdout


def seconds(path):
    return float(run(["soxi", "-D", path]).strip())


def write_wav(path, samples, rate):
    """Mono 16-bit samples in -1..1."""
    data = array.array("h", (max(-32767, min(32767, int(s * 32767))) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def crackle(path, length, rate, seed, per_second=4.0, loudness=0.18):
    """The dust on an old line: sparse pops, each a few samples of decaying noise, placed by a seeded random."""
    rng = random.Random(seed)
    samples = [0.0] * int(length * rate)
    at = 0.0
    while True:
        at += rng.expovariate(per_second)
        start = int(at * rate)
        if start >= len(samples):
            break
        size = rng.randint(3, 40)
        peak = loudness * rng.uniform(0.2, 1.0)
        for i in range(size):
            if start + i < len(samples):
                samples[start + i] += peak * math.exp(-i / (size / 3.0)) * rng.uniform(-1, 1)
    write_wav(path, samples, rate)


def click(path, rate, seed, loudness=0.7):
    """A handset lifted or laid down: a sharp plastic tick and the thump of the cradle."""
    rng = random.Random(seed)
    n = int(0.12 * rate)
    samples = []
    for i in range(n):
        t = i / rate
        tick = loudness * math.exp(-t * 900) * rng.uniform(-1, 1)
        thump = 0.5 * loudness * math.exp(-t * 45) * math.sin(2 * math.pi * 140 * t)
        samples.append(tick + thump)
    write_wav(path, samples, rate)
