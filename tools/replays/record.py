#!/usr/bin/env python3
"""Records the replay corpus (tests/replays/*.input) again: each session is played in a real game
window under a virtual X server through the real input route (xdotool moves the X pointer, clicks
and types), saved with --save-input, then checked by replaying it headless.

usage: tools/replays/record.py [--build DIR] [NAME ...]      (default: build, every session)

Run it after a change that is meant to change what the game does (content, timings, rules): the
corpus test (tests/play/ReplayCorpusTest) fails then, naming the first frame that went another
way. Needs Xvfb and xdotool (tools/packages.txt).

Who plays: the built-in player (a whole day) or the monkey (popups, photos) decide in the
window's game, but with --play-through their taps, drags and keys are not injected: they are
written to a file that this tool plays into the window with xdotool, so they reach the game as a
person's would, through X, SDL and the window's own frames. While they play, the tool resizes and
minimises (unmaps) the window at set times; a session that does not end by itself is closed as a
closed window would be (SIGTERM becomes SDL's quit).
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CORPUS = os.path.join(ROOT, "tests", "replays")

# name: (window size, seed, options, window steps as (when, step), seconds of game time before the
# window is closed or None when the session ends by itself). When: seconds after the start, or
# (KIND, seconds) after the game first recorded an event of that kind.
SESSIONS = {
    "day-stage0": ((720, 1560), 1, ["--autoplay=good", "--days", "1", "--stage", "0"],
                   [(15, "resize 1200 1600"), (25, "resize 1920 1080"), (35, "minimise"), (45, "resize 720 1560")],
                   None),
    "day-stage1": ((1200, 1600), 2, ["--autoplay=sloppy", "--days", "1", "--stage", "1"], [], None),
    "day-stage2": ((1920, 1080), 3, ["--autoplay=good", "--days", "1", "--stage", "2"], [], None),
    "day-stage3": ((720, 1560), 4, ["--autoplay=sloppy", "--days", "1", "--stage", "3"], [(30, "minimise")], None),
    "day-stage4": ((1200, 1600), 5, ["--autoplay=good", "--days", "1", "--stage", "4"], [], None),
    # A day by the keyboard alone: arrows, Tab and Return through the focus, the spin a held Return.
    "day-keyboard": ((720, 1560), 6, ["--autoplay=good", "--autoplay-input", "keyboard", "--days", "1", "--stage", "2"],
                     [], None),
    # The monkey opens the popups it meets (in a window it does not always meet the same ones).
    "popups": ((720, 1560), 1, ["--monkey", "--seconds", "600"], [(50, "resize 1200 1600"), (70, "minimise")], 100),
}

KEYS = {"escape": "Escape", "h": "h", "s": "s", "f11": "F11", "space": "space", "return": "Return",
        "left": "Left", "right": "Right", "up": "Up", "down": "Down", "tab": "Tab"}


def read_frames(path):
    """The frames of an input file that hold input or events: (number, input lines, event kinds)."""
    frames, number, current = [], 0, None
    with open(path) as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            word = line.split()
            if word[0] == "frame":
                number = int(word[1])
                current = [number, [], []]
                frames.append(current)
            elif word[0] == "idle":
                number += int(word[1])
                current = None
            elif current is not None and word[0] in ("press", "move", "release", "key", "screen"):
                current[1].append(word)
            elif current is not None and word[0] == "events":
                current[2].extend(word[2:])
    return frames


class SessionFailed(Exception):
    pass


class Display:
    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "2400x2400x24",
                                        "-nolisten", "tcp"], pass_fds=[write],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            c = os.read(read, 1)
            if not c:
                raise SystemExit("Xvfb did not start")
            number += c
        os.close(read)
        self.name = ":" + number.decode().strip()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.name),
                              capture_output=True, text=True)

    def close(self):
        self.server.terminate()
        self.server.wait()


def game_env(home, display=None):
    """A scratch home, no sound device, and the same locale for every recording."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_") and k != "DISPLAY"}
    env.update(XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), HOME=home, SDL_AUDIODRIVER="dummy",
               LP_NUM_THREADS="2", LANG="C.UTF-8")
    env.pop("LC_ALL", None)
    env.pop("LC_MESSAGES", None)
    if display:
        env["DISPLAY"] = display
    return env


def xdotool_steps(window, word):
    """The xdotool commands that give the window one input line of the game's."""
    if word[0] in ("press", "move"):
        steps = ["mousemove", "--window", window, str(round(float(word[2]))), str(round(float(word[3])))]
        return steps + (["mousedown", "1"] if word[0] == "press" else [])
    if word[0] == "release":
        return ["mouseup", "1"]
    if word[0] == "key" and word[2] in KEYS:
        return ["keydown" if word[1] == "down" else "keyup", KEYS[word[2]]]
    return []


def game_seconds(path):
    """How much game time the window's own input file has recorded so far."""
    total = 0.0
    with open(path) as f:
        for line in f:
            # The game is still writing the file: its last line may not be whole yet.
            if not line.endswith("\n"):
                break
            word = line.split()
            if word and word[0] == "frame":
                total += float(word[2])
            elif word and word[0] == "idle":
                total += int(word[1]) * float(word[2])
    return total


