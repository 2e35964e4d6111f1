// Where a new dialog goes: of the places along the window's edges and beside the page, the one
// where it covers the least of the page (ties: the right, then the top).
const overlap = (a, b) =>
  Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left)) *
  Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));

// `frame`: the dialog's size; `page`: the page's rectangle in the window; `area`: where the
// dialog may stand. Returns [left, top].
export function placeDialog(frame, page, area) {
  const { width, height } = frame;
  const lefts = [area.right - width, page.right, page.left - width, area.left];
  const tops = [area.top, page.bottom, page.top - height, area.bottom - height];
  const clamp = (value, low, high) => Math.round(Math.max(low, Math.min(high, value)));
  let best = null;
  for (const l of lefts)
    for (const t of tops) {
      const left = clamp(l, area.left, Math.max(area.left, area.right - width));
      const top = clamp(t, area.top, Math.max(area.top, area.bottom - height));
      const covered = overlap({ left, top, right: left + width, bottom: top + height }, page);
      if (!best || covered < best.covered ||
          (covered === best.covered && (left > best.left || (left === best.left && top < best.top))))
        best = { left, top, covered };
    }
  return [best.left, best.top];
}
