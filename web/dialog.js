// The modal dialog, drawn from the host's dialog state (DialogJson) at the items' rectangles.
// The elements are made once per dialog and then updated in place from what changed, so focus,
// selection and a half-typed number survive every redraw: a field the user is typing in is
// never overwritten, and a value is sent only when the user commits it (Tab, Enter, leaving the
// field, a step arrow or ArrowUp / ArrowDown).
import { dragTarget, fieldNames, fitFont, widestValue } from './items.js';
import { placeDialog } from './placement.js';

const OK = 1;
const CANCEL = 2;

const kindOf = (item) => item.type.replace(/^ADM /, '').replace(/ Type$/, '');

function fieldText(item) {
  return item.integerValued ? String(item.intValue) : item.realValue.toFixed(item.decimals);
}

function valueOf(item) {
  return item.integerValued ? item.intValue : item.realValue;
}

function clampTo(item, value) {
  const [min, max] = item.integerValued ? [item.minInt, item.maxInt] : [item.minReal, item.maxReal];
  return Math.min(max, Math.max(min, value));
}

export class DialogView {
  constructor(layer, { act, startDrag, swatches }) {
    this.layer = layer;
    this.act = act;
    this.startDrag = startDrag;
    this.swatches = swatches;
    this.items = new Map(); // id -> {item, element, update}
    this.frame = null;
    this.placedBounds = null; // the host's bounds the frame was last placed at
    this.open = false;
    window.addEventListener('resize', () => this.keepInWindow(false));
  }

  // `dialog`: the merged dialog state, or null; `changed`: the items that changed, or null when
  // the dialog is new.
  draw(dialog, changed, context) {
    this.context = context;
    if (!dialog) {
      this.close();
      return;
    }
    if (!this.open || changed === null) this.build(dialog);
    else {
      for (const item of changed) this.updateItem(item);
      // A drag button follows its field's state, which may have changed alone.
      for (const made of this.items.values())
        if (made.item.tracker) made.update(made.item);
      // Placing the frame reads its layout back: only when the host moved it.
      if (String(dialog.bounds) !== String(this.placedBounds)) this.placeFrame(dialog.bounds);
    }
  }

  close() {
    this.open = false;
    this.items.clear();
    this.frame = null;
    this.layer.replaceChildren();
    this.layer.hidden = true;
  }

  build(dialog) {
    const first = !this.open;
    this.open = true;
    this.dialog = dialog;
    this.items.clear();
    const [left, top, right, bottom] = dialog.bounds;
    const frame = document.createElement('section');
    frame.className = 'dialog';
    frame.setAttribute('role', 'dialog');
    frame.setAttribute('aria-modal', 'true');
    frame.setAttribute('aria-label', dialog.caption);
    const title = document.createElement('header');
    title.className = 'title';
    title.textContent = dialog.caption;
    this.makeMovable(title, frame);
    const body = document.createElement('div');
    body.className = 'body';
    Object.assign(body.style, { width: `${right - left}px`, height: `${bottom - top}px` });
    const names = fieldNames(dialog, this.context.fields);
    for (const item of dialog.items) {
      const made = this.itemElement(item);
      if (!made) continue;
      made.element.dataset.item = item.id;
      made.element.classList.add('item');
      const [l, t, r, b] = item.bounds;
      Object.assign(made.element.style,
                    { left: `${l}px`, top: `${t}px`, width: `${r - l}px`, height: `${b - t}px` });
      made.name = names.get(item.id);
      this.items.set(item.id, made);
      body.append(made.element);
    }
    const row = document.createElement('div');
    row.className = 'dialog-row';
    row.append(body, this.swatches.element);
    frame.append(title, row);
    frame.addEventListener('keydown', (event) => this.onKey(event));
    this.layer.replaceChildren(frame);
    this.layer.hidden = false;
    this.frame = frame;
    for (const item of dialog.items) this.updateItem(item);
    for (const made of this.items.values())
      if (made.item.tracker) made.update(made.item);
    this.placeFrame(dialog.bounds, first);
    if (first) this.focusFirst();
  }

