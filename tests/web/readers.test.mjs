// What other programs make of our files: Inkscape reads the SVG's layers and objects, librsvg
// and Chromium draw it alike, and poppler draws the PDF as our own PNG writer draws the page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { chromium } from 'playwright-core';
import { chromiumArgs, chromiumPath, quorvaneBinary } from './server.mjs';

const work = mkdtempSync(path.join(os.tmpdir(), 'quorvane-readers-'));
const file = (name) => path.join(work, name);
const run = (program, args) => execFileSync(program, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
const render = (name, ...args) => {
  run(quorvaneBinary, ['render', '--no-state', '-o', file(name), ...args]);
  return file(name);
};
const dataUrl = (mime, name) => `data:${mime};base64,${readFileSync(name).toString('base64')}`;

// Both pictures drawn over white at width × height in the page, then compared channel by
// channel: the mean difference over the page, and the largest difference between the means of
// 8 × 8 blocks, which forgives anti-aliasing but not a missing or moved line.
function difference(page, first, second, width, height) {
  return page.evaluate(async ({ first, second, width, height }) => {
    const pixels = async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = new OffscreenCanvas(width, height);
      const g = canvas.getContext('2d');
      g.fillStyle = '#fff';
      g.fillRect(0, 0, width, height);
      g.drawImage(image, 0, 0, width, height);
      return g.getImageData(0, 0, width, height).data;
    };
    const [a, b] = await Promise.all([pixels(first), pixels(second)]);
    let total = 0;
    let worstBlock = 0;
    const block = 8;
    for (let by = 0; by < height; by += block) {
      for (let bx = 0; bx < width; bx += block) {
        const sums = [0, 0, 0];
        let count = 0;
        for (let y = by; y < Math.min(by + block, height); ++y) {
          for (let x = bx; x < Math.min(bx + block, width); ++x) {
            const at = (y * width + x) * 4;
            for (let c = 0; c < 3; ++c) {
              const d = a[at + c] - b[at + c];
              sums[c] += d;
              total += Math.abs(d);
            }
            ++count;
          }
        }
        for (const sum of sums) worstBlock = Math.max(worstBlock, Math.abs(sum) / count);
      }
    }
    let inked = 0;
    for (let at = 0; at < a.length; at += 4) if (a[at] + a[at + 1] + a[at + 2] < 600) ++inked;
    return { mean: total / (width * height * 3), worstBlock, inked: inked / (width * height) };
  }, { first, second, width, height });
}

// Two renderers anti-alias thin lines differently (seen: means up to 1.7, blocks up to 30 of
// 255); a different grid is far off (mean 17, blocks 180).
const alike = (d) => d.mean < 3 && d.worstBlock < 40;

describe('other programs read our output', () => {
  let browser;
  let page;

  before(async () => {
    browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
    page = await browser.newPage();
  });

  after(async () => {
    await browser?.close();
    rmSync(work, { recursive: true, force: true });
  });

  test('Inkscape sees the layers, their names, their stacking and every path', () => {
    // One-point grid on a new template layer: 63 paths on it and the VP marker as two guides
    // on top. Inkscape lists only what has extent, so the empty first layer is not among them.
    const svg = render('template.svg', '--set', 'templateLayer=1');
    const objects = run('inkscape', ['--query-all', svg]).trim().split('\n').map((line) => line.split(',')[0]);
    const layers = objects.filter((id) => id === 'guides' || id.startsWith('layer'));
    assert.deepEqual(layers, ['layer2', 'guides']);
    assert.equal(objects.length, 1 + 2 + 65, objects.join(' '));
    assert.equal(objects.indexOf('guides'), 1 + 1 + 63, 'the guides layer is above the art');
    const text = readFileSync(svg, 'utf8');
    assert.match(text, /id="layer2" inkscape:label="Layer 2" sodipodi:insensitive="true" opacity="0.5"/);
  });

  test('librsvg and Chromium draw the SVG alike', async () => {
    for (const args of [[], ['--set', 'gridType=1', '--set', 'frameFillMode=2']]) {
      const svg = render('alike.svg', ...args);
      const png = file('rsvg.png');
      run('rsvg-convert', ['-w', '612', '-h', '792', '-b', 'white', '-o', png, svg]);
      const d = await difference(page, dataUrl('image/svg+xml', svg), dataUrl('image/png', png), 612, 792);
      assert.ok(d.inked > 0.005, `the picture is blank: ${JSON.stringify(d)}`);
      assert.ok(alike(d), `${args.join(' ')}: ${JSON.stringify(d)}`);
    }
  });

  test('poppler draws the PDF as the PNG writer draws the page', async () => {
    const args = ['--preset', '17'];
    const pdf = render('grid.pdf', ...args);
    const png = render('grid.png', '--dpi', '72', ...args);
    run('pdftoppm', ['-png', '-r', '72', '-singlefile', pdf, file('poppler')]);
    const d = await difference(page, dataUrl('image/png', file('poppler.png')), dataUrl('image/png', png), 612, 792);
    assert.ok(d.inked > 0.005, `the picture is blank: ${JSON.stringify(d)}`);
    assert.ok(alike(d), JSON.stringify(d));
  });

  test('the comparison sees a different grid', async () => {
    const first = render('first.png', '--dpi', '72');
    const second = render('second.png', '--dpi', '72', '--preset', '17');
    const d = await difference(page, dataUrl('image/png', first), dataUrl('image/png', second), 612, 792);
    assert.ok(!alike(d), JSON.stringify(d));
  });
});
