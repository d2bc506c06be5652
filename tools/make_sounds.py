#!/usr/bin/env python3
"""Synthesises the game's sound clips as 16-bit mono WAV files into assets/sounds/.

Run from anywhere: python3 tools/make_sounds.py [output folder]. The output is
deterministic, so the committed files only change when this script does.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12)


def env(t, length, attack=0.005, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, shape="sine", volume=1.0, attack=0.005, release=0.05, decay=0.0, slide=0.0):
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freq * (1 + slide * t / length)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        else:
            v = 2 * p - 1
        amp = env(t, length, attack, release) * (math.exp(-decay * t) if decay else 1.0)
        out.append(v * amp * volume)
    return out


def mix(base, add, offset=0.0):
    start = int(offset * RATE)
    if len(base) < start + len(add):
        base.extend([0.0] * (start + len(add) - len(base)))
    for i, v in enumerate(add):
        base[start + i] += v
    return base


def noise(length, volume, seed):
    rng = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last = last * 0.7 + rng.uniform(-1, 1) * 0.3  # soft low-passed hiss
        out.append(last * volume * env(t, length, 0.02, length * 0.6))
    return out


def save(folder, name, samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top * 32767
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-32767, min(32767, s * scale)))) for s in samples))


def coin():
    s = tone(note(83), 0.07, "square", 0.5, release=0.02)
    return mix(s, tone(note(88), 0.22, "square", 0.5, decay=9, release=0.08), 0.06)


def error():
    s = tone(note(50), 0.16, "square", 0.6, release=0.04)
    return mix(s, tone(note(46), 0.26, "square", 0.6, decay=4, release=0.1), 0.17)


def shop_swipe():
    return mix(noise(0.22, 0.9, 7), tone(note(72), 0.18, "sine", 0.25, slide=0.8, release=0.1))


def new_character():
    s = []
    for i, n in enumerate((72, 76, 79, 84)):
        mix(s, tone(note(n), 0.35, "triangle", 0.6, decay=5, release=0.15), i * 0.08)
    return mix(s, tone(note(96), 0.4, "sine", 0.2, decay=6, release=0.2), 0.32)


def level_complete():
    s = []
    for i, n in enumerate((67, 72, 76, 79)):
        mix(s, tone(note(n), 0.18, "square", 0.35, release=0.05), i * 0.12)
    for n in (72, 76, 79, 84):
        mix(s, tone(note(n), 0.9, "triangle", 0.35, decay=2.5, release=0.4), 0.5)
    return s


def music_loop():
    beat = 0.5  # 120 beats per minute
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)]
    melody = [76, 79, 81, 79, 76, 74, 72, 74, 72, 76, 77, 76, 74, 71, 67, 71]
    s = [0.0] * int(len(chords) * 4 * beat * RATE)
    for c, chord in enumerate(chords):
        start = c * 4 * beat
        mix(s, tone(note(chord[0] - 24), 4 * beat, "triangle", 0.45, attack=0.01, release=0.1), start)
        for b in range(4):
            for n in chord:
                mix(s, tone(note(n), beat * 0.9, "sine", 0.12, attack=0.01, release=0.2, decay=2), start + b * beat)
    for i, n in enumerate(melody):
        mix(s, tone(note(n), beat * 0.95, "triangle", 0.22, attack=0.01, release=0.15, decay=1.5), i * beat)
    return s[: int(len(chords) * 4 * beat * RATE)]  # exactly eight seconds, so it loops cleanly


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in (("coin", coin), ("error", error), ("shop_swipe", shop_swipe),
                       ("new_character", new_character), ("level_complete", level_complete),
                       ("music_loop", music_loop)):
        save(folder, name, make(), 0.6 if name == "music_loop" else 0.8)
        print("wrote", os.path.join(folder, name + ".wav"))


if __name__ == "__main__":
    main()
