// The modal dialog, drawn from the host's dialog state (DialogJson) at the items' rectangles.
// Every user change becomes one dialog action; the caller posts it and redraws from the answer.
const OK = 1;
const CANCEL = 2;

const kindOf = (item) => item.type.replace(/^ADM /, '').replace(/ Type$/, '');

function place(element, item) {
  const [left, top, right, bottom] = item.bounds;
  Object.assign(element.style, {
    left: `${left}px`, top: `${top}px`, width: `${right - left}px`, height: `${bottom - top}px`,
  });
  element.dataset.item = item.id;
  element.classList.add('item');
  if (!item.enabled) element.classList.add('disabled');
  return element;
}

function fieldText(item) {
  return item.integerValued ? String(item.intValue) : item.realValue.toFixed(item.decimals);
}

function spinEdit(item, act) {
  const box = document.createElement('div');
  box.className = 'spin';
  const input = document.createElement('input');
  input.type = 'text';
  input.inputMode = 'decimal';
  input.value = fieldText(item);
  input.disabled = !item.enabled;
  input.setAttribute('aria-label', `field ${item.id}`);
  const commit = () => {
    const value = Number(input.value.trim());
    if (input.value.trim() === '' || !Number.isFinite(value)) {
      input.value = fieldText(item);
      return false;
    }
    if (input.value === fieldText(item)) return false;
    act({ action: 'type', item: item.id, value: item.integerValued ? Math.round(value) : value });
    return true;
  };
  input.addEventListener('change', commit);
  input.commit = commit;
  const step = (direction) => {
    const current = item.integerValued ? item.intValue : item.realValue;
    act({ action: 'type', item: item.id, value: current + direction });
  };
  const arrows = document.createElement('span');
  arrows.className = 'arrows';
  for (const [label, direction] of [['▲', 1], ['▼', -1]]) {
    const arrow = document.createElement('button');
    arrow.type = 'button';
    arrow.tabIndex = -1;
    arrow.textContent = label;
    arrow.disabled = !item.enabled;
    arrow.addEventListener('click', () => step(direction));
    arrows.append(arrow);
  }
  box.append(input, arrows);
  return box;
}

function popup(item, act) {
  const select = document.createElement('select');
  select.disabled = !item.enabled;
  select.setAttribute('aria-label', `list ${item.id}`);
  item.list.entries.forEach((entry, position) => {
    const option = new Option(entry.text, String(position));
    option.selected = position === item.list.picked;
    select.append(option);
  });
  select.addEventListener('change', () =>
    act({ action: 'pick', item: item.id, entry: Number(select.value) }));
  return select;
}

function checkBox(item, act) {
  const label = document.createElement('label');
  label.className = 'check';
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.checked = item.booleanValue;
  box.disabled = !item.enabled;
  box.addEventListener('change', () => act({ action: 'check', item: item.id, checked: box.checked }));
  label.append(box, document.createTextNode(` ${item.text}`));
  return label;
}

function pushButton(item, act, className) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.textContent = item.text;
  button.disabled = !item.enabled;
  button.addEventListener('click', () => act({ action: 'click', item: item.id }));
  return button;
}

// A drag button: pointer down, then every move is a tracker call at the pointer's position in
// the document view. Listening on the window keeps the drag alive while the dialog redraws.
function dragButton(item, startDrag) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'drag';
  button.tabIndex = -1;
  button.title = 'Drag to move this value with the pointer';
  button.disabled = !item.enabled;
  button.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    startDrag(item.id, event);
  });
  return button;
}

function staticText(item, emphasisedFont) {
  const text = document.createElement('div');
  text.className = item.font === emphasisedFont ? 'static emphasised' : 'static';
  // Read-outs are created without text; the preview fills in their numbers.
  text.textContent = item.text !== '' || item.decimals === 0 ? item.text : fieldText(item);
  return text;
}

export class DialogView {
  constructor(layer, { act, startDrag }) {
    this.layer = layer;
    this.act = act;
    this.startDrag = startDrag;
  }

  draw(dialog) {
    if (!dialog) {
      this.layer.replaceChildren();
      this.layer.hidden = true;
      return;
    }
    const focused = document.activeElement?.closest?.('[data-item]')?.dataset.item;
    // The page shown is the one whose caption the plug-in emphasised; the plug-in's roles pair
    // each page's caption with its button.
    this.emphasisedFont = dialog.emphasisedFont;
    const byId = new Map(dialog.items.map((item) => [item.id, item]));
    const shown = (dialog.roles?.pages ?? []).find(
      (page) => byId.get(page.caption)?.font === dialog.emphasisedFont);
    this.activePage = shown ? shown.button : null;
    const [left, top, right, bottom] = dialog.bounds;
    const frame = document.createElement('section');
    frame.className = 'dialog';
    frame.setAttribute('role', 'dialog');
    frame.setAttribute('aria-label', dialog.caption);
    Object.assign(frame.style, { left: `${left}px`, top: `${top}px` });
    const title = document.createElement('header');
    title.className = 'title';
    title.textContent = dialog.caption;
    this.makeMovable(title, frame);
    const body = document.createElement('div');
    body.className = 'body';
    Object.assign(body.style, { width: `${right - left}px`, height: `${bottom - top}px` });
    for (const item of dialog.items) {
      if (!item.visible) continue;
      const element = this.itemElement(item);
      if (element) body.append(place(element, item));
    }
    frame.append(title, body);
    frame.addEventListener('keydown', (event) => this.onKey(event));
    this.layer.replaceChildren(frame);
    this.layer.hidden = false;
    const again = focused && body.querySelector(`[data-item="${focused}"]`);
    (again?.querySelector('input, select, button') ?? again)?.focus?.();
  }

  itemElement(item) {
    switch (kindOf(item)) {
      case 'Spin Edit': return spinEdit(item, this.act);
      case 'Popup List': return popup(item, this.act);
      case 'Text Check Box': return checkBox(item, this.act);
      case 'Text Push Button':
        return pushButton(item, this.act, item.id === OK ? 'text-button default' : 'text-button');
      case 'Picture Push Button':
        if (item.tracker) return dragButton(item, this.startDrag);
        return this.pageButton(item);
      case 'Text Static': return staticText(item, this.emphasisedFont);
      default: return null;
    }
  }

  pageButton(item) {
    const button = pushButton(item, this.act, 'page-button');
    if (item.id === this.activePage) button.classList.add('active');
    return button;
  }

  onKey(event) {
    if (event.key === 'Escape') {
      event.preventDefault();
      this.act({ action: 'click', item: CANCEL });
    } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement)) {
      event.preventDefault();
      // A typed value counts before OK.
      event.target.commit?.();
      this.act({ action: 'click', item: OK });
    }
  }

  makeMovable(title, frame) {
    title.addEventListener('pointerdown', (down) => {
      const start = { x: down.clientX, y: down.clientY,
                      left: frame.offsetLeft, top: frame.offsetTop };
      const move = (event) => {
        frame.style.left = `${start.left + event.clientX - start.x}px`;
        frame.style.top = `${start.top + event.clientY - start.y}px`;
      };
      const up = () => {
        window.removeEventListener('pointermove', move);
        window.removeEventListener('pointerup', up);
        this.act({ action: 'move', left: frame.offsetLeft, top: frame.offsetTop });
      };
      window.addEventListener('pointermove', move);
      window.addEventListener('pointerup', up);
    });
  }
}