  focusFirst() {
    const target = [...this.frame.querySelectorAll('.body input, .body select')]
      .find((element) => !element.disabled && element.offsetParent !== null);
    (target ?? this.frame.querySelector('.text-button.default'))?.focus();
  }

  // Puts the frame where the host has the dialog, kept so that the whole title bar is in the
  // window. A dialog at the host's default place (no saved position) goes where it covers as
  // little of the page as the window allows, and the host is told.
  placeFrame(bounds, opening = false) {
    if (!this.frame) return;
    this.placedBounds = bounds;
    let [left, top] = bounds;
    if (opening && left === 100 && top === 100) {
      const menuBottom = document.getElementById('menubar').getBoundingClientRect().bottom;
      const area = { left: 0, top: menuBottom, right: window.innerWidth, bottom: window.innerHeight };
      [left, top] = placeDialog(this.frame.getBoundingClientRect(), this.context.pageRect(), area);
    }
    this.frame.style.left = `${left}px`;
    this.frame.style.top = `${top}px`;
    this.keepInWindow(opening && (left !== bounds[0] || top !== bounds[1]));
  }

  keepInWindow(tellHost) {
    if (!this.frame) return;
    const row = this.frame.querySelector('.dialog-row');
    row.style.maxHeight = '';
    row.style.maxWidth = '';
    const box = this.frame.getBoundingClientRect();
    const menuBottom = Math.ceil(document.getElementById('menubar').getBoundingClientRect().bottom);
    // The whole frame in the window where it fits; else the title bar at the top left and the
    // rest scrolls within the frame, so that OK and Cancel stay in reach.
    const left = Math.round(Math.min(Math.max(0, window.innerWidth - box.width), Math.max(0, box.left)));
    const top = Math.round(Math.min(Math.max(menuBottom, window.innerHeight - box.height),
                                    Math.max(menuBottom, box.top)));
    const titleHeight = this.frame.querySelector('.title').getBoundingClientRect().height;
    row.style.maxHeight = `${Math.max(40, window.innerHeight - top - titleHeight - 2)}px`;
    row.style.maxWidth = `${Math.max(80, window.innerWidth - left - 2)}px`;
    const moved = left !== Math.round(box.left) || top !== Math.round(box.top);
    this.frame.style.left = `${left}px`;
    this.frame.style.top = `${top}px`;
    if (moved || tellHost) this.act({ action: 'move', left, top });
  }

  itemElement(item) {
    switch (kindOf(item)) {
      case 'Spin Edit': return this.spinEdit(item);
      case 'Popup List': return this.popup(item);
      case 'Text Check Box': return this.checkBox(item);
      case 'Text Push Button':
        return this.pushButton(item, item.id === OK ? 'text-button default' : 'text-button');
      case 'Picture Push Button':
        return item.tracker ? this.dragButton(item) : this.pushButton(item, 'page-button');
      case 'Text Static': return this.staticText(item);
      default: return null;
    }
  }

  // Applies one item's state to its element.
  updateItem(item) {
    const made = this.items.get(item.id);
    if (!made) return;
    made.item = item;
    made.element.hidden = !item.visible;
    made.element.classList.toggle('disabled', !item.enabled);
    made.update(item);
    this.describe(made);
  }

  // The accessible name and tooltip: the row's caption and the record field the item edits,
  // with its range.
  describe(made) {
    const { item, name, control = made.element } = made;
    if (!name) return;
    let tip = name;
    if (kindOf(item) === 'Spin Edit') {
      const [min, max] = item.integerValued ? [item.minInt, item.maxInt]
        : [item.minReal.toFixed(item.decimals), item.maxReal.toFixed(item.decimals)];
      tip = `${name}: ${min} to ${max}`;
    }
    control.setAttribute('aria-label', name);
    // A list's tooltip names its picked entry (see popup).
    if (kindOf(item) !== 'Popup List') made.element.title = tip;
  }

