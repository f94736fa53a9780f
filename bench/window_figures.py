#!/usr/bin/env python3
"""The window's figures: the real game in its window on a virtual display, as a player runs it.

Starts Xvfb on a free display (:50..:99), then runs the game twice with --window --offline on a
throw-away profile:
  round   the pilot plays a campaign round in the window (--pilot); the process's CPU time and
          resident memory are read from /proc every half second;
  popups  nobody plays; on the home screen the back key opens the quit question and closes it
          again, over and over, while the same samples are taken. For the first few openings the
          display is read (xwd) as fast as it can be until the middle of the screen stops
          changing: the time from the key to that frame is the popup's show.
  home    nobody plays and nothing is pressed: the home screen left alone, on the round's profile
          (the tutorial behind it), sampled the same way.
Prints CPU (percent of one core, mean and worst second), the frame rate (the game's fixed steps
per wall-clock second: it steps 60 times a simulated second and falls behind only when it cannot
keep up), peak RSS and the show times, each with the machine's load average over the figure's
own run beside it (the CPU a process gets on a shared machine depends on it), and the load
average before and after.

Under Xvfb there is no graphics processor: the window finds Mesa's processor-side GL driver and
draws with SDL's own software renderer instead (SDL_RENDER_DRIVER=opengl asks for GL anyway).

With VOIDRUSH_FULL_REDRAW=1 in its environment the game paints every frame whole instead of only
where it changed: the figures to set the painter's savings against, run in the same sitting.

Usage: window_figures.py GAME [--round-seconds N] [--popup-cycles N] [--home-seconds N] [--settle S]
                          [--only round,popups,home] [--keep DIR]
"""
import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 540, 960
TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024


def free_display():
    for n in range(50, 100):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise SystemExit("no free display in :50..:99")


def start_xvfb():
    n = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 20
    while not os.path.exists(f"/tmp/.X11-unix/X{n}"):
        if xvfb.poll() is not None or time.time() > deadline:
            raise SystemExit(f"Xvfb :{n} did not start")
        time.sleep(0.1)
    return n, xvfb


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime, every thread of the process


def rss_mb(pid):
    with open(f"/proc/{pid}/statm") as f:
        return int(f.read().split()[1]) * PAGE_KB / 1024.0


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


class Sampler:
    """CPU and RSS of one process, read every `interval` seconds between start() and stop()."""

    def __init__(self, pid, interval=0.5):
        self.pid, self.interval = pid, interval
        self.samples = []  # (wall, ticks, rss)

    def take(self):
        try:
            self.samples.append((time.monotonic(), cpu_ticks(self.pid), rss_mb(self.pid)))
        except (FileNotFoundError, ProcessLookupError, IndexError):
            pass

    def run_for(self, seconds, between=None):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.take()
            if between:
                between()
            time.sleep(self.interval)
        self.take()

    def figures(self):
        s = self.samples
        if len(s) < 2:
            return None
        mean = (s[-1][1] - s[0][1]) / TICKS / (s[-1][0] - s[0][0]) * 100.0
        worst = 0.0
        j = 0
        for i in range(len(s)):  # the worst one-second window
            while j < len(s) and s[j][0] - s[i][0] < 1.0:
                j += 1
            if j < len(s):
                worst = max(worst, (s[j][1] - s[i][1]) / TICKS / (s[j][0] - s[i][0]) * 100.0)
        return mean, worst, max(r for _, _, r in s)


def xwd_middle(display):
    """The middle band of the screen (where a popup's panel shows), read with xwd."""
    raw = subprocess.run(["xwd", "-root", "-silent", "-display", f":{display}"], capture_output=True,
                         check=True).stdout
    header = struct.unpack(">25I", raw[:100])
    header_size, ncolors, bytes_per_line = header[0], header[19], header[12]
    pixels = raw[header_size + ncolors * 12:]
    top, bottom = int(HEIGHT * 0.45), int(HEIGHT * 0.60)
    return pixels[top * bytes_per_line:bottom * bytes_per_line]


def share_changed(a, b):
    """The share of pixels (every other one) that differ between two bands."""
    step = 8
    n = min(len(a), len(b)) // step
    return sum(1 for i in range(0, n * step, step) if a[i:i + 3] != b[i:i + 3]) / max(1, n)


def show_time(display, press):
    """Seconds from the key to the first frame that matches the settled one (the last of 1 s read
    after the key) but for the twinkling stars behind: under 2% of the band's pixels differ, from
    there on."""
    frames = []
    start = time.monotonic()
    press()
    while time.monotonic() - start < 1.0:
        frames.append((time.monotonic() - start, xwd_middle(display)))
    settled = frames[-1][1]
    changed = [share_changed(band, settled) for _, band in frames]
    if changed[0] < 0.02:
        return None  # nothing changed: the popup did not open (or opened before the first read)
    for i in range(len(frames)):
        if all(c < 0.02 for c in changed[i:]):
            return frames[i][0]
    return None


def start_game(game, display, prefs, extra, log):
    env = dict(os.environ, DISPLAY=f":{display}", SDL_AUDIODRIVER="dummy")
    return subprocess.Popen([game, "--window", "--offline", "--prefs", prefs, "--seed", "1", *extra], env=env,
                            stdout=log, stderr=subprocess.STDOUT)


def frames_line(log_path):
    with open(log_path, errors="replace") as f:
        m = re.findall(r"Stopped after (\d+) frames \(([\d.]+) s simulated\)", f.read())
    return (int(m[-1][0]), float(m[-1][1])) if m else None


