#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random moments of the level reward window and of the
offline bonus, starts it again on the same data folder, and checks that the wallet holds exactly
what was earned: every earned coin paid, none paid twice.

    scripts/kill_rewards.py [--game build/brimfold] [--kills 100] [--seed 1] [--time-limit 900]

Each kill uses a data folder of its own. The level reward: the autoplay bot plays the first level
until the reward window opens (its amount is what was earned), half the time the (free) double is pressed, then the game runs a
random 0 to 6 s of game time and is killed in the middle of the next advance. The offline bonus: a
first start, a second one two hours later (the bonus window opens), COLLECT pressed two times in
three, then the same random kill. After each kill the game starts again and the wallet must equal
what the window granted; the offline window must not open a second time.

Exit code 0 when every kill found the wallet right, 1 otherwise (each miss is printed), 2 when the
time limit ended the run before the kills were done.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

AWAY_SECONDS = 7200  # two hours away: 600 coins with the shipped tuning


class Game:
    """One headless game under the QA driver."""

    def __init__(self, binary, data_dir, clock_offset=0.0):
        args = [binary, "--headless", "--automation", "--data-dir", data_dir, "--seed", "1"]
        if clock_offset:
            args += ["--clock-offset", str(clock_offset)]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()

    def cmd(self, command):
        self.send(command)
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game ended while answering %s" % command)
        answer = json.loads(line)
        if not answer.get("ok"):
            raise RuntimeError("%s: %s" % (command, answer.get("error")))
        return answer

    def get(self, name):
        return self.cmd({"cmd": "get", "names": [name]})["values"][name]

    def shown(self, path):
        return self.cmd({"cmd": "find", "path": path})["active"]

    def advance(self, seconds):
        return self.cmd({"cmd": "advance", "seconds": seconds})

    def kill_during_advance(self, rng):
        """Starts an advance and kills the process at a random instant of it (mid-frame)."""
        self.send({"cmd": "advance", "seconds": 1})
        time.sleep(rng.uniform(0, 0.004))
        self.kill()

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()

    def quit(self):
        self.cmd({"cmd": "quit"})
        self.proc.wait(timeout=30)


def level_reward_kill(binary, folder, rng):
    """One kill in the reward window; returns (earned, found, landed, moment)."""
    game = Game(binary, folder)
    game.advance(1)
    game.cmd({"cmd": "autoplay", "on": True})
    while not game.get("PlayerController.isLevelFinished"):
        game.advance(0.1)
    # Frame by frame from the win on: the amount is read in the frame the window opens, before the
    # bot can move on to the next board.
    while not game.get("Coin_Earn_Manager.wasActive"):
        game.advance(1 / 60)
    earned = game.get("Coin_Earn_Manager.amount")
    game.cmd({"cmd": "autoplay", "on": False})
    if rng.random() < 0.5:
        game.cmd({"cmd": "click", "path": "Canvas/Reward/Pivot/Panel/Double"})
        earned *= 2
    moment = rng.uniform(0, 6)
    game.advance(moment)
    paid_before_kill = game.get("Inventory_Manager.coinCount")
    game.kill_during_advance(rng)

    game = Game(binary, folder)
    game.advance(0.5)
    found = game.get("Inventory_Manager.coinCount")
    level = game.get("Level_Creator.worldCurrentLevel")
    game.quit()
    landed = paid_before_kill > 0
    if level != 2:
        return earned, found, landed, "level %d after the kill at %.2f s" % (level, moment)
    return earned, found, landed, "%.2f s (%g paid before)" % (moment, paid_before_kill)


def offline_bonus_kill(binary, folder, rng):
    """One kill in the offline bonus; returns (earned, found, landed, moment)."""
    game = Game(binary, folder)
    game.advance(2)
    game.quit()

    game = Game(binary, folder, AWAY_SECONDS)
    game.advance(1.0)
    while not game.shown("Canvas/Offline"):
        game.advance(0.05)
    earned = game.get("Offline_Manager.amount")
    collected = rng.random() < 2 / 3
    if collected:
        game.advance(1.6)  # the count-up shows the buttons
        game.cmd({"cmd": "click", "path": "Canvas/Offline/Panel/Buttons/Collect"})
    moment = rng.uniform(0, 3)
    game.advance(moment)
    landed = game.get("Inventory_Manager.coinCount") > 0
    game.kill_during_advance(rng)

    game = Game(binary, folder, AWAY_SECONDS + 60)
    game.advance(2.5)
    found = game.get("Inventory_Manager.coinCount")
    again = game.shown("Canvas/Offline")
    game.quit()
    if again:
        return earned, found, landed, "the window opened again after the kill at %.2f s" % moment
    return earned, found, landed, "%s, %.2f s" % ("collected" if collected else "open", moment)


def run(name, trial, binary, kills, rng, deadline):
    misses = []
    done = landed_count = 0
    started = time.monotonic()
    for _ in range(kills):
        if time.monotonic() > deadline:
            break
        folder = tempfile.mkdtemp(prefix="brimfold-kill-")
        try:
            earned, found, landed, moment = trial(binary, folder, rng)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        done += 1
        landed_count += landed
        if found != earned or "again" in moment or "level" in moment:
            misses.append("%s: earned %g, wallet %g (%s)" % (name, earned, found, moment))
    seconds = time.monotonic() - started
    print("%s: %d kills in %.0f s (%d before the coins landed, %d after), %d with the wallet not equal to "
          "what was earned" % (name, done, seconds, done - landed_count, landed_count, len(misses)))
    for miss in misses:
        print("  " + miss)
    return done, misses


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "brimfold"))
    parser.add_argument("--kills", type=int, default=100, help="kills of each kind (default 100)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill moments")
    parser.add_argument("--time-limit", type=float, default=900, help="seconds for the whole run (default 900)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    deadline = time.monotonic() + args.time_limit
    total_misses = []
    complete = True
    for name, trial in (("level reward", level_reward_kill), ("offline bonus", offline_bonus_kill)):
        done, misses = run(name, trial, args.game, args.kills, rng, deadline)
        total_misses += misses
        complete = complete and done == args.kills
    if total_misses:
        return 1
    return 0 if complete else 2


if __name__ == "__main__":
    sys.exit(main())
