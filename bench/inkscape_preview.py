#!/usr/bin/env python3
"""How long one live preview of the Inkscape extension takes, for a default grid on A4.

Inkscape runs an extension as `python3 quorvane_grid.py --param=value ... drawing.svg` with
every parameter of its window, reads the drawing the script writes and shows it. This times:

  extension   that command line, as Inkscape runs it for each preview (python, inkex, quorvane)
  quorvane    the `quorvane render` inside it
  inkex       python3 starting and importing inkex as most extensions do, numpy with it
  imports     python3 starting and importing the extension's script: inkex, with numpy deferred
              until something uses it (a grid never does)
  script      the extension's own work once inkex is loaded: reading the drawing, running
              quorvane, inserting its layers, writing the drawing (in one process, N times)
  inkscape    Inkscape itself running the extension by its action, under Xvfb, minus the same
              Inkscape run without it (--inkscape; slow: Inkscape starts its window each time)

Usage: bench/inkscape_preview.py QUORVANE [RUNS] [--inkscape]
"""

import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
DRAWING = os.path.join(HERE, "..", "tests", "inkscape", "fixtures", "a4-mm.svg")
INKEX = "/usr/share/inkscape/extensions"
PYTHON = "/usr/bin/python3"
NS = "{http://www.inkscape.org/namespace/inkscape/extension}"


def window_arguments(inx):
    """Every parameter of the window at its default, as Inkscape passes them."""
    args = []
    for param in ET.parse(inx).getroot().iter(NS + "param"):
        kind = param.get("type")
        if kind == "notebook":
            args.append("--%s=%s" % (param.get("name"), param.find(NS + "page").get("name")))
        elif kind == "optiongroup":
            args.append("--%s=%s" % (param.get("name"), param.find(NS + "option").get("value")))
        else:
            args.append("--%s=%s" % (param.get("name"), param.text or ""))
    return args


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, runs, env=None):
    """Wall-clock and CPU (user + system) milliseconds of each run. On a shared machine the CPU
    time is the steadier figure: it leaves out the time spent waiting for a core."""
    times = []
    for _ in range(runs):
        start, cpu = time.perf_counter(), cpu_seconds()
        result = subprocess.run(command, capture_output=True, env=env, check=False)
        times.append(((time.perf_counter() - start) * 1000, (cpu_seconds() - cpu) * 1000))
        if result.returncode != 0:
            sys.exit("failed: %s\n%s" % (" ".join(command[:3]), result.stderr.decode()))
    return times


def report(name, times):
    wall = sorted(t[0] for t in times)
    cpu = sorted(t[1] for t in times)
    p95 = wall[min(len(wall) - 1, int(round(0.95 * (len(wall) - 1))))]
    print("%-10s wall median %7.1f ms  p95 %7.1f ms  min %7.1f ms | cpu median %7.1f ms (%d runs)"
          % (name, statistics.median(wall), p95, wall[0], statistics.median(cpu), len(wall)))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    quorvane = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 20
    with_inkscape = "--inkscape" in sys.argv
    work = tempfile.mkdtemp(prefix="qv-bench-")
    try:
        profile = os.path.join(work, "profile")
        folder = os.path.join(profile, "extensions")
        subprocess.run([quorvane, "inkscape", "install", "--dir", folder], check=True,
                       capture_output=True)
        env = dict(os.environ, PYTHONPATH=INKEX, INKSCAPE_PROFILE_DIR=profile,
                   PATH="/usr/bin:" + os.environ.get("PATH", ""))
        script = os.path.join(folder, "quorvane_grid.py")
        args = window_arguments(os.path.join(folder, "quorvane_grid.inx"))
        print("A4 drawing in mm, default grid, %d window parameters; load average %.1f"
              % (len(args), os.getloadavg()[0]))
        report("extension", timed([PYTHON, script, *args, DRAWING], runs, env))
        report("quorvane", timed([quorvane, "render", "--no-state", "-q", "--color-model", "rgb",
                                  "--page", "595.276x841.89", "--format", "svg", "-o", "-",
                                  "--seed", "1"], runs, env))
        report("inkex", timed([PYTHON, "-c", "import inkex"], runs, env))
        # The script's own imports: inkex with numpy deferred until something uses it.
        report("imports", timed([PYTHON, "-c", "import sys; sys.path.insert(0, %r); "
                                  "sys.argv = ['quorvane_grid.py']; import quorvane_grid"
                                  % folder], runs, env))
        in_process = ("import io, sys, time, resource\n"
                      "sys.path.insert(0, %r)\n"
                      "import quorvane_grid\n"
                      "for _ in range(%d):\n"
                      "    w = time.perf_counter(); c = time.process_time()\n"
                      "    k = resource.getrusage(resource.RUSAGE_CHILDREN)\n"
                      "    quorvane_grid.PerspectiveGrid().run(%r, output=io.BytesIO())\n"
                      "    e = resource.getrusage(resource.RUSAGE_CHILDREN)\n"
                      "    print((time.perf_counter() - w) * 1000, (time.process_time() - c"
                      " + e.ru_utime + e.ru_stime - k.ru_utime - k.ru_stime) * 1000)\n"
                      % (folder, runs, args + [DRAWING]))
        result = subprocess.run([PYTHON, "-c", in_process], capture_output=True, env=env,
                                check=True)
        report("script", [tuple(float(v) for v in line.split())
                          for line in result.stdout.decode().splitlines()])
        if with_inkscape:
            output = os.path.join(work, "out.svg")
            base = ["xvfb-run", "-a", "inkscape", "--with-gui", "--batch-process"]
            export = "export-filename:%s;export-do" % output
            inkscape_runs = max(3, runs // 5)
            plain = timed(base + ["--actions=" + export, DRAWING], inkscape_runs, env)
            effect = timed(base + ["--actions=quorvane.perspective-grid.noprefs;" + export,
                                   DRAWING], inkscape_runs, env)
            report("inkscape", effect)
            report("without", plain)
            print("the extension's share in Inkscape: %.1f ms wall, %.1f ms cpu (medians)"
                  % (statistics.median(t[0] for t in effect) - statistics.median(t[0] for t in plain),
                     statistics.median(t[1] for t in effect) - statistics.median(t[1] for t in plain)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
