// The main window's menu bar as HTML, built from the one menu table (flow/menu.h, handed over by
// the game as JSON): every menu and submenu, every item with its check mark, greyed state and
// shortcut. The keyboard reaches it as on the desktop: Alt alone or F10 opens the first menu,
// Alt with a menu's access key opens that menu, the arrows move, Enter chooses, Escape closes.
// While a menu is open the game stands still (the page holds its clock).
"use strict";
var TarvolinMenus = (function () {
  // Shortcuts the browser keeps for itself and never hands to a page (Chromium: a new window)
  // get a second key, shown beside the first and working alike.
  const kSecondKeys = { "Ctrl+N": "Ctrl+Alt+N" };

  let bar, tables, onCommand, onOpen;
  let tops = [];      // the bar's entries: {caption, element, entries} or {caption, element, command}
  let path = [];      // the open popups, outermost first: {entries, element, active}
  let barAt = -1;     // the highlighted entry of the bar, -1 when the bar is not active
  let items = [];     // each command's [enabled, checked]
  const shortcuts = []; // {ctrl, alt, shift, code, command}

  // "&File" as its text with the access key underlined; the key itself.
  function captionHtml(caption) {
    const at = caption.indexOf("&");
    const escape = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;");
    if (at < 0 || at + 1 >= caption.length) return { html: escape(caption), key: "" };
    return {
      html: escape(caption.slice(0, at)) + "<u>" + escape(caption[at + 1]) + "</u>" + escape(caption.slice(at + 2)),
      key: caption[at + 1].toUpperCase(),
    };
  }

  // "Ctrl+F1" as the key event's modifiers and key code (the desktop's key numbering).
  function parseShortcut(text) {
    const parts = text.split("+");
    const key = parts.pop();
    const code = /^F\d+$/.test(key) ? 111 + Number(key.slice(1)) : key.toUpperCase().charCodeAt(0);
    return { ctrl: parts.includes("Ctrl"), alt: parts.includes("Alt"), shift: parts.includes("Shift"), code };
  }

  function shownKeys(shortcut) {
    if (!shortcut) return "";
    return kSecondKeys[shortcut] ? shortcut + ", " + kSecondKeys[shortcut] : shortcut;
  }

  function entriesOf(menuName) {
    const entries = [];
    for (const menu of tables.menus)
      if (menu.parent === menuName) entries.push({ menu: menu.name, caption: menu.caption });
    tables.commands.forEach((c, index) => {
      if (c.menu !== menuName) return;
      if (c.separatorBefore) entries.push({ separator: c.separatorBefore });
      entries.push({ command: index, caption: c.caption });
    });
    return entries;
  }

  function build(element, menuTables, command, open) {
    bar = element;
    tables = menuTables;
    onCommand = command;
    onOpen = open;
    for (const menu of tables.menus)
      if (!menu.parent) tops.push({ caption: menu.caption, name: menu.name, entries: entriesOf(menu.name) });
    tables.commands.forEach((c, index) => { if (!c.menu) tops.push({ caption: c.caption, name: c.name, command: index }); });
    tops.forEach((top, at) => {
      const shown = captionHtml(top.caption);
      top.key = shown.key;
      const span = document.createElement("span");
      span.className = "top";
      span.id = top.name;
      span.setAttribute("role", "menuitem");
      span.innerHTML = shown.html;
      span.addEventListener("mousedown", (e) => {
        e.preventDefault();
        if (top.command !== undefined) { closeAll(); return choose(top.command); }
        if (path.length && barAt === at) return closeAll();
        openTop(at, false);
      });
      span.addEventListener("mouseenter", () => { if (path.length && barAt !== at) openTop(at, false); });
      bar.appendChild(span);
      top.element = span;
    });
    tables.commands.forEach((c, index) => {
      for (const text of [c.shortcut, kSecondKeys[c.shortcut]])
        if (text) shortcuts.push(Object.assign(parseShortcut(text), { command: index }));
    });
    document.addEventListener("mousedown", (e) => {
      if (path.length && !bar.contains(e.target) && !e.target.closest(".menu")) closeAll();
    });
  }

  function update(state) {
    const changed = JSON.stringify(state) !== JSON.stringify(items);
    items = state;
    if (changed) for (const popup of path) render(popup);
  }

  function render(popup) {
    popup.element.replaceChildren();
    popup.entries.forEach((entry, at) => {
      if (entry.separator) {
        const line = document.createElement("div");
        line.className = "sep";
        line.id = entry.separator;
        popup.element.appendChild(line);
        return;
      }
      const row = document.createElement("div");
      row.className = "item";
      row.setAttribute("role", "menuitem");
      const command = entry.command !== undefined ? tables.commands[entry.command] : null;
      const [enabled, checked] = command ? items[entry.command] || [true, false] : [true, false];
      if (entry.menu) row.id = entry.menu;
      if (command) {
        row.id = command.name;
        if (command.checkable) {
          row.setAttribute("role", "menuitemcheckbox");
          row.setAttribute("aria-checked", String(checked));
        }
        if (!enabled) { row.classList.add("disabled"); row.setAttribute("aria-disabled", "true"); }
      }
      if (at === popup.active) row.classList.add("active");
      row.innerHTML = '<span class="check">' + (checked ? "\u2713" : "") + '</span><span class="caption">' +
        captionHtml(entry.caption).html + '</span><span class="keys">' +
        (command ? shownKeys(command.shortcut) : "") + "</span>" +
        (entry.menu ? '<span class="more">\u25B8</span>' : "");
      row.addEventListener("mouseenter", () => {
        if (popup.active === at) return;
        const depth = path.indexOf(popup);
        path.splice(depth + 1).forEach((p) => p.element.remove());
        popup.active = at;
        highlight(popup);
        if (entry.menu) openSub(depth, false);
      });
      row.addEventListener("mousedown", (e) => { e.preventDefault(); activate(popup, at); });
      popup.element.appendChild(row);
    });
  }

  // Opens a popup of `entries` at a place; the page is told when it is the first one open.
  // Marks the popup's active entry.
  function highlight(popup) {
    Array.from(popup.element.children).forEach((row, at) => row.classList.toggle("active", at === popup.active));
  }

  function openPopup(entries, left, top, selectFirst) {
    const element = document.createElement("div");
    element.className = "menu";
    element.setAttribute("role", "menu");
    element.style.left = left + "px";
    element.style.top = top + "px";
    document.body.appendChild(element);
    const popup = { entries, element, active: selectFirst ? firstEntry(entries, 0, 1) : -1 };
    path.push(popup);
    render(popup);
  }

  // Highlights an entry of the bar and opens its menu (a command on the bar opens nothing).
  function openTop(at, selectFirst) {
    const hadPopup = path.length > 0;
    path.splice(0).forEach((p) => p.element.remove());
    if (barAt >= 0) tops[barAt].element.classList.remove("open");
    barAt = at;
    const top = tops[at];
    top.element.classList.add("open");
    if (top.command === undefined) {
      const r = top.element.getBoundingClientRect();
      openPopup(top.entries, r.left, r.bottom, selectFirst);
    }
    const hasPopup = path.length > 0;
    if (hasPopup !== hadPopup) onOpen(hasPopup);
  }

  function openSub(depth, selectFirst) {
    const popup = path[depth];
    const entry = popup.entries[popup.active];
    const row = popup.element.children[popup.active];
    const r = row.getBoundingClientRect();
    openPopup(entriesOf(entry.menu), r.right, r.top - 3, selectFirst);
  }

  function firstEntry(entries, from, step) {
    for (let i = 0, at = from; i < entries.length; ++i, at = (at + step + entries.length) % entries.length)
      if (!entries[at].separator) return at;
    return -1;
  }

  function closeAll() {
    const had = path.length > 0;
    path.splice(0).forEach((p) => p.element.remove());
    if (barAt >= 0) tops[barAt].element.classList.remove("open");
    barAt = -1;
    if (had) onOpen(false);
  }

  function choose(index) {
    onCommand(index);
  }

  function activate(popup, at) {
    const entry = popup.entries[at];
    if (!entry || entry.separator) return;
    if (entry.menu) {
      popup.active = at;
      highlight(popup);
      path.splice(path.indexOf(popup) + 1).forEach((p) => p.element.remove());
      return openSub(path.indexOf(popup), true);
    }
    const [enabled] = items[entry.command] || [true];
    if (!enabled) return;
    closeAll();
    choose(entry.command);
  }

  // A key while the bar is active or to open it; true when the menus took it.
  function key(e) {
    const plainAlt = e.key === "Alt" || e.keyCode === 18;
    if (barAt < 0) {
      if (bar.classList.contains("inactive")) return false;
      if (e.keyCode === 121 && !e.ctrlKey && !e.altKey && !e.shiftKey) { openTop(0, true); return true; }
      if (e.altKey && !e.ctrlKey && !plainAlt) {
        const letter = String.fromCharCode(e.keyCode);
        const at = tops.findIndex((t) => t.key === letter);
        if (at < 0) return false;
        if (tops[at].command !== undefined) { choose(tops[at].command); return true; }
        openTop(at, true);
        return true;
      }
      return false;
    }
    const popup = path[path.length - 1];
    switch (e.keyCode) {
      case 27: // Escape
        if (path.length > 1) path.pop().element.remove();
        else closeAll();
        break;
      case 18: case 121: // Alt, F10
        closeAll();
        break;
      case 37: // Left
        if (path.length > 1) path.pop().element.remove();
        else openTop((barAt + tops.length - 1) % tops.length, true);
        break;
      case 39: // Right
        if (popup && popup.entries[popup.active] && popup.entries[popup.active].menu) activate(popup, popup.active);
        else openTop((barAt + 1) % tops.length, true);
        break;
      case 38: case 40: // Up, Down
        if (!popup) { if (e.keyCode === 40) openTop(barAt, true); break; }
        popup.active = firstEntry(popup.entries, (popup.active + (e.keyCode === 40 ? 1 : -1) + popup.entries.length) % popup.entries.length, e.keyCode === 40 ? 1 : -1);
        highlight(popup);
        break;
      case 13: case 32: // Enter, Space
        if (!popup) { const top = tops[barAt]; closeAll(); if (top.command !== undefined) choose(top.command); break; }
        activate(popup, popup.active);
        break;
      default:
        break;
    }
    return true;
  }

  // The menu command a key event is the shortcut of, or -1.
  function shortcut(e) {
    const found = shortcuts.find((s) => s.code === e.keyCode && s.ctrl === e.ctrlKey && s.alt === e.altKey && s.shift === e.shiftKey);
    return found ? found.command : -1;
  }

  // An item's [enabled, checked] as the bar shows it, by its element name.
  function state(name) {
    return items[tables.commands.findIndex((c) => c.name === name)];
  }

  return { build, update, key, shortcut, closeAll, state, isOpen: () => barAt >= 0 };
})();
