// The menu bar: the host's own File, Edit and View menus, then the plug-in menus as the host
// keeps them (groups and items; an item may carry a sub-menu group).
function menuItem(text, enabled, run, name = text) {
  const button = document.createElement('button');
  button.type = 'button';
  button.setAttribute('role', 'menuitem');
  button.textContent = text;
  if (name !== text) button.setAttribute('aria-label', name);
  button.disabled = !enabled;
  button.addEventListener('click', () => {
    document.activeElement?.blur();
    run();
  });
  return button;
}

function menu(title, entries) {
  const top = document.createElement('div');
  top.className = 'menu';
  const label = document.createElement('button');
  label.type = 'button';
  label.className = 'menu-title';
  label.textContent = title;
  const list = document.createElement('div');
  list.className = 'menu-list';
  list.setAttribute('role', 'menu');
  list.append(...entries);
  top.append(label, list);
  return top;
}

function subMenu(title, enabled, entries) {
  const holder = document.createElement('div');
  holder.className = 'submenu';
  const label = menuItem(`${title} ▸`, enabled, () => {});
  const list = document.createElement('div');
  list.className = 'menu-list';
  list.setAttribute('role', 'menu');
  list.append(...entries);
  holder.append(label, list);
  return holder;
}

// The items of a host menu group, with sub-menus for items that carry a group.
function groupEntries(menus, group, runItem) {
  return menus.items
    .filter((item) => item.group === group)
    .map((item) => {
      const child = menus.groups.findIndex((g) => g.parentItem === item.index);
      if (child >= 0) return subMenu(item.text, item.enabled, groupEntries(menus, child, runItem));
      return menuItem(item.text, item.enabled, () => runItem(item.index));
    });
}

// Redraws only when what the menus show has changed.
let drawn = '';
export function drawMenus(bar, state, actions) {
  const key = JSON.stringify([state.menus, state.formats, !state.dialog, state.canUndo, state.canRedo, state.canApplyLast]);
  if (key === drawn) return;
  drawn = key;
  const { menus } = state;
  const groupNamed = (name) => menus.groups.findIndex((g) => g.name === name && g.parentItem === null);
  const noDialog = !state.dialog;
  const file = menu('File', [
    menuItem('New document…', noDialog, actions.newDocument),
    // The host's formats; a printed one asks about guides, templates and resolution first.
    ...(state.formats ?? []).map(({ name, printed }) => printed
      ? menuItem(`Export ${name.toUpperCase()}…`, true, () => actions.exportPrinted(name))
      : menuItem(`Export ${name.toUpperCase()}`, true, () => actions.exportDocument(name))),
  ]);
  const edit = menu('Edit', [
    menuItem('Undo  Ctrl+Z', noDialog && state.canUndo, () => actions.command('undo'), 'Undo'),
    menuItem('Redo  Ctrl+Shift+Z', noDialog && state.canRedo, () => actions.command('redo'), 'Redo'),
  ]);
  const view = menu('View', [
    menuItem('Zoom in', true, actions.zoomIn),
    menuItem('Zoom out', true, actions.zoomOut),
    menuItem('Fit page', true, actions.fit),
  ]);
  const filter = menu('Filter', [
    menuItem('Apply Last Filter', noDialog && state.canApplyLast, () => actions.command('applyLast')),
    ...groupEntries(menus, groupNamed('Filter'), actions.runMenuItem),
  ]);
  const about = menu('About', groupEntries(menus, groupNamed('About'), actions.runMenuItem));
  bar.replaceChildren(file, edit, view, filter, about);
}
