#!/usr/bin/env python3
"""Whole-process cost of `quorvane render --no-state -o a.svg` against a bare C++ writer of the
same paths: the two run turn by turn, and each run's CPU time (user + system, from the kernel's
accounting of the child) and wall time are kept. Prints the medians and the ratio of the CPU
medians. Usage: startup_ratio.py QUORVANE BARE_WRITER OUT_DIR [RUNS]"""
import os
import statistics
import sys
import time


def run(argv):
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        try:
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed: {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    quorvane, bare, out_dir = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    commands = {
        "quorvane": [quorvane, "render", "--no-state", "-o", os.path.join(out_dir, "a.svg")],
        "bare writer": [bare, os.path.join(out_dir, "b.svg")],
    }
    for argv in commands.values():  # warm the page cache
        run(argv)
    cpu = {name: [] for name in commands}
    wall = {name: [] for name in commands}
    for _ in range(runs):
        for name, argv in commands.items():
            c, w = run(argv)
            cpu[name].append(c)
            wall[name].append(w)
    for name in commands:
        print(f"{name:12} CPU median {statistics.median(cpu[name]) * 1000:6.2f} ms, "
              f"wall median {statistics.median(wall[name]) * 1000:6.2f} ms ({runs} runs)")
    ratio = statistics.median(cpu["quorvane"]) / statistics.median(cpu["bare writer"])
    print(f"ratio (CPU medians): {ratio:.2f} (aim: at most 1.5)")


if __name__ == "__main__":
    main()
