#!/usr/bin/python3
"""quorrel's start-up and memory figures, measured on the real program.

Start-up: the time from starting the process to its first drawn frame of the lobby and of a
machine, headless and (with a display) in the window: `quorrel --startup-check` draws its first
frame, prints "first frame: SCREEN" and quits; the time is taken when that line arrives. Each
figure is the median of several runs (the first run, with cold caches, is not counted).

Memory: the peak resident memory (VmHWM) of one headless game that visits every machine from
the lobby and opens every pop-up it can reach there: the lobby's own (daily gift, settings,
the stores), and on each machine the paytable, the results a forced window brings (free spins,
the bonus wheel, a big win and the double-up) and the way back to the lobby.

Usage: /usr/bin/python3 tools/perf/startup_memory.py [--build DIR] [--runs N] [--no-window]
The window figures need a display (DISPLAY set, e.g. Xvfb); ./run measure starts one.
Goals on the development machine: first lobby frame <= 300 ms, peak memory <= 150 MB.
"""
import argparse
import json
import os
import plistlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def first_frame_ms(exe, args, env, data_dir):
    start = time.perf_counter()
    child = subprocess.Popen([exe, "--startup-check", "--data-dir", data_dir] + args,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    screen = None
    for line in child.stdout:
        if line.startswith("first frame: "):
            elapsed = (time.perf_counter() - start) * 1000.0
            screen = line.split(": ", 1)[1].strip()
            break
    child.stdout.close()
    child.wait()
    if screen is None:
        raise RuntimeError("%s %s drew no frame (exit %d)" % (exe, " ".join(args), child.returncode))
    return elapsed, screen


def startup(exe, runs, window):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    rows = []
    variants = [("headless", ["--headless"])]
    if window:
        variants.append(("window", []))
    for mode, mode_args in variants:
        for what, extra in (("lobby", []), ("machine 1", ["--stage", "1"]), ("machine 6", ["--stage", "6"])):
            times = []
            screens = set()
            for run in range(runs + 1):
                data = tempfile.mkdtemp(prefix="quorrel-startup-")
                try:
                    ms, screen = first_frame_ms(exe, mode_args + extra, env, data)
                finally:
                    shutil.rmtree(data, ignore_errors=True)
                screens.add(screen)
                if run > 0:
                    times.append(ms)
            rows.append((mode, what, ", ".join(sorted(screens)), statistics.median(times), max(times)))
    return rows


class Game:
    """A headless game driven line by line through its script on standard input."""

    def __init__(self, exe, data_dir):
        self.child = subprocess.Popen(
            [exe, "--headless", "--script", "-", "--data-dir", data_dir, "--seed", "5"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))

    def send(self, line):
        self.child.stdin.write(line + "\n")
        self.child.stdin.flush()

    def state(self):
        self.send("state")
        while True:
            line = self.child.stdout.readline()
            if not line:
                raise RuntimeError("the game stopped")
            if line.startswith("{"):
                return json.loads(line)

    def wait(self, seconds):
        self.send("wait %g" % seconds)

    def peak_kb(self):
        with open("/proc/%d/status" % self.child.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        self.child.stdin.close()
        self.child.wait()


def buttons_of(state):
    """Every named place of the screen and its pop-ups: name -> (x, y, enabled, visible)."""
    found = {}
    for name, b in state.get("buttons", {}).items():
        found[name] = (b["x"], b["y"], b.get("enabled", True), b.get("visible", True))
    for b in state.get("lobbyButtons", []) + state.get("tiles", []):
        found[b["name"]] = (b["x"], b["y"], b.get("enabled", True), b.get("visible", True))
    for popup in state.get("lobbyPopups", []):
        for b in popup.get("buttons", []):
            found[popup["name"] + "." + b["name"]] = (b["x"], b["y"], b.get("enabled", True),
                                                    b.get("visible", True))
    return found


def tap(game, state, name):
    place = buttons_of(state).get(name)
    if place is None or not place[3]:
        return False
    game.send("tap %g %g" % (place[0], place[1]))
    game.wait(0.6)
    return True


def close_popups(game, limit=6):
    """Closes what is in front with the back key until no pop-up is left."""
    state = game.state()
    for _ in range(limit):
        if not state.get("popups"):
            break
        game.send("key 6")
        game.wait(0.6)
        state = game.state()
    return state


def visit(exe):
    data = tempfile.mkdtemp(prefix="quorrel-memory-")
    try:
        # A profile of a player at level 13: every machine is open.
        with open(os.path.join(ROOT, "res", "GameInfo.plist"), "rb") as f:
            profile = plistlib.load(f)
        profile["level"] = "13"
        with open(os.path.join(data, "GameInfo.plist"), "wb") as f:
            plistlib.dump(profile, f)
        game = Game(exe, data)
        game.wait(1)
        seen = set()
        state = game.state()
        seen.update(state.get("popups", []))
        state = close_popups(game)
        for name in ("settings", "freeCoins", "freeBoosters"):
            if tap(game, state, name):
                seen.update(game.state().get("popups", []))
                state = close_popups(game)
        for stage in range(1, 7):
            # The lobby's pages: drag until the machine's tile is on screen, then tap it.
            for _ in range(8):
                tile = buttons_of(state).get("tile%d" % stage)
                if tile is None or 40 <= tile[0] <= 528:
                    break
                direction = -1 if tile[0] > 528 else 1
                game.send("drag 284 160 %d 160 0.3" % (284 + direction * 250))
                game.wait(0.8)
                state = game.state()
            tap(game, state, "tile%d" % stage)
            game.wait(1.5)
            state = game.state()
            if not state.get("screen", "").startswith("BaseStage"):
                raise RuntimeError("machine %d did not open: %s" % (stage, state.get("screen")))
            for name in ("paytable", "home"):
                if tap(game, state, name):
                    seen.update(game.state().get("popups", []))
                    state = close_popups(game)
            # Free spins, the bonus wheel, a big win with its double-up.
            for window in ("8,1,2,3,4,5,8,1,2,3,4,5,8,1,2", "10,1,2,3,4,5,10,1,2,3,4,5,10,1,2",
                           "9,9,9,9,9,9,9,9,9,9,9,9,9,9,9"):
                game.send("force " + window)
                game.send("key 10")
                for _ in range(40):
                    game.wait(0.5)
                    state = game.state()
                    seen.update(state.get("popups", []))
                    if state.get("idle") and not state.get("popups"):
                        break
                    if state.get("popups"):
                        state = close_popups(game)
                if tap(game, state, "doubleUp"):
                    seen.update(game.state().get("popups", []))
                    state = close_popups(game)
            game.send("key 6")  # back to the lobby
            game.wait(1.5)
            state = close_popups(game)
            seen.add(state.get("screen", "?"))
        peak = game.peak_kb()
        game.close()
        return peak, sorted(seen)
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--no-window", action="store_true")
    parser.add_argument("--no-memory", action="store_true")
    args = parser.parse_args()
    exe = os.path.join(args.build, "apps", "quorrel", "quorrel")
    if not os.access(exe, os.X_OK):
        sys.exit("startup_memory: no %s (build it first: cmake --build %s --target quorrel)" % (exe, args.build))
    window = not args.no_window and bool(os.environ.get("DISPLAY"))
    print("first drawn frame (median of %d runs, max), from process start:" % args.runs)
    for mode, what, screen, median, worst in startup(exe, args.runs, window):
        print("  %-8s %-10s %6.0f ms  (max %4.0f ms)  %s" % (mode, what, median, worst, screen))
    if not window:
        print("  (no display: the window figures need DISPLAY, e.g. under Xvfb)")
    if not args.no_memory:
        peak, seen = visit(exe)
        print("peak memory over a visit of every machine: %.1f MB (VmHWM)" % (peak / 1024.0))
        print("  screens and pop-ups seen: %s" % ", ".join(seen))


if __name__ == "__main__":
    main()