  spinEdit(item) {
    const box = document.createElement('div');
    box.className = 'spin';
    const input = document.createElement('input');
    input.type = 'text';
    input.inputMode = 'decimal';
    input.autocomplete = 'off';
    const made = { element: box, control: input, item, committed: '', local: 0 };
    // Text the user has typed and not committed is theirs until they commit it.
    let typing = false;
    input.addEventListener('input', () => { typing = true; });
    const send = (value) => {
      made.local += 1;
      const done = () => {
        made.local -= 1;
        if (made.local === 0 && this.items.get(item.id) === made) made.update(made.item);
      };
      this.act({ action: 'type', item: made.item.id, value }).then(done, done);
    };
    const commit = () => {
      typing = false;
      if (!this.open || this.items.get(item.id) !== made) return false;
      const text = input.value.trim();
      const value = Number(text);
      if (text === '' || !Number.isFinite(value)) {
        input.value = made.committed;
        return false;
      }
      if (input.value === made.committed) return false;
      made.committed = input.value;
      send(made.item.integerValued ? Math.round(value) : value);
      return true;
    };
    const step = (direction) => {
      if (input.disabled) return;
      typing = false;
      const shown = Number(input.value);
      const base = Number.isFinite(shown) && input.value.trim() !== '' ? shown : valueOf(made.item);
      const next = clampTo(made.item, (made.item.integerValued ? Math.round(base) : base) + direction);
      const text = made.item.integerValued ? String(next) : next.toFixed(made.item.decimals);
      input.value = text;
      made.committed = text;
      send(next);
    };
    input.addEventListener('change', commit);
    input.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
        event.preventDefault();
        step(event.key === 'ArrowUp' ? 1 : -1);
      }
    });
    made.commit = commit;
    const arrows = document.createElement('span');
    arrows.className = 'arrows';
    const arrowButtons = [['▲', 1, 'up'], ['▼', -1, 'down']].map(([label, direction, word]) => {
      const arrow = document.createElement('button');
      arrow.type = 'button';
      arrow.tabIndex = -1;
      arrow.textContent = label;
      arrow.setAttribute('aria-label', `Step ${word}`);
      arrow.addEventListener('click', () => step(direction));
      return arrow;
    });
    arrows.append(...arrowButtons);
    box.append(input, arrows);
    made.update = (next) => {
      input.disabled = !next.enabled;
      for (const arrow of arrowButtons) arrow.disabled = !next.enabled;
      const text = fieldText(next);
      const focused = document.activeElement === input;
      if (made.local === 0 && !(focused && typing)) {
        if (input.value !== text) input.value = text;
        made.committed = text;
      }
      fitFont(input, widestValue(next), 19);
    };
    return made;
  }

  popup(item) {
    const select = document.createElement('select');
    const made = { element: select, control: select, item };
    select.addEventListener('change', () =>
      this.act({ action: 'pick', item: made.item.id, entry: Number(select.value) }));
    made.update = (next) => {
      select.disabled = !next.enabled;
      const texts = next.list.entries.map((entry) => entry.text);
      if (made.texts?.join('\n') !== texts.join('\n')) {
        made.texts = texts;
        select.replaceChildren(...texts.map((text, position) => new Option(text, String(position))));
      }
      if (document.activeElement !== select || select.value !== String(next.list.picked))
        select.value = String(next.list.picked);
      // The entry shown fits the box (some presets' names are longer than any font would fit:
      // the tooltip and the open list show them whole).
      const shown = texts[next.list.picked] ?? '';
      fitFont(select, shown, 24);
      select.title = `${made.name ?? ''}: ${shown.trim()}`;
    };
    return made;
  }

  checkBox(item) {
    const label = document.createElement('label');
    label.className = 'check';
    const box = document.createElement('input');
    box.type = 'checkbox';
    const text = document.createTextNode('');
    label.append(box, text);
    const made = { element: label, control: box, item };
    box.addEventListener('change', () =>
      this.act({ action: 'check', item: made.item.id, checked: box.checked }));
    made.update = (next) => {
      box.checked = next.booleanValue;
      box.disabled = !next.enabled;
      text.textContent = ` ${next.text}`;
    };
    return made;
  }

  pushButton(item, className) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = className;
    const made = { element: button, item };
    button.addEventListener('click', () => this.act({ action: 'click', item: made.item.id }));
    made.update = (next) => {
      button.textContent = next.text;
      button.disabled = !next.enabled;
      if (className === 'page-button')
        button.classList.toggle('active', this.activePage() === next.id);
    };
    return made;
  }

  // The page shown is the one whose caption the plug-in emphasised; the plug-in's roles pair
  // each page's caption with its button.
  activePage() {
    for (const page of this.dialog?.roles?.pages ?? []) {
      const caption = this.items.get(page.caption);
      if (caption && caption.item.font === this.dialog.emphasisedFont) return page.button;
    }
    return null;
  }

  // A drag button: pointer down, then every move is a tracker call at the pointer's position in
  // the document view. Listening on the window keeps the drag alive while the dialog redraws.
  // It is off when the field it moves is off.
  dragButton(item) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'drag';
    button.tabIndex = -1;
    const made = { element: button, item };
    button.addEventListener('pointerdown', (event) => {
      if (button.disabled) return;
      event.preventDefault();
      this.startDrag(made.item.id, event);
    });
    made.update = (next) => {
      const field = dragTarget(next, [...this.items.values()].map((one) => one.item));
      button.disabled = !next.enabled || (field ? !field.enabled : false);
      made.name = field ? `Drag ${this.items.get(field.id).name ?? ''}`.trim() : 'Drag';
      button.setAttribute('aria-label', made.name);
      button.title = `${made.name} with the pointer`;
    };
    return made;
  }

  staticText(item) {
    const text = document.createElement('div');
    const made = { element: text, item };
    made.update = (next) => {
      text.className = `item static${next.font === this.dialog.emphasisedFont ? ' emphasised' : ''}${next.enabled ? '' : ' disabled'}`;
      // Read-outs are created without text; the preview fills in their numbers.
      text.textContent = next.text !== '' || next.decimals === 0 ? next.text : fieldText(next);
      if ((this.dialog.roles?.pages ?? []).some((page) => page.caption === next.id))
        for (const page of this.items.values())
          if (page.element.classList.contains('page-button')) page.update(page.item);
    };
    return made;
  }

  onKey(event) {
    if (event.key === 'Escape') {
      event.preventDefault();
      this.act({ action: 'click', item: CANCEL });
    } else if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement) &&
               !(event.target instanceof HTMLSelectElement)) {
      event.preventDefault();
      // A typed value counts before OK, and only once.
      event.target.closest('[data-item]') && this.items.get(Number(event.target.closest('[data-item]').dataset.item))?.commit?.();
      this.act({ action: 'click', item: OK });
    } else if (event.key === 'Tab') {
      // The dialog is modal: Tab cycles through its own controls.
      const controls = [...this.frame.querySelectorAll('input, select, button:not([tabindex="-1"])')]
        .filter((element) => !element.disabled && element.offsetParent !== null);
      if (controls.length === 0) return;
      const at = controls.indexOf(document.activeElement);
      const next = event.shiftKey ? (at <= 0 ? controls.length - 1 : at - 1)
        : (at === controls.length - 1 ? 0 : at + 1);
      if (at === -1 || (event.shiftKey && at === 0) || (!event.shiftKey && at === controls.length - 1)) {
        event.preventDefault();
        controls[next].focus();
      }
    }
  }

  makeMovable(title, frame) {
    title.addEventListener('pointerdown', (down) => {
      if (down.button !== 0) return;
      down.preventDefault();
      const start = { x: down.clientX, y: down.clientY, left: frame.offsetLeft, top: frame.offsetTop };
      const move = (event) => {
        frame.style.left = `${start.left + event.clientX - start.x}px`;
        frame.style.top = `${start.top + event.clientY - start.y}px`;
      };
      const up = () => {
        window.removeEventListener('pointermove', move);
        window.removeEventListener('pointerup', up);
        this.keepInWindow(true);
      };
      window.addEventListener('pointermove', move);
      window.addEventListener('pointerup', up);
    });
  }
}
