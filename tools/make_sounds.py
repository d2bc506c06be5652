#!/usr/bin/env python3
"""Synthesises the game's sound clips as 16-bit mono WAV files into assets/sounds/, the music
as Ogg Vorbis (oggenc and oggdec, from Debian's vorbis-tools, encode it and decode it for --check).

    tools/make_sounds.py [folder]      write every clip (default assets/sounds/)
    tools/make_sounds.py --check       report peak, loudness and the music loop's join

Effects are short and soft (pop, tick, coin, whoosh, fanfare, button, error, new_character);
the fill tick comes as tick_0 ... tick_12, one file per semitone of a filling streak. The
music is a light 16-bar loop whose tails wrap into its start, so it repeats without a seam.
Every clip is normalised to a fixed peak; the mix between them is set by the volumes in
assets/scene/audio.json, which --check applies. The output is deterministic, so the committed
files only change when this script does.
"""
import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SOUNDS = os.path.join(ROOT, "assets", "sounds")
SCENE = os.path.join(ROOT, "assets", "scene", "audio.json")
EFFECT_PEAK = 0.8
MUSIC_PEAK = 0.7
TICK_STEPS = 13  # the root and twelve semitones up to its octave


def note(n):
    """Frequency of MIDI note n."""
    return 440.0 * 2 ** ((n - 69) / 12)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(base, add, offset=0.0, wrap=False):
    """Adds `add` into `base` from `offset` seconds; with `wrap` the tail re-enters at the start."""
    start = int(round(offset * RATE))
    if not wrap and len(base) < start + len(add):
        base.extend([0.0] * (start + len(add) - len(base)))
    n = len(base)
    for i, v in enumerate(add):
        base[(start + i) % n] += v
    return base


def voice(freq, length, partials=((1, 1.0),), attack=0.005, decay=4.0, release=0.03,
          sweep=None, vibrato=0.0, partial_decay=0.0):
    """A tone of summed sine partials (ratio, level) with an exponential decay.

    `sweep` (end ratio, seconds) glides the pitch exponentially; `partial_decay` makes higher
    partials fade faster, as struck bars and plucked strings do.
    """
    out = []
    phase = 0.0
    count = int(length * RATE)
    for i in range(count):
        t = i / RATE
        f = freq
        if sweep:
            ratio, over = sweep
            f *= ratio ** min(1.0, t / over)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.3)
        phase += f / RATE
        v = 0.0
        for r, level in partials:
            fade = math.exp(-partial_decay * (r - 1) * t) if partial_decay else 1.0
            v += level * fade * math.sin(2 * math.pi * phase * r)
        amp = min(1.0, t / attack) if attack > 0 else 1.0
        amp *= math.exp(-decay * t)
        tail = (count - i) / RATE
        if tail < release:
            amp *= tail / release
        out.append(v * amp)
    return out


def noise(length, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(int(length * RATE))]


