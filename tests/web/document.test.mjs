// The document around the dialog: its swatches shown (and loaded with --swatches), page exports
// that say when they would be blank and offer guides, templates and the resolution, File > New
// that asks before discarding art, and every tab following the host.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { appFixture, openApp, sleep } from './app-page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const palette = path.join(root, 'examples/palettes/sunset.gpl');
const paletteNames = readFileSync(palette, 'utf8').split('\n')
  .map((line) => /^\s*\d+\s+\d+\s+\d+\s+(.+)$/.exec(line)?.[1].trim()).filter(Boolean);
const GUIDELINES = ' 1 Guidelines ';
const pathCount = (state) => (state.document.svg.match(/<path/g) ?? []).length;

// The share of a PNG's pixels that are not white, read by the browser.
async function inkOf(page, bytes) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    let ink = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] < 250 || data[i + 1] < 250 || data[i + 2] < 250) ink += 1;
    return { ink: ink / (data.length / 4), width: image.width };
  }, bytes.toString('base64'));
}

describe('the document in the app', () => {
  const fixture = appFixture(['--swatches', palette]);
  before(fixture.start);
  after(async () => assert.equal(await fixture.stop(), 0));

  test('the swatches from --swatches show beside the dialog, and File > New keeps or resets them', async () => {
    const app = await openApp(fixture.browser, fixture.server);
    await app.openFilterDialog();
    const rows = app.page.locator('.dialog [aria-label="Swatches"] li');
    const shown = await rows.allTextContents();
    assert.ok(paletteNames.length >= 4);
    for (const [position, name] of paletteNames.entries())
      assert.ok(shown.some((row) => row.includes(String(position + 2)) && row.includes(name)),
                `swatch ${position + 2} ${name} in ${shown.join(' | ')}`);
    assert.ok(await rows.first().isVisible());
    await app.item(2).click();
    await app.settled();
    for (const [choice, expectPalette] of [['keep', true], ['default', false]]) {
      await app.openMenu('File');
      await app.page.getByRole('menuitem', { name: /^New document/ }).click();
      const form = app.page.getByRole('alertdialog', { name: 'New document' });
      await form.getByLabel('Swatches').selectOption(choice);
      await form.getByRole('button', { name: 'Create' }).click();
      await app.settled();
      await app.openFilterDialog();
      const names = await rows.allTextContents();
      assert.equal(names.some((row) => row.includes(paletteNames[0])), expectPalette, `${choice}: ${names}`);
      await app.item(2).click();
      await app.settled();
    }
    await app.close();
  });

  test('a page export of guides only says so, offers guides, templates and resolution, and is named for what it holds', async () => {
    const app = await openApp(fixture.browser, fixture.server);
    await app.openFilterDialog();
    const presets = (await app.hostItem(55)).list.entries;
    await app.item(55).selectOption(String(presets.findIndex((e) => e.text === GUIDELINES)));
    await app.settled();
    await app.item(1).click();
    await app.settled();
    assert.ok(pathCount(await app.hostState()) > 0);
    const exportPng = async (setup) => {
      await app.openMenu('File');
      await app.page.getByRole('menuitem', { name: /^Export PNG/ }).click();
      const form = app.page.getByRole('alertdialog', { name: /Export PNG/ });
      await form.waitFor();
      const warning = await form.locator('.warning').textContent();
      await setup(form);
      const [download] = await Promise.all([
        app.page.waitForEvent('download'),
        form.getByRole('button', { name: 'Export' }).click(),
      ]);
      return { warning, name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
    };
    const plain = await exportPng(async () => {});
    assert.match(plain.warning, /no printing art/);
    assert.equal(plain.name, 'quorvane-blank.png');
    assert.ok((await inkOf(app.page, plain.bytes)).ink < 0.001, 'the page prints blank');
    const guides = await exportPng(async (form) => {
      await form.getByLabel('Include guides').check();
      await form.getByLabel('Resolution (dpi)').fill('144');
    });
    assert.equal(guides.name, 'quorvane-with-guides.png');
    const seen = await inkOf(app.page, guides.bytes);
    assert.ok(seen.ink > 0.001, `guides drawn: ${seen.ink}`);
    assert.equal(seen.width, 1224, '144 dpi on a 612 pt page');
    await app.close();
  });

  test('File > New asks before discarding art, and its form has no gaps', async () => {
    const app = await openApp(fixture.browser, fixture.server);
    await app.openFilterDialog();
    await app.item(1).click();
    await app.settled();
    const before = pathCount(await app.hostState());
    assert.ok(before > 0);
    await app.openMenu('File');
    await app.page.getByRole('menuitem', { name: /^New document/ }).click();
    const form = app.page.getByRole('alertdialog', { name: 'New document' });
    const gaps = await form.locator('form').evaluate((element) => {
      const labels = [...element.querySelectorAll('label')].map((l) => l.getBoundingClientRect());
      const top = element.getBoundingClientRect().top;
      return [labels[0].top - top, ...labels.slice(1).map((l, i) => l.top - labels[i].bottom)];
    });
    assert.ok(gaps.every((gap) => gap < 12), `gaps between the form's rows: ${gaps}`);
    await form.getByRole('button', { name: 'Create' }).click();
    const ask = app.page.getByRole('alertdialog', { name: /Discard/ });
    await ask.waitFor({ timeout: 2000 });
    await ask.getByRole('button', { name: 'Cancel' }).click();
    await app.settled();
    assert.equal(pathCount(await app.hostState()), before, 'Cancel keeps the art');
    await app.close();
  });

  test('a second tab follows what the first does within a second', async () => {
    const first = await openApp(fixture.browser, fixture.server);
    const second = await openApp(fixture.browser, fixture.server);
    await first.openFilterDialog();
    await second.item(1).waitFor({ timeout: 1500 });
    await first.item(2).click();
    await first.settled();
    const cancelledAt = Date.now();
    await second.page.locator('.dialog').waitFor({ state: 'detached', timeout: 1500 });
    assert.ok(Date.now() - cancelledAt <= 1500);
    // Nothing stale to click: the second tab works on the host as it is.
    await second.openFilterDialog();
    await first.item(1).waitFor({ timeout: 1500 });
    await second.item(2).click();
    await second.settled();
    await sleep(200);
    assert.equal(await second.page.locator('#status').textContent(), '');
    await first.close();
    await second.close();
  });
});
