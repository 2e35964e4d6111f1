// The web app end to end: `quorvane serve` on a free loopback port, driven in Debian's chromium.
// The tests share one page and run in order, as a person would use the app.
import assert from 'node:assert/strict';
import http from 'node:http';
import { mkdirSync, copyFileSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import { artifactsDir, chromiumArgs, chromiumPath, startServer } from './server.mjs';

const paths = (state) => state.document.drawing.paths;
// The drawing the page was sent: its styles and every path's numbers.
const drawing = (state) => JSON.stringify([state.document.drawing.styles, state.document.drawing.data]);
const itemOf = (state, id) => state.dialog.items.find((item) => item.id === id);

describe('quorvane serve in the browser', () => {
  let server;
  let browser;
  let page;

  // The page's state, the drawing's numbers as base64 whichever way they came (the socket sends
  // them as bytes, HTTP as base64), so that states compare alike.
  const state = () => page.evaluate(() => {
    const current = window.quorvane.state;
    const data = current.document?.drawing?.data;
    if (!(data instanceof ArrayBuffer)) return current;
    let text = '';
    for (const byte of new Uint8Array(data)) text += String.fromCharCode(byte);
    return { ...current, document: { ...current.document,
                                     drawing: { ...current.document.drawing, data: btoa(text) } } };
  });
  const draws = () => page.evaluate(() => Number(document.body.dataset.draws ?? 0));
  // Runs the user's action and waits until the page has drawn the state that answered it.
  async function andRedraw(action) {
    const before = await draws();
    await action();
    await page.waitForFunction((n) => Number(document.body.dataset.draws) > n &&
                                      document.body.dataset.waiting === '0', before);
    return state();
  }
  // Waits until every request sent has been answered and drawn.
  const settled = () => page.waitForFunction(() => document.body.dataset.waiting === '0');
  const item = (id) => page.locator(`.dialog [data-item="${id}"]`);
  async function openFilterDialog() {
    await page.getByRole('button', { name: 'Filter', exact: true }).hover();
    await page.getByRole('menuitem', { name: 'QLM <Create> ▸' }).hover();
    return andRedraw(() =>
      page.locator('.submenu', { hasText: 'QLM <Create>' })
        .getByRole('menuitem', { name: 'Quorvane...' }).click());
  }
  async function menuCommand(menu, name) {
    await page.getByRole('button', { name: menu, exact: true }).hover();
    return andRedraw(() => page.getByRole('menuitem', { name, exact: true }).click());
  }

  before(async () => {
    server = await startServer();
    browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
    const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 } });
    page = await context.newPage();
    page.on('pageerror', (error) => { throw error; });
  });

  after(async () => {
    await browser?.close();
    if (server) assert.equal(await server.stop(), 0, `serve did not exit cleanly: ${server.stderr()}`);
  });

  test('the page shows the menu bar and an empty page', async () => {
    await page.goto(server.url);
    await page.waitForFunction(() => Number(document.body.dataset.draws) > 0);
    for (const menu of ['File', 'Edit', 'View', 'Filter', 'About'])
      await assert.doesNotReject(page.getByRole('button', { name: menu, exact: true }).waitFor());
    assert.equal(await page.locator('canvas#view').count(), 1);
    assert.equal(paths(await state()), 0);
  });

  let opened;
  test('the filter menu opens the dialog with its preview', async () => {
    opened = await openFilterDialog();
    assert.equal(opened.dialog.caption, 'Quorvane Plugin');
    assert.ok(paths(opened) > 0, 'the preview draws the grid into the document');
    assert.ok(await item(70).evaluate((e) => e.classList.contains('active')));
    assert.ok(await item(4).isVisible(), 'page 1 shows the start field');
  });

  test('screenshot of the dialog over its preview', async () => {
    mkdirSync(artifactsDir, { recursive: true });
    const file = path.join(artifactsDir, 'dialog-over-preview.png');
    await page.screenshot({ path: file });
    assert.ok(readFileSync(file).length > 10000);
    if (process.env.QUORVANE_UPDATE_SCREENSHOT)
      copyFileSync(file, process.env.QUORVANE_UPDATE_SCREENSHOT);
  });

  test('a page button switches the page and is emphasised', async () => {
    const after = await andRedraw(() => item(71).click());
    assert.equal(itemOf(after, 13).visible, true);
    assert.equal(itemOf(after, 4).visible, false);
    assert.ok(await item(71).evaluate((e) => e.classList.contains('active')));
    assert.ok(!(await item(70).evaluate((e) => e.classList.contains('active'))));
  });

  test('typing a value updates the preview at once', async () => {
    const before = await state();
    const field = item(15).locator('input');
    await field.fill('30');
    const after = await andRedraw(() => field.press('Tab'));
    assert.equal(itemOf(after, 15).intValue, 30);
    assert.notEqual(drawing(after), drawing(before));
    assert.equal(await field.inputValue(), '30');
    // The step arrow adds one.
    const stepped = await andRedraw(() => item(15).getByRole('button', { name: 'Step up' }).click());
    assert.equal(itemOf(stepped, 15).intValue, 31);
  });

  test('picking a preset and pressing Tumble change the grid', async () => {
    const before = await state();
    const preset = await andRedraw(() => item(55).selectOption('17'));
    assert.equal(itemOf(preset, 55).list.picked, 17);
    assert.notEqual(drawing(preset), drawing(before));
    const tumbled = await andRedraw(() => item(67).click());
    assert.notEqual(drawing(tumbled), drawing(preset));
  });

  test('dragging a drag button moves the grid with the pointer', async () => {
    await andRedraw(() => item(70).click());
    const button = await item(94).boundingBox();
    const view = await page.locator('#view').boundingBox();
    const valueNow = async () => itemOf(await state(), 8).realValue;
    await page.mouse.move(button.x + button.width / 2, button.y + button.height / 2);
    await page.mouse.down();
    await settled();
    const seen = [await valueNow()];
    const drawn = [drawing(await state())];
    for (const [x, y] of [[200, 500], [700, 600]]) {
      await page.mouse.move(view.x + x, view.y + y, { steps: 5 });
      await settled();
      seen.push(await valueNow());
      drawn.push(drawing(await state()));
    }
    await page.mouse.up();
    assert.equal(new Set(seen).size, 3, `the vanishing point follows the pointer: ${seen}`);
    assert.equal(new Set(drawn).size, 3, 'the preview is drawn anew at each point');
  });

  test('Cancel removes the preview and the next dialog has the values from before', async () => {
    const cancelled = await andRedraw(() => item(2).click());
    assert.equal(cancelled.dialog, null);
    assert.equal(paths(cancelled), 0);
    assert.equal(cancelled.canUndo, false);
    const again = await openFilterDialog();
    for (const id of [4, 8, 15, 55])
      assert.deepEqual(itemOf(again, id), itemOf(opened, id), `item ${id}`);
    // Escape is Cancel too.
    const escaped = await andRedraw(() => item(4).locator('input').press('Escape'));
    assert.equal(escaped.dialog, null);
    assert.equal(paths(escaped), 0);
  });

  test('OK keeps the art and Undo takes it out; Apply Last Filter draws it again', async () => {
    await openFilterDialog();
    const kept = await andRedraw(() => item(1).click());
    assert.equal(kept.dialog, null);
    assert.equal(paths(kept), paths(opened));
    assert.equal(kept.canUndo, true);
    const undone = await menuCommand('Edit', 'Undo');
    assert.equal(paths(undone), 0);
    assert.equal(undone.canRedo, true);
    const again = await menuCommand('Filter', 'Apply Last Filter');
    assert.equal(drawing(again), drawing(kept));
  });

  test('Export SVG downloads the grid', async () => {
    await page.getByRole('button', { name: 'File', exact: true }).hover();
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('menuitem', { name: 'Export SVG' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), 'quorvane.svg');
    const svg = readFileSync(await download.path(), 'utf8');
    // A client that names no revision is sent the document's SVG with the state.
    const host = await (await fetch(new URL('/api/state', server.base),
                                    { headers: { 'X-Quorvane-Token': server.token } })).json();
    assert.equal(svg, host.document.svg);
    assert.ok((svg.match(/<path/g) ?? []).length > 0);
  });

  test('Export PDF and PNG download the document through cairo', async () => {
    for (const [format, magic] of [['pdf', '%PDF-'], ['png', '\x89PNG']]) {
      await page.getByRole('button', { name: 'File', exact: true }).hover();
      await page.getByRole('menuitem', { name: `Export ${format.toUpperCase()}` }).click();
      const form = page.getByRole('alertdialog', { name: `Export ${format.toUpperCase()}` });
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        form.getByRole('button', { name: 'Export' }).click(),
      ]);
      assert.equal(download.suggestedFilename(), `quorvane.${format}`);
      const bytes = readFileSync(await download.path());
      assert.equal(bytes.subarray(0, magic.length).toString('latin1'), magic);
    }
  });

  test('a PNG export over the pixel bound is refused, saying what fits', async () => {
    const api = (pathName, init = {}) =>
      fetch(server.base + pathName, { ...init, headers: { 'X-Quorvane-Token': server.token } });
    const newPage = (width, height) => api('/api/command', {
      method: 'POST', body: JSON.stringify({ command: 'new', width, height }) });
    assert.equal((await newPage(16000, 16000)).status, 200);
    const refused = await api('/api/export?format=png');
    assert.equal(refused.status, 422);
    assert.match((await refused.json()).error, /16000 x 16000 pixels.*at most 45 dpi fits this page/);
    assert.equal((await newPage(612, 792)).status, 200);
    assert.equal((await api('/api/export?format=png')).status, 200);
    // The tests after this one start from a drawn grid again.
    assert.ok(paths(await menuCommand('Filter', 'Apply Last Filter')) > 0);
  });

  test('the about box shows as a message', async () => {
    await page.getByRole('button', { name: 'About', exact: true }).hover();
    await page.getByRole('menuitem', { name: 'About Tessmark Software Plug-ins ▸' }).hover();
    const shown = await andRedraw(() =>
      page.locator('.submenu', { hasText: 'About Tessmark' })
        .getByRole('menuitem', { name: 'Quorvane...' }).click());
    assert.equal(shown.alerts.length, 1);
    const box = page.getByRole('alertdialog');
    await box.waitFor();
    const closed = await andRedraw(() => box.getByRole('button', { name: 'OK' }).click());
    assert.equal(closed.alerts.length, 0);
    assert.equal(await page.getByRole('alertdialog').count(), 0);
  });

  test('File > New document starts an empty document of the chosen size and colour model', async () => {
    await page.getByRole('button', { name: 'File', exact: true }).hover();
    await page.getByRole('menuitem', { name: 'New document…' }).click();
    const form = page.getByRole('alertdialog', { name: 'New document' });
    await form.getByLabel('Width (pt)').fill('595');
    await form.getByLabel('Height (pt)').fill('842');
    await form.getByLabel('Colour model').selectOption('rgb');
    await form.getByRole('button', { name: 'Create' }).click();
    // The document holds art: the app asks first.
    const fresh = await andRedraw(() => page.getByRole('alertdialog', { name: /Discard/ })
      .getByRole('button', { name: 'Discard and create' }).click());
    assert.deepEqual([fresh.document.pageWidth, fresh.document.pageHeight, fresh.document.colorModel],
                     [595, 842, 'rgb']);
    assert.equal(paths(fresh), 0);
    assert.equal(fresh.canUndo, false);
    // The last filter's settings outlive the document.
    const again = await menuCommand('Filter', 'Apply Last Filter');
    assert.ok(paths(again) > 0);
  });

  test('a reload re-attaches to the running state, also with a dialog open', async () => {
    const before = await openFilterDialog();
    await page.reload();
    await page.waitForFunction(() => Number(document.body.dataset.draws) > 0);
    const after = await state();
    assert.deepEqual(after.dialog, before.dialog);
    assert.equal(drawing(after), drawing(before));
    await andRedraw(() => item(2).click());
  });

  test('requests without the token, from a foreign origin or host, or malformed are refused', async () => {
    const api = (pathName, init = {}) => fetch(server.base + pathName, init);
    const withToken = { 'X-Quorvane-Token': server.token };
    assert.equal((await api('/api/state')).status, 403);
    assert.equal((await api('/api/state?token=0123')).status, 403);
    assert.equal((await api('/api/state', { headers: { ...withToken, Origin: 'http://evil.example' } })).status, 403);
    // fetch() will not send another Host header: a DNS-rebound name, by hand.
    const rebound = await new Promise((resolve, reject) => {
      const url = new URL('/api/state', server.base);
      http.get(url, { headers: { ...withToken, Host: `evil.example:${url.port}` } },
               (answer) => { answer.resume(); resolve(answer.statusCode); }).on('error', reject);
    });
    assert.equal(rebound, 403);
    const ok = await api('/api/state', { headers: { ...withToken, Origin: server.base } });
    assert.equal(ok.status, 200);
    assert.equal(ok.headers.get('access-control-allow-origin'), null);
    const before = await (await api('/api/state', { headers: withToken })).json();
    for (const [pathName, body, status] of [
      ['/api/command', '{"command":', 400],
      ['/api/command', '{"command":"explode"}', 400],
      ['/api/dialog', '{"action":"click","item":1}', 409],
      ['/api/dialog', '{"action":"type","item":"x"}', 400],
      ['/api/command', JSON.stringify({ command: 'new', width: -1, height: 10 }), 400],
      ['/api/command', 'x'.repeat(70 * 1024), 413],
    ]) {
      const answer = await api(pathName, { method: 'POST', headers: withToken, body });
      assert.equal(answer.status, status, `${pathName} ${body.slice(0, 40)}`);
      assert.equal(typeof (await answer.json()).error, 'string');
    }
    const after = await (await api('/api/state', { headers: withToken })).json();
    assert.deepEqual(after, before);
  });
});
