// Small modal boxes: the plug-in's alerts and about boxes, and the New document form.
function box(layer, title, content, buttons) {
  const frame = document.createElement('section');
  frame.className = 'message';
  frame.setAttribute('role', 'alertdialog');
  frame.setAttribute('aria-label', title);
  const heading = document.createElement('header');
  heading.className = 'title';
  heading.textContent = title;
  const row = document.createElement('div');
  row.className = 'buttons';
  row.append(...buttons);
  frame.append(heading, content, row);
  layer.replaceChildren(frame);
  layer.hidden = false;
  buttons.at(-1)?.focus();
}

function button(text, run) {
  const element = document.createElement('button');
  element.type = 'button';
  element.textContent = text;
  element.addEventListener('click', run);
  return element;
}

export function closeMessage(layer) {
  layer.replaceChildren();
  layer.hidden = true;
}

// The first alert not yet dismissed.
export function showAlert(layer, alert, dismiss) {
  const titles = { error: 'Alert', message: 'Message', about: alert.title || 'About' };
  const text = document.createElement('p');
  text.textContent = alert.text;
  box(layer, titles[alert.kind] ?? 'Alert', text, [button('OK', dismiss)]);
}

export function showNewDocument(layer, current, create) {
  const form = document.createElement('form');
  form.className = 'new-document';
  // The host's page size rule (1 to 16383 points a side) decides; the form only says it early.
  form.innerHTML = `
    <label>Width (pt) <input name="width" type="number" min="1" max="16383" step="any" required></label>
    <label>Height (pt) <input name="height" type="number" min="1" max="16383" step="any" required></label>
    <label>Colour model <select name="colorModel">
      <option value="cmyk">CMYK</option><option value="rgb">RGB</option>
      <option value="gray">Grey</option></select></label>`;
  form.width.value = current.pageWidth;
  form.height.value = current.pageHeight;
  form.colorModel.value = current.colorModel;
  const submit = () => {
    if (!form.reportValidity()) return;
    closeMessage(layer);
    create({ width: Number(form.width.value), height: Number(form.height.value),
             colorModel: form.colorModel.value });
  };
  form.addEventListener('submit', (event) => { event.preventDefault(); submit(); });
  box(layer, 'New document', form,
      [button('Cancel', () => closeMessage(layer)), button('Create', submit)]);
}
