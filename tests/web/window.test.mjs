// The window around the dialog: the document view fills it, zooms about the pointer and pans; a
// new dialog stands off the page; the dialog's title bar, OK and Cancel stay in the window
// however it is moved, restored or the window resized. Screenshots at two window sizes.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, openApp } from './app-page.mjs';
import { artifactsDir, startServer } from './server.mjs';

const SMALL = { width: 1280, height: 720 };
const LARGE = { width: 1920, height: 1080 };

const inside = (box, viewport) =>
  box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.5 &&
  box.y + box.height <= viewport.height + 0.5;

async function assertInReach(app, viewport, what) {
  for (const [name, locator] of [['title bar', app.page.locator('.dialog .title')],
                                 ['OK', app.item(1)], ['Cancel', app.item(2)]]) {
    await locator.scrollIntoViewIfNeeded();
    const box = await locator.boundingBox();
    assert.ok(box && inside(box, viewport), `${what}: the ${name} is out of the window: ${JSON.stringify(box)}`);
  }
}

async function dragTitle(app, dx, dy) {
  const title = await app.page.locator('.dialog .title').boundingBox();
  await app.page.mouse.move(title.x + 40, title.y + title.height / 2);
  await app.page.mouse.down();
  await app.page.mouse.move(title.x + 40 + dx, title.y + title.height / 2 + dy, { steps: 4 });
  await app.page.mouse.up();
  await app.settled();
}

