// The document view paints the same pixels whichever way the drawing came (bytes over the
// socket, base64 over HTTP) and with or without the fills it leaves out as unable to change a
// pixel, and its rough view paints what painting each path alone would; checked on the largest
// grid (6,026 paths) at several zooms and pans. A small grid stays sharp while it changes, and
// only a large grid is shown at half resolution meanwhile.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appFixture, openApp } from './app-page.mjs';
import { LARGEST, PAGE_BUTTONS } from './largest-grid.mjs';

// Zoom (view pixels per point) and centre of each compared view; null: fitted.
const VIEWS = [null, [0.5, [306, 396]], [3, [200, 500]], [12, [306, 396]], [40, [90, 700]],
               [1.7, [-100, 900]]];

async function post(server, path, body) {
  return fetch(new URL(path, server.base), {
    method: 'POST', headers: { 'X-Quorvane-Token': server.token }, body: JSON.stringify(body) });
}

// Sets a dialog value, turning to whichever page shows the item.
async function act(server, action) {
  for (const pageButton of [null, ...PAGE_BUTTONS]) {
    if (pageButton !== null) await post(server, '/api/dialog', { action: 'click', item: pageButton });
    if ((await post(server, '/api/dialog', action)).ok) return;
  }
  throw new Error(`cannot set up ${JSON.stringify(action)}`);
}

// In the page: paints the view as asked, sharp, and returns a digest of its pixels, how many
// pixels differ from the plain paint (every fill painted), and how many are not background.
function paintAt({ zoom, center }) {
  const { view } = window.quorvane;
  view.setScale(1);
  if (zoom === null) view.fit();
  else Object.assign(view, { zoom, center, fitted: false });
  const pixels = () => {
    view.context.getImageData(0, 0, 1, 1); // settles what was drawn
    return new Uint32Array(view.context.getImageData(0, 0, view.canvas.width, view.canvas.height).data.buffer);
  };
  view.paint(true);
  const plain = pixels();
  view.paint();
  const shown = pixels();
  let digest = 2166136261;
  let differ = 0;
  let ink = 0;
  for (let i = 0; i < shown.length; i++) {
    digest = Math.imul(digest ^ shown[i], 16777619);
    if (shown[i] !== plain[i]) differ += 1;
    if (shown[i] !== shown[0] && shown[i] !== 0xffffffff) ink += 1;
  }
  return { digest, differ, ink, size: shown.length };
}

// In the page: how many pixels the rough view (half resolution, the grid's lines stroked together)
// of the fitted document differs in from painting each path alone at that resolution.
function roughDiffers() {
  const { view } = window.quorvane;
  const pixels = () => new Uint32Array(view.context.getImageData(0, 0, view.canvas.width, view.canvas.height).data.buffer);
  view.setScale(0.5);
  view.fit();
  view.paint();
  const rough = pixels();
  const together = view.batches.rough;
  view.batches.rough = view.batchesFor('sharp');
  view.paint();
  const alone = pixels();
  view.batches.rough = together;
  view.setScale(1);
  let differ = 0;
  for (let i = 0; i < rough.length; i++) if (rough[i] !== alone[i]) differ += 1;
  return { differ, strokes: together.length };
}

describe('the document view', () => {
  const fixture = appFixture();
  before(fixture.start);
  after(fixture.stop);

  test('paints the largest grid alike over the socket and HTTP, with or without empty fills', async () => {
    const { server, browser } = fixture;
    await post(server, '/api/command', { command: 'filter' });
    for (const action of LARGEST) await act(server, action);
    await post(server, '/api/dialog', { action: 'click', item: 70 });
    const apps = [await openApp(browser, server), await openApp(browser, server, { socket: false })];
    for (const app of apps) {
      await app.page.waitForFunction(() => window.quorvane.state?.document?.drawing?.paths === 6026);
      await app.settled();
    }
    const [socket, http] = apps;
    // The first state comes over HTTP while the socket opens: an edit brings a drawing over
    // the socket, and the other page follows it over HTTP.
    for (let value = 110; !(await socket.page.evaluate(() =>
      window.quorvane.state.document.drawing.data instanceof ArrayBuffer)); value += 10) {
      assert.ok(value < 200, 'no drawing came over the socket');
      await socket.field(8).fill(String(value));
      await socket.field(8).press('Tab');
      await socket.settled();
    }
    // The other page has followed once it has the state's revision (the field's text is empty:
    // its value is a number).
    const revision = await socket.page.evaluate(() => window.quorvane.state.revision);
    await http.page.waitForFunction((seen) => window.quorvane.state.revision === seen, revision);
    await http.settled();
    assert.equal(await http.page.evaluate(() => typeof window.quorvane.state.document.drawing.data), 'string');
    for (const view of VIEWS) {
      const place = { zoom: view?.[0] ?? null, center: view?.[1] ?? null };
      const [bytes, text] = [await socket.page.evaluate(paintAt, place), await http.page.evaluate(paintAt, place)];
      const name = JSON.stringify(view);
      assert.ok(bytes.ink > 0, `${name}: some of the grid is in view (${bytes.ink} pixels)`);
      assert.equal(bytes.differ, 0, `${name}: pixels differ from the plain paint`);
      assert.deepEqual(bytes, text, `${name}: the socket's and HTTP's paints differ`);
    }
    const rough = await socket.page.evaluate(roughDiffers);
    assert.ok(rough.strokes < 1000, `the rough view strokes the lines together (${rough.strokes} strokes)`);
    assert.equal(rough.differ, 0, 'the rough view paints what each path alone paints');
    await post(server, '/api/dialog', { action: 'click', item: 2 });
    for (const app of apps) await app.close();
  });

  test('keeps a small grid sharp while it changes; the largest is rough only while it changes', async () => {
    const { server, browser } = fixture;
    await post(server, '/api/command', { command: 'filter' });
    const app = await openApp(browser, server);
    await app.settled();
    // Every change of the view's resolution, whenever the page makes it.
    await app.page.evaluate(() => {
      const { view } = window.quorvane;
      const setScale = view.setScale.bind(view);
      window.scales = [];
      view.setScale = (scale) => { window.scales.push(scale); setScale(scale); };
    });
    const typeValues = async () => {
      for (const value of [110, 120, 130, 140, 150, 160, 170, 180]) {
        await app.field(8).fill(String(value));
        await app.field(8).press('Tab');
        await app.settled();
      }
    };
    await typeValues();
    assert.deepEqual(await app.page.evaluate(() => window.scales), [],
                     'the default grid went rough');
    await post(server, '/api/dialog', { action: 'click', item: 2 });
    await post(server, '/api/command', { command: 'filter' });
    for (const action of LARGEST) await act(server, action);
    await post(server, '/api/dialog', { action: 'click', item: 70 });
    await app.page.waitForFunction(() => window.quorvane.state?.document?.drawing?.paths === 6026);
    await typeValues();
    assert.ok((await app.page.evaluate(() => window.scales)).includes(0.5),
              'the largest grid was never shown rough while it changed');
    await app.page.waitForFunction(() => window.quorvane.view.scale === 1, null, { timeout: 2000 });
    await post(server, '/api/dialog', { action: 'click', item: 2 });
    await app.close();
  });
});
