#!/usr/bin/env python3
"""Makes the short warning of a cut below the target: assets/sounds/too_deep.wav.

    python3 scripts/gen_warning_sound.py

A dull wooden knock of 0.15 s in 16-bit mono at 22,050 Hz: a low partial at
196 Hz that drops a little in pitch, a rougher one above it, and a quick
attack and decay, so it reads as "too far" without sounding like a reward.
Standard library only; the output is the same on every run.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_sound import RATE, write_wav  # noqa: E402

NAME = "too_deep.wav"


def too_deep():
    n = int(RATE * 0.15)
    out = []
    phase1 = phase2 = 0.0
    for i in range(n):
        t = i / RATE
        f = 196.0 * (1.0 - 0.25 * t / 0.15)
        phase1 += 2 * math.pi * f / RATE
        phase2 += 2 * math.pi * f * 2.7 / RATE
        attack = min(1.0, t / 0.003)
        v = 0.75 * math.sin(phase1) + 0.25 * math.copysign(1.0, math.sin(phase2)) * math.exp(-t * 60.0)
        out.append(0.7 * attack * math.exp(-t * 22.0) * v)
    return out


def main():
    write_wav(NAME, too_deep())


if __name__ == "__main__":
    main()
