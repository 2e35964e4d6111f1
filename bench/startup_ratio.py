#!/usr/bin/env python3
"""Whole-process cost of `quorvane render --no-state -o a.svg` against a bare C++ writer of the
same paths: the two run turn by turn, and each run's CPU time (user + system, from the kernel's
accounting of the child) and wall time are kept. Prints the medians and the ratio of the CPU
medians. Usage: startup_ratio.py QUORVANE BARE_WRITER STDIO_WRITER OUT_DIR [RUNS]"""
import os
import statistics
import sys
import time


def run(argv):
    # posix_spawn starts the child without copying this interpreter's memory (vfork), so the
    # child's accounted CPU time is the program's own, from exec to exit.
    devnull = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1),
                                       (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed: {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    quorvane, bare, bare_stdio, out_dir = sys.argv[1:5]
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 15
    commands = {
        "quorvane": [quorvane, "render", "--no-state", "-o", os.path.join(out_dir, "a.svg")],
        "bare writer": [bare, os.path.join(out_dir, "b.svg")],
        "stdio writer": [bare_stdio, os.path.join(out_dir, "c.svg")],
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
    median = {name: statistics.median(cpu[name]) for name in commands}
    print(f"ratio (CPU medians): {median['quorvane'] / median['bare writer']:.2f} "
          "(aim: at most 1.5)")
    print(f"ratio to the stdio writer, which loads no C++ library: "
          f"{median['quorvane'] / median['stdio writer']:.2f}")


if __name__ == "__main__":
    main()