describe('the app window', () => {
  let browser;
  const stateDir = mkdtempSync(path.join(os.tmpdir(), 'quorvane-window-'));
  before(async () => { browser = await launchBrowser(); });
  after(async () => {
    await browser?.close();
    rmSync(stateDir, { recursive: true, force: true });
  });

  test('the view fills the window, fits the page, zooms about the pointer and pans', async () => {
    const server = await startServer();
    try {
      for (const viewport of [SMALL, LARGE]) {
        const app = await openApp(browser, server, { viewport });
        const view = await app.page.locator('#view').boundingBox();
        const space = await app.page.locator('#workspace').boundingBox();
        assert.ok(Math.abs(view.width - space.width) <= 1 && Math.abs(view.height - space.height) <= 1,
                  `the view ${view.width}x${view.height} fills ${space.width}x${space.height}`);
        assert.ok(space.width >= viewport.width - 1 && space.height >= viewport.height - 40);
        // The whole page is in the view, filling it in one direction.
        const fitted = await app.page.evaluate(() => window.quorvane.view.pageRect());
        assert.ok(inside({ x: fitted.left, y: fitted.top, width: fitted.right - fitted.left,
                           height: fitted.bottom - fitted.top }, viewport), JSON.stringify(fitted));
        assert.ok(fitted.bottom - fitted.top > 0.9 * space.height || fitted.right - fitted.left > 0.9 * space.width);
        const at = { x: view.x + view.width * 0.3, y: view.y + view.height * 0.6 };
        const under = () => app.page.evaluate(({ x, y }) => {
          const box = document.getElementById('view').getBoundingClientRect();
          return window.quorvane.view.toArtwork(x - box.left, y - box.top);
        }, at);
        const zoom = () => app.page.evaluate(() => window.quorvane.view.zoom);
        // The wheel zooms about the pointer.
        const before = await under();
        const zoomBefore = await zoom();
        await app.page.mouse.move(at.x, at.y);
        await app.page.mouse.wheel(0, -300);
        await app.page.waitForFunction((z) => window.quorvane.view.zoom > z, zoomBefore);
        const afterWheel = await under();
        assert.ok(Math.abs(afterWheel[0] - before[0]) < 0.5 && Math.abs(afterWheel[1] - before[1]) < 0.5,
                  `the point under the pointer stays: ${before} -> ${afterWheel}`);
        // The middle button pans: the art under the pointer follows it.
        await app.page.mouse.down({ button: 'middle' });
        await app.page.mouse.move(at.x + 100, at.y + 50, { steps: 5 });
        await app.page.mouse.up({ button: 'middle' });
        const panned = await app.page.evaluate(({ x, y }) => {
          const box = document.getElementById('view').getBoundingClientRect();
          return window.quorvane.view.toArtwork(x + 100 - box.left, y + 50 - box.top);
        }, at);
        assert.ok(Math.abs(panned[0] - before[0]) < 0.5 && Math.abs(panned[1] - before[1]) < 0.5,
                  `the art follows the pointer: ${before} -> ${panned}`);
        // Zoom in and out keep the view's centre; Fit fits the window again.
        const centre = await app.page.evaluate(() => [...window.quorvane.view.center]);
        await app.menuCommand('View', 'Zoom in');
        await app.menuCommand('View', 'Zoom out');
        const centreAfter = await app.page.evaluate(() => [...window.quorvane.view.center]);
        assert.ok(Math.abs(centre[0] - centreAfter[0]) < 1e-3 && Math.abs(centre[1] - centreAfter[1]) < 1e-3);
        await app.menuCommand('View', 'Fit page');
        assert.deepEqual(await app.page.evaluate(() => window.quorvane.view.pageRect()), fitted);
        await app.close();
      }
    } finally {
      assert.equal(await server.stop(), 0);
    }
  });

  test('a new dialog covers as little of the page as the window allows', async () => {
    const server = await startServer();
    try {
      for (const viewport of [SMALL, LARGE]) {
        const app = await openApp(browser, server, { viewport });
        await app.openFilterDialog();
        const frame = await app.page.locator('.dialog').boundingBox();
        const page = await app.page.evaluate(() => window.quorvane.view.pageRect());
        const menu = await app.page.locator('#menubar').boundingBox();
        const covered = (x, y) =>
          Math.max(0, Math.min(x + frame.width, page.right) - Math.max(x, page.left)) *
          Math.max(0, Math.min(y + frame.height, page.bottom) - Math.max(y, page.top));
        let least = Infinity;
        for (let x = 0; x + frame.width <= viewport.width; x += 8)
          for (let y = menu.y + menu.height; y + frame.height <= viewport.height; y += 8)
            least = Math.min(least, covered(x, y));
        const area = frame.width * frame.height;
        assert.ok(covered(frame.x, frame.y) <= least + 0.02 * area,
                  `${viewport.width}x${viewport.height}: covers ${covered(frame.x, frame.y)}, could cover ${least}`);
        assert.ok(covered(frame.x, frame.y) < covered(100, 100), 'better than the host default place');
        await app.item(2).click();
        await app.settled();
        await app.close();
      }
    } finally {
      assert.equal(await server.stop(), 0);
    }
  });

  test('the title bar, OK and Cancel stay in the window: on move, on reopening, after a restart and a resize', async () => {
    let server = await startServer(['--state', stateDir]);
    try {
      let app = await openApp(browser, server, { viewport: LARGE });
      await app.openFilterDialog();
      await dragTitle(app, 0, -2000);
      await assertInReach(app, LARGE, 'dragged above the window');
      await dragTitle(app, 3000, 0);
      await assertInReach(app, LARGE, 'dragged past the right edge');
      await app.item(1).click(); // OK keeps the place
      await app.settled();
      await app.openFilterDialog();
      await assertInReach(app, LARGE, 'reopened');
      // The window shrinks with the dialog open.
      await app.page.setViewportSize(SMALL);
      await app.page.waitForTimeout(200);
      await app.settled();
      await assertInReach(app, SMALL, 'after the window shrank');
      await app.item(1).click();
      await app.settled();
      await app.close();
      assert.equal(await server.stop(), 0);
      server = await startServer(['--state', stateDir]);
      app = await openApp(browser, server, { viewport: SMALL });
      await app.openFilterDialog();
      await assertInReach(app, SMALL, 'after a restart');
      await app.item(2).click();
      await app.settled();
      await app.close();
    } finally {
      assert.equal(await server.stop(), 0);
    }
  });

  test('screenshots at 1280x720 and 1920x1080 show the page and the whole dialog', async () => {
    const server = await startServer();
    try {
      mkdirSync(artifactsDir, { recursive: true });
      for (const viewport of [SMALL, LARGE]) {
        const app = await openApp(browser, server, { viewport });
        await app.openFilterDialog();
        await app.page.waitForTimeout(100);
        await assertInReach(app, viewport, 'on opening');
        const file = path.join(artifactsDir, `app-${viewport.width}x${viewport.height}.png`);
        await app.page.screenshot({ path: file });
        assert.ok(readFileSync(file).length > 10000);
        await app.item(2).click();
        await app.settled();
        await app.close();
      }
    } finally {
      assert.equal(await server.stop(), 0);
    }
  });
});
