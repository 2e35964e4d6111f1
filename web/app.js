// The host window in the browser: menu bar, document view, the filter's dialog and messages.
// The server answers every action with what changed (StateJournal); the page merges that into
// its copy of the state and redraws only those parts: the view on a canvas in the next animation
// frame, the dialog's items in place.
import { connect, exportUrl, getState, sendCommand, sendDialogAction, timings } from './api.js';
import { DialogView } from './dialog.js';
import { drawMenus } from './menus.js';
import { closeMessage, messageOpen, showAlert, showExport, showNewDocument } from './messages.js';
import { SwatchPanel } from './swatches.js';
import { DocumentView } from './view.js';

const menubar = document.getElementById('menubar');
const canvas = document.getElementById('view');
const messageLayer = document.getElementById('message-layer');
const status = document.getElementById('status');
let state = null;
let draws = 0;

// For the measuring script: when each answer's drawing was in place, and when the frame that
// shows it was painted.
const marks = { input: 0, merged: 0, documentAt: 0, paintStart: 0, drawn: 0, painted: 0, paints: 0 };
const paintedChannel = new MessageChannel();
paintedChannel.port1.onmessage = () => {
  marks.painted = performance.now();
  marks.paints += 1;
  window.dispatchEvent(new CustomEvent('quorvane:painted', { detail: marks.paints }));
};

const view = new DocumentView(canvas, {
  onPainted: (start, end) => {
    marks.paintStart = start;
    marks.drawn = end;
    // The frame is presented after this callback; a message posted now arrives after it.
    paintedChannel.port2.postMessage(null);
  },
});
const swatches = new SwatchPanel();

// Merges an answer into the state; returns the dialog items that changed (null: a new dialog).
function merge(answer) {
  const next = answer.full || !state ? {} : { ...state };
  for (const [key, value] of Object.entries(answer)) {
    if (key === 'dialog' || key === 'full' || key === 'session') continue;
    next[key] = value;
  }
  let changedItems = [];
  if ('dialog' in answer) {
    const dialog = answer.dialog;
    if (!dialog) next.dialog = null;
    else {
      const { complete, items, ...frame } = dialog;
      if (complete || !state?.dialog) {
        next.dialog = { ...frame, items };
        changedItems = null;
      } else {
        const byId = new Map(items.map((item) => [item.id, item]));
        next.dialog = { ...frame, items: state.dialog.items.map((item) => byId.get(item.id) ?? item) };
        changedItems = items;
      }
    }
  } else if (!answer.full) {
    next.dialog = state?.dialog ?? null;
  } else {
    next.dialog = null;
  }
  state = next;
  return { changedItems, answer };
}

const fields = () => Object.fromEntries((state.recordFields ?? []).map((f) => [f.item, f.name]));

function draw(answer) {
  const hadDialog = Boolean(state?.dialog);
  const { changedItems } = merge(answer);
  marks.merged = performance.now();
  if ('document' in answer) {
    view.setDocument(state.document);
    marks.documentAt = performance.now();
    view.paintNow();
    if (swatches.update(state.document.swatches ?? [])) dialog.keepInWindow(false);
  }
  if ('menus' in answer || 'dialog' in answer || 'canUndo' in answer || 'canRedo' in answer ||
      'canApplyLast' in answer)
    drawMenus(menubar, state, actions);
  if ('dialog' in answer || answer.full)
    dialog.draw(state.dialog, hadDialog ? changedItems : null, dialogContext);
  if ('alerts' in answer) {
    if (state.alerts.length > 0) showAlert(messageLayer, state.alerts[0], dismissAlert);
    else if (messageLayer.querySelector('[data-alert]')) closeMessage(messageLayer);
  }
  status.textContent = '';
  draws += 1;
  document.body.dataset.draws = String(draws);
  window.dispatchEvent(new CustomEvent('quorvane:drawn', { detail: draws }));
}

function report(error) {
  status.textContent = error.message;
}

const apply = (request) => request.catch(report);

function dismissAlert() {
  closeMessage(messageLayer);
  apply(sendCommand('dismissAlert'));
}

// A drag sends the pointer's position at every move; while one is in flight, newer positions
// replace the one waiting (api.js), so the grid shows the newest position as soon as it can.
function startDrag(item, downEvent) {
  const hostView = () => state.view ?? { width: 1024, height: 768, zoom: 1, center: [0, 0] };
  const send = (event) => {
    const point = view.toHostViewPoint(event, hostView());
    apply(sendDialogAction({ action: 'track', item, x: point.x, y: point.y }));
  };
  const move = (event) => send(event);
  const up = () => {
    window.removeEventListener('pointermove', move);
    window.removeEventListener('pointerup', up);
  };
  window.addEventListener('pointermove', move);
  window.addEventListener('pointerup', up);
  send(downEvent);
}

const dialogContext = {
  get fields() { return fields(); },
  pageRect: () => view.pageRect(),
};

const dialog = new DialogView(document.getElementById('dialog-layer'), {
  act: (action) => apply(sendDialogAction(action)),
  startDrag,
  swatches,
});

function download(format, options = {}) {
  const link = document.createElement('a');
  link.href = exportUrl(format, options);
  link.download = '';
  document.body.append(link);
  link.click();
  link.remove();
}

const actions = {
  command: (name) => apply(sendCommand(name)),
  runMenuItem: (index) => apply(sendCommand('menu', { item: index })),
  exportDocument: download,
  exportPrinted: (format) => showExport(messageLayer, format, state.document, download),
  newDocument: () => showNewDocument(messageLayer, state.document,
                                     (setup) => apply(sendCommand('new', setup))),
  zoomIn: () => view.zoomIn(),
  zoomOut: () => view.zoomOut(),
  fit: () => view.fit(),
};

// Edit > Undo and Redo from the keyboard while no dialog or box is open.
window.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 'z') return;
  if (state?.dialog || messageOpen(messageLayer)) return;
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) return;
  event.preventDefault();
  const redo = event.shiftKey;
  if (redo ? state.canRedo : state.canUndo) actions.command(redo ? 'redo' : 'undo');
});

connect(draw, report);
window.quorvane = { get state() { return state; }, marks, timings, view };
apply(getState());