def lowpass(samples, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass_sweep(samples, centre, q):
    """State-variable band-pass whose centre frequency follows centre(t)."""
    out, low, band = [], 0.0, 0.0
    for i, x in enumerate(samples):
        f = 2 * math.sin(math.pi * min(centre(i / RATE), RATE / 6) / RATE)
        high = x - low - band / q
        band += f * high
        low += f * band
        out.append(band)
    return out


def shape(samples, envelope):
    return [s * envelope(i / RATE) for i, s in enumerate(samples)]


def normalised(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


# --- effects --------------------------------------------------------------------------------

def pop():
    body = voice(330, 0.12, ((1, 1.0), (2, 0.25)), attack=0.002, decay=28, sweep=(3.0, 0.045))
    click = shape(lowpass(noise(0.01, 11), 3000), lambda t: 1 - t / 0.01)
    return mix(body, [c * 0.2 for c in click])


def tick(step):
    """The fill tick, `step` semitones above A5: a small struck bar."""
    bar = voice(note(81 + step), 0.09, ((1, 1.0), (4.0, 0.35), (9.2, 0.08)), attack=0.001, decay=38,
                partial_decay=14)
    knock = shape(lowpass(noise(0.004, 17), 4000), lambda t: 1 - t / 0.004)
    return mix(bar, [k * 0.15 for k in knock])


def coin():
    bright = ((1, 1.0), (2, 0.35), (3, 0.15), (4, 0.12))
    s = voice(note(83), 0.08, bright, attack=0.002, decay=6, release=0.015, partial_decay=6)
    return mix(s, voice(note(88), 0.34, bright, attack=0.002, decay=9, release=0.08, partial_decay=8), 0.065)


def whoosh():
    length = 0.36

    def centre(t):
        return 350 + 2300 * math.sin(math.pi * min(1.0, t / length)) ** 2

    air = bandpass_sweep(noise(length, 7), centre, 1.6)
    return shape(air, lambda t: math.sin(math.pi * min(1.0, t / length)) ** 1.5)


def brass(freq, length, level):
    """A soft band-limited brass tone: falling harmonics, an opening-then-settling brightness."""
    partials = tuple((n, 1 / n ** 1.4) for n in range(1, 7))
    tone_ = voice(freq, length, partials, attack=0.025, decay=1.2, release=0.35, vibrato=0.004, partial_decay=2.5)
    return [v * level for v in tone_]


def fanfare():
    s = []
    for i, n in enumerate((67, 72, 76)):
        mix(s, brass(note(n), 0.16, 0.9), i * 0.1)
    for n in (72, 76, 79, 84):
        mix(s, brass(note(n), 1.35, 0.32), 0.3)
    bell = voice(note(96), 0.9, ((1, 1.0), (2.76, 0.3)), attack=0.002, decay=4.5, partial_decay=4)
    return mix(s, [b * 0.18 for b in bell], 0.3)


def button():
    body = voice(900, 0.07, ((1, 1.0), (2, 0.15)), attack=0.001, decay=55, sweep=(0.55, 0.03))
    click = shape(lowpass(noise(0.003, 23), 5000), lambda t: 1 - t / 0.003)
    return mix(body, [c * 0.25 for c in click])


def error():
    soft = ((1, 1.0), (3, 0.12), (5, 0.04))
    s = voice(note(64), 0.15, soft, attack=0.004, decay=6, release=0.03, sweep=(0.97, 0.15))
    return mix(s, voice(note(59), 0.3, soft, attack=0.004, decay=7, release=0.1, sweep=(0.96, 0.3)), 0.16)


def new_character():
    s = []
    chime = ((1, 1.0), (2.0, 0.3), (3.0, 0.12))
    for i, n in enumerate((72, 76, 79, 84, 88)):
        mix(s, voice(note(n), 0.6, chime, attack=0.002, decay=5, release=0.15, partial_decay=5), i * 0.07)
    return mix(s, [v * 0.3 for v in voice(note(100), 0.5, ((1, 1.0),), attack=0.002, decay=7)], 0.35)


# --- music --------------------------------------------------------------------------------

BPM = 105  # 12 600 samples a beat, so bars fall on whole samples
BEAT = 60 / BPM
BARS = 16
# One chord a bar: its root for the bass and its tones for the arpeggio.
CHORDS = ["C", "Em", "Am", "F", "C", "Em", "F", "G", "Am", "F", "C", "G", "Am", "F", "Dm7", "G"]
CHORD_TONES = {"C": (48, 52, 55), "Em": (52, 55, 59), "Am": (45, 48, 52), "F": (41, 45, 48),
               "G": (43, 47, 50), "Dm7": (50, 53, 57, 60)}
# Per bar: (beat, MIDI note, beats).
MELODY = [
    [(0, 76, 1), (1, 79, 1), (2, 84, 1.5), (3.5, 83, 0.5)],
    [(0, 79, 1.5), (1.5, 76, 0.5), (2, 79, 1), (3, 83, 1)],
    [(0, 81, 1.5), (1.5, 79, 0.5), (2, 76, 2)],
    [(0, 77, 1), (1, 81, 1), (2, 84, 1), (3, 81, 1)],
    [(0, 79, 1.5), (1.5, 76, 0.5), (2, 72, 1), (3, 76, 1)],
    [(0, 79, 1), (1, 83, 1), (2, 88, 1.5), (3.5, 86, 0.5)],
    [(0, 84, 1), (1, 81, 1), (2, 77, 1), (3, 81, 1)],
    [(0, 83, 1), (1, 81, 0.5), (1.5, 79, 0.5), (2, 74, 2)],
    [(0, 84, 1.5), (1.5, 83, 0.5), (2, 81, 1), (3, 76, 1)],
    [(0, 77, 1), (1, 81, 1), (2, 84, 2)],
    [(0, 88, 1), (1, 86, 0.5), (1.5, 84, 0.5), (2, 79, 2)],
    [(0, 86, 1), (1, 83, 1), (2, 79, 1), (3, 83, 1)],
    [(0, 81, 1), (1, 84, 1), (2, 88, 1.5), (3.5, 86, 0.5)],
    [(0, 84, 1), (1, 81, 1), (2, 77, 1), (3, 79, 1)],
    [(0, 81, 1.5), (1.5, 77, 0.5), (2, 74, 1), (3, 77, 1)],
    [(0, 79, 2), (2, 74, 1), (3, 71, 1)],
]


def music_loop():
    bar = 4 * BEAT
    s = silence(BARS * bar)

    def at(b, beat):
        return b * bar + beat * BEAT

    marimba = ((1, 1.0), (4.0, 0.22), (10.0, 0.05))
    pluck = ((1, 1.0), (2, 0.3), (3, 0.1))
    for b, chord in enumerate(CHORDS):
        tones = CHORD_TONES[chord]
        root = 36 + (tones[0] - 36) % 12  # bass roots between C2 and B2
        # Bass: root on one and three, the fifth and the octave as pick-ups.
        for beat, n, beats in ((0, root, 1.4), (1.5, root + 7, 0.45), (2, root, 1.4), (3.5, root + 12, 0.45)):
            mix(s, [v * 0.42 for v in voice(note(n), beats * BEAT, pluck, attack=0.006, decay=2.2, release=0.06,
                                                partial_decay=3)], at(b, beat), wrap=True)
        # Broken chord in eighths, an octave above the chord's own register.
        order = [0, 1, 2, 1, 0, 2, 1, 2] if len(tones) == 3 else [0, 1, 2, 3, 2, 1, 0, 2]
        for i, k in enumerate(order):
            n = tones[k] + 12
            mix(s, [v * 0.11 for v in voice(note(n), 0.45, pluck, attack=0.003, decay=7, release=0.05,
                                                partial_decay=5)], at(b, i * 0.5), wrap=True)
        for beat, n, beats in MELODY[b]:
            mix(s, [v * 0.24 for v in voice(note(n), beats * BEAT + 0.25, marimba, attack=0.004, decay=2.6,
                                                release=0.12, partial_decay=6)], at(b, beat), wrap=True)
        for beat in range(4):
            if beat % 2 == 0:
                kick = voice(110, 0.16, ((1, 1.0),), attack=0.002, decay=22, sweep=(0.45, 0.06))
                mix(s, [v * 0.3 for v in kick], at(b, beat), wrap=True)
            else:
                snap = shape(bandpass_sweep(noise(0.12, 100 + b * 4 + beat), lambda t: 1800, 1.2),
                             lambda t: math.exp(-32 * t))
                mix(s, [v * 0.13 for v in snap], at(b, beat), wrap=True)
            shaker = shape(highpass(noise(0.05, 300 + b * 4 + beat), 5000), lambda t: math.exp(-70 * t))
            mix(s, [v * 0.05 for v in shaker], at(b, beat + 0.5), wrap=True)
    return looped(s, lambda x: echo(lowpass(x, 6500), 3 * BEAT / 4, 0.22))


def echo(samples, delay, feedback):
    d = int(round(delay * RATE))
    out = list(samples)
    for i in range(d, len(out)):
        out[i] += out[i - d] * feedback
    return out


def looped(samples, process):
    """Runs a filter with memory over two passes and keeps the second, so the loop's start
    carries the end's tail exactly as every later pass will."""
    twice = process(samples + samples)
    return twice[len(samples):]


# --- files --------------------------------------------------------------------------------

def clips():
    out = [("pop", pop), ("coin", coin), ("whoosh", whoosh), ("fanfare", fanfare), ("button", button),
           ("error", error), ("new_character", new_character)]
    out += [("tick_%d" % k, (lambda k=k: tick(k))) for k in range(TICK_STEPS)]
    return out


def save(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))


def load(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2, path
        raw = w.readframes(w.getnframes())
        rate = w.getframerate()
    return [v / 32767 for (v,) in struct.iter_unpack("<h", raw)], rate


def write(folder):
    os.makedirs(folder, exist_ok=True)
    for name, make in clips():
        save(os.path.join(folder, name + ".wav"), normalised(make(), EFFECT_PEAK))
        print("wrote", os.path.join(folder, name + ".wav"))
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "music_loop.wav")
        save(wav, normalised(music_loop(), MUSIC_PEAK))
        # A fixed stream serial keeps the file the same from run to run.
        out = os.path.join(folder, "music_loop.ogg")
        subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", "1", "-o", out, wav], check=True)
    print("wrote", out)


def load_music(folder):
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "music_loop.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav, os.path.join(folder, "music_loop.ogg")], check=True)
        return load(wav)


# --- listening check ----------------------------------------------------------------------

def db(x):
    return 20 * math.log10(max(x, 1e-9))


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def loudest_window(samples, seconds=0.05):
    n = max(1, int(seconds * RATE))
    return max(rms(samples[i:i + n]) for i in range(0, max(1, len(samples) - n + 1), n // 2 or 1))


def scene_volumes():
    """File name -> (scene volume, channel volume) from the audio scene data."""
    with open(SCENE) as f:
        data = json.load(f)["AudioManager"]
    volumes = {}
    for record in data["clips"].values():
        volumes[record["file"]] = record["volume"]
    tick_ = data["fillTick"]
    for k in range(tick_["steps"]):
        volumes[tick_["file"].replace("{}", str(k))] = tick_["volume"]
    return volumes, data["Background_AudioSource"]["volume"], data["effect_AudioSource"]["volume"]


def check(folder):
    volumes, music_volume, effect_volume = scene_volumes()
    music, rate = load_music(folder)
    assert rate == RATE
    music_rms = rms(music) * music_volume
    steps = sorted(abs(b - a) for a, b in zip(music, music[1:]))
    join = abs(music[0] - music[-1])
    typical = steps[int(len(steps) * 0.999)]
    print("music_loop: %.2f s, peak %.1f dBFS, RMS %.1f dBFS at its volume %.2f (%.1f dBFS in the file)"
          % (len(music) / RATE, db(max(map(abs, music)) * music_volume), db(music_rms), music_volume,
             db(rms(music))))
    print("  loop join: step %.4f across the seam; 99.9 %% of steps inside are below %.4f" % (join, typical))
    half = RATE // 2
    print("  first/last half second RMS: %.1f / %.1f dBFS" % (db(rms(music[:half])), db(rms(music[-half:]))))
    ok = join <= typical
    print("%-14s %8s %9s %9s %11s" % ("clip", "length", "peak", "RMS 50ms", "over music"))
    for name, _ in clips():
        samples, _ = load(os.path.join(folder, name + ".wav"))
        gain = volumes.get(name, 0) * effect_volume
        loud = loudest_window(samples) * gain
        over = db(loud) - db(music_rms)
        flag = "" if over >= 6 and gain > 0 else "  <- not above the music"
        ok = ok and not flag
        print("%-14s %7.2fs %6.1f dB %6.1f dB %8.1f dB%s"
              % (name, len(samples) / RATE, db(max(map(abs, samples)) * gain), db(loud), over, flag))
    print("mix ok" if ok else "mix NOT ok")
    return ok


def main():
    args = sys.argv[1:]
    if args and args[0] == "--check":
        sys.exit(0 if check(args[1] if len(args) > 1 else SOUNDS) else 1)
    write(args[0] if args else SOUNDS)


if __name__ == "__main__":
    main()
