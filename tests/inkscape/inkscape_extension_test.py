#!/usr/bin/env python3
"""The Inkscape extension, installed by `quorvane inkscape install`, run as Inkscape runs it
(python3 quorvane_grid.py --field=value ... drawing.svg > result.svg, on Inkscape's own inkex)
and checked with Inkscape itself (`inkscape --query-all`).

Usage: inkscape_extension_test.py QUORVANE SOURCE_DIR [unittest options]
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

QUORVANE = os.path.realpath(sys.argv[1])
SOURCE = sys.argv[2]
FIXTURES = os.path.join(SOURCE, "tests", "inkscape", "fixtures")
INKEX = "/usr/share/inkscape/extensions"
# Inkscape runs extensions with the system's python3, which has inkex's lxml.
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else shutil.which("python3")
NS = {
    "svg": "http://www.w3.org/2000/svg",
    "inkscape": "http://www.inkscape.org/namespaces/inkscape",
    "sodipodi": "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd",
}
LABEL = "{%s}label" % NS["inkscape"]
GROUPMODE = "{%s}groupmode" % NS["inkscape"]
LOCKED = "{%s}insensitive" % NS["sodipodi"]
EXTENSION_FILES = {"quorvane_grid.inx", "quorvane_grid.py", "quorvane_grid.json"}
ERROR_PREFIX = "Perspective Grid (Quorvane): "
PALETTE = os.path.join(SOURCE, "examples", "palettes", "sunset.gpl")

WORK = tempfile.mkdtemp(prefix="qv-inkscape-")
PROFILE = os.path.join(WORK, "profile")
EXTENSIONS = os.path.join(PROFILE, "extensions")


def run(command, env=None, **kwargs):
    full_env = dict(os.environ)
    full_env.update(env or {})
    return subprocess.run(command, capture_output=True, env=full_env, timeout=600, check=False,
                          **kwargs)


def inkscape(*args):
    """Inkscape with a profile of its own, so the tests neither read nor change the user's."""
    result = run(["inkscape", *args], env={"INKSCAPE_PROFILE_DIR": PROFILE,
                                           "PATH": "/usr/bin:" + os.environ.get("PATH", "")})
    if result.returncode != 0:
        raise AssertionError("inkscape %s failed: %s" % (args, result.stderr.decode()))
    return result.stdout.decode()


def query_all(path):
    """Inkscape's own bounding boxes: id -> (x, y, width, height), in document order."""
    boxes = {}
    for line in inkscape("--query-all", path).splitlines():
        parts = line.split(",")
        if len(parts) == 5:
            boxes[parts[0]] = tuple(float(v) for v in parts[1:])
    return boxes


def run_extension(args, drawing, folder=EXTENSIONS, env=None):
    script = os.path.join(folder, "quorvane_grid.py")
    environment = {"PYTHONPATH": INKEX}
    environment.update(env or {})
    return run([PYTHON, script, *args, drawing], env=environment)


def quorvane_svg(page, args, output):
    """Quorvane's own SVG of the grid on a page of that size in points."""
    command = [QUORVANE, "render", "--no-state", "-q", "--color-model", "rgb",
               "--page", "%.6gx%.6g" % page, "--format", "svg", "-o", output, *args]
    result = run(command)
    if result.returncode != 0:
        raise AssertionError("quorvane failed: %s" % result.stderr.decode())


