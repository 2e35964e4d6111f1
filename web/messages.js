// Small modal boxes: the plug-in's alerts and about boxes, the New document and Export forms.
// Escape closes a box as its first button would; Enter in a form submits it.
function box(layer, title, content, buttons, onEscape) {
  const frame = document.createElement('section');
  frame.className = 'message';
  frame.setAttribute('role', 'alertdialog');
  frame.setAttribute('aria-modal', 'true');
  frame.setAttribute('aria-label', title);
  const heading = document.createElement('header');
  heading.className = 'title';
  heading.textContent = title;
  const row = document.createElement('div');
  row.className = 'buttons';
  row.append(...buttons);
  frame.append(heading, content, row);
  frame.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      onEscape();
    }
  });
  layer.replaceChildren(frame);
  layer.hidden = false;
  const field = content.querySelector?.('input, select');
  (field ?? buttons.at(-1))?.focus();
  return frame;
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

export const messageOpen = (layer) => !layer.hidden && layer.childElementCount > 0;

// The first alert not yet dismissed.
export function showAlert(layer, alert, dismiss) {
  const titles = { error: 'Alert', message: 'Message', about: alert.title || 'About' };
  const text = document.createElement('p');
  text.className = 'alert-text';
  text.textContent = alert.text;
  box(layer, titles[alert.kind] ?? 'Alert', text, [button('OK', dismiss)], dismiss);
  layer.firstChild.dataset.alert = 'true';
}

function form(html, submit) {
  const element = document.createElement('form');
  element.innerHTML = html;
  element.addEventListener('submit', (event) => { event.preventDefault(); submit(); });
  // Enter in any field submits, also where the form has no submit button of its own.
  element.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target instanceof HTMLInputElement) {
      event.preventDefault();
      submit();
    }
  });
  return element;
}

// Asks before the document's art is thrown away.
function confirmDiscard(layer, pathCount, go) {
  const text = document.createElement('p');
  text.textContent = `The document holds ${pathCount} path${pathCount === 1 ? '' : 's'}. ` +
    'A new document discards them; Edit > Undo cannot bring them back.';
  const cancel = () => closeMessage(layer);
  box(layer, 'Discard the document?', text,
      [button('Cancel', cancel), button('Discard and create', () => { closeMessage(layer); go(); })],
      cancel);
}

export function showNewDocument(layer, current, create) {
  // The host's page size rule (1 to 16383 points a side) decides; the form only says it early.
  const fields = form(`
    <label>Width (pt) <input name="width" type="number" min="1" max="16383" step="any" required></label>
    <label>Height (pt) <input name="height" type="number" min="1" max="16383" step="any" required></label>
    <label>Colour model <select name="colorModel">
      <option value="cmyk">CMYK</option><option value="rgb">RGB</option>
      <option value="gray">Grey</option></select></label>
    <label>Swatches <select name="swatches">
      <option value="keep">Keep this document's swatches</option>
      <option value="default">Start from the default swatches</option></select></label>`,
  () => submit());
  fields.className = 'new-document';
  fields.width.value = current.pageWidth;
  fields.height.value = current.pageHeight;
  fields.colorModel.value = current.colorModel;
  const submit = () => {
    if (!fields.reportValidity()) return;
    const setup = { width: Number(fields.width.value), height: Number(fields.height.value),
                    colorModel: fields.colorModel.value, swatches: fields.swatches.value };
    closeMessage(layer);
    const paths = current.drawing?.paths ?? 0;
    if (paths > 0) confirmDiscard(layer, paths, () => create(setup));
    else create(setup);
  };
  const cancel = () => closeMessage(layer);
  box(layer, 'New document', fields, [button('Cancel', cancel), button('Create', submit)], cancel);
}

// PDF and PNG print the page: guides and template layers only when asked. Says so when the page
// would come out blank.
export function showExport(layer, format, current, download) {
  const fields = form(`
    <label class="check"><input name="guides" type="checkbox"> Include guides</label>
    <label class="check"><input name="templates" type="checkbox"> Include template layers</label>
    ${format === 'png' ? '<label>Resolution (dpi) <input name="dpi" type="number" min="1" max="600" step="any" value="72" required></label>' : ''}
    <p class="warning" role="note"></p>`, () => submit());
  fields.className = 'export-form';
  const warning = fields.querySelector('.warning');
  const printing = current.printingPaths ?? 0;
  const others = (current.drawing?.paths ?? 0) - printing;
  const explain = () => {
    const blank = printing === 0 && !(others > 0 && (fields.guides.checked || fields.templates.checked));
    warning.textContent = !blank ? '' : others > 0
      ? 'The page has no printing art: this grid is all guides or template layers, which do not ' +
        'print. Include guides (or template layers) to export them.'
      : 'The page has no art: the export is a blank page.';
    warning.hidden = !blank;
  };
  fields.addEventListener('change', explain);
  explain();
  const submit = () => {
    if (!fields.reportValidity()) return;
    const options = {};
    if (fields.guides.checked) options.guides = '1';
    if (fields.templates.checked) options.templates = '1';
    if (format === 'png') options.dpi = fields.dpi.value;
    closeMessage(layer);
    download(format, options);
  };
  const cancel = () => closeMessage(layer);
  box(layer, `Export ${format.toUpperCase()}`, fields,
      [button('Cancel', cancel), button('Export', submit)], cancel);
}