def due(when, elapsed, out, seen_kinds):
    """Whether a window step's time has come."""
    if not isinstance(when, tuple):
        return elapsed >= when
    kind, after = when
    if kind not in seen_kinds and os.path.exists(out):
        with open(out) as f:
            if any(line.startswith("events ") and kind in line.split()[2:] for line in f):
                seen_kinds[kind] = elapsed
    return kind in seen_kinds and elapsed >= seen_kinds[kind] + after


def window_step(display, window, step):
    word = step.split()
    if word[0] == "resize":
        display.xdotool("windowsize", window, word[1], word[2])
    elif word[0] == "tap":
        # Held for a few frames, as a finger is: a press and release in one frame is no tap.
        display.xdotool("mousemove", "--window", window, word[1], word[2], "mousedown", "1")
        time.sleep(0.12)
        display.xdotool("mouseup", "1")
    elif word[0] == "minimise":
        display.xdotool("windowunmap", window)
        time.sleep(1.5)
        display.xdotool("windowmap", window)


def record(name, build, display, scratch):
    (width, height), seed, options, steps, close_after = SESSIONS[name]
    binary = os.path.join(build, "sugarspin")
    home = os.path.join(scratch, name)
    os.makedirs(home)
    out = os.path.join(CORPUS, name + ".input")
    if os.path.exists(out):
        os.remove(out)  # the old session must not be read as the new one's progress
    through = os.path.join(home, "through.txt")
    open(through, "w").close()
    log = open(os.path.join(home, "window.txt"), "w")
    game = subprocess.Popen([binary, "--window", f"{width}x{height}", "--seed", str(seed), *options,
                             "--play-through", through, "--save-input", out],
                            env=game_env(os.path.join(home, "live"), display.name), stdout=log, stderr=subprocess.STDOUT)
    started = time.monotonic()
    window = ""
    while not window and time.monotonic() < started + 30 and game.poll() is None:
        found = display.xdotool("search", "--name", "Sugar Spin").stdout.split()
        window = found[0] if found else ""
        time.sleep(0.02)
    if not window:
        game.kill()
        raise SessionFailed("no game window")

    pending = list(steps)
    seen_kinds = {}  # kind: the time the window's game first recorded it
    closed = False
    with open(through) as source:
        while game.poll() is None:
            lines = source.readlines()
            commands = [c for line in lines for c in xdotool_steps(window, line.split())]
            if commands:
                display.xdotool(*commands)
            elapsed = time.monotonic() - started
            if pending and due(pending[0][0], elapsed, out, seen_kinds):
                window_step(display, window, pending.pop(0)[1])
            if close_after is not None and os.path.exists(out) and game_seconds(out) >= close_after:
                game.send_signal(signal.SIGTERM)
                closed = True
                break
            if elapsed > 900:
                game.kill()
                raise SessionFailed("the session took over fifteen minutes")
            if not lines:
                time.sleep(0.003)
    try:
        game.wait(30)
    except subprocess.TimeoutExpired:
        game.kill()
        raise SessionFailed("the game did not close")
    log.close()
    # Closed in the middle of its play, the monkey's run says so and fails; the file is whole.
    if game.returncode != 0 and not closed:
        print(open(os.path.join(home, "window.txt")).read())
        raise SessionFailed(f"the game ended with status {game.returncode}")

    check = subprocess.run([binary, "--headless", "--replay", out], env=game_env(os.path.join(home, "check")),
                           capture_output=True, text=True)
    kinds = {}
    for _, _, ks in read_frames(out):
        for k in ks:
            kinds[k] = kinds.get(k, 0) + 1
    text = open(out).read()
    screens = len(re.findall(r"^screen ", text, re.M)) - 1
    summary = ", ".join(f"{k} {kinds.get(k, 0)}" for k in ("judged", "popup", "photo", "scene"))
    print(f"{name}: {os.path.getsize(out)} bytes, {summary}, {screens} screen changes, "
          f"{'quit' if re.search(r'^quit$', text, re.M) else 'no quit'}")
    print("  " + ((check.stdout + check.stderr).strip().splitlines() or ["(nothing)"])[-1])
    return check.returncode == 0


def main():
    parser = argparse.ArgumentParser(description="Records the replay corpus again in a real window.")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("names", nargs="*", default=list(SESSIONS))
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            raise SystemExit(f"needs {tool} (tools/packages.txt)")
    unknown = [n for n in args.names if n not in SESSIONS]
    if unknown:
        raise SystemExit(f"no session {' '.join(unknown)}; there are {' '.join(SESSIONS)}")
    os.makedirs(CORPUS, exist_ok=True)
    # Stopped from outside, it still closes its X server and the game (through `finally`).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    display = Display()
    scratch = tempfile.mkdtemp(prefix="sugarspin-corpus-")
    ok = True
    try:
        for name in args.names:
            # A loaded machine now and then loses a window's first clicks; one more try.
            for attempt in (1, 2):
                try:
                    ok = record(name, os.path.abspath(args.build), display, scratch) and ok
                    break
                except SessionFailed as failure:
                    print(f"{name}: {failure}" + ("; trying again" if attempt == 1 else ""))
                    shutil.rmtree(os.path.join(scratch, name), ignore_errors=True)
                    if attempt == 2:
                        ok = False
    finally:
        display.close()
        shutil.rmtree(scratch, ignore_errors=True)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
