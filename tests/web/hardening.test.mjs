// `quorvane serve` against requests a page or a local program could send it, over raw sockets so
// that malformed ones go out as written: what must be refused is refused with a 4xx that says
// why, what is malformed ends in a refusal or a close and never a hang, a request head cannot
// grow the server's memory, and none of it changes the state or reaches a plug-in (the state's
// suiteCalls counts every call a plug-in made into the host). Last, a burst of clients.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import { openDialog, rssKiB, runBurst } from './burst.mjs';
import { startServer } from './server.mjs';

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web');
const MAX_BODY = 64 * 1024;
const MiB = 1024 * 1024;
const ZOOM_IN = '{"command":"zoomIn"}';
const END = Symbol('half-close');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// A WebSocket handshake, with the key and accept value of RFC 6455's example.
const UPGRADE = { Upgrade: 'websocket', Connection: 'Upgrade', 'Sec-WebSocket-Version': '13',
                  'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==' };
const SAMPLE_ACCEPT = 's3pPLMBiTxaQ9kYGzzhZRbK+xOo=';

// The answers in what the server sent, as far as they are complete.
function parseAnswers(bytes) {
  const answers = [];
  for (let at = 0; ;) {
    const headEnd = bytes.indexOf('\r\n\r\n', at);
    if (headEnd < 0) break;
    const [statusLine, ...lines] = bytes.subarray(at, headEnd).toString('latin1').split('\r\n');
    const headers = {};
    for (const line of lines)
      headers[line.slice(0, line.indexOf(':')).toLowerCase()] = line.slice(line.indexOf(':') + 1).trim();
    const end = headEnd + 4 + Number(headers['content-length'] ?? 0);
    if (bytes.length < end) break;
    const body = bytes.subarray(headEnd + 4, end).toString('utf8');
    let json = null;
    try { json = JSON.parse(body); } catch { /* not JSON */ }
    answers.push({ status: Number(statusLine.split(' ')[1]), headers, body, json });
    at = end;
  }
  return answers;
}

// Runs `check` on every case, `size` at a time, and fails with every case that failed.
async function checkAll(cases, size, check) {
  const failures = [];
  for (let i = 0; i < cases.length; i += size)
    await Promise.all(cases.slice(i, i + size).map((one) => check(one).catch((error) => {
      failures.push(error.message.split('\n')[0]);
    })));
  if (failures.length)
    assert.fail(`${failures.length} of ${cases.length} cases failed:\n  ${failures.join('\n  ')}`);
}

