// The document's swatches beside the dialog: position, colour and name, so that a "To swatch"
// field's number can be looked up.
export class SwatchPanel {
  constructor() {
    this.element = document.createElement('aside');
    this.element.className = 'swatches';
    this.element.setAttribute('aria-label', 'Swatches');
    const heading = document.createElement('h2');
    heading.textContent = 'Swatches';
    this.list = document.createElement('ol');
    this.list.start = 0;
    this.element.append(heading, this.list);
    this.shown = '';
  }

  // Returns whether the list changed (and with it, maybe, the dialog's size).
  update(swatches) {
    const key = JSON.stringify(swatches);
    if (key === this.shown) return false;
    this.shown = key;
    this.list.replaceChildren(...swatches.map((swatch) => {
      const row = document.createElement('li');
      row.value = swatch.index;
      row.dataset.swatch = swatch.index;
      const chip = document.createElement('span');
      chip.className = swatch.color ? 'chip' : 'chip none';
      if (swatch.color) chip.style.background = swatch.color;
      const number = document.createElement('span');
      number.className = 'number';
      number.textContent = String(swatch.index);
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = swatch.name;
      row.title = `${swatch.index}: ${swatch.name}${swatch.color ? ` (${swatch.color})` : ''}`;
      row.append(number, chip, name);
      return row;
    }));
    return true;
  }
}
