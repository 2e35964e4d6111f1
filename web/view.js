// The document view: a canvas that fills the window and paints the document from the host's
// drawing data (a style table and every path as float32 numbers, see DrawingData.h): a new
// document at once, a zoom, pan or resize inside requestAnimationFrame. The view's zoom and
// centre are the page's own: the wheel zooms about the pointer, the middle button (or Space with
// the left) pans. Pointer positions are handed to the host in the host view's pixels, whatever
// this view shows.
const MOVE = 0;
const LINE = 1;
const CURVE = 2;
const CLOSE = 3;
const ZOOM_STEP = 1.25;
const FIT_MARGIN = 0.95;
const MIN_ZOOM = 1 / 32;
const MAX_ZOOM = 64;
// A document of more paths than this is shown at half resolution while it changes (a drag, fast
// typing), and sharp again once it has not changed for REFINE_MS. Chromium records a paint's
// calls and rasterises them when the task ends, on the CPU here: the largest grid (6,026 paths)
// takes 60 - 120 ms sharp and 7 - 11 ms at half resolution, the default grid (65) under 1 ms.
// The time a paint's calls take says little about that, and the time to the task's end counts
// whatever else the page did, so the document's size decides.
const ROUGH_PATHS = 1000;
const REFINE_MS = 250;

// The drawing's numbers: bytes from the socket, or base64 text from HTTP.
function decode(data) {
  if (data instanceof ArrayBuffer) return new Float32Array(data);
  const text = atob(data);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return new Float32Array(bytes.buffer);
}

// How many paths one Path2D takes at most. Stroking one path of thousands of overlapping
// subpaths costs chromium's software rasteriser far more than stroking it in pieces of this
// size (measured: a 6,026-line grid paints 2 to 3 times faster than as one path or one by one).
const BATCH = 128;

// Whether the path at `i` (its first command) is a polygon of no area: one move and lines only,
// with a zero signed area (a line drawn as a closed path, as the grid's lines are). Filling it
// paints nothing, but chromium's rasteriser still walks its edges: the largest grid has 4,824.
function isEmptyPolygon(data, i, commands) {
  let area = 0;
  let x0 = 0;
  let y0 = 0;
  let x = 0;
  let y = 0;
  for (let n = 0; n < commands; n++) {
    const code = data[i++];
    if (code === MOVE) {
      if (n !== 0) return false;
      x0 = x = data[i];
      y0 = y = data[i + 1];
      i += 2;
    } else if (code === LINE) {
      const nx = data[i];
      const ny = data[i + 1];
      area += x * ny - nx * y;
      x = nx;
      y = ny;
      i += 2;
    } else if (code === CURVE) return false;
  }
  return area + x * y0 - x0 * y === 0;
}

// The paths as Path2D objects, in stacking order. Neighbours that are only stroked, opaquely and
// alike, share one path: stroking it once paints what stroking each would. With `rough`, so do
// those whose fill has no area (the grid's lines), for the half-resolution view of a large
// document while it changes: it takes a third of the time (the largest grid: 471 strokes instead
// of 6,025). Where such strokes are wider than a pixel, their crossings would be blended once
// rather than once for each, so the sharp view keeps them apart; at half resolution the grid's
// lines are hairlines and the pixels are the same (checked on the largest grid).
function toBatches(styles, data, rough) {
  const batches = [];
  let last = null;
  let i = 0;
  const end = data.length;
  while (i < end) {
    const styleIndex = data[i];
    const style = styles[styleIndex];
    const commands = data[i + 1];
    i += 2;
    const emptyFill = Boolean(style.fill) && isEmptyPolygon(data, i, commands);
    const shareable = (!style.fill || (rough && emptyFill)) && style.opacity === 1 && !style.dimmed;
    let path;
    if (shareable && last !== null && last.shareable && last.styleIndex === styleIndex &&
        last.count < BATCH) {
      path = last.path;
      last.count += 1;
    } else {
      path = new Path2D();
      last = { style, styleIndex, shareable, path, count: 1, emptyFill };
      batches.push(last);
    }
    // Scalars only in this loop: it runs for every command of thousands of paths.
    for (let n = 0; n < commands; n++) {
      const code = data[i++];
      if (code === MOVE) {
        path.moveTo(data[i], data[i + 1]);
        i += 2;
      } else if (code === LINE) {
        path.lineTo(data[i], data[i + 1]);
        i += 2;
      } else if (code === CURVE) {
        path.bezierCurveTo(data[i], data[i + 1], data[i + 2], data[i + 3], data[i + 4], data[i + 5]);
        i += 6;
      } else if (code === CLOSE) path.closePath();
    }
  }
  return batches;
}