def tree(folder):
    """Every file and folder under `folder` with its bytes (None for folders)."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs:
            found[os.path.relpath(os.path.join(root, name), folder)] = None
        for name in files:
            with open(os.path.join(root, name), "rb") as stream:
                found[os.path.relpath(os.path.join(root, name), folder)] = stream.read()
    return found


def setUpModule():
    result = run([QUORVANE, "inkscape", "install", "--dir", EXTENSIONS])
    if result.returncode != 0:
        raise AssertionError("install failed: %s" % result.stderr.decode())


def tearDownModule():
    shutil.rmtree(WORK, ignore_errors=True)


class InstallTest(unittest.TestCase):
    def test_install_writes_three_files_that_uninstall_takes_back_exactly(self):
        cases = [
            # (what, folder to install into, files there before)
            ("an existing folder with other extensions", "existing/extensions",
             {"other.inx": b"<x/>", "other.py": b"print()"}),
            ("folders that install must make", "a/b/extensions", {}),
        ]
        for what, relative, neighbours in cases:
            with self.subTest(what):
                top = tempfile.mkdtemp(dir=WORK)
                folder = os.path.join(top, relative)
                if neighbours:
                    os.makedirs(folder)
                    for name, data in neighbours.items():
                        with open(os.path.join(folder, name), "wb") as stream:
                            stream.write(data)
                before = tree(top)
                installed = run([QUORVANE, "inkscape", "install", "--dir", folder])
                self.assertEqual(installed.returncode, 0, installed.stderr.decode())
                self.assertIn(os.path.abspath(folder), installed.stdout.decode())
                self.assertIn("Extensions > Render > Perspective Grid (Quorvane)...",
                              installed.stdout.decode())
                self.assertEqual(set(os.listdir(folder)), EXTENSION_FILES | set(neighbours))
                with open(os.path.join(folder, "quorvane_grid.py"), "rb") as copy, \
                        open(os.path.join(SOURCE, "inkscape", "quorvane_grid.py"), "rb") as source:
                    self.assertEqual(copy.read(), source.read())
                with open(os.path.join(folder, "quorvane_grid.json"), encoding="utf-8") as stream:
                    self.assertEqual(json.load(stream)["quorvane"], QUORVANE)
                removed = run([QUORVANE, "inkscape", "uninstall", "--dir", folder])
                self.assertEqual(removed.returncode, 0, removed.stderr.decode())
                self.assertEqual(tree(top), before)
                again = run([QUORVANE, "inkscape", "uninstall", "--dir", folder])
                self.assertEqual(again.returncode, 0)
                self.assertIn("not installed", again.stdout.decode())

    def test_inkscape_runs_the_installed_extension_by_its_action(self):
        # Inkscape 1.2 makes its extensions' actions only with its window, hence Xvfb.
        output = os.path.join(WORK, "by-inkscape.svg")
        actions = "quorvane.perspective-grid.noprefs;export-filename:%s;" \
                  "export-do" % output
        result = run(["xvfb-run", "-a", "inkscape", "--with-gui", "--batch-process",
                      "--actions=" + actions, os.path.join(FIXTURES, "a4-mm.svg")],
                     env={"INKSCAPE_PROFILE_DIR": PROFILE,
                          "PATH": "/usr/bin:" + os.environ.get("PATH", "")})
        self.assertNotIn(b"could not find action", result.stderr)
        self.assertTrue(os.path.exists(output), result.stderr.decode())
        layers = [g.get(LABEL) for g in layers_of(ET.parse(output).getroot())]
        self.assertEqual(layers, ["Layer 1", "Layer 1", "Guides"])


class WindowTest(unittest.TestCase):
    """The .inx is made from the plug-in's record layout and dialog."""

    @classmethod
    def setUpClass(cls):
        cls.inx = ET.parse(os.path.join(EXTENSIONS, "quorvane_grid.inx")).getroot()
        cls.ns = {"i": "http://www.inkscape.org/namespace/inkscape/extension"}

    def param(self, name):
        found = [p for p in self.inx.iter("{%s}param" % self.ns["i"]) if p.get("name") == name]
        return found[0] if found else None

    def tab_of(self, name):
        for page in self.inx.iter("{%s}page" % self.ns["i"]):
            if any(p.get("name") == name for p in page.iter("{%s}param" % self.ns["i"])):
                return page.get("gui-text")
        return None

    def options(self, name):
        return [o.text for o in self.param(name).findall("i:option", self.ns)]

    def test_tabs_are_the_dialog_pages_and_the_menu_is_render(self):
        pages = [p.get("gui-text") for p in self.inx.iter("{%s}page" % self.ns["i"])]
        self.assertEqual(pages, ["Grid", "Lines", "Modify", "VP", "Styles", "Settings"])
        submenu = self.inx.find("i:effect/i:effects-menu/i:submenu", self.ns)
        self.assertEqual(submenu.get("name"), "Render")
        self.assertEqual(self.inx.find("i:name", self.ns).text, "Perspective Grid (Quorvane)")
        self.assertEqual(self.inx.find("i:effect", self.ns).get("needs-live-preview"), "true")

    def test_presets_by_name_as_quorvane_lists_them(self):
        listed = run([QUORVANE, "presets", "-q"]).stdout.decode().splitlines()
        names = [line.split("\t", 1)[1].strip() for line in listed]
        self.assertEqual(len(names), 37)
        self.assertEqual(self.options("preset"), ["None: the values on the tabs"] + names)

    def test_fields_carry_the_dialog_ranges_defaults_and_lists(self):
        cases = [
            # (field, tab, type, min, max, default text)
            ("startX", "Grid", "float", "-500000", "500000", "0"),
            ("gridWidth", "Grid", "float", "1", "500000", "600"),
            ("vp2X", "Grid", "float", "-500000", "500000", "-250"),
            ("projectionCutoff", "Lines", "float", "-300", "300", "6"),
            ("projectionLines2", "Lines", "int", "0", "200", "10"),
            ("frames", "Lines", "int", "0", "300", "19"),
            ("convergence", "Lines", "float", "2", "200", "85"),
            ("rotation", "Modify", "float", "-360", "360", "0"),
            ("ipCenterX", "Modify", "float", "-50000", "500000", "250"),
            ("opacity1", "Styles", "float", "0", "100", "100"),
            ("frameFillCount", "Styles", "int", "0", "1000", "0"),
            ("vpAsGuide", "VP", "bool", None, None, "true"),
            ("rotateAroundVP", "VP", "bool", None, None, "true"),
            ("randomWidth", "Styles", "bool", None, None, "false"),
            ("templateLayer", "Settings", "bool", None, None, "false"),
            ("guidesInsteadOfPaths", "Settings", "bool", None, None, "false"),
            ("randomCreate", "Settings", "bool", None, None, "false"),
        ]
        for name, tab, kind, low, high, default in cases:
            with self.subTest(name):
                param = self.param(name)
                self.assertIsNotNone(param)
                self.assertEqual(self.tab_of(name), tab)
                self.assertEqual(param.get("type"), kind)
                self.assertEqual((param.get("min"), param.get("max")), (low, high))
                self.assertEqual(param.text, default)

    def test_lists_hold_the_dialog_entries(self):
        cases = [
            ("gridType", None, 2, {0: "1 Point Grid", 1: "2 Point Grid"}),
            ("frameFillMode", "Styles", 15, {0: "Fill color - Ignore", 6: "To swatch"}),
            ("lineStrokeMode", "Styles", 15, {0: "Stroke color - Ignore", 14: "10% reduction"}),
            ("patternMode", "Modify", 16, {1: "About document center", 15: "About increment 2"}),
        ]
        for name, tab, count, some in cases:
            with self.subTest(name):
                self.assertEqual(self.tab_of(name), tab)
                entries = {int(o.get("value")): o.text
                           for o in self.param(name).findall("i:option", self.ns)}
                self.assertEqual(len(entries), count)
                for index, text in some.items():
                    self.assertEqual(entries[index], text)

    def test_labels_are_the_dialog_texts_or_the_field_names_for_people(self):
        cases = [("vp1X", "VP1 X"), ("projectionLines2", "Projection lines 2"),
                 ("ipFactor1", "IP factor 1"), ("gridWidth", "Grid width"),
                 ("vpAsGuide", "VP as a guideline"), ("randomWidth", "Width [R]"),
                 ("frameFillMode", "Frame fill mode")]
        for name, text in cases:
            with self.subTest(name):
                self.assertEqual(self.param(name).get("gui-text"), text)

    def test_dialog_only_and_host_kept_fields_are_not_offered(self):
        for name in ("viewZoom", "units", "presetIndex", "previewEnabled", "activePage",
                     "dialogLeft", "previewPresent"):
            with self.subTest(name):
                self.assertIsNone(self.param(name))
        self.assertEqual(self.tab_of("palette"), "Styles")


