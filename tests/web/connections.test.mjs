// `quorvane serve` against clients that hold connections without finishing a request, and the
// addresses it answers to. Clients come from several loopback addresses (127.0.0.x), as they
// would from several machines.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import http from 'node:http';
import net from 'node:net';
import { networkInterfaces, hostname } from 'node:os';
import { after, before, describe, test } from 'node:test';
import { quorvaneBinary, startServer } from './server.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A connection from `from` that reports when the server ends it.
function connect(port, from, onEnd = () => {}) {
  return new Promise((resolve, reject) => {
    const socket = net.connect({ port, host: '127.0.0.1', localAddress: from });
    socket.endedAt = null;
    socket.received = '';
    socket.on('data', (chunk) => { socket.received += chunk; });
    const ended = () => {
      if (socket.endedAt === null) {
        socket.endedAt = performance.now();
        onEnd(socket);
      }
    };
    socket.on('end', ended);
    socket.on('close', ended);
    socket.on('error', ended);
    socket.once('connect', () => resolve(socket));
    socket.once('error', reject);
  });
}

// One GET of the state on a connection of its own from `from`; resolves with status and time.
function getState(server, from, host = new URL(server.base).host) {
  return new Promise((resolve) => {
    const request = http.get(new URL('/api/state', server.base), {
      agent: false, localAddress: from,
      headers: { 'X-Quorvane-Token': server.token, Host: host },
    }, (answer) => {
      answer.resume();
      answer.on('end', () => resolve({ status: answer.statusCode, at: performance.now() }));
    });
    request.on('error', (error) => resolve({ status: error.code, at: performance.now() }));
  });
}

describe('quorvane serve with connections that hold on', () => {
  let server;
  let port;
  const sockets = [];

  before(async () => {
    server = await startServer();
    port = Number(new URL(server.base).port);
  });
  after(async () => {
    for (const socket of sockets) socket.destroy();
    if (server) assert.equal(await server.stop(), 0, `serve did not exit cleanly: ${server.stderr()}`);
  });

  test('idle and trickling connections do not keep a whole request waiting', async () => {
    // From each of four addresses: idle connections that reconnect when closed, and clients
    // that send a request head one byte a second, which never ends.
    let stopped = false;
    const refusedAt = [];
    const idle = async (from) => {
      if (stopped) return;
      const socket = await connect(port, from, () => { idle(from).catch(() => {}); });
      sockets.push(socket);
    };
    const trickle = async (from) => {
      const socket = await connect(port, from, (ended) => refusedAt.push(ended.endedAt));
      sockets.push(socket);
      const head = `GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nX-Padding: ${'a'.repeat(100)}`;
      (async () => {
        for (const byte of head) {
          if (stopped || socket.endedAt !== null) return;
          socket.write(byte);
          await sleep(1000);
        }
      })();
    };
    const openings = [];
    for (const from of ['127.0.0.2', '127.0.0.3', '127.0.0.4', '127.0.0.5']) {
      for (let i = 0; i < 16; ++i) openings.push(idle(from));
      for (let i = 0; i < 40; ++i) openings.push(trickle(from));
    }
    await Promise.all(openings);
    await sleep(300);

    // Whole requests are answered while every trickling client is still being waited for.
    const answers = [];
    for (let i = 0; i < 5; ++i) answers.push(await getState(server, '127.0.0.1'));
    stopped = true;
    for (const [i, { status, at }] of answers.entries()) {
      assert.equal(status, 200, `request ${i}`);
      const firstRefusal = Math.min(...refusedAt);
      assert.ok(at < firstRefusal,
                `request ${i} was answered only after a trickling client had been refused`);
    }
    for (const socket of sockets.splice(0)) socket.destroy();
  });

  test('one address holds a bounded number of connections: its oldest idle ones go', async () => {
    const from = '127.0.0.6';
    const held = [];
    for (let i = 0; i < 100; ++i) held.push(await connect(port, from));
    sockets.push(...held);
    // The newest connection is served at once, the 64 newest before it are still open, and the
    // oldest made room for them.
    const { status, at } = await getState(server, from);
    assert.equal(status, 200);
    const closed = held.map((socket, i) => (socket.endedAt !== null && socket.endedAt < at ? i : -1))
      .filter((i) => i >= 0);
    assert.deepEqual(closed, Array.from({ length: 37 }, (_, i) => i));
    for (const socket of sockets.splice(0)) socket.destroy();
  });
});

describe('quorvane serve --listen', () => {
  test('an empty address is bad usage', async () => {
    const child = spawn(quorvaneBinary, ['serve', '--no-state', '--listen', ''], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let stderr = '';
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    // A server that starts instead would never exit.
    const timer = setTimeout(() => child.kill('SIGKILL'), 15000);
    const code = await new Promise((done) => child.once('exit', done));
    clearTimeout(timer);
    assert.equal(code, 2, `exit ${code}: ${stderr}`);
    assert.equal(stderr.trim().split('\n').length, 1, stderr);
    assert.match(stderr, /--listen/);
  });

  for (const wildcard of ['0.0.0.0', '::']) {
    test(`on ${wildcard} it answers to the machine's own addresses and names only`, async () => {
      const server = await startServer(['--listen', wildcard]);
      try {
        const printed = new URL(server.url);
        assert.match(printed.hostname, wildcard === '::' ? /^\[::1\]$/ : /^127\.0\.0\.1$/);
        const { port } = printed;
        const own = Object.values(networkInterfaces()).flat()
          .filter((entry) => entry.family === 'IPv4' || (wildcard === '::' && !entry.address.startsWith('fe80')))
          .map((entry) => (entry.family === 'IPv6' ? `[${entry.address}]` : entry.address));
        const cases = [
          ...own.map((address) => [`${address}:${port}`, 200]),
          [`localhost:${port}`, 200], [`${hostname()}:${port}`, 200],
          [`${hostname().toUpperCase()}:${port}`, 200],
          [`0.0.0.0:${port}`, 403], [`[::]:${port}`, 403], [`evil.example:${port}`, 403],
          [`127.0.0.1:${Number(port) + 1}`, 403], [`localhost.evil.example:${port}`, 403],
        ];
        const failures = [];
        for (const [host, expected] of cases) {
          const { status } = await getState(server, undefined, host);
          if (status !== expected) failures.push(`Host ${host}: ${status}, expected ${expected}`);
        }
        assert.deepEqual(failures, []);
        // The printed URL opens, and an Origin must be the one of the Host named.
        const page = await fetch(server.url);
        assert.equal(page.status, 200);
        const api = (origin) => fetch(new URL('/api/state', server.base), {
          headers: { 'X-Quorvane-Token': server.token, Origin: origin },
        });
        assert.equal((await api(`http://${printed.host}`)).status, 200);
        assert.equal((await api(`http://localhost:${port}`)).status, 403);
      } finally {
        assert.equal(await server.stop(), 0, server.stderr());
      }
    });
  }
});
