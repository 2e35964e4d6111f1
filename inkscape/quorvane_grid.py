#!/usr/bin/env python3
"""Perspective Grid (Quorvane): draws Quorvane's perspective grid into the open drawing.

Inkscape runs this script with the window's values; it does no geometry of its own. It runs
`quorvane render` on a page of the drawing's size, reads the SVG that Quorvane writes (points,
y down from the page's top-left corner) and adds its layers on top of the drawing, every
coordinate taken into the drawing's user units. `quorvane inkscape install` writes this script
with quorvane_grid.inx (the window) and quorvane_grid.json (which quorvane to run, and the
fields the window sets) beside it.
"""

import importlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import types


class DeferredModule(types.ModuleType):
    """A module that is imported only when something first reads from it.

    inkex imports numpy for two area formulas of its Bezier helpers, which this extension never
    uses; importing numpy is most of the time a live preview takes. Its place in sys.modules is
    held by this stand-in, which imports the real module the first time an attribute is asked
    for and hands that and every later attribute on."""

    def __getattr__(self, name):
        if sys.modules.get(self.__name__) is self:
            del sys.modules[self.__name__]
        return getattr(importlib.import_module(self.__name__), name)


if "numpy" not in sys.modules:
    sys.modules["numpy"] = DeferredModule("numpy")

import inkex  # pylint: disable=wrong-import-position

HERE = os.path.dirname(os.path.abspath(__file__))
CONFIG_FILE = os.path.join(HERE, "quorvane_grid.json")
PT_PER_PX = 0.75  # CSS: 96 px to the inch, 72 pt
NUMBER = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?"
PATH_TOKEN = re.compile(r"[MLCZ]|" + NUMBER)
# Attributes of Quorvane's layers and paths that are kept as they are.
LAYER_ATTRIBUTES = ("opacity", "class", "{%s}insensitive" % inkex.NSS["sodipodi"])
PATH_ATTRIBUTES = ("fill", "stroke", "opacity", "class")


def load_config():
    """The installed configuration; an empty one when it is missing or unreadable."""
    try:
        with open(CONFIG_FILE, encoding="utf-8") as stream:
            config = json.load(stream)
        return config if isinstance(config, dict) else {}
    except (OSError, ValueError):
        return {}


def find_quorvane(config):
    """The quorvane that installed the extension, else the one on PATH."""
    installed = config.get("quorvane")
    if isinstance(installed, str) and os.access(installed, os.X_OK):
        return installed
    return shutil.which("quorvane")


def page_frame(svg):
    """The page in points, and how a point of it maps into user units: (width, height, x0, y0,
    sx, sy) with user = (x0 + x * sx, y0 + y * sy)."""
    box = svg.get_viewbox()
    width_px = svg.to_dimensionless(svg.get("width")) if svg.get("width") else 0.0
    height_px = svg.to_dimensionless(svg.get("height")) if svg.get("height") else 0.0
    if box[2] > 0 and box[3] > 0:
        x0, y0, user_w, user_h = box
        # Without a width or height the viewBox is the page, one user unit a pixel.
        width_px = width_px or (height_px * user_w / user_h if height_px else user_w)
        height_px = height_px or width_px * user_h / user_w
    else:
        x0, y0, user_w, user_h = 0.0, 0.0, width_px, height_px
    if not (width_px > 0 and height_px > 0):
        raise inkex.AbortExtension(
            "Perspective Grid (Quorvane): the drawing has no page size (no width, height or viewBox)"
        )
    width_pt, height_pt = width_px * PT_PER_PX, height_px * PT_PER_PX
    return width_pt, height_pt, x0, y0, user_w / width_pt, user_h / height_pt


def transform_path(d, x0, y0, sx, sy):
    """Quorvane writes absolute M, L, C and Z with x y pairs; each pair goes to user units."""
    out = []
    pending = None
    for token in PATH_TOKEN.findall(d):
        if token in "MLCZ":
            out.append(token)
        elif pending is None:
            pending = float(token)
        else:
            out.append("%.6g,%.6g " % (x0 + pending * sx, y0 + float(token) * sy))
            pending = None
    return "".join(out).replace(" Z", "Z").strip()


class UniqueIds:
    """IDs not yet used in the drawing, made without scanning it again for each one."""

    def __init__(self, svg):
        self.taken = set(svg.xpath("//@id"))
        self.count = 0

    def next(self, prefix):
        while True:
            self.count += 1
            candidate = "%s%d" % (prefix, self.count)
            if candidate not in self.taken:
                self.taken.add(candidate)
                return candidate


def differs(value, default):
    """Whether the window's value is not the field's default (text that is no number is)."""
    text = str(value).strip().lower()
    if text in ("true", "false"):
        return float(text == "true") != float(default)
    try:
        return abs(float(text) - float(default)) > 1e-9
    except ValueError:
        return True