def layers_of(root):
    return [g for g in root.findall("svg:g", NS) if g.get(GROUPMODE) == "layer"]


class DrawingTest(unittest.TestCase):
    # (fixture, page in points, the extension's arguments)
    CASES = [
        ("a4-mm.svg", (595.276, 841.89), []),
        ("letter-px-scaled.svg", (612, 792),
         ["--gridType=1", "--frames=5", "--templateLayer=true", "--rotation=30"]),
        ("empty.svg", (400, 300), ["--preset=17", "--tab=page2"]),
        ("art.svg", (595.276, 841.89),
         ["--seed=5", "--frameFillMode=3", "--overlayGrill=true"]),
        ("a4-mm.svg", (595.276, 841.89),
         ["--tumble=true", "--seed=9", "--shuffle=2", "--randomCreate=true",
          "--frameFillMode=6", "--frameFillParam=4", "--palette=" + PALETTE]),
    ]

    def quorvane_args(self, args):
        """What the script must pass to quorvane for these window values."""
        values = dict(arg[2:].split("=", 1) for arg in args)
        out = ["--seed", values.pop("seed", "1")]
        if "preset" in values:
            out += ["--preset", values.pop("preset")]
        if values.pop("tumble", "false") == "true":
            out.append("--tumble")
        if "palette" in values:
            out += ["--swatches", values.pop("palette")]
        shuffle = int(values.pop("shuffle", "0"))
        if shuffle:
            script = os.path.join(WORK, "shuffle.txt")
            with open(script, "w", encoding="utf-8") as stream:
                stream.write("click 66\n" * shuffle + "click 1\n")
            out += ["--dialog-script", script]
        with open(os.path.join(EXTENSIONS, "quorvane_grid.json"), encoding="utf-8") as stream:
            order = [f["name"] for f in json.load(stream)["fields"]]
        # Every value typed runs a preview, so they go in the window's order, as the script's.
        for name in order:
            if name in values:
                out += ["--set", "%s=%s" % (name, values[name])]
        return out

    def test_grid_lands_where_quorvane_puts_it_on_the_page(self):
        for fixture, page, args in self.CASES:
            with self.subTest(fixture):
                drawing = os.path.join(FIXTURES, fixture)
                result = run_extension(args, drawing)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stderr, b"")
                output = os.path.join(WORK, "out-" + fixture)
                with open(output, "wb") as stream:
                    stream.write(result.stdout)
                reference = os.path.join(WORK, "ref-" + fixture)
                quorvane_svg(page, self.quorvane_args(args), reference)

                ours = ET.parse(output).getroot()
                theirs = ET.parse(reference).getroot()
                before = ET.parse(drawing).getroot()
                added = layers_of(ours)[len(layers_of(before)):]
                # The same layers, in the same order, locked and dimmed alike.
                self.assertEqual([(g.get(LABEL), g.get(LOCKED), g.get("opacity"))
                                  for g in added],
                                 [(g.get(LABEL), g.get(LOCKED), g.get("opacity"))
                                  for g in layers_of(theirs)])
                self.assertTrue(all(g.get("id").startswith("quorvane-layer") for g in added))
                ids = [p.get("id") for g in added for p in g.findall("svg:path", NS)]
                self.assertEqual(len(ids), len(theirs.findall("svg:g/svg:path", NS)))
                self.assertGreater(len(ids), 10)

                # Inkscape measures every path of ours where it measures Quorvane's own.
                our_boxes = query_all(output)
                their_boxes = [box for key, box in query_all(reference).items()
                               if key.startswith("path")]
                self.assertEqual(len(their_boxes), len(ids))
                # Colours and opacities as Quorvane gave them.
                paint = ("fill", "stroke", "opacity")
                self.assertEqual([[p.get(a) for a in paint] for g in added
                                  for p in g.findall("svg:path", NS)],
                                 [[p.get(a) for a in paint]
                                  for p in theirs.findall("svg:g/svg:path", NS)])
                for index, (key, want) in enumerate(zip(ids, their_boxes)):
                    got = our_boxes[key]
                    for g, w in zip(got, want):
                        self.assertAlmostEqual(g, w, delta=0.02 + 1e-5 * abs(w),
                                               msg="path %d (%s): %s, Quorvane's %s"
                                               % (index, key, got, want))

    def test_shuffle_rerolls_the_random_choices(self):
        drawing = os.path.join(FIXTURES, "a4-mm.svg")
        drawn = [run_extension(["--seed=9", "--randomCreate=true", "--shuffle=%d" % n],
                               drawing).stdout for n in (0, 1, 0)]
        self.assertEqual(drawn[0], drawn[2])
        self.assertNotEqual(drawn[0], drawn[1])

    def test_templates_dimmed_guides_locked(self):
        drawing = os.path.join(FIXTURES, "a4-mm.svg")
        result = run_extension(["--templateLayer=true", "--guidesInsteadOfPaths=true"], drawing)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        added = [g for g in layers_of(ET.fromstring(result.stdout))
                 if g.get("id").startswith("quorvane-layer")]
        by_label = {g.get(LABEL): g for g in added}
        self.assertEqual(by_label["Guides"].get(LOCKED), "true")
        self.assertIs(added[-1], by_label["Guides"])
        templates = [g for g in added if g.get("opacity") == "0.5"]
        self.assertEqual(len(templates), 1)
        self.assertEqual(templates[0].get(LOCKED), "true")

    def test_art_of_the_drawing_is_kept_untouched(self):
        drawing = os.path.join(FIXTURES, "art.svg")
        result = run_extension(["--seed=3"], drawing)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        ours = ET.fromstring(result.stdout)
        original = ET.parse(drawing).getroot()
        kept = list(ours)[:len(original)]
        for mine, theirs in zip(kept, original):
            self.assertEqual(ET.canonicalize(ET.tostring(mine), strip_text=True),
                             ET.canonicalize(ET.tostring(theirs), strip_text=True))
        self.assertTrue(all(g.get("id").startswith("quorvane-layer")
                            for g in list(ours)[len(original):]))
        # The drawing's own id "quorvane-path1" is not taken again.
        self.assertEqual(len(ours.findall(".//*[@id='quorvane-path1']")), 1)

    def test_every_field_of_the_window_reaches_quorvane(self):
        inx = ET.parse(os.path.join(EXTENSIONS, "quorvane_grid.inx")).getroot()
        ns = "{http://www.inkscape.org/namespace/inkscape/extension}"
        args = []
        with open(os.path.join(EXTENSIONS, "quorvane_grid.json"), encoding="utf-8") as stream:
            fields = {f["name"] for f in json.load(stream)["fields"]}
        for param in inx.iter(ns + "param"):
            if param.get("name") not in fields:
                continue
            kind = param.get("type")
            value = {"bool": "true", "optiongroup": None}.get(kind, param.get("max"))
            if kind == "optiongroup":
                value = param.findall(ns + "option")[-1].get("value")
            args.append("--%s=%s" % (param.get("name"), value))
        self.assertGreater(len(args), 40)
        result = run_extension(args + ["--frames=3", "--projectionLines=3",
                                       "--projectionLines2=3", "--patternMode=0"],
                               os.path.join(FIXTURES, "a4-mm.svg"))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertIn(b"quorvane-path", result.stdout)


