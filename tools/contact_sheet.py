#!/usr/bin/env python3
"""A contact sheet of a level played by the autoplay bot in a window: one picture every two
seconds from the start of the run until the reward window opens, the reward window on the
last picture, laid out in a grid with each picture's time under it.

  xvfb-run -a -s "-screen 0 1600x2400x24" tools/contact_sheet.py --screen 1080x1920 OUT.png

The Xvfb screen must be larger than the window. Needs Debian's imagemagick (montage) for the
grid. --frames DIR keeps the single pictures (t0000.png, t0020.png, … named by tenths of a
second, and reward.png); --from DIR lays out the pictures such a run kept, without playing.
"""
import argparse
import json
import glob
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
STEP = 0.1  # the clock moves in these steps between pictures, to see the reward window open


class Game:
    """The game under the QA driver: one JSON command a line in, one answer a line out."""

    def __init__(self, binary, screen, data_dir, level, world, seed):
        args = [binary, "--automation", "--fixed-frames", "--screen", screen, "--data-dir", data_dir,
                "--seed", str(seed)]
        if level:
            args += ["--level", str(level)]
        if world:
            args += ["--world", world]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)

    def send(self, **cmd):
        self.proc.stdin.write(json.dumps(cmd) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise SystemExit("the game ended before answering " + json.dumps(cmd))
        answer = json.loads(line)
        if not answer.get("ok"):
            raise SystemExit(json.dumps(cmd) + ": " + answer.get("error", "failed"))
        return answer

    def value(self, name):
        return self.send(cmd="get", names=[name])["values"][name]

    def quit(self):
        try:
            self.send(cmd="quit")
        except SystemExit:
            pass
        self.proc.wait(timeout=30)


def label(seconds):
    return ("%.1f s" % seconds).replace(".0 s", " s")


def play(game, data_dir, every, limit):
    """Pictures every `every` seconds of the game's clock until the reward window is open;
    their names and times. A screenshot lets the game run on while the picture is written, so
    the times are read off the game, not counted from the steps."""
    shots = []
    game.send(cmd="advance", seconds=1)  # the first frames settle the window and the menu
    game.send(cmd="autoplay", on=True)
    start = game.value("Time.unscaledTime")
    next_shot = 0.0
    while True:
        t = game.value("Time.unscaledTime") - start
        if t > limit:
            raise SystemExit("no reward window within %g s" % limit)
        if t >= next_shot - 1e-6:
            name = "t%04d.png" % round(next_shot * 10)
            game.send(cmd="screenshot", file=name)
            shots.append((name, label(next_shot)))
            next_shot += every
            continue
        if game.value("PlayerController.isBreakFinished"):
            game.send(cmd="advance", seconds=0.5)  # the window's pop-in
            game.send(cmd="screenshot", file="reward.png")
            shots.append(("reward.png", "reward, " + label(game.value("Time.unscaledTime") - start)))
            return shots
        game.send(cmd="advance", seconds=min(STEP, max(next_shot - t, 1.0 / 60)))


def lay_out(folder, shots, out, width, height, columns):
    """The grid, a fifth of the window's size a picture, in 256 colours to stay small."""
    size = "%dx%d" % (width // 5, height // 5)
    cmd = ["montage", "-background", "#202428", "-fill", "white", "-pointsize", "20"]
    for name, text in shots:
        # Read at the tile's size: a long run's full pictures do not fit montage's memory.
        cmd += ["-label", text, "%s[%s]" % (os.path.join(folder, name), size)]
    cmd += ["-tile", "%dx" % columns, "-geometry", size + "+5+5", "png24:" + out]
    subprocess.run(cmd, check=True)
    subprocess.run(["convert", out, "-colors", "256", "png8:" + out], check=True)


def kept_shots(folder):
    """The pictures a run kept with --frames, in their order, labelled with their times."""
    shots = [(os.path.basename(f), label(int(os.path.basename(f)[1:5]) / 10))
             for f in sorted(glob.glob(os.path.join(folder, "t[0-9][0-9][0-9][0-9].png")))]
    if os.path.exists(os.path.join(folder, "reward.png")):
        shots.append(("reward.png", "reward"))
    if not shots:
        raise SystemExit("no t0000.png … in " + folder)
    return shots


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out", help="the sheet, a PNG file")
    ap.add_argument("--screen", default="1080x1920", help="window size WIDTHxHEIGHT")
    ap.add_argument("--game", default=os.path.join(HERE, "..", "build", "brimfold"))
    ap.add_argument("--level", type=int, help="level to play (default: a fresh install's first)")
    ap.add_argument("--world", choices=["NORMAL", "CHRISTMAS"])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--every", type=float, default=2.0, help="seconds between pictures")
    ap.add_argument("--limit", type=float, default=240.0, help="seconds of play at most")
    ap.add_argument("--columns", type=int, default=8)
    ap.add_argument("--frames", help="keep the single pictures in this folder")
    ap.add_argument("--from", dest="source", help="lay out the pictures kept in this folder, without playing")
    args = ap.parse_args()
    if not shutil.which("montage"):
        sys.exit("montage is not installed (apt-get install imagemagick)")
    width, height = (int(v) for v in args.screen.lower().split("x"))
    if args.source:
        shots = kept_shots(args.source)
        lay_out(args.source, shots, args.out, width, height, args.columns)
        print("%s: %d pictures" % (args.out, len(shots)))
        return

    data_dir = tempfile.mkdtemp(prefix="contact-sheet-")
    try:
        game = Game(args.game, args.screen, data_dir, args.level, args.world, args.seed)
        try:
            shots = play(game, data_dir, args.every, args.limit)
        finally:
            game.quit()
        if args.frames:
            os.makedirs(args.frames, exist_ok=True)
            for name, _ in shots:
                shutil.copy(os.path.join(data_dir, name), os.path.join(args.frames, name))
        lay_out(data_dir, shots, args.out, width, height, args.columns)
        print("%s: %d pictures" % (args.out, len(shots)))
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


if __name__ == "__main__":
    main()
