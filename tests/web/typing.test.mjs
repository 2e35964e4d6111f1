// Typing into the dialog as a fast user does, with the network slowed down: no keystroke is
// lost, no half-typed number is stored, Enter and Escape act once, and the keyboard reaches
// everything it should (and nothing outside the modal dialog).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appFixture, openApp, sleep } from './app-page.mjs';

const CONVERGENCE = 16;
const CUTOFF = 12;
const FRAMES = 15;
const VP1_X = 8;
const OK = 1;

describe('typing into the dialog', () => {
  const fixture = appFixture();
  before(fixture.start);
  after(async () => assert.equal(await fixture.stop(), 0));

  async function withApp(options, run) {
    const app = await openApp(fixture.browser, fixture.server, options);
    try {
      await run(app);
      assert.deepEqual(app.errors, []);
    } finally {
      if ((await app.hostState()).dialog) await app.item(2).click();
      await app.settled().catch(() => {});
      await app.close();
    }
  }

  test('a redraw while typing neither replaces the field nor commits the half-typed number', async () => {
    await withApp({ latencyMs: 300 }, async (app) => {
      await app.openFilterDialog();
      await app.showPage(71);
      await app.field(CONVERGENCE).fill('80');
      await app.field(CONVERGENCE).press('Tab');
      // At once, while the answer is on its way.
      await app.field(CUTOFF).click();
      await app.page.keyboard.press('Control+A');
      await app.page.keyboard.type('2');
      await app.settled();
      await sleep(100);
      await app.page.keyboard.type('0');
      await app.page.keyboard.press('Tab');
      await app.settled();
      assert.equal((await app.hostItem(CONVERGENCE)).realValue ?? null, 80);
      const cutoff = await app.hostItem(CUTOFF);
      assert.equal(cutoff.integerValued ? cutoff.intValue : cutoff.realValue, 20);
      assert.equal(await app.field(CUTOFF).inputValue(), cutoff.integerValued ? '20' : (20).toFixed(cutoff.decimals));
    });
  });

  test('edits go over the socket, and over HTTP when the socket cannot open', async () => {
    for (const socket of [true, false]) {
      await withApp({ socket }, async (app) => {
        const posts = [];
        app.page.on('request', (request) => {
          if (request.url().includes('/api/dialog')) posts.push(request.url());
        });
        await app.openFilterDialog();
        await app.showPage(71);
        await app.field(FRAMES).fill('12');
        await app.field(FRAMES).press('Tab');
        await app.settled();
        assert.equal((await app.hostItem(FRAMES)).intValue, 12, `socket ${socket}`);
        assert.equal(await app.page.evaluate(() => window.quorvane.timings.socket), socket);
        assert.equal(posts.length > 0, !socket, `socket ${socket}: ${posts.length} HTTP dialog requests`);
        assert.equal(await app.page.locator('#status').textContent(), '');
      });
    }
  });

  test('step clicks faster than the answers all count', async () => {
    await withApp({ latencyMs: 150 }, async (app) => {
      await app.openFilterDialog();
      await app.showPage(71);
      const before = (await app.hostItem(FRAMES)).intValue;
      const up = app.item(FRAMES).getByRole('button', { name: /up|▲/ });
      for (let i = 0; i < 3; i++) {
        await up.click();
        await sleep(60);
      }
      await app.settled();
      assert.equal((await app.hostItem(FRAMES)).intValue, before + 3);
      assert.equal(await app.field(FRAMES).inputValue(), String(before + 3));
    });
  });

  test('Enter commits the typed value and presses OK once, with no error after', async () => {
    await withApp({}, async (app) => {
      await app.openFilterDialog();
      await app.field(VP1_X).fill('200');
      await app.field(VP1_X).press('Enter');
      await app.page.locator('.dialog').waitFor({ state: 'detached' });
      await app.settled();
      await sleep(300);
      assert.equal(await app.page.locator('#status').textContent(), '');
      assert.equal((await app.hostState()).dialog, null);
      await app.openFilterDialog();
      assert.equal((await app.hostItem(VP1_X)).realValue, 200);
    });
  });

  test('the keyboard works the dialog, the boxes and Undo / Redo', async () => {
    await withApp({}, async (app) => {
      const { page } = app;
      await app.openFilterDialog();
      // Focus starts in the dialog, and Tab never leaves it.
      assert.ok(await page.evaluate(() => Boolean(document.activeElement.closest('.dialog'))));
      for (let i = 0; i < 60; i++) {
        await page.keyboard.press('Tab');
        assert.ok(await page.evaluate(() => Boolean(document.activeElement.closest('.dialog'))),
                  `Tab ${i + 1} left the dialog`);
      }
      // ArrowUp and ArrowDown step a number field.
      await app.showPage(71);
      const frames = (await app.hostItem(FRAMES)).intValue;
      for (const [key, change] of [['ArrowUp', 1], ['ArrowUp', 2], ['ArrowDown', 1]]) {
        await app.field(FRAMES).press(key);
        await app.settled();
        assert.equal((await app.hostItem(FRAMES)).intValue, frames + change, key);
      }
      // Enter is OK, with the focus wherever the dialog put it.
      await page.keyboard.press('Escape');
      await app.settled();
      assert.equal((await app.hostState()).dialog, null, 'Escape cancels');
      await app.openFilterDialog();
      await page.keyboard.press('Enter');
      await app.settled();
      const kept = await app.hostState();
      assert.equal(kept.dialog, null, 'Enter presses OK');
      assert.equal(kept.canUndo, true);
      // Ctrl+Z and Ctrl+Shift+Z are Edit > Undo and Redo.
      await page.locator('body').press('Control+z');
      await app.settled();
      assert.equal((await app.hostState()).canRedo, true, 'Ctrl+Z undoes');
      await page.locator('body').press('Control+Shift+Z');
      await app.settled();
      assert.equal((await app.hostState()).canUndo, true, 'Ctrl+Shift+Z redoes');
      // Escape closes the about box.
      await app.openMenu('About');
      await page.getByRole('menuitem', { name: 'About Tessmark Software Plug-ins ▸' }).hover();
      await page.locator('.submenu', { hasText: 'About Tessmark' })
        .getByRole('menuitem', { name: 'Quorvane...' }).click();
      const about = page.getByRole('alertdialog');
      await about.waitFor();
      await page.keyboard.press('Escape');
      await about.waitFor({ state: 'detached' });
      await app.settled();
      assert.deepEqual((await app.hostState()).alerts, []);
      // Enter submits File > New.
      await app.openMenu('File');
      await page.getByRole('menuitem', { name: /^New document/ }).click();
      const form = page.getByRole('alertdialog', { name: 'New document' });
      await form.getByLabel('Width (pt)').fill('500');
      await form.getByLabel('Width (pt)').press('Enter');
      // A document with art asks first.
      const discard = page.getByRole('button', { name: /Discard/ });
      if (await discard.isVisible().catch(() => false)) await discard.click();
      await app.settled();
      assert.equal((await app.hostState()).document.pageWidth, 500);
    });
  });
});