def report(name, sampler, wall, log_path, load_before):
    f = sampler.figures()
    frames = frames_line(log_path)
    load = f"load {load_before.split()[0]} -> {load_average().split()[0]}"
    if not f:
        print(f"{name}: no samples ({load})")
        return
    mean, worst, rss = f
    fps = f"{frames[0] / wall:.1f} steps/s over {wall:.1f} s ({frames[1]:.1f} s simulated)" if frames else "n/a"
    print(f"{name}: CPU {mean:.1f}% of one core (worst second {worst:.1f}%), RSS peak {rss:.1f} MB, "
          f"frame rate {fps}; {load}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("--round-seconds", type=float, default=80)
    ap.add_argument("--popup-cycles", type=int, default=12)
    ap.add_argument("--home-seconds", type=float, default=20, help="the home screen left alone (0: skip)")
    ap.add_argument("--settle", type=float, default=8, help="seconds until home is up")
    ap.add_argument("--keep", help="keep the logs and profile here")
    ap.add_argument("--only", default="round,popups,home", help="the figures to take, comma-separated")
    a = ap.parse_args()
    only = set(a.only.split(","))
    if not only <= {"round", "popups", "home"}:
        raise SystemExit("--only takes round, popups and home")
    for tool in ("Xvfb", "xwd", "xdotool"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is needed (Debian: xvfb, x11-apps, xdotool)")
    work = a.keep or tempfile.mkdtemp(prefix="voidrush-window-")
    os.makedirs(work, exist_ok=True)
    print(f"load average before: {load_average()} on {os.cpu_count()} cores; painting "
          f"{'every frame whole' if os.environ.get('VOIDRUSH_FULL_REDRAW', '0') not in ('', '0') else 'only what changed'}")
    display, xvfb = start_xvfb()
    game = None
    try:
        # A round, flown by the pilot (its profile, past the tutorial, is the one the others use).
        log_path = os.path.join(work, "round.log")
        round_seconds = a.round_seconds if "round" in only else min(a.round_seconds, 30.0)
        with open(log_path, "w") as log:
            load_before = load_average()
            began = time.monotonic()
            game = start_game(a.game, display, os.path.join(work, "round.sqlite"),
                              ["--pilot", "--level", "1", "--seconds", str(round_seconds)], log)
            sampler = Sampler(game.pid)
            time.sleep(a.settle)  # start-up: the resources load before the first frame
            sampler.run_for(max(1.0, round_seconds - a.settle - 3))
            game.wait(timeout=round_seconds + 120)
            wall = time.monotonic() - began
        if "round" in only:
            report("round", sampler, wall, log_path, load_before)

        # Popups: the quit question opened and closed by the back key on the home screen.
        if "popups" in only:
            log_path = os.path.join(work, "popups.log")
            cycle = 1.2
            seconds = a.settle + 12 + a.popup_cycles * cycle * 2
            with open(log_path, "w") as log:
                load_before = load_average()
                began = time.monotonic()
                # The round's profile, so the first start's tutorial is behind it; started at home.
                game = start_game(a.game, display, os.path.join(work, "round.sqlite"),
                                  ["--scene", "Home", "--seconds", str(seconds)], log)
                env = dict(os.environ, DISPLAY=f":{display}")

                def back():
                    subprocess.run(["xdotool", "key", "Escape"], env=env, check=False)

                time.sleep(a.settle)  # home is up (the window is black until its first frame)
                # Whatever opened on its own at the first start is closed first.
                for _ in range(3):
                    back()
                    time.sleep(0.8)
                shows = []
                for _ in range(3):
                    shows.append(show_time(display, back))  # opens the quit question
                    time.sleep(cycle)
                    back()  # closes it
                    time.sleep(cycle)
                sampler = Sampler(game.pid)
                state = {"next": time.monotonic(), "open": False}

                def step():
                    if time.monotonic() >= state["next"]:
                        back()
                        state["open"] = not state["open"]
                        state["next"] = time.monotonic() + cycle

                sampler.run_for(max(4.0, seconds - (time.monotonic() - began) - 3), step)
                if state["open"]:
                    back()
                game.wait(timeout=seconds + 120)
                wall = time.monotonic() - began
            report("popups", sampler, wall, log_path, load_before)
            shown = ", ".join("n/a" if s is None else f"{s:.2f} s" for s in shows)
            print(f"popup show (key to the settled frame, read with xwd): {shown}; load {load_average().split()[0]}")

        # Home left alone: what a player's phone spends while the game only waits on its home screen.
        if a.home_seconds > 0 and "home" in only:
            log_path = os.path.join(work, "home.log")
            seconds = a.settle + a.home_seconds + 3
            with open(log_path, "w") as log:
                load_before = load_average()
                began = time.monotonic()
                game = start_game(a.game, display, os.path.join(work, "round.sqlite"),
                                  ["--scene", "Home", "--seconds", str(seconds)], log)
                time.sleep(a.settle)  # nothing is pressed: the screen as it comes up
                sampler = Sampler(game.pid)
                sampler.run_for(max(4.0, seconds - (time.monotonic() - began) - 3))
                game.wait(timeout=seconds + 120)
                wall = time.monotonic() - began
            report("home", sampler, wall, log_path, load_before)
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait(timeout=10)
        print(f"load average after: {load_average()}")
        if not a.keep:
            shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