describe('quorvane serve against hostile and malformed requests', () => {
  let server;
  let port;
  let authority;
  let token;
  let stateBefore;

  // Sends `parts` (strings, Buffers, pauses in ms, END for a half-close) on a new connection and
  // reads until `answers` answers have come or the connection ends. `how` says what ended it:
  // answered, closed, reset, or hung (nothing for `limitMs`).
  function exchange(parts, { answers = 1, limitMs = 15000 } = {}) {
    return new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1');
      let received = Buffer.alloc(0);
      let done = false;
      const finish = (how) => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        socket.destroy();
        resolve({ answers: parseAnswers(received), how });
      };
      const timer = setTimeout(() => finish('hung'), limitMs);
      socket.on('data', (chunk) => {
        received = Buffer.concat([received, chunk]);
        if (parseAnswers(received).length >= answers) finish('answered');
      });
      socket.on('error', () => finish('reset'));
      socket.on('close', () => finish('closed'));
      socket.on('connect', async () => {
        for (const part of parts) {
          if (done) return;
          if (part === END) socket.end();
          else if (typeof part === 'number') await sleep(part);
          else if (!socket.write(part))
            await new Promise((drained) => { socket.once('drain', drained); socket.once('close', drained); });
        }
      });
    });
  }

  // One request as bytes. `headers` values may be arrays (the header repeated) or null (left
  // out); Host is ours and Content-Length follows the body unless given.
  function request(method, target, { headers = {}, body, version = 'HTTP/1.1' } = {}) {
    const all = { Host: authority, ...headers };
    if (body !== undefined && !('Content-Length' in all) && !('Transfer-Encoding' in all))
      all['Content-Length'] = Buffer.byteLength(body);
    const lines = [`${method} ${target} ${version}`];
    for (const [name, value] of Object.entries(all))
      if (value !== null) for (const one of [value].flat()) lines.push(`${name}: ${one}`);
    return Buffer.concat([Buffer.from(`${lines.join('\r\n')}\r\n\r\n`, 'latin1'), Buffer.from(body ?? '')]);
  }
  const withToken = (headers = {}) => ({ 'X-Quorvane-Token': token, ...headers });

  async function getState() {
    const answer = await fetch(new URL('/api/state', server.base), { headers: withToken() });
    assert.equal(answer.status, 200);
    return answer.json();
  }
  async function assertStateUnchanged(what) {
    assert.equal(server.child.exitCode, null, `the server exited ${what}: ${server.stderr()}`);
    assert.deepEqual(await getState(), stateBefore, `the state changed ${what}`);
  }

  // The one answer of a refusal: this status, a JSON error matching `message`, nothing after.
  function assertRefusal(result, what, status, message) {
    assert.notEqual(result.how, 'hung', `${what}: neither answered nor closed`);
    assert.equal(result.answers.length, 1, `${what}: ${result.answers.length} answers (${result.how})`);
    const [answer] = result.answers;
    assert.equal(answer.status, status, `${what}: ${answer.status} ${answer.body.slice(0, 100)}`);
    assert.equal(typeof answer.json?.error, 'string', `${what}: no JSON error: ${answer.body.slice(0, 100)}`);
    if (message) assert.match(answer.json.error, message, `${what}: "${answer.json.error}"`);
  }
  // What malformed input may get: 4xx answers that say why, or a closed connection; no hang.
  function assertRefusedOrClosed(result, what) {
    assert.notEqual(result.how, 'hung', `${what}: neither answered nor closed`);
    for (const answer of result.answers) {
      assert.ok(answer.status >= 400 && answer.status < 500, `${what}: ${answer.status} ${answer.body.slice(0, 100)}`);
      assert.equal(typeof answer.json?.error, 'string', `${what}: ${answer.body.slice(0, 100)}`);
    }
  }

  before(async () => {
    server = await startServer();
    const url = new URL(server.base);
    port = Number(url.port);
    authority = url.host;
    token = server.token;
    stateBefore = await getState();
    assert.equal(typeof stateBefore.suiteCalls, 'number');
  });

  after(async () => {
    if (server) assert.equal(await server.stop(), 0, `serve did not exit cleanly: ${server.stderr()}`);
  });

  // Each API route: the request sent with a missing or wrong token (one the host would act on
  // if it got through), and one with the right token that changes nothing, with its answer.
  const apiRoutes = [
    { method: 'GET', target: '/api/state', status: 200, check: (a) => typeof a.json.document === 'object' },
    { method: 'POST', target: '/api/command', refusedBody: ZOOM_IN, body: '{"command":"explode"}', status: 400,
      check: (a) => /unknown command/.test(a.json.error) },
    { method: 'POST', target: '/api/dialog', refusedBody: '{"action":"click","item":1}',
      body: '{"action":"click","item":1}', status: 409, check: (a) => /no dialog/.test(a.json.error) },
    { method: 'GET', target: '/api/export?format=svg', status: 200,
      check: (a) => a.headers['content-type'].startsWith('image/svg+xml') && a.body.startsWith('<') },
    { method: 'GET', target: '/api/nothing', status: 404 },
    { method: 'GET', target: '/api', status: 404 },
    { method: 'GET', target: '/api/socket', headers: UPGRADE, status: 101,
      check: (a) => a.headers['sec-websocket-accept'] === SAMPLE_ACCEPT },
  ];
  const withQuery = (target, value) =>
    `${target}${target.includes('?') ? '&' : '?'}token=${encodeURIComponent(value)}`;

  test('API routes refuse a missing or wrong token and answer the right one; assets are public', async () => {
    const last = token.at(-1) === '0' ? '1' : '0';
    const wrongTokens = [
      ['missing', undefined], ['one digit changed', token.slice(0, -1) + last],
      ['a prefix', token.slice(0, 16)], ['with a digit more', `${token}0`], ['empty', ''],
      ['in upper case', token.toUpperCase()], ['another token', 'f'.repeat(32)],
    ].filter(([, value]) => value !== token);
    const cases = [];
    for (const route of apiRoutes) {
      const { method, target, refusedBody } = route;
      const what = (text) => `${method} ${target}, ${text}`;
      for (const [name, value] of wrongTokens) {
        const headers = { ...route.headers, 'X-Quorvane-Token': value ?? null };
        cases.push({ what: what(`token ${name} in the header`), refused: true,
                     bytes: request(method, target, { headers, body: refusedBody }) });
        if (value !== undefined)
          cases.push({ what: what(`token ${name} in the query`), refused: true,
                       bytes: request(method, withQuery(target, value), { headers: route.headers, body: refusedBody }) });
      }
      cases.push({ what: what('token in the header'), route,
                   bytes: request(method, target, { headers: withToken(route.headers), body: route.body }) });
      cases.push({ what: what('token in the query'), route,
                   bytes: request(method, withQuery(target, token), { headers: route.headers, body: route.body }) });
    }
    await checkAll(cases, 16, async ({ what, refused, route, bytes }) => {
      const result = await exchange([bytes]);
      if (refused) return assertRefusal(result, what, 403, /token/);
      const [answer] = result.answers;
      assert.equal(answer?.status, route.status, `${what}: ${answer?.status} ${answer?.body.slice(0, 100)}`);
      if (route.check) assert.ok(route.check(answer), `${what}: ${answer.body.slice(0, 200)}`);
    });

    // The page and its files hold nothing secret: served without a token, so the page can load.
    const assets = ['/', ...readdirSync(webDir).map((name) => `/${name}`)];
    await checkAll(assets, 16, async (asset) => {
      for (const target of [asset, withQuery(asset, 'wrong')]) {
        const [answer] = (await exchange([request('GET', target)])).answers;
        assert.equal(answer?.status, 200, target);
        assert.match(answer.headers['content-type'], /^(text\/html|text\/javascript|text\/css)/, target);
      }
    });
    for (const target of ['/missing.js', '/../CMakeLists.txt', '/%2e%2e/CMakeLists.txt', '//etc/passwd',
                          '/web/../../CMakeLists.txt'])
      assertRefusal(await exchange([request('GET', target)]), target, 404, /not found/);
    await assertStateUnchanged('after the token checks');
  });

  test('foreign Host and Origin headers are refused on every route, look-alike names included', async () => {
    const other = port === 65535 ? port - 1 : port + 1;
    const foreignHosts = [
      `127.0.0.1.evil.example:${port}`, `localhost.evil.example:${port}`, `evil-127.0.0.1:${port}`,
      `evil.example:${port}`, `127.0.0.1:${other}`, '127.0.0.1', `localhost:${port}`, `[::1]:${port}`,
      `127.0.0.2:${port}`, `127.0.0.1:${port}.evil.example`, `127.0.0.1:${port}@evil.example`,
      `2130706433:${port}`, `127.1:${port}`, '',
    ];
    // (An empty Origin is no Origin to the library, as from a program that is not a browser.)
    const foreignOrigins = [
      `http://127.0.0.1.evil.example:${port}`, `http://localhost.evil.example:${port}`,
      `http://evil-127.0.0.1:${port}`, 'http://evil.example', `http://127.0.0.1:${other}`,
      `https://127.0.0.1:${port}`, `http://localhost:${port}`, 'http://127.0.0.1', 'null',
      `http://127.0.0.1:${port}.evil.example`, `http://127.0.0.1:${port}@evil.example`,
    ];
    const host = /answers only to/;
    const twice = (name) => new RegExp(`more than one ${name}`);
    const variants = [
      ...foreignHosts.map((value) => ({
        what: `Host "${value}"`, headers: { Host: value }, status: 403, message: host,
      })),
      { what: 'no Host', headers: { Host: null }, status: 403, message: host },
      { what: 'no Host, HTTP/1.0', headers: { Host: null }, version: 'HTTP/1.0', status: 403, message: host },
      ...foreignOrigins.map((value) => ({
        what: `Origin "${value}"`, headers: { Origin: value }, status: 403, message: /cross-origin/,
      })),
      { what: 'Host ours then foreign', headers: { Host: [authority, `evil.example:${port}`] },
        status: 400, message: twice('Host') },
      { what: 'Host foreign then ours', headers: { Host: [`evil.example:${port}`, authority] },
        status: 400, message: twice('Host') },
      { what: 'Origin ours then foreign', headers: { Origin: [`http://${authority}`, 'http://evil.example'] },
        status: 400, message: twice('Origin') },
      { what: 'token twice', headers: { 'X-Quorvane-Token': [token, token] },
        status: 400, message: twice('X-Quorvane-Token') },
    ];
    const routes = [...apiRoutes, { method: 'GET', target: '/' }, { method: 'GET', target: '/app.js' }];
    const cases = routes.flatMap((route) => variants.map((variant) => ({ route, variant })));
    await checkAll(cases, 16, async ({ route, variant }) => {
      const bytes = request(route.method, route.target, {
        headers: withToken({ ...route.headers, ...variant.headers }), body: route.refusedBody,
        version: variant.version,
      });
      assertRefusal(await exchange([bytes]), `${route.method} ${route.target}, ${variant.what}`,
                    variant.status, variant.message);
    });
    // Our own origin passes.
    const own = request('GET', '/api/state', { headers: withToken({ Origin: `http://${authority}` }) });
    assert.equal((await exchange([own])).answers[0]?.status, 200);
    await assertStateUnchanged('after the foreign hosts and origins');
  });

  test('bodies that are not JSON, have the wrong shape, are too large or coded are refused', async () => {
    const padded = (size) => JSON.stringify({ command: 'zoomIn', pad: 'x'.repeat(size) });
    const chunked = (text) => {
      const chunks = [];
      for (let at = 0; at < text.length; at += 8192) {
        const piece = text.slice(at, at + 8192);
        chunks.push(`${Buffer.byteLength(piece).toString(16)}\r\n${piece}\r\n`);
      }
      return `${chunks.join('')}0\r\n\r\n`;
    };
    // Some 30 MiB of JSON inflated from under 64 KiB.
    const bomb = zlib.gzipSync(padded(30 * MiB), { level: 9 });
    assert.ok(bomb.length < MAX_BODY);
    const deep = `${'['.repeat(32000)}${']'.repeat(32000)}`;
    const command = (body, status, message, headers = {}) => ['/api/command', { body, headers }, status, message];
    const dialog = (body, status, message) => ['/api/dialog', { body }, status, message];
    const tooLarge = /too large/;
    const cases = [
      ['not JSON', ...command('zoom in, please', 400, /not valid JSON/)],
      ['an empty body', ...command('', 400, /not valid JSON/)],
      ['no Content-Length', ...command(undefined, 411, /Content-Length/)],
      ['a JSON array', ...command('[1,2,3]', 400, /expected/)],
      ['the command a number', ...command('{"command":5}', 400, /expected/)],
      ['an unknown command', ...command('{"command":"explode"}', 400, /unknown command/)],
      ['new with a width that is text',
       ...command('{"command":"new","width":"wide","height":9}', 400, /width and height/)],
      ['new with an infinite width', ...command('{"command":"new","width":1e400,"height":9}', 400, /not valid JSON/)],
      ['new with a page too small', ...command('{"command":"new","width":1e-300,"height":9}', 400, /from 1 to 16383 points/)],
      ['new with a page too large', ...command('{"command":"new","width":9,"height":16384}', 400, /from 1 to 16383 points/)],
      ['new with a colour model unknown', ...command('{"command":"new","colorModel":"hsv"}', 400, /colorModel/)],
      ['a menu item out of range', ...command('{"command":"menu","item":1000000}', 400, /menu item/)],
      ['a negative menu item', ...command('{"command":"menu","item":-1}', 400, /menu item/)],
      ['undo with nothing done', ...command('{"command":"undo"}', 409, /nothing to undo/)],
      ['arrays nested 32000 deep', ...command(deep, 400, /expected/)],
      ['a dialog action of no kind', ...dialog('{}', 400, /expected/)],
      ['a click without its item', ...dialog('{"action":"click"}', 400, /item/)],
      ['an item that is not whole', ...dialog('{"action":"click","item":1.5}', 400, /item/)],
      ['an item beyond 32 bits', ...dialog('{"action":"click","item":4294967296}', 400, /item/)],
      ['a typed value that is text', ...dialog('{"action":"type","item":4,"value":"7"}', 400, /finite number/)],
      ['a negative list entry', ...dialog('{"action":"pick","item":55,"entry":-1}', 400, /entry/)],
      ['an unknown action', ...dialog('{"action":"explode","item":1}', 400, /unknown dialog action/)],
      ['a valid action with no dialog open', ...dialog('{"action":"click","item":1}', 409, /no dialog/)],
      ['a dialog action nested 32000 deep', ...dialog(deep, 400, /expected/)],
      ['a body one byte over the limit', ...command('x'.repeat(MAX_BODY + 1), 413, tooLarge)],
      ['a valid command padded over the limit', ...command(padded(MAX_BODY), 413, tooLarge)],
      ['a Content-Length of 10^15 with 20 bytes sent',
       ...command(ZOOM_IN, 413, tooLarge, { 'Content-Length': '1000000000000000' })],
      ['a Content-Length past 64 bits',
       ...command(ZOOM_IN, 413, tooLarge, { 'Content-Length': '99999999999999999999999' })],
      ['a Content-Length that is not a number',
       ...command(ZOOM_IN, 400, /Content-Length/, { 'Content-Length': 'twenty' })],
      ['a negative Content-Length', ...command(ZOOM_IN, 400, /Content-Length/, { 'Content-Length': '-1' })],
      ['two Content-Lengths',
       ...command(ZOOM_IN, 400, /more than one Content-Length/, { 'Content-Length': ['20', '20'] })],
      ['a chunked valid command',
       ...command(chunked(ZOOM_IN), 411, /Content-Length/, { 'Transfer-Encoding': 'chunked' })],
      ['a chunked valid command over the limit',
       ...command(chunked(padded(4 * MAX_BODY)), 411, /Content-Length/, { 'Transfer-Encoding': 'chunked' })],
      ['a gzipped valid command',
       ...command(zlib.gzipSync(ZOOM_IN), 415, /compressed/, { 'Content-Encoding': 'gzip' })],
      ['a gzip bomb of a valid command', ...command(bomb, 415, /compressed/, { 'Content-Encoding': 'gzip' })],
      ['a GET with a body', '/api/state', { method: 'GET', body: ZOOM_IN }, 400, /only a POST/],
      // The API takes JSON; a form is never read, whatever its size (the library would read one
      // under a limit of its own).
      ...[
        ['a form holding a valid command', ZOOM_IN, 'application/x-www-form-urlencoded'],
        ['a form of 10 KiB', padded(10 * 1024), 'application/x-www-form-urlencoded'],
        ['a form of 60 KiB', padded(60 * 1024), 'application/x-www-form-urlencoded'],
        ['a form type in capitals', ZOOM_IN, 'Application/X-WWW-Form-Urlencoded; charset=UTF-8'],
        ['a multipart form', ZOOM_IN, 'multipart/form-data; boundary=x'],
      ].map(([what, body, type]) => [what, ...command(body, 415, /form bodies/, { 'Content-Type': type })]),
      ['two Content-Types',
       ...command(ZOOM_IN, 400, /more than one Content-Type/, { 'Content-Type': ['text/plain', 'text/plain'] })],
    ];
    await checkAll(cases, 8, async ([what, target, { method = 'POST', headers = {}, body }, status, message]) => {
      assertRefusal(await exchange([request(method, target, { headers: withToken(headers), body })]),
                    what, status, message);
    });
    await assertStateUnchanged('after the refused bodies');
  });

  test('a lying Content-Length, a trickled head, or a refusal with more behind it run nothing', async () => {
    const post = (headers, body) => request('POST', '/api/command', { headers: withToken(headers), body });
    const inner = post({}, ZOOM_IN);
    const refusedHead = request('POST', '/api/command', {
      headers: withToken({ Origin: 'http://evil.example', 'Content-Length': inner.length }),
    });
    const trickled = request('GET', '/api/state', { headers: withToken() });
    const slowly = [];
    for (let at = 0; at < trickled.length; at += 4) slowly.push(trickled.subarray(at, at + 4), 500);
    // Where a request follows another, it comes a moment later, as a packet of its own.
    const cases = [
      // The server waits for the rest, then gives up with 408 (or closes): not for ever.
      ['longer than the body, connection held', [post({ 'Content-Length': 100 }, ZOOM_IN)], 1],
      ['longer than the body, then half-closed', [post({ 'Content-Length': 100 }, ZOOM_IN), END], 1],
      // After a refusal nothing more is read from the connection, so no request behind it runs.
      ['shorter than the body', [post({ 'Content-Length': 5 }, ZOOM_IN)], 2],
      ['shorter, and a request of its own after it', [post({ 'Content-Length': 2 }, '{}{}'), 200, inner], 2],
      ['a request in the body of a refused one', [refusedHead, 200, inner], 2],
      ['a request in the body of a GET',
       [request('GET', '/api/state', { headers: withToken({ 'Content-Length': inner.length }) }), 200, inner], 2],
      // Some 100 bytes over 13 s: the whole head must arrive within 10 s.
      ['a request head trickled over 13 s', slowly, 1],
    ];
    // A client that sends part of a body and leaves must cost nothing either.
    const dropped = net.connect(port, '127.0.0.1', () => {
      dropped.write(post({ 'Content-Length': 100 }, ZOOM_IN));
      setTimeout(() => dropped.destroy(), 200);
    });
    dropped.on('error', () => {});
    await checkAll(cases, cases.length, async ([what, parts, answers]) => {
      const result = await exchange(parts, { answers, limitMs: 20000 });
      assertRefusedOrClosed(result, what);
      assert.ok(result.answers.length <= 1, `${what}: ${result.answers.length} answers`);
    });
    await assertStateUnchanged('after the lying requests');
  });

  test('malformed HTTP ends in a refusal or a close', async () => {
    const head = (lines) => Buffer.from(`${lines.join('\r\n')}\r\n\r\n`, 'latin1');
    const ours = [`Host: ${authority}`, `X-Quorvane-Token: ${token}`];
    let seed = 7;
    const noise = Buffer.from(Array.from({ length: 4096 }, () => {
      seed = (seed * 1103515245 + 12345) % 2 ** 31;
      return seed & 0xff;
    }));
    const tlsHello = Buffer.from('16030100a5010000a10303' + '00'.repeat(32) + '0000', 'hex');
    const cases = [
      ['a garbage request line', [head(['HELLO'])]],
      ['a request line without a version', [head(['GET /api/state', ...ours])]],
      ['an unknown method', [head(['BREW /api/state HTTP/1.1', ...ours])]],
      ['an unknown version', [head(['GET /api/state HTTP/3.0', ...ours])]],
      ['the HTTP/2 preface', [Buffer.from('PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n')]],
      ['a TLS hello', [tlsHello]],
      ['binary noise', [noise]],
      ['a header line without a colon', [head(['GET /api/state HTTP/1.1', ...ours, 'NoColonHere'])]],
      ['a space before the colon', [head(['GET /api/state HTTP/1.1', `Host : ${authority}`, ...ours])]],
      ['a header name that is empty', [head(['GET /api/state HTTP/1.1', ...ours, ': value'])]],
      ['a NUL in a header', [head(['GET /api/state HTTP/1.1', ...ours, 'X-Note: a\0b'])]],
      ['a bare CR in a header', [head(['GET /api/state HTTP/1.1', ...ours, 'X-Note: a\rb'])]],
      ['a folded header line', [head(['GET /api/state HTTP/1.1', ...ours, 'X-Note: a', ' continued'])]],
      ['bare LF line ends', [Buffer.from(`GET /api/state HTTP/1.1\n${ours.join('\n')}\n\n`)]],
      ['one header of 1 MiB', [head(['GET /api/state HTTP/1.1', ...ours, `X-Big: ${'a'.repeat(MiB)}`])]],
      ['100 000 short headers', [head(['GET /api/state HTTP/1.1', ...ours, ...Array(100000).fill('X-A: b')])]],
      ['a URL of 9000 bytes', [head([`GET /api/state?x=${'a'.repeat(9000)} HTTP/1.1`, ...ours])]],
      ['a URL of 1 MiB', [head([`GET /${'a'.repeat(MiB)} HTTP/1.1`, ...ours])]],
      ['a request line that never ends', [Buffer.from(`GET /${'a'.repeat(64 * 1024)}`)]],
    ];
    await checkAll(cases, 10, async ([what, parts]) => {
      assertRefusedOrClosed(await exchange(parts, { limitMs: 20000 }), what);
    });
    await assertStateUnchanged('after the malformed requests');
  });

  test('a request head of 64 MiB does not grow the memory', async () => {
    const ours = [`Host: ${authority}`, `X-Quorvane-Token: ${token}`];
    // Sent as fast as the server reads it.
    const pid = server.child.pid;
    const rssBefore = rssKiB(pid);
    let peak = rssBefore;
    const sampler = setInterval(() => { peak = Math.max(peak, rssKiB(pid)); }, 20);
    const block = Buffer.from('X-A: b\r\n'.repeat(MiB / 8));
    const result = await exchange([Buffer.from(`GET /api/state HTTP/1.1\r\n${ours.join('\r\n')}\r\n`),
                                   ...Array(64).fill(block)], { limitMs: 30000 });
    clearInterval(sampler);
    peak = Math.max(peak, rssKiB(pid));
    assertRefusedOrClosed(result, '64 MiB of headers');
    assert.ok(peak - rssBefore < 16 * 1024, `VmRSS rose from ${rssBefore} to ${peak} KiB`);
  });

  // A client frame: masked unless `masked` is false; `size` may claim another payload length.
  function frame(opcode, payload, { fin = true, masked = true, rsv = 0, size } = {}) {
    const data = Buffer.from(payload);
    const length = size ?? data.length;
    const head = [(fin ? 0x80 : 0) | rsv | opcode];
    const mask = masked ? 0x80 : 0;
    if (length < 126) head.push(mask | length);
    else if (length < 65536) head.push(mask | 126, length >> 8, length & 255);
    else head.push(mask | 127, 0, 0, 0, 0, (length >>> 24) & 255, (length >> 16) & 255, (length >> 8) & 255, length & 255);
    if (!masked) return Buffer.concat([Buffer.from(head), data]);
    const key = [0x37, 0xfa, 0x21, 0x3d];
    return Buffer.concat([Buffer.from([...head, ...key]), data.map((byte, i) => byte ^ key[i % 4])]);
  }
  const text = (value) => frame(1, typeof value === 'string' ? value : JSON.stringify(value));

  // Opens the socket, sends `frames` and reads the server's frames until it closes the socket
  // (or 5 s pass): [{opcode, payload}], a close frame's payload read as its code.
  function overSocket(frames) {
    return new Promise((resolve, reject) => {
      const socket = net.connect(port, '127.0.0.1');
      let received = Buffer.alloc(0);
      let opened = false;
      const got = [];
      const finish = () => { clearTimeout(timer); socket.destroy(); resolve(got); };
      const timer = setTimeout(finish, 5000);
      socket.on('error', finish);
      socket.on('close', finish);
      socket.on('connect', () => socket.write(request('GET', withQuery('/api/socket', token), { headers: UPGRADE })));
      socket.on('data', (chunk) => {
        received = Buffer.concat([received, chunk]);
        if (!opened) {
          const end = received.indexOf('\r\n\r\n');
          if (end < 0) return;
          const head = received.subarray(0, end).toString('latin1');
          if (!head.startsWith('HTTP/1.1 101')) return reject(new Error(head));
          opened = true;
          received = received.subarray(end + 4);
          for (const one of frames) socket.write(one);
        }
        while (received.length >= 2) {
          let size = received[1] & 127;
          let at = 2;
          if (size === 126) { size = received.readUInt16BE(2); at = 4; }
          else if (size === 127) { size = Number(received.readBigUInt64BE(2)); at = 10; }
          if (received.length < at + size) break;
          const payload = received.subarray(at, at + size);
          const opcode = received[0] & 15;
          got.push({ opcode, payload: opcode === 8 ? payload.readUInt16BE(0) : payload.toString('utf8') });
          received = received.subarray(at + size);
          if (opcode === 8) return finish();
        }
      });
    });
  }

  test('the socket answers requests as HTTP does and closes on frames RFC 6455 forbids', async () => {
    // Handshakes that are not one are refused as HTTP.
    const handshakes = [
      { what: 'no Upgrade', headers: { ...UPGRADE, Upgrade: null }, status: 400 },
      { what: 'Connection keep-alive', headers: { ...UPGRADE, Connection: 'keep-alive' }, status: 400 },
      { what: 'version 8', headers: { ...UPGRADE, 'Sec-WebSocket-Version': '8' }, status: 426 },
      { what: 'a key of 15 bytes', headers: { ...UPGRADE, 'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ' }, status: 400 },
      { what: 'no key', headers: { ...UPGRADE, 'Sec-WebSocket-Key': null }, status: 400 },
      { what: 'two keys', headers: { ...UPGRADE, 'Sec-WebSocket-Key': [UPGRADE['Sec-WebSocket-Key'], 'x'] }, status: 400 },
    ];
    await checkAll(handshakes, 8, async ({ what, headers, status }) =>
      assertRefusal(await exchange([request('GET', '/api/socket', { headers: withToken(headers) })]), what, status));

    // Requests, pings and a close, in order; answers carry the request's id.
    const exchanged = await overSocket([
      text({ id: 1, path: '/api/state' }), frame(9, 'hi'),
      text({ id: 'b', path: '/api/command', body: { command: 'explode' } }),
      text({ id: 3, path: '/api/dialog', body: { action: 'click', item: 1 } }),
      text({ id: 4, path: '/api/nothing' }), text('not json'),
      // One request in two fragments, a ping between them.
      frame(1, '{"id":5,"pa', { fin: false }), frame(9, ''), frame(0, 'th":"/api/state"}'),
      frame(8, Buffer.from([0x03, 0xe8])),
    ]);
    const answers = exchanged.filter((one) => one.opcode === 1).map((one) => JSON.parse(one.payload));
    assert.deepEqual(answers.map(({ id, status }) => [id, status]),
                     [[1, 200], ['b', 400], [3, 409], [4, 404], [null, 400], [5, 200]]);
    assert.equal(typeof answers[0].body.document, 'object');
    assert.match(answers[1].body.error, /unknown command/);
    // A drawing's numbers come as a binary message just before the answer that says so.
    exchanged.forEach((one, i) => {
      if (one.opcode !== 1 || !JSON.parse(one.payload).binary) return;
      assert.equal(exchanged[i - 1]?.opcode, 2, `a binary message before ${one.payload.slice(0, 40)}`);
    });
    assert.ok(answers[0].binary && answers[0].body.document.drawing.data === null);
    assert.deepEqual(exchanged.filter((one) => one.opcode !== 1 && one.opcode !== 2),
                     [{ opcode: 10, payload: 'hi' }, { opcode: 10, payload: '' }, { opcode: 8, payload: 1000 }]);

    // What the protocol forbids ends the socket with the code that says why, nothing answered.
    const violations = [
      { what: 'an unmasked frame', frames: [frame(1, '{"path":"/api/state"}', { masked: false })], code: 1002 },
      { what: 'a reserved bit', frames: [frame(1, '{}', { rsv: 0x40 })], code: 1002 },
      { what: 'an unknown opcode', frames: [frame(3, '')], code: 1002 },
      { what: 'a fragmented ping', frames: [frame(9, 'x', { fin: false })], code: 1002 },
      { what: 'a ping of 126 bytes', frames: [frame(9, 'x'.repeat(126))], code: 1002 },
      { what: 'a stray continuation', frames: [frame(0, '{}')], code: 1002 },
      { what: 'a text inside a fragmented one', frames: [frame(1, '{', { fin: false }), frame(1, '{}')], code: 1002 },
      { what: 'a binary message', frames: [frame(2, '{}')], code: 1003 },
      { what: 'text that is not UTF-8', frames: [frame(1, Buffer.from([0x22, 0xc3, 0x28, 0x22]))], code: 1007 },
      { what: 'a message over 64 KiB', frames: [frame(1, '', { size: MAX_BODY + 1 })], code: 1009 },
      { what: 'fragments over 64 KiB', frames: [frame(1, 'x'.repeat(MAX_BODY), { fin: false }), frame(0, 'x')], code: 1009 },
    ];
    await checkAll(violations, 4, async ({ what, frames, code }) => {
      assert.deepEqual(await overSocket(frames), [{ opcode: 8, payload: code }], what);
    });
    await assertStateUnchanged('after the socket');
  });

  test('none of it changed the state or reached a plug-in', async () => {
    const now = await getState();
    assert.equal(now.suiteCalls, stateBefore.suiteCalls);
    assert.deepEqual(now, stateBefore);
  });

  test('a burst of 50 clients mixing valid and refused requests', async (t) => {
    const opened = await openDialog(server);
    const { suiteCalls: callsOpened, ...openedRest } = opened;
    const figures = await runBurst(server, { clients: 50, seconds: 4 });
    const { served, refused, errors, perSecond, p50, p95, rss } = figures;
    t.diagnostic(`served ${served}, refused ${refused}, errors ${errors}, ${perSecond.toFixed(1)}/s, ` +
                 `p50 ${p50.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms, ` +
                 `VmRSS KiB before ${rss.before}, peak ${rss.peak}, after ${rss.after}`);
    assert.equal(figures.errors, 0, figures.errorSamples.join('; '));
    for (const kind of ['state', 'dialog', 'noToken', 'foreignOrigin', 'oversized'])
      assert.ok(figures.byKind[kind]?.right > 0, `no ${kind} request was answered`);
    assert.ok(figures.rss.peak - figures.rss.before < 256 * 1024,
              `VmRSS rose from ${figures.rss.before} to ${figures.rss.peak} KiB`);

    // The clicks reached the plug-in and left the dialog as it was; the refusals did nothing.
    const { suiteCalls, ...rest } = await getState();
    assert.ok(suiteCalls > callsOpened, 'the dialog clicks made no plug-in calls');
    assert.deepEqual(rest, openedRest);
    const cancel = await fetch(new URL('/api/dialog', server.base), {
      method: 'POST', headers: withToken(), body: JSON.stringify({ action: 'click', item: 2 }),
    });
    assert.equal(cancel.status, 200);
    const { suiteCalls: _, ...cancelled } = await cancel.json();
    const { suiteCalls: __, ...initial } = stateBefore;
    assert.deepEqual(cancelled, initial);
  });
});
