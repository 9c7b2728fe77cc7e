#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Felt speed of two builds side by side: the start, the operator's first F2
and 500 decoder lines through the window.

    xvfb-run -a tools/compare_speed.py OLD_BUILD NEW_BUILD [--core N] [--rounds R]

Each build folder needs app/kova_startup_driver and app/bench_window_decodes
(with the stand-in decoders beside them) built from this tree's sources of
tools/startup_driver/ and bench/bench_window_decodes.cpp: copy those two
into an older tree and build its targets kova_startup_driver and
bench_window_decodes there. Every figure runs pinned to one core, the two
builds taking turns round by round, each start with fresh settings, data and
temporary folders; then min/median/max of each figure per build and the
ratio of the medians.

- start: from starting the program to its window built and its decoder
  accepted and running (the figure bench_startup takes);
- first F2: from the key press, 1.5 s after the start (--f2-after), until
  the settings dialog stands painted, in the window on the X display;
- 500 lines: one live FT8 period of 500 decoder lines read, recorded,
  shown in two full panes, posted to a companion, spotted and painted
  (bench_window_decodes, mean of its 10 periods per round).
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def fresh_environment(root, core_env):
    env = dict(core_env)
    for sub in ("tmp", "config", "data", "home"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    env["TMPDIR"] = os.path.join(root, "tmp")
    env["XDG_CONFIG_HOME"] = os.path.join(root, "config")
    env["XDG_DATA_HOME"] = os.path.join(root, "data")
    env["HOME"] = os.path.join(root, "home")
    return env


def start_and_first_f2(build, core, f2_after_ms):
    """One start of the program; returns (start ms, first F2 ms)."""
    driver = os.path.join(build, "app", "kova_startup_driver")
    with tempfile.TemporaryDirectory() as root:
        env = fresh_environment(root, os.environ)
        env["KOVA_DRIVER_WINDOW"] = "main"
        env["KOVA_DRIVER_CLOSE_FILE"] = os.path.join(root, "close")
        env["KOVA_DRIVER_F2"] = str(f2_after_ms)
        record = os.path.join(root, "record")
        env["KOVA_STANDIN_RECORD"] = record
        begun = time.monotonic()
        kova = subprocess.Popen(["taskset", "-c", str(core), driver], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        start_ms = None
        f2_ms = None
        window_seen = False
        deadline = begun + 60
        os.set_blocking(kova.stdout.fileno(), False)
        pending = ""
        while time.monotonic() < deadline and kova.poll() is None:
            chunk = kova.stdout.read() or b""
            pending += chunk.decode("utf-8", "replace")
            *lines, pending = pending.split("\n")
            for line in lines:
                if line.startswith("WINDOW"):
                    window_seen = True
                elif line.startswith("F2 "):
                    f2_ms = float(line.split()[1])
            if start_ms is None and window_seen and os.path.exists(record):
                with open(record, encoding="utf-8", errors="replace") as f:
                    if "shm:" in f.read():
                        start_ms = (time.monotonic() - begun) * 1000.0
            if start_ms is not None and f2_ms is not None:
                break
            time.sleep(0.002)
        open(env["KOVA_DRIVER_CLOSE_FILE"], "w").close()
        try:
            kova.wait(timeout=30)
        except subprocess.TimeoutExpired:
            kova.kill()
            kova.wait()
        if start_ms is None or f2_ms is None:
            sys.exit(f"{driver}: no start or no F2 figure (built from this tree's driver?)")
        return start_ms, f2_ms


def five_hundred_lines(build, core):
    bench = os.path.join(build, "app", "bench_window_decodes")
    with tempfile.TemporaryDirectory() as root:
        env = fresh_environment(root, os.environ)
        env["QT_QPA_PLATFORM"] = "offscreen"
        report = os.path.join(root, "report.json")
        out = subprocess.run(["taskset", "-c", str(core), bench, "--benchmark_out=" + report,
                              "--benchmark_out_format=json"],
                             env=env, capture_output=True, text=True, timeout=300)
        try:
            with open(report, encoding="utf-8") as f:
                run = json.load(f)["benchmarks"][0]
        except (OSError, ValueError, KeyError, IndexError):
            sys.exit(f"{bench}: no figure\n{out.stderr[-2000:]}")
        if run.get("error_occurred"):
            sys.exit(f"{bench}: {run.get('error_message')}")
        if "udp_datagrams" not in run:
            sys.exit(f"{bench}: not this tree's live bench (no udp_datagrams)")
        return run["real_time"], run["cpu_ms"]


def summary(values):
    return min(values), statistics.median(values), max(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--core", type=int, default=2)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--f2-after", type=int, default=1500)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no X display: run under xvfb-run -a")

    builds = {"old": args.old, "new": args.new}
    figures = {name: {"start": [], "first F2": [], "500 lines": [], "500 lines cpu": []}
               for name in builds}
    for round_ in range(args.rounds):
        order = ["old", "new"] if round_ % 2 == 0 else ["new", "old"]
        for name in order:
            start_ms, f2_ms = start_and_first_f2(builds[name], args.core, args.f2_after)
            lines_ms, lines_cpu = five_hundred_lines(builds[name], args.core)
            figures[name]["start"].append(start_ms)
            figures[name]["first F2"].append(f2_ms)
            figures[name]["500 lines"].append(lines_ms)
            figures[name]["500 lines cpu"].append(lines_cpu)
            print(f"round {round_ + 1} {name}: start {start_ms:.0f} ms, first F2 {f2_ms:.0f} ms, "
                  f"500 lines {lines_ms:.1f} ms (window thread {lines_cpu:.1f} ms)", flush=True)

    print(f"\n{args.rounds} rounds on core {args.core}, old {args.old}, new {args.new}")
    print(f"{'figure':<16}{'old min/median/max (ms)':>30}{'new min/median/max (ms)':>30}"
          f"{'new/old':>9}")
    for figure in ("start", "first F2", "500 lines", "500 lines cpu"):
        old = summary(figures["old"][figure])
        new = summary(figures["new"][figure])
        cells = ["/".join(f"{v:.1f}" for v in s) for s in (old, new)]
        print(f"{figure:<16}{cells[0]:>30}{cells[1]:>30}{new[1] / old[1]:>9.2f}")


if __name__ == "__main__":
    main()
