// Measures, in the browser, the time from a user event (a value typed into the dialog) to the
// new document drawn on screen, over 100 events, for the default grid and for the largest grid
// (frames 300, projection lines 200 and 200, overlay grill, pattern mode 1). Prints median and
// 95th percentile. Run: node tests/web/measure.mjs (after building; QUORVANE_BIN to choose).
import { chromium } from 'playwright-core';
import { chromiumArgs, chromiumPath, startServer } from './server.mjs';

const EVENTS = 100;
const PAGE_BUTTONS = [70, 71, 72, 73, 74, 75];
const LARGEST = [
  { action: 'type', item: 15, value: 300 },
  { action: 'type', item: 13, value: 200 },
  { action: 'type', item: 14, value: 200 },
  { action: 'check', item: 45, checked: true },
  { action: 'pick', item: 62, entry: 1 },
];

// Sets up the dialog through the API, turning to whichever page shows the item.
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

// Types alternating values into VP 1 x on page 1 and times each to the next painted frame.
async function timeEvents(page) {
  return page.evaluate(async (count) => {
    const times = [];
    for (let i = 0; i < count; i++) {
      const input = document.querySelector('.dialog [data-item="8"] input');
      const drawn = new Promise((resolve) => window.addEventListener('quorvane:drawn',
        () => requestAnimationFrame(() => resolve()), { once: true }));
      const start = performance.now();
      input.value = String(100 + (i % 2) * 10);
      input.dispatchEvent(new Event('change'));
      await drawn;
      times.push(performance.now() - start);
    }
    return times;
  }, EVENTS);
}

function summary(name, times, svgBytes) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  console.log(`${name}: median ${at(0.5).toFixed(1)} ms, 95th percentile ${at(0.95).toFixed(1)} ms` +
              ` over ${times.length} events (document SVG ${(svgBytes / 1024).toFixed(0)} KiB)`);
}

const server = await startServer();
const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto(server.url);
  await page.waitForFunction(() => Number(document.body.dataset.draws) > 0);
  for (const [name, setup] of [['default grid', []], ['largest grid', LARGEST]]) {
    await page.evaluate(() => fetch('/api/command', { method: 'POST',
      headers: { 'X-Quorvane-Token': new URLSearchParams(location.search).get('token') },
      body: '{"command":"filter"}' }));
    for (const action of setup)
      if (!(await act(page, action))) throw new Error(`cannot set up ${JSON.stringify(action)}`);
    await act(page, { action: 'click', item: 70 });
    await page.reload();
    await page.waitForFunction(() => document.querySelector('.dialog [data-item="8"] input'));
    const times = await timeEvents(page);
    const svgBytes = await page.evaluate(() => window.quorvane.state.document.svg.length);
    summary(name, times, svgBytes);
    await page.evaluate(() => fetch('/api/dialog', { method: 'POST',
      headers: { 'X-Quorvane-Token': new URLSearchParams(location.search).get('token') },
      body: '{"action":"click","item":2}' }));
  }
} finally {
  await browser.close();
  await server.stop();
}
