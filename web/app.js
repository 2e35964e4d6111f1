// The host window in the browser: menu bar, document view, the filter's dialog and messages,
// all drawn from the state the server answers with after every action.
import { exportUrl, getState, sendCommand, sendDialogAction } from './api.js';
import { DialogView } from './dialog.js';
import { drawMenus } from './menus.js';
import { closeMessage, showAlert, showNewDocument } from './messages.js';
import { drawDocument, toViewPoint } from './view.js';

const menubar = document.getElementById('menubar');
const viewBox = document.getElementById('view');
const messageLayer = document.getElementById('message-layer');
const status = document.getElementById('status');
let state = null;
let draws = 0;

function draw(next) {
  state = next;
  drawDocument(viewBox, state.document, state.view);
  drawMenus(menubar, state, actions);
  dialog.draw(state.dialog);
  if (state.alerts.length > 0) showAlert(messageLayer, state.alerts[0], dismissAlert);
  else if (messageLayer.querySelector('[role=alertdialog]:not([aria-label="New document"])'))
    closeMessage(messageLayer);
  status.textContent = '';
  draws += 1;
  document.body.dataset.draws = String(draws);
  window.dispatchEvent(new CustomEvent('quorvane:drawn', { detail: draws }));
}

function report(error) {
  status.textContent = error.message;
}

const apply = (request) => request.then(draw, report);

function dismissAlert() {
  closeMessage(messageLayer);
  apply(sendCommand('dismissAlert'));
}

// A drag sends at most one tracker call at a time; moves that come meanwhile are folded into
// the newest, so the grid keeps up with the pointer however fast it moves.
function startDrag(item, downEvent) {
  let latest = toViewPoint(viewBox, downEvent);
  let busy = false;
  let ended = false;
  const send = () => {
    if (busy || !latest) return;
    const point = latest;
    latest = null;
    busy = true;
    sendDialogAction({ action: 'track', item, x: point.x, y: point.y })
      .then(draw, report)
      .finally(() => { busy = false; send(); });
  };
  const move = (event) => { if (!ended) { latest = toViewPoint(viewBox, event); send(); } };
  const up = () => {
    ended = true;
    window.removeEventListener('pointermove', move);
    window.removeEventListener('pointerup', up);
  };
  window.addEventListener('pointermove', move);
  window.addEventListener('pointerup', up);
  send();
}

const dialog = new DialogView(document.getElementById('dialog-layer'), {
  act: (action) => apply(sendDialogAction(action)),
  startDrag,
});

function download(format) {
  const link = document.createElement('a');
  link.href = exportUrl(format);
  link.download = `quorvane.${format}`;
  document.body.append(link);
  link.click();
  link.remove();
}

const actions = {
  command: (name) => apply(sendCommand(name)),
  runMenuItem: (index) => apply(sendCommand('menu', { item: index })),
  exportDocument: download,
  newDocument: () => showNewDocument(messageLayer, state.document,
                                     (setup) => apply(sendCommand('new', setup))),
};

window.quorvane = { get state() { return state; } };
apply(getState());
