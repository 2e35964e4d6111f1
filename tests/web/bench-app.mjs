// The app's speed in the browser: from the trusted input event (the `change` after typing a
// value and pressing Tab, or the `pointermove` of a drag step) to the first frame painted with the
// new grid (the page posts a MessageChannel message from the animation frame that painted it;
// it arrives once that frame is done). One edit in flight, WARM_UP edits and then EDITS timed,
// for the default grid and the largest (frames 300, projection lines 200 and 200, overlay grill,
// pattern mode 1). Then a continuous drag on the largest grid: redraws a second, and how old the
// pointer position shown by each redraw is.
// Run: bash scripts/bench-app.sh (QUORVANE_BIN chooses the binary). With --unthrottled chromium
// draws a frame as soon as one is due instead of at its 60 Hz clock's next tick, which shows the
// app's own time to a painted frame without the wait for the tick (lines `app-unthrottled ...`).
import { chromium } from 'playwright-core';
import { chromiumArgs, chromiumPath, startServer } from './server.mjs';
import { LARGEST, PAGE_BUTTONS } from './largest-grid.mjs';

const WARM_UP = 10;
const EDITS = Number(process.env.QUORVANE_BENCH_EDITS ?? 80);
const DRAG_SECONDS = 4;
const UNTHROTTLED = process.argv.includes('--unthrottled');
const LABEL = UNTHROTTLED ? 'app-unthrottled' : 'app';
const clockArgs = UNTHROTTLED ? ['--disable-frame-rate-limit', '--disable-gpu-vsync'] : [];

// Sets the dialog up through the API, turning to whichever page shows the item.
async function act(page, action) {
  return page.evaluate(async ({ action, pages }) => {
    const token = new URLSearchParams(location.search).get('token');
    const post = (body) => fetch('/api/dialog', {
      method: 'POST', headers: { 'X-Quorvane-Token': token }, body: JSON.stringify(body) });
    for (const pageButton of [null, ...pages]) {
      if (pageButton !== null) await post({ action: 'click', item: pageButton });
      if ((await post(action)).ok) return true;
    }
    return false;
  }, { action, pages: PAGE_BUTTONS });
}

const command = (page, name) => page.evaluate((body) => fetch('/api/command', {
  method: 'POST', headers: { 'X-Quorvane-Token': new URLSearchParams(location.search).get('token') },
  body }), JSON.stringify({ command: name }));

// In the page: remember the newest trusted input event's time, and when the page got it (a
// pointer move waits for the next frame to be dispatched).
function installProbe() {
  for (const type of ['change', 'pointermove'])
    document.addEventListener(type, (event) => {
      if (!event.isTrusted) return;
      window.benchInput = event.timeStamp;
      window.benchDispatch = performance.now();
    }, { capture: true });
}

// In the page: waits for the first painted frame whose document came from an answer to a
// request sent after the input, and returns the times.
function nextPaint() {
  return new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error('no frame painted the edit within 10 s')), 10000);
    const check = () => {
      const { marks, timings } = window.quorvane;
      const input = window.benchInput;
      if (!(timings.sent >= input && marks.documentAt >= timings.answered &&
            marks.paintStart >= marks.documentAt && marks.painted >= marks.drawn)) return;
      window.removeEventListener('quorvane:painted', check);
      resolve({ input, dispatch: window.benchDispatch, sent: timings.sent, answered: timings.answered, server: timings.serverMs,
                documentAt: marks.documentAt, merged: marks.merged, paintStart: marks.paintStart,
                drawn: marks.drawn, painted: marks.painted });
    };
    window.addEventListener('quorvane:painted', check);
  });
}

const percentile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1))];
};

function report(grid, edit, records) {
  const total = records.map((r) => r.painted - r.input);
  console.log(`${LABEL} ${grid} ${edit} p50 ${percentile(total, 0.5).toFixed(1)} ms ` +
              `p95 ${percentile(total, 0.95).toFixed(1)} ms n ${records.length}`);
  const part = (f) => percentile(records.map(f), 0.5).toFixed(1);
  console.log(`  split p50: input to request ${part((r) => r.sent - r.input)} ms, ` +
              `round trip ${part((r) => r.answered - r.sent)} ms (server ${part((r) => r.server)} ms), ` +
              `decode and draw ${part((r) => r.documentAt - r.answered + r.drawn - r.paintStart)} ms, ` +
              `waiting for the frame ${part((r) => r.paintStart - r.documentAt)} ms, ` +
              `style/layout/paint ${part((r) => r.painted - r.drawn)} ms`);
  // The same edits without the two waits the 60 Hz frame clock sets: for the dispatch of the
  // event, and for the frame after the drawing is in place.
  const own = records.map((r) => r.painted - r.input - (r.dispatch - r.input) - (r.paintStart - r.documentAt));
  console.log(`  own share (${grid} ${edit}, without waiting for frames) p50 ${percentile(own, 0.5).toFixed(1)} ms ` +
              `p95 ${percentile(own, 0.95).toFixed(1)} ms; frame waits p50: dispatch ` +
              `${part((r) => r.dispatch - r.input)} ms, frame ${part((r) => r.paintStart - r.documentAt)} ms`);
}

