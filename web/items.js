// What the dialog's items say about themselves: a name for each from its row's caption and the
// record field it edits, the widest value a field can show, and a font that fits it.
const kindOf = (item) => item.type.replace(/^ADM /, '').replace(/ Type$/, '');
const sameRow = (a, b) => Math.abs((a[1] + a[3]) / 2 - (b[1] + b[3]) / 2) <= 6;
// A caption may stand between two rows of fields (x and y of one point): it names both.
const overlapsRow = (a, b) => Math.min(a[3], b[3]) - Math.max(a[1], b[1]) > 0;

// The text of the nearest static text left of `item` on its row, among the items shown with it.
function rowCaption(item, statics) {
  let best = null;
  for (const text of statics) {
    if (!overlapsRow(text.bounds, item.bounds) || text.bounds[2] > item.bounds[0] + 2) continue;
    if (!best || text.bounds[2] > best.bounds[2]) best = text;
  }
  return best?.text.trim() ?? '';
}

// The items shown together with `item`: those visible now, or, for a hidden one, every item
// (a page not shown keeps its captions).
export function fieldNames(dialog, fields = {}) {
  const names = new Map();
  const statics = dialog.items.filter((item) => kindOf(item) === 'Text Static' && item.text.trim() !== '');
  const byId = new Map(dialog.items.map((item) => [item.id, item]));
  const captionOf = new Map((dialog.roles?.pages ?? []).map((page) => [page.button, page.caption]));
  for (const item of dialog.items) {
    const kind = kindOf(item);
    const field = fields[item.id];
    const shownStatics = statics.filter((text) => text.visible === item.visible);
    if (kind === 'Spin Edit' || kind === 'Popup List') {
      const caption = rowCaption(item, shownStatics);
      const parts = [caption, field].filter(Boolean);
      names.set(item.id, parts.length ? parts.join(': ') : `item ${item.id}`);
    } else if (kind === 'Text Check Box' || kind === 'Text Push Button') {
      names.set(item.id, [item.text.trim(), field].filter(Boolean).join(' — '));
    } else if (kind === 'Picture Push Button' && !item.tracker) {
      const caption = byId.get(captionOf.get(item.id));
      names.set(item.id, caption?.text.trim() ? `Page: ${caption.text.trim()}` : `item ${item.id}`);
    }
  }
  return names;
}

// The visible field a drag button moves: the nearest field left of it on its row.
export function dragTarget(button, items) {
  let best = null;
  for (const item of items) {
    if (kindOf(item) !== 'Spin Edit' || !item.visible) continue;
    if (!sameRow(item.bounds, button.bounds) || item.bounds[2] > button.bounds[0]) continue;
    if (!best || item.bounds[2] > best.bounds[2]) best = item;
  }
  return best;
}

// Ends beyond this mean the field has no range of its own (a float's limits).
const UNBOUNDED = 1e6;

// The widest text the field can show: either end of its range with its decimals; a field without
// a range is given room for six whole digits and a sign.
export function widestValue(item) {
  const clamp = (value) => Math.max(-(UNBOUNDED - 1), Math.min(UNBOUNDED - 1, value));
  const [min, max] = (item.integerValued ? [item.minInt, item.maxInt] : [item.minReal, item.maxReal])
    .map((end) => (Math.abs(end) >= UNBOUNDED ? clamp(end) : end));
  const show = (value) => (item.integerValued ? String(Math.round(value)) : value.toFixed(item.decimals));
  return [show(min), show(max)].reduce((a, b) => (b.length > a.length ? b : a));
}

const measure = document.createElement('canvas').getContext('2d');
const fitted = new WeakMap();

// The largest font, 12 px at most and 7 px at least, at which `text` fits the element's width
// less `reserved` pixels (padding, arrows).
export function fitFont(element, text, reserved) {
  const width = parseFloat(element.closest('.item')?.style.width) ||
                element.getBoundingClientRect().width;
  const key = `${text}|${width}`;
  if (fitted.get(element) === key) return;
  fitted.set(element, key);
  const family = getComputedStyle(document.documentElement).fontFamily;
  let size = 12;
  for (; size > 7; size -= 0.5) {
    measure.font = `${size}px ${family}`;
    if (measure.measureText(text).width <= width - reserved) break;
  }
  element.style.fontSize = `${size}px`;
}
