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
    cpu = 0.0
    for line in child.stdout:
        if line.startswith("first frame: "):
            elapsed = (time.perf_counter() - start) * 1000.0
            screen = line.split(": ", 1)[1].strip()
            cpu = cpu_ms(child.pid)
            break
    child.stdout.close()
    child.wait()
    if screen is None:
        raise RuntimeError("%s %s drew no frame (exit %d)" % (exe, " ".join(args), child.returncode))
    return elapsed, cpu, screen


def cpu_ms(pid):
    """Processor time the process has used so far (user + system, all threads), in ms."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return 0.0


def startup(exe, runs, window):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    rows = []
    variants = [("headless", ["--headless"])]
    if window:
        variants.append(("window", []))
    for mode, mode_args in variants:
        for what, extra in (("lobby", []), ("machine 1", ["--stage", "1"]), ("machine 6", ["--stage", "6"])):
            times = []
            cpus = []
            screens = set()
            for run in range(runs + 1):
                data = tempfile.mkdtemp(prefix="quorrel-startup-")
                try:
                    ms, cpu, screen = first_frame_ms(exe, mode_args + extra, env, data)
                finally:
                    shutil.rmtree(data, ignore_errors=True)
                screens.add(screen)
                if run > 0:
                    times.append(ms)
                    cpus.append(cpu)
            rows.append((mode, what, ", ".join(sorted(screens)), statistics.median(times), max(times),
                         statistics.median(cpus)))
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


ANSWERS = ("spin", "stop", "collect", "take", "ok", "next", "close", "later", "no")


def settle(game, state, seen, want_lobby, limit=60):
    """Answers what waits for the player until the machine is idle with no pop-up, or, with
    want_lobby, the lobby is in front: the back key first; a pop-up that stays gets one of its
    answering buttons (spin, stop, collect, take ...) pressed."""
    last_front = None
    for _ in range(limit):
        seen.update(state.get("popups", []))
        if want_lobby and state.get("screen") == "StageSelectLayer" and not state.get("popups"):
            return state
        if not want_lobby and (state.get("idle") or not state.get("screen", "").startswith("BaseStage")) \
                and not state.get("popups"):
            return state
        front = (state.get("popups") or [None])[-1]
        pressed = False
        if front is not None and front == last_front:
            places = buttons_of(state)
            for answer in ANSWERS:
                place = places.get(front + "." + answer)
                if place and place[2] and place[3]:
                    game.send("tap %g %g" % (place[0], place[1]))
                    pressed = True
                    break
        if not pressed and (front is not None or want_lobby):
            game.send("key 6")
        last_front = front
        game.wait(1.0)
        state = game.state()
    raise RuntimeError("the game did not come back: %s %s" % (state.get("screen"), state.get("popups")))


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
            if not state.get("screen", "").startswith("BaseStage") or state.get("stage") != stage - 1:
                raise RuntimeError("machine %d did not open: %s" % (stage, state.get("screen")))
            seen.add("machine %d" % stage)
            if tap(game, state, "paytable"):
                state = settle(game, game.state(), seen, want_lobby=False)
            # Free spins, the bonus wheel, a big win with its double-up.
            for window in ("8,1,2,3,4,5,8,1,2,3,4,5,8,1,2", "10,1,2,3,4,5,10,1,2,3,4,5,10,1,2",
                           "9,9,9,9,9,9,9,9,9,9,9,9,9,9,9"):
                game.send("force " + window)
                game.send("key 10")
                game.wait(6)
                state = settle(game, game.state(), seen, want_lobby=False)
                if tap(game, state, "doubleUp"):
                    state = settle(game, game.state(), seen, want_lobby=False)
            game.send("key 6")  # back to the lobby
            game.wait(1.5)
            state = settle(game, game.state(), seen, want_lobby=True)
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
    print("first drawn frame (median of %d runs, max), from process start; and the processor"
          " time used by then:" % args.runs)
    for mode, what, screen, median, worst, cpu in startup(exe, args.runs, window):
        print("  %-8s %-10s %6.0f ms  (max %4.0f ms)  cpu %4.0f ms  %s" % (mode, what, median, worst, cpu,
                                                                       screen))
    print("  (load average now: %s)" % " ".join(open("/proc/loadavg").read().split()[:3]))
    if not window:
        print("  (no display: the window figures need DISPLAY, e.g. under Xvfb)")
    if not args.no_memory:
        peak, seen = visit(exe)
        print("peak memory over a visit of every machine: %.1f MB (VmHWM)" % (peak / 1024.0))
        print("  screens and pop-ups seen: %s" % ", ".join(seen))


if __name__ == "__main__":
    main()
