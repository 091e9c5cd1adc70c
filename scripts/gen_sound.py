#!/usr/bin/env python3
"""Makes the lathe's hum: assets/sounds/lathe_hum.wav.

Two seconds of 16-bit mono at 22,050 Hz that loop without a click: a motor
hum at 110 Hz with a few harmonics, a slow wobble of the belt, and a little
filtered noise for the bearings. Every partial completes whole cycles in the
loop and the noise is cross-faded into its own start. Standard library only;
the output is deterministic, so regenerating it changes nothing.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
SECONDS = 2.0
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sounds", "lathe_hum.wav")


def main():
    n = int(RATE * SECONDS)
    rng = random.Random(1234)
    partials = [(110.0, 0.50), (220.0, 0.22), (330.0, 0.12), (440.0, 0.05), (55.0, 0.10)]
    noise = []
    level = 0.0
    for _ in range(n):
        level = 0.97 * level + 0.03 * rng.uniform(-1.0, 1.0)  # a gentle low-pass
        noise.append(level)
    fade = int(RATE * 0.1)
    for i in range(fade):  # the tail blends into the head, so the loop is seamless
        t = i / fade
        noise[n - fade + i] = noise[n - fade + i] * (1 - t) + noise[i] * t
    samples = []
    for i in range(n):
        t = i / RATE
        wobble = 1.0 + 0.15 * math.sin(2 * math.pi * 2.0 * t)  # 2 Hz: whole cycles in 2 s
        hum = sum(a * math.sin(2 * math.pi * f * t) for f, a in partials)
        value = 0.45 * (hum * wobble + 1.5 * noise[i])
        samples.append(max(-1.0, min(1.0, value)))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with wave.open(OUT, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))
    print("wrote", os.path.normpath(OUT), n, "samples")


def write_wav(name, samples):
    """16-bit mono at RATE into assets/sounds/<name>; samples in -1..1."""
    path = os.path.join(os.path.dirname(OUT), name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    print("wrote", os.path.normpath(path), len(samples), "samples")


def star_chime():
    """A bright bell-like ping for each star of the level-complete panel: a
    fundamental at 1046.5 Hz (C6) with inharmonic bell partials, a quick
    attack and an exponential ring-out over 0.6 s."""
    n = int(RATE * 0.6)
    partials = [(1.0, 0.55, 5.0), (2.0, 0.22, 7.0), (2.76, 0.14, 9.0), (5.4, 0.06, 14.0)]
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.004)
        v = sum(a * math.exp(-decay * t) * math.sin(2 * math.pi * 1046.5 * f * t) for f, a, decay in partials)
        out.append(0.6 * attack * v)
    return out


def coin_tick():
    """A short metallic tick for an arriving coin: two high partials that
    die away in 80 ms, quiet, since coins land many times a second."""
    n = int(RATE * 0.08)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.002)
        v = 0.6 * math.sin(2 * math.pi * 2637.0 * t) + 0.4 * math.sin(2 * math.pi * 3951.0 * t)
        out.append(0.35 * attack * math.exp(-t * 55.0) * v)
    return out


def panel_sounds():
    write_wav("star_chime.wav", star_chime())
    write_wav("coin_tick.wav", coin_tick())


if __name__ == "__main__":
    main()
    panel_sounds()
