// What each dialog item shows and says: every value its range allows fits its box, every item
// has a name from its row and record field with its range as a tooltip, and a drag button is
// off when the field it moves is off.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appFixture, openApp } from './app-page.mjs';

const PAGE_BUTTONS = [70, 71, 72, 73, 74, 75];
const PRESETS = 55;

// The widest text a field's range allows: either end with its decimals; a field whose ends are
// a number type's limits (it has no range) is given six whole digits and a sign.
const widest = (item) => {
  const end = (v) => (Math.abs(v) >= 1e6 ? Math.sign(v) * 999999 : v);
  const ends = item.integerValued ? [item.minInt, item.maxInt].map((v) => String(end(v)))
    : [item.minReal, item.maxReal].map((v) => end(v).toFixed(item.decimals));
  return ends.reduce((a, b) => (b.length > a.length ? b : a));
};

describe('the dialog items', () => {
  const fixture = appFixture();
  let app;
  before(async () => {
    await fixture.start();
    app = await openApp(fixture.browser, fixture.server);
    await app.openFilterDialog();
  });
  after(async () => {
    await app?.close();
    assert.equal(await fixture.stop(), 0);
  });

  test('every field shows the widest value its range allows, and the presets their text', async () => {
    const cut = [];
    let fields = 0;
    for (const button of PAGE_BUTTONS) {
      await app.showPage(button);
      const items = (await app.hostState()).dialog.items;
      for (const item of items.filter((i) => i.visible && i.type === 'ADM Spin Edit Type')) {
        fields += 1;
        const text = widest(item);
        const fits = await app.field(item.id).evaluate((input, value) => {
          const before = input.value;
          input.value = value;
          const ok = input.scrollWidth <= input.clientWidth;
          input.value = before;
          return ok;
        }, text);
        if (!fits) cut.push(`${item.id} "${text}"`);
      }
    }
    assert.ok(fields >= 20, `only ${fields} fields seen`);
    assert.deepEqual(cut, [], 'values cut off');
    // The closed presets list shows the picked entry whole (the list's arrow takes 20 px), and
    // its tooltip names it.
    await app.showPage(70);
    for (const entry of ['17', '0']) {
      await app.item(PRESETS).selectOption(entry);
      await app.settled();
      const presets = await app.item(PRESETS).evaluate((select) => {
        const measure = document.createElement('canvas').getContext('2d');
        measure.font = getComputedStyle(select).font;
        const text = select.selectedOptions[0].text;
        return { text, width: measure.measureText(text).width, room: select.clientWidth - 20,
                 title: select.title };
      });
      assert.ok(presets.width <= presets.room, JSON.stringify(presets));
      assert.ok(presets.title.includes(presets.text.trim()), JSON.stringify(presets));
    }
  });

  test('items are named by their row and record field, with the range as a tooltip', async () => {
    await app.showPage(70);
    const state = await app.hostState();
    const byId = new Map(state.dialog.items.map((i) => [i.id, i]));
    const cases = [
      // item, what its name must say
      [8, /vp1X/], [9, /vp1Y/], [4, /startX/], [55, /preset/i], [70, /Page/],
    ];
    for (const [id, pattern] of cases) {
      const element = app.item(id);
      const control = (await element.locator('input, select').count()) > 0
        ? element.locator('input, select').first() : element;
      const name = await control.evaluate((e) => e.getAttribute('aria-label') ?? '');
      assert.match(name, pattern, `item ${id}`);
      if (byId.get(id).type === 'ADM Spin Edit Type') {
        const tip = await element.getAttribute('title');
        const item = byId.get(id);
        assert.ok(tip.includes(name) && tip.includes(item.integerValued ? String(item.minInt) : item.minReal.toFixed(item.decimals)),
                  `tooltip of ${id}: ${tip}`);
      }
    }
    // No control is left with a placeholder name or none.
    const unnamed = await app.page.locator('.dialog .body').evaluate((body) =>
      [...body.querySelectorAll('input, select, button')]
        .filter((e) => e.offsetParent !== null)
        .map((e) => e.getAttribute('aria-label') ?? e.textContent.trim())
        .filter((name) => name === '' || /^(field|list) \d+$/.test(name)));
    assert.deepEqual(unnamed, []);
  });

  test('a drag button is off exactly when the field it moves is off', async () => {
    await app.showPage(70);
    // The default grid has one point: the VP2 fields are off.
    const state = await app.hostState();
    const byId = new Map(state.dialog.items.map((i) => [i.id, i]));
    const pairs = [[94, 8], [95, 9], [96, 10], [97, 11]];
    assert.equal(byId.get(10).enabled, false, 'a one-point grid has VP2 off');
    for (const [button, field] of pairs)
      assert.equal(await app.item(button).isDisabled(), !byId.get(field).enabled, `drag button ${button}`);
    // Dragging an off button changes nothing.
    const box = await app.item(96).boundingBox();
    await app.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await app.page.mouse.down();
    await app.page.mouse.move(box.x + 300, box.y + 200, { steps: 4 });
    await app.page.mouse.up();
    await app.settled();
    const after = await app.hostState();
    assert.deepEqual([10, 11].map((id) => after.dialog.items.find((i) => i.id === id)),
                     [10, 11].map((id) => byId.get(id)));
  });
});