class ImportTest(unittest.TestCase):
    def test_numpy_loads_only_when_inkex_uses_it_and_then_works(self):
        # The script defers numpy, which inkex imports but a grid never needs; inkex's own
        # numpy-based helpers must still work in the same process.
        probe = (
            "import sys; sys.argv = ['quorvane_grid.py']\n"
            "import quorvane_grid, inkex.bezier\n"
            "print('numpy' in sys.modules and 'numpy.core' in sys.modules)\n"
            "print(round(inkex.bezier.numpy.matmul([1.0, 2.0], [3.0, 4.0]), 6))\n"
            "print('numpy.core' in sys.modules)\n"
        )
        result = run([PYTHON, "-c", probe], env={"PYTHONPATH": EXTENSIONS + ":" + INKEX})
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode().split(), ["False", "11.0", "True"])


class ErrorTest(unittest.TestCase):
    def test_errors_are_one_line_and_leave_the_drawing_as_it_was(self):
        broken = os.path.join(WORK, "broken-extension")
        shutil.copytree(EXTENSIONS, broken, dirs_exist_ok=True)
        config_file = os.path.join(broken, "quorvane_grid.json")
        with open(config_file, encoding="utf-8") as stream:
            config = json.load(stream)
        config["quorvane"] = os.path.join(WORK, "no-such-quorvane")
        with open(config_file, "w", encoding="utf-8") as stream:
            json.dump(config, stream)
        not_a_palette = os.path.join(FIXTURES, "a4-mm.svg")
        cases = [
            # (what, arguments, extension folder, PATH, the line must mention)
            ("a value that is not a number", ["--frames=abc"], EXTENSIONS, None, "frames=abc"),
            ("a palette that is no palette", ["--frameFillMode=6", "--palette=" + not_a_palette],
             EXTENSIONS, None, "--swatches"),
            ("no quorvane anywhere", [], broken, "/usr/bin:/bin", "quorvane not found"),
            ("a value the window does not have", ["--noSuchField=1"], EXTENSIONS, None,
             "--noSuchField=1"),
        ]
        for what, args, folder, path, mention in cases:
            with self.subTest(what):
                env = {"PATH": path} if path else None
                result = run_extension(args, os.path.join(FIXTURES, "art.svg"), folder, env)
                self.assertNotEqual(result.returncode, 0)
                # Inkscape keeps the drawing when the script writes nothing and fails.
                self.assertEqual(result.stdout, b"")
                lines = result.stderr.decode().strip().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(ERROR_PREFIX), lines[0])
                self.assertIn(mention, lines[0])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
