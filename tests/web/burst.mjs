// A burst of concurrent clients against `quorvane serve`: each client sends one request after
// another, mixing valid ones (GET /api/state; a page-button click in the open dialog, which
// changes nothing) with ones the server must refuse (no token, a foreign Origin, a body over the
// limit). Counts what was served, refused and failed, the latency and the server's VmRSS.
// Meanwhile `idle` connections that send nothing and `trickling` ones that send a request head a
// byte every 2 s may be held open (each reconnects when the server closes it), from other
// loopback addresses, 50 to an address.
//   node tests/web/burst.mjs [clients=50] [seconds=10] [idle=0] [trickling=0]
// (QUORVANE_BIN chooses the build). hardening.test.mjs runs a short burst through runBurst.
import http from 'node:http';
import net from 'node:net';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { startServer } from './server.mjs';

// The server's resident memory in KiB.
export function rssKiB(pid) {
  return Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]);
}

// A click on the dialog's first page button: with that page showing, it changes nothing.
export const PAGE_BUTTON = 70;
const OVERSIZED = 'x'.repeat(64 * 1024 + 1);

// Each kind: the request and the status that counts as right.
function kinds(server) {
  const token = { 'X-Quorvane-Token': server.token };
  return [
    { name: 'state', valid: true, status: 200, method: 'GET', path: '/api/state', headers: token },
    {
      name: 'dialog', valid: true, status: 200, method: 'POST', path: '/api/dialog', headers: token,
      body: JSON.stringify({ action: 'click', item: PAGE_BUTTON }),
    },
    { name: 'noToken', valid: false, status: 403, method: 'GET', path: '/api/state', headers: {} },
    {
      name: 'foreignOrigin', valid: false, status: 403, method: 'POST', path: '/api/command',
      headers: { ...token, Origin: 'http://127.0.0.1.evil.example' },
      body: JSON.stringify({ command: 'zoomIn' }),
    },
    {
      name: 'oversized', valid: false, status: 413, method: 'POST', path: '/api/command',
      headers: token, body: OVERSIZED,
    },
  ];
}

function send(agent, base, kind) {
  return new Promise((resolve) => {
    const started = performance.now();
    const request = http.request(new URL(kind.path, base), {
      method: kind.method, agent, headers: kind.headers,
    }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({
        status: answer.statusCode, body: Buffer.concat(chunks), ms: performance.now() - started,
      }));
      answer.on('error', (error) => resolve({ error: error.code ?? error.message }));
    });
    request.on('error', (error) => resolve({ error: error.code ?? error.message }));
    request.end(kind.body);
  });
}

const percentile = (sorted, p) =>
  sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;

// Runs `clients` loops for `seconds` against a running server whose dialog is open.
export async function runBurst(server, { clients, seconds }) {
  const pid = server.child.pid;
  const agent = new http.Agent({ keepAlive: true, maxSockets: clients });
  const all = kinds(server);
  const figures = { served: 0, refused: 0, errors: 0, errorSamples: [], byKind: {} };
  const latencies = [];
  const rss = { before: rssKiB(pid), peak: 0, after: 0 };
  rss.peak = rss.before;
  const sampler = setInterval(() => { rss.peak = Math.max(rss.peak, rssKiB(pid)); }, 50);
  const until = performance.now() + seconds * 1000;
  const started = performance.now();

  async function client(n) {
    for (let i = n; performance.now() < until; ++i) {
      const kind = all[i % all.length];
      const answer = await send(agent, server.base, kind);
      const counts = (figures.byKind[kind.name] ??= { right: 0, wrong: 0 });
      // A valid answer must be whole JSON; a refusal must say why.
      let right = !answer.error && answer.status === kind.status;
      if (right) {
        try {
          const json = JSON.parse(answer.body);
          right = kind.valid ? typeof json.document === 'object' : typeof json.error === 'string';
        } catch {
          right = false;
        }
      }
      if (right) {
        counts.right++;
        if (kind.valid) figures.served++; else figures.refused++;
        latencies.push(answer.ms);
      } else {
        counts.wrong++;
        figures.errors++;
        if (figures.errorSamples.length < 5)
          figures.errorSamples.push(`${kind.name}: ${answer.error ?? answer.status}`);
      }
    }
  }

  await Promise.all(Array.from({ length: clients }, (_, n) => client(n)));
  const elapsed = (performance.now() - started) / 1000;
  clearInterval(sampler);
  agent.destroy();
  rss.after = rssKiB(pid);
  rss.peak = Math.max(rss.peak, rss.after);
  latencies.sort((a, b) => a - b);
  return {
    ...figures,
    requests: figures.served + figures.refused + figures.errors,
    seconds: elapsed,
    perSecond: (figures.served + figures.refused + figures.errors) / elapsed,
    p50: percentile(latencies, 0.5),
    p95: percentile(latencies, 0.95),
    rss,
  };
}

