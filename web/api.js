// Talking to `quorvane serve`. Every request carries the token of the URL the server printed and
// the revision of the state this page has, so that the server answers with what changed only.
// Requests go one at a time, in the order the user acted; while one is in flight, a newer value
// for the same field, or a newer pointer position of a drag, replaces the one still waiting.
// When nothing is waiting the page asks for changes now and then, so that it follows what
// another tab did.
// They go over one WebSocket (/api/socket) when it is open: in chromium a fetch costs some 6 ms
// even on loopback, a socket message under 1 ms. There the drawing's numbers come as a binary
// message of their own (an ArrayBuffer, where HTTP sends base64 text), which the page neither
// parses nor decodes. Until it opens, or when it cannot, they go as
// HTTP requests; a socket that closes is opened again for a later request.
const token = new URLSearchParams(location.search).get('token') ?? '';
const FOLLOW_EVERY_MS = 400;
// After the socket failed, how long requests go over HTTP before it is tried again.
const SOCKET_RETRY_MS = 2000;

let session = '';
let revision = 0;
let listener = () => {};
let failure = () => {};
const waiting = []; // {method, path, body, key, settle: [{resolve, reject}]}
let inFlight = null;
let followTimer = 0;

// Timings of the newest request, for the measuring script: when it was sent, answered and how
// long the server took.
export const timings = { sent: 0, answered: 0, serverMs: 0, socket: false };

function setWaiting() {
  document.body.dataset.waiting = String(waiting.length + (inFlight ? 1 : 0));
}

function withRevision(path) {
  const separator = path.includes('?') ? '&' : '?';
  return `${path}${separator}session=${session}&since=${revision}`;
}

async function fetchRequest({ method, path, body }) {
  const response = await fetch(withRevision(path), {
    method,
    headers: { 'X-Quorvane-Token': token, ...(body ? { 'Content-Type': 'application/json' } : {}) },
    body: body ? JSON.stringify(body) : undefined,
  });
  const answer = await response.json();
  const server = /dur=([\d.]+)/.exec(response.headers.get('Server-Timing') ?? '');
  return { ok: response.ok, status: response.status, answer, serverMs: server ? Number(server[1]) : 0 };
}

// The socket: null until opened, then open or opening; `socketFailedAt` when it last failed.
let socket = null;
let socketFailedAt = -Infinity;
let nextId = 1;
const answering = new Map(); // id -> {resolve, reject} of requests sent over the socket

function openSocket() {
  if (socket || typeof WebSocket !== 'function' ||
      performance.now() - socketFailedAt < SOCKET_RETRY_MS) return;
  const scheme = location.protocol === 'https:' ? 'wss' : 'ws';
  const opened = new WebSocket(`${scheme}://${location.host}/api/socket?token=${encodeURIComponent(token)}`);
  socket = opened;
  opened.binaryType = 'arraybuffer';
  // An answer with a drawing comes as two messages: the drawing's numbers, then the text.
  let bytes = null;
  opened.onmessage = (event) => {
    if (event.data instanceof ArrayBuffer) {
      bytes = event.data;
      return;
    }
    const message = JSON.parse(event.data);
    if (message.binary) {
      message.body.document.drawing.data = bytes;
      bytes = null;
    }
    const waiter = answering.get(message.id);
    answering.delete(message.id);
    waiter?.resolve(message);
  };
  opened.onclose = () => {
    if (socket === opened) socket = null;
    socketFailedAt = performance.now();
    // What was sent may or may not have been done: say so rather than send it again.
    for (const { reject } of answering.values()) reject(new Error('the connection to the app closed'));
    answering.clear();
  };
}

function socketRequest({ path, body }) {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    answering.set(id, {
      resolve: ({ status, serverMs, body: answer }) =>
        resolve({ ok: status >= 200 && status < 300, status, answer, serverMs }),
      reject,
    });
    socket.send(JSON.stringify({ id, path, session, since: revision, ...(body ? { body } : {}) }));
  });
}

async function request(job) {
  openSocket();
  timings.sent = performance.now();
  const viaSocket = socket?.readyState === WebSocket.OPEN;
  const { ok, status, answer, serverMs } = await (viaSocket ? socketRequest(job) : fetchRequest(job));
  timings.answered = performance.now();
  timings.serverMs = serverMs;
  timings.socket = viaSocket;
  if (!ok) throw new Error(answer.error ?? `HTTP ${status}`);
  return answer;
}

// Every answer is a state change: whether it is one for this page's state (a full state, or
// changes to the session it has), noting its revision for the next request.
function accept(answer) {
  if (!(answer.full || answer.session === session)) return false;
  session = answer.session;
  revision = answer.revision;
  return true;
}

async function pump() {
  if (inFlight || waiting.length === 0) return;
  const job = waiting.shift();
  inFlight = job;
  setWaiting();
  let answer;
  try {
    answer = await request(job);
  } catch (error) {
    for (const { reject } of job.settle) reject(error);
    inFlight = null;
    setWaiting();
    scheduleFollow();
    return pump();
  }
  // The next request goes out before this answer is drawn, so that the host works on it while
  // the page decodes and draws; the listener still hears the answers in order.
  const mine = accept(answer);
  inFlight = null;
  pump();
  try {
    if (mine) listener(answer);
    for (const { resolve } of job.settle) resolve(answer);
  } catch (error) {
    for (const { reject } of job.settle) reject(error);
  }
  setWaiting();
  scheduleFollow();
}

function enqueue(method, path, body, key = null) {
  clearTimeout(followTimer);
  return new Promise((resolve, reject) => {
    const last = waiting.at(-1);
    if (key && last?.key === key) {
      last.body = body;
      last.settle.push({ resolve, reject });
    } else {
      waiting.push({ method, path, body, key, settle: [{ resolve, reject }] });
    }
    setWaiting();
    pump();
  });
}

function scheduleFollow() {
  clearTimeout(followTimer);
  if (inFlight || waiting.length > 0) return;
  followTimer = setTimeout(() => {
    if (document.hidden) return scheduleFollow();
    getState().catch((error) => failure(error));
  }, FOLLOW_EVERY_MS);
}

// `onState` hears every answer; `onFailure` the errors of requests nobody waits for.
export function connect(onState, onFailure) {
  listener = onState;
  failure = onFailure;
  setWaiting();
  openSocket();
}

export const getState = () => enqueue('GET', '/api/state', null, 'state');
export const sendCommand = (command, extra = {}) =>
  enqueue('POST', '/api/command', { command, ...extra });
// A typed value or a drag step replaces a waiting one for the same item.
export const sendDialogAction = (action) => {
  const key = action.action === 'type' || action.action === 'track'
    ? `${action.action} ${action.item}` : null;
  return enqueue('POST', '/api/dialog', action, key);
};
export const exportUrl = (format, options = {}) => {
  const query = new URLSearchParams({ format, token, ...options });
  return `/api/export?${query}`;
};
