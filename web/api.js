// Talking to `quorvane serve`: every request carries the token of the URL the server printed,
// and requests go one at a time so that answers arrive in the order the user acted.
const token = new URLSearchParams(location.search).get('token') ?? '';
let queue = Promise.resolve();

async function request(method, path, body) {
  const response = await fetch(path, {
    method,
    headers: { 'X-Quorvane-Token': token, ...(body ? { 'Content-Type': 'application/json' } : {}) },
    body: body ? JSON.stringify(body) : undefined,
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(answer.error ?? `HTTP ${response.status}`);
  return answer;
}

// Requests sent and not yet answered, on the body for tests and the measuring script.
let waiting = 0;
function setWaiting(change) {
  waiting += change;
  document.body.dataset.waiting = String(waiting);
}

function enqueue(method, path, body) {
  setWaiting(1);
  const result = queue.then(() => request(method, path, body));
  queue = result.catch(() => {});
  result.finally(() => setWaiting(-1)).catch(() => {});
  return result;
}

export const getState = () => enqueue('GET', '/api/state');
export const sendCommand = (command, extra = {}) =>
  enqueue('POST', '/api/command', { command, ...extra });
export const sendDialogAction = (action) => enqueue('POST', '/api/dialog', action);
export const exportUrl = (format) =>
  `/api/export?format=${format}&token=${encodeURIComponent(token)}`;