class PerspectiveGrid(inkex.EffectExtension):
    """Extensions > Render > Perspective Grid (Quorvane)..."""

    def __init__(self):
        self.config = load_config()
        self.fields = [f for f in self.config.get("fields", []) if isinstance(f, dict)]
        super().__init__()

    def add_arguments(self, pars):
        pars.add_argument("--tab", default="")
        pars.add_argument("--preset", type=int, default=-1)
        pars.add_argument("--tumble", type=inkex.Boolean, default=False)
        pars.add_argument("--seed", type=int, default=1)
        pars.add_argument("--shuffle", type=int, default=0)
        pars.add_argument("--palette", default="")
        # Field values go to quorvane as typed: it names whatever it cannot take.
        for field in self.fields:
            pars.add_argument("--" + field["name"], dest="field_" + field["name"], default=None)

    def parse_arguments(self, args):
        # What the window sends and this configuration does not know is reported in effect().
        self.options, self.unknown = self.arg_parser.parse_known_args(args)

    def render_command(self, quorvane, width_pt, height_pt):
        options = self.options
        command = [quorvane, "render", "--no-state", "-q", "--color-model", "rgb",
                   "--page", "%.6gx%.6g" % (width_pt, height_pt),
                   "--format", "svg", "-o", "-", "--seed", str(options.seed)]
        if "plugins" in self.config:
            command += ["--plugins", self.config["plugins"]]
        if options.palette:
            command += ["--swatches", options.palette]
        if options.preset >= 0:
            command += ["--preset", str(options.preset)]
        if options.tumble:
            command.append("--tumble")
        # Values left at their defaults keep what the preset or Tumble gave them.
        for field in self.fields:
            value = getattr(options, "field_" + field["name"])
            if value is not None and differs(value, field.get("default", 0)):
                command += ["--set", "%s=%s" % (field["name"], str(value).strip())]
        return command

    def run_quorvane(self, command):
        script = None
        try:
            if self.options.shuffle > 0:
                # Each press of Shuffle re-rolls the grid's random choices; then OK.
                shuffle = self.config.get("shuffleItem")
                if shuffle is None:
                    raise inkex.AbortExtension(
                        "Perspective Grid (Quorvane): this plug-in has no Shuffle button"
                    )
                ok = int(self.config.get("okItem", 1))
                with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
                    script.write(("click %d\n" % shuffle) * min(self.options.shuffle, 999))
                    script.write("click %d\n" % ok)
                command += ["--dialog-script", script.name]
            return subprocess.run(command, capture_output=True, timeout=120, check=False)
        except OSError as error:
            raise inkex.AbortExtension(
                "Perspective Grid (Quorvane): cannot run %s: %s" % (command[0], error.strerror)
            ) from error
        except subprocess.TimeoutExpired as error:
            raise inkex.AbortExtension(
                "Perspective Grid (Quorvane): quorvane took longer than 120 s"
            ) from error
        finally:
            if script is not None:
                os.unlink(script.name)

    def effect(self):
        quorvane = find_quorvane(self.config)
        if not quorvane:
            raise inkex.AbortExtension(
                "Perspective Grid (Quorvane): quorvane not found: run `quorvane inkscape "
                "install` again, or put quorvane on PATH"
            )
        if self.unknown:
            raise inkex.AbortExtension(
                "Perspective Grid (Quorvane): unknown value %s: run `quorvane inkscape install` "
                "again, so that the window and its configuration match" % self.unknown[0]
            )
        width_pt, height_pt, x0, y0, sx, sy = page_frame(self.svg)
        result = self.run_quorvane(self.render_command(quorvane, width_pt, height_pt))
        if result.returncode != 0 or not result.stdout:
            lines = result.stderr.decode("utf-8", "replace").strip().splitlines()
            reason = lines[-1] if lines else "quorvane stopped with status %d" % result.returncode
            raise inkex.AbortExtension("Perspective Grid (Quorvane): " + reason)
        self.insert_layers(inkex.load_svg(result.stdout).getroot(), x0, y0, sx, sy)

    def insert_layers(self, grid, x0, y0, sx, sy):
        ids = UniqueIds(self.svg)
        width_scale = (sx + sy) / 2
        for source in grid.findall("svg:g", namespaces=inkex.NSS):
            if source.get("inkscape:groupmode") != "layer":
                continue
            layer = inkex.Layer.new(source.get("inkscape:label", "Layer"))
            layer.set("id", ids.next("quorvane-layer"))
            for name in LAYER_ATTRIBUTES:
                if source.get(name) is not None:
                    layer.set(name, source.get(name))
            for path in source.findall("svg:path", namespaces=inkex.NSS):
                element = inkex.PathElement()
                element.set("id", ids.next("quorvane-path"))
                element.set("d", transform_path(path.get("d", ""), x0, y0, sx, sy))
                for name in PATH_ATTRIBUTES:
                    if path.get(name) is not None:
                        element.set(name, path.get(name))
                width = path.get("stroke-width")
                if width is not None:
                    element.set("stroke-width", "%.6g" % (float(width) * width_scale))
                layer.append(element)
            self.svg.append(layer)


if __name__ == "__main__":
    PerspectiveGrid().run()