export class DocumentView {
  constructor(canvas, { onPainted = () => {} } = {}) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.onPainted = onPainted;
    this.page = { width: 612, height: 792 };
    this.drawing = null; // {styles, data}: the document's paths, decoded
    this.batches = { sharp: null, rough: null }; // made when first painted
    this.zoom = 1;
    this.center = [306, 396];
    this.fitted = true; // until the user zooms or pans, the view keeps the page fitted
    this.frame = 0;
    this.stale = false; // whether the next frame must paint
    this.early = null; // {start, end} of a paint done before its frame
    this.scale = 1; // of the backing store: 1, or 0.5 while a slow document changes
    this.refineTimer = 0;
    new ResizeObserver(() => this.resize()).observe(canvas.parentElement);
    this.resize();
    this.listen();
  }

  setDocument(documentState) {
    const { pageWidth, pageHeight, drawing } = documentState;
    const newPage = pageWidth !== this.page.width || pageHeight !== this.page.height;
    this.page = { width: pageWidth, height: pageHeight };
    if (drawing) {
      this.drawing = { styles: drawing.styles, data: decode(drawing.data) };
      this.batches = { sharp: null, rough: null };
      if (drawing.paths > ROUGH_PATHS) this.showRough();
    }
    if (newPage || this.fitted) this.fit();
    this.schedule();
  }

  // Half resolution until the document has been still for REFINE_MS.
  showRough() {
    clearTimeout(this.refineTimer);
    this.setScale(0.5);
    this.refineTimer = setTimeout(() => this.setScale(1), REFINE_MS);
  }

  setScale(scale) {
    if (scale === this.scale) return;
    this.scale = scale;
    this.resize();
  }

  resize() {
    const box = this.canvas.parentElement.getBoundingClientRect();
    const ratio = (window.devicePixelRatio || 1) * this.scale;
    this.width = Math.max(1, Math.floor(box.width));
    this.height = Math.max(1, Math.floor(box.height));
    this.canvas.width = Math.round(this.width * ratio);
    this.canvas.height = Math.round(this.height * ratio);
    this.canvas.style.width = `${this.width}px`;
    this.canvas.style.height = `${this.height}px`;
    this.ratio = ratio;
    if (this.fitted) this.fit();
    this.schedule();
  }

  fit() {
    this.zoom = Math.min(this.width / this.page.width, this.height / this.page.height) * FIT_MARGIN;
    this.center = [this.page.width / 2, this.page.height / 2];
    this.fitted = true;
    this.schedule();
  }

  // Zooms by `factor` keeping the artwork point under (x, y) (view pixels) where it is; without
  // a point, about the view's centre.
  zoomBy(factor, x = this.width / 2, y = this.height / 2) {
    const before = this.toArtwork(x, y);
    this.zoom = Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, this.zoom * factor));
    const after = this.toArtwork(x, y);
    this.center = [this.center[0] + before[0] - after[0], this.center[1] + before[1] - after[1]];
    this.fitted = false;
    this.schedule();
  }

  zoomIn() { this.zoomBy(ZOOM_STEP); }
  zoomOut() { this.zoomBy(1 / ZOOM_STEP); }

  panBy(dx, dy) {
    this.center = [this.center[0] - dx / this.zoom, this.center[1] + dy / this.zoom];
    this.fitted = false;
    this.schedule();
  }

  toArtwork(x, y) {
    return [this.center[0] + (x - this.width / 2) / this.zoom,
            this.center[1] - (y - this.height / 2) / this.zoom];
  }

  // The page's rectangle in window pixels.
  pageRect() {
    const box = this.canvas.getBoundingClientRect();
    const left = box.left + this.width / 2 - this.center[0] * this.zoom;
    const top = box.top + this.height / 2 - (this.page.height - this.center[1]) * this.zoom;
    return { left, top, right: left + this.page.width * this.zoom,
             bottom: top + this.page.height * this.zoom };
  }

  // The pointer as a point of the host's view (whole pixels, as the host's view points are).
  toHostViewPoint(event, hostView) {
    const box = this.canvas.getBoundingClientRect();
    const [h, v] = this.toArtwork(event.clientX - box.left, event.clientY - box.top);
    return {
      x: Math.round(hostView.width / 2 + (h - hostView.center[0]) * hostView.zoom),
      y: Math.round(hostView.height / 2 - (v - hostView.center[1]) * hostView.zoom),
    };
  }

  // Paints in the next animation frame what changed since the last paint.
  schedule() {
    this.stale = true;
    this.requestFrame();
  }

  // Paints a new document at once rather than in the next frame, so that the paint's work is
  // done while the page waits for that frame; the frame then shows it. Once per frame: a
  // second document before the frame is painted in the frame.
  paintNow() {
    if (this.early) return this.schedule();
    this.early = this.paint();
    this.stale = false;
    this.requestFrame();
  }

  requestFrame() {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      const frameAt = performance.now();
      let { start, end } = this.early ?? { start: frameAt, end: frameAt };
      if (this.stale) {
        ({ start, end } = this.paint());
        this.stale = false;
      }
      this.early = null;
      this.onPainted(start, end);
    });
  }

  // Returns when the paint's calls started and ended (the raster follows when the task ends).
  paint(plain = false) {
    const start = performance.now();
    this.paintFrame(plain);
    return { start, end: performance.now() };
  }

  paintFrame(plain) {
    const { context: c, zoom, ratio } = this;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = '#8d8d93';
    c.fillRect(0, 0, this.canvas.width, this.canvas.height);
    // Artwork y is up: flip it about the view's centre.
    const a = zoom * ratio;
    const e = (this.width / 2 - this.center[0] * zoom) * ratio;
    const f = (this.height / 2 + this.center[1] * zoom) * ratio;
    c.setTransform(a, 0, 0, -a, e, f);
    c.fillStyle = '#fff';
    c.fillRect(0, 0, this.page.width, this.page.height);
    c.lineWidth = 1 / a;
    c.strokeStyle = '#444';
    c.strokeRect(0, 0, this.page.width, this.page.height);
    this.paintPaths(c, a, plain);
  }

  // `plain` paints every fill whole, as the document says (for the tests' comparison). The
  // context's colours and widths are set only when they change: each set parses its value.
  paintPaths(c, scale, plain = false) {
    let alpha = 1;
    let fill = null;
    let stroke = null;
    let width = -1;
    for (const batch of this.batchesFor(this.scale < 1 ? 'rough' : 'sharp')) {
      const { style, path } = batch;
      const opacity = style.opacity * (style.dimmed ? 0.5 : 1);
      if (opacity !== alpha) c.globalAlpha = alpha = opacity;
      if (style.fill && (plain || !batch.emptyFill)) {
        if (style.fill !== fill) c.fillStyle = fill = style.fill;
        c.fill(path);
      }
      if (style.stroke && style.width > 0) {
        // A hairline stays visible at any zoom.
        const lineWidth = Math.max(style.width, 1 / scale);
        if (lineWidth !== width) c.lineWidth = width = lineWidth;
        if (style.stroke !== stroke) c.strokeStyle = stroke = style.stroke;
        c.stroke(path);
      }
    }
    c.globalAlpha = 1;
  }

  batchesFor(kind) {
    if (!this.drawing) return [];
    this.batches[kind] ??= toBatches(this.drawing.styles, this.drawing.data, kind === 'rough');
    return this.batches[kind];
  }

  listen() {
    const canvas = this.canvas;
    canvas.addEventListener('wheel', (event) => {
      event.preventDefault();
      const box = canvas.getBoundingClientRect();
      const factor = Math.pow(ZOOM_STEP, -Math.sign(event.deltaY) * Math.min(4, Math.abs(event.deltaY) / 100 || 1));
      this.zoomBy(factor, event.clientX - box.left, event.clientY - box.top);
    }, { passive: false });
    let space = false;
    window.addEventListener('keydown', (event) => {
      if (event.code === 'Space' && event.target === document.body) { space = true; event.preventDefault(); }
    });
    window.addEventListener('keyup', (event) => { if (event.code === 'Space') space = false; });
    canvas.addEventListener('pointerdown', (down) => {
      if (!(down.button === 1 || (down.button === 0 && space))) return;
      down.preventDefault();
      let last = [down.clientX, down.clientY];
      const move = (event) => {
        this.panBy(event.clientX - last[0], event.clientY - last[1]);
        last = [event.clientX, event.clientY];
      };
      const up = () => {
        window.removeEventListener('pointermove', move);
        window.removeEventListener('pointerup', up);
      };
      window.addEventListener('pointermove', move);
      window.addEventListener('pointerup', up);
    });
    canvas.addEventListener('auxclick', (event) => event.preventDefault());
  }
}