async function timeEdits(page, edit) {
  const records = [];
  const field = page.locator('.dialog [data-item="8"] input');
  const button = await page.locator('.dialog [data-item="94"]').boundingBox();
  const view = await page.locator('#view').boundingBox();
  if (edit === 'drag') {
    await page.mouse.move(button.x + button.width / 2, button.y + button.height / 2);
    await page.mouse.down();
    await page.waitForFunction(() => document.body.dataset.waiting === '0');
  }
  for (let i = 0; i < WARM_UP + EDITS; i++) {
    const painted = page.evaluate(nextPaint);
    if (edit === 'typed') {
      await field.fill(Number(await field.inputValue()) === 100 ? '110' : '100');
      await field.press('Tab');
    } else {
      await page.mouse.move(view.x + view.width * (0.3 + 0.01 * (i % 20)),
                            view.y + view.height * (0.4 + 0.005 * (i % 7)));
    }
    const record = await painted;
    if (i >= WARM_UP) records.push(record);
  }
  if (edit === 'drag') await page.mouse.up();
  return records;
}

// A continuous drag: a pointer move every 16 ms; counts the frames that showed a new grid and
// how old the position each showed was.
async function continuousDrag(page) {
  const button = await page.locator('.dialog [data-item="94"]').boundingBox();
  const view = await page.locator('#view').boundingBox();
  await page.mouse.move(button.x + button.width / 2, button.y + button.height / 2);
  await page.mouse.down();
  await page.waitForFunction(() => document.body.dataset.waiting === '0');
  await page.evaluate(() => {
    window.benchMoves = [];
    window.benchShown = [];
    document.addEventListener('pointermove', (event) => {
      window.benchMoves.push({ at: event.timeStamp, x: event.clientX });
    }, { capture: true });
    window.addEventListener('quorvane:painted', () => {
      window.benchShown.push({ at: window.quorvane.marks.painted, sent: window.quorvane.timings.sent,
                               documentAt: window.quorvane.marks.documentAt });
    });
  });
  // A hand moves on whatever the page does: a move leaves every 16 ms without waiting for the
  // last to be handled (chromium merges the moves the page has not taken yet), up to four
  // unanswered, as the browser answers each only once the page has handled it.
  const input = await page.context().newCDPSession(page);
  const start = Date.now();
  const unanswered = new Set();
  for (let i = 0; Date.now() - start < DRAG_SECONDS * 1000; i++) {
    if (unanswered.size < 4) {
      const move = input.send('Input.dispatchMouseEvent', {
        type: 'mouseMoved', button: 'left', buttons: 1,
        x: view.x + view.width * (0.25 + 0.2 * Math.abs(Math.sin(i / 30))), y: view.y + view.height * 0.45,
      }).finally(() => unanswered.delete(move));
      unanswered.add(move);
    }
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  await Promise.all(unanswered);
  await input.detach();
  await page.mouse.up();
  const { moves, shown } = await page.evaluate(() => ({ moves: window.benchMoves, shown: window.benchShown }));
  // Each redraw shows the newest move sent before its request: its age is from that move.
  const fresh = shown.filter((s, i) => i === 0 || s.documentAt !== shown[i - 1].documentAt);
  const ages = fresh.map((s) => {
    const source = moves.filter((m) => m.at <= s.sent).at(-1);
    return source ? s.at - source.at : null;
  }).filter((age) => age !== null);
  const seconds = (fresh.at(-1).at - fresh[0].at) / 1000;
  console.log(`${LABEL} large drag-continuous redraws ${((fresh.length - 1) / seconds).toFixed(1)} per s, ` +
              `shown position age p50 ${percentile(ages, 0.5).toFixed(1)} ms ` +
              `p95 ${percentile(ages, 0.95).toFixed(1)} ms, pointer moves ${moves.length}`);
}

const server = await startServer();
const browser = await chromium.launch({ executablePath: chromiumPath, args: [...chromiumArgs, ...clockArgs] });
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.addInitScript(installProbe);
  await page.goto(server.url);
  await page.waitForFunction(() => Number(document.body.dataset.draws) > 0);
  for (const [grid, setup] of [['default', []], ['large', LARGEST]]) {
    await command(page, 'filter');
    for (const action of setup)
      if (!(await act(page, action))) throw new Error(`cannot set up ${JSON.stringify(action)}`);
    await act(page, { action: 'click', item: 70 });
    await page.reload();
    await page.waitForFunction(() => document.querySelector('.dialog [data-item="8"] input'));
    const paths = await page.evaluate(() => window.quorvane.state.document.drawing.paths);
    console.log(`# ${grid} grid: ${paths} paths`);
    for (const edit of ['typed', 'drag']) report(grid, edit, await timeEdits(page, edit));
    if (grid === 'large') await continuousDrag(page);
    await act(page, { action: 'click', item: 2 });
  }
} finally {
  await browser.close();
  await server.stop();
}