// Holds idle and trickling connections open until the returned function is called; counts how
// often the server closed one.
export function holdConnections(server, { idle = 0, trickling = 0 }) {
  const port = Number(new URL(server.base).port);
  const sockets = new Set();
  const figures = { closedIdle: 0, closedTrickling: 0 };
  let stopped = false;
  const open = (n, trickles) => {
    if (stopped) return;
    const socket = net.connect({ port, host: '127.0.0.1', localAddress: `127.0.0.${2 + Math.floor(n / 50)}` });
    sockets.add(socket);
    let timer = null;
    socket.on('error', () => {});
    socket.on('data', () => {});
    socket.on('close', () => {
      clearInterval(timer);
      sockets.delete(socket);
      if (stopped) return;
      if (trickles) figures.closedTrickling++; else figures.closedIdle++;
      setTimeout(() => open(n, trickles), 10);
    });
    if (trickles) {
      const head = `GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nX-Slow: ${'a'.repeat(1000)}`;
      let at = 0;
      socket.on('connect', () => {
        timer = setInterval(() => { if (at < head.length) socket.write(head[at++]); }, 2000);
      });
    }
  };
  for (let n = 0; n < idle + trickling; ++n) open(n, n >= idle);
  return () => {
    stopped = true;
    for (const socket of sockets) socket.destroy();
    return figures;
  };
}

// Opens the filter's dialog, the state the burst's dialog clicks need.
export async function openDialog(server) {
  const answer = await fetch(new URL('/api/command', server.base), {
    method: 'POST', headers: { 'X-Quorvane-Token': server.token },
    body: JSON.stringify({ command: 'filter' }),
  });
  const state = await answer.json();
  if (answer.status !== 200 || !state.dialog) throw new Error(`no dialog: ${JSON.stringify(state)}`);
  return state;
}

async function main() {
  const clients = Number(process.argv[2] ?? 50);
  const seconds = Number(process.argv[3] ?? 10);
  const idle = Number(process.argv[4] ?? 0);
  const trickling = Number(process.argv[5] ?? 0);
  const server = await startServer();
  try {
    await openDialog(server);
    const release = holdConnections(server, { idle, trickling });
    await new Promise((done) => setTimeout(done, 500));
    const r = await runBurst(server, { clients, seconds });
    const held = release();
    const mib = (kib) => (kib / 1024).toFixed(1);
    console.log(`clients ${clients}, ${r.seconds.toFixed(1)} s`);
    if (idle + trickling)
      console.log(`held ${idle} idle and ${trickling} trickling connections; the server closed ` +
                  `${held.closedIdle} idle and ${held.closedTrickling} trickling ones`);
    console.log(`requests ${r.requests}: served ${r.served}, refused ${r.refused}, errors ${r.errors}`);
    for (const sample of r.errorSamples) console.log(`  error ${sample}`);
    console.log(`requests per second ${r.perSecond.toFixed(1)}`);
    console.log(`latency p50 ${r.p50.toFixed(1)} ms, p95 ${r.p95.toFixed(1)} ms`);
    console.log(`VmRSS before ${mib(r.rss.before)} MiB, peak ${mib(r.rss.peak)} MiB, ` +
                `after ${mib(r.rss.after)} MiB`);
    const check = await fetch(new URL('/api/state', server.base),
                              { headers: { 'X-Quorvane-Token': server.token } });
    console.log(`afterwards GET /api/state: ${check.status}, dialog open: ` +
                `${(await check.json()).dialog !== null}`);
  } finally {
    const code = await server.stop();
    console.log(`server exit code ${code}`);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) await main();
