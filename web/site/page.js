// The page: the welcome window, the main window (menu bar and playfield) and the message boxes,
// around the game compiled to WebAssembly (web/page.cpp). Every event goes to the game one at a
// time: a call that opens a box returns only when the box is closed, and the next waits for it.
// After each call the page draws the frame if it changed, and sets one timeout for the game
// clock's next tick, or none while the clock sleeps.
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  // The player's name: ?name=ANNA, kept by the page for later visits; the game's default when
  // none was ever given.
  if (params.has("name")) localStorage.setItem("tarvolin.name", params.get("name"));
  const playerName = localStorage.getItem("tarvolin.name") || "";
  const recording = params.has("record");

  const $ = (id) => document.getElementById(id);
  let tables, queue = Promise.resolve(), timer = 0, timerAt = 0, shownFrame = -1, drawPending = false;
  let playing = false, ended = false, boxOpen = false, altAlone = false, replaying = false;
  // During a replay a box closes by itself after this long, or at a key, as the desktop's does.
  const kReplayBoxMs = 1500;
  // Figures the tests and the benchmark read.
  const stats = { draws: 0, drawMs: 0, keyAt: 0, keyToFrame: [], loadedAt: 0 };
  window.tarvolinStats = stats;

  // Events handed over and not yet handled to their end (the tests wait for none).
  let inFlight = 0;
  window.tarvolinIdle = () => inFlight === 0;

  function call(name, types = [], args = []) {
    ++inFlight;
    queue = queue.then(() => Module.ccall(name, null, types, args, { async: true })).then(afterCall, (error) => {
      console.error(error);
    }).then(() => { --inFlight; });
    return queue;
  }

  function afterCall() {
    if (ended) return;
    schedule();
    if (replaying) document.title = tables.texts.mainTitle + UTF8ToString(Module._tv_replay_pace());
    const frame = Module._tv_frame();
    if (frame !== shownFrame && !drawPending) {
      drawPending = true;
      requestAnimationFrame(drawFrame);
    }
  }

  function drawFrame() {
    drawPending = false;
    if (ended) return;
    const started = performance.now();
    shownFrame = Module._tv_frame();
    const sprites = new Float32Array(Module.HEAPF32.buffer, Module._tv_sprites(),
                                     TarvolinDraw.kSprites * TarvolinDraw.kNumbers);
    const status = JSON.parse(UTF8ToString(Module._tv_status()));
    TarvolinDraw.draw(sprites, status);
    TarvolinMenus.update(status.items);
    const done = performance.now();
    stats.draws += 1;
    stats.drawMs += done - started;
    if (stats.keyAt) { stats.keyToFrame.push(done - stats.keyAt); stats.keyAt = 0; }
  }

  // One timeout for the clock's next tick; none while it sleeps or is held.
  function schedule() {
    const wait = Module._tv_wake_in();
    if (wait < 0) { clearTimeout(timer); timer = 0; return; }
    const at = performance.now() + wait;
    if (timer && Math.abs(at - timerAt) < 0.5) return;
    clearTimeout(timer);
    timerAt = at;
    timer = setTimeout(() => { timer = 0; call("tv_fire"); }, wait);
  }

  // The message box: a modal dialog with the box's title, text and OK.
  function showBox(text, title) {
    const box = $("box");
    $("boxTitle").textContent = title;
    $("boxText").textContent = text.replace(/\r\n/g, "\n");
    boxOpen = true;
    // The box opens over the model as it now stands.
    if (!drawPending) drawFrame();
    return new Promise((closed) => {
      let closing = 0;
      box.addEventListener("close", () => {
        clearTimeout(closing);
        window.removeEventListener("keydown", anyKey, true);
        boxOpen = false;
        closed();
        afterBox();
      }, { once: true });
      const anyKey = (e) => { if (!e.repeat) { e.preventDefault(); box.close(); } };
      box.showModal();
      if (replaying) {
        closing = setTimeout(() => box.close(), kReplayBoxMs);
        window.addEventListener("keydown", anyKey, true);
      }
      $("boxOk").focus();
    });
  }

  function afterBox() {
    // The player may have left while it was open.
    setTimeout(checkAway, 0);
  }

  function end() {
    ended = true;
    clearTimeout(timer);
    TarvolinMenus.closeAll();
    $("intro").hidden = true;
    $("main").hidden = true;
    const last = $("ended");
    last.textContent = "Tarvolin has ended. Reload the page to play again.";
    last.hidden = false;
  }

  // The player has left when the tab is hidden or the page has lost the focus.
  function away() {
    return document.hidden || !document.hasFocus();
  }
  function checkAway() {
    if (playing && !ended && !boxOpen && away()) call("tv_away");
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }

  // Keys the browser keeps: reload, full screen (as the desktop's window keeps F11) and its tools.
  const kBrowserKeys = new Set([116, 122, 123]);

  function keyDown(e) {
    if (ended || boxOpen) return;
    if (!playing) return introKey(e);
    if (e.keyCode === 122) return; // F11: the browser's full screen; the game never sees it
    // A held key acts once: its repeats reach neither the menus nor the game.
    if (e.repeat) { e.preventDefault(); return; }
    altAlone = e.keyCode === 18 && !TarvolinMenus.isOpen();
    if (replaying) {
      e.preventDefault();
      return call("tv_key", ["number", "number", "number"], [1, e.keyCode, modifiers(e)]);
    }
    // An open menu takes every key; F10 and Alt with a menu's letter open one.
    if (TarvolinMenus.isOpen() ? TarvolinMenus.key(e) : e.keyCode !== 18 && TarvolinMenus.key(e)) {
      e.preventDefault();
      return;
    }
    const command = TarvolinMenus.shortcut(e);
    if (!kBrowserKeys.has(e.keyCode)) e.preventDefault();
    stats.keyAt = performance.now();
    if (command >= 0) return call("tv_click", ["number"], [command]);
    call("tv_key", ["number", "number", "number"], [1, e.keyCode, modifiers(e)]);
  }

  function keyUp(e) {
    if (ended || boxOpen || !playing) return;
    if (e.keyCode === 122) return;
    // Alt pressed and released alone opens the menu bar, as the desktop's does.
    if (e.keyCode === 18 && altAlone && !replaying) {
      altAlone = false;
      e.preventDefault();
      call("tv_key", ["number", "number", "number"], [0, 18, modifiers(e)]);
      TarvolinMenus.key({ keyCode: 121, ctrlKey: false, altKey: false, shiftKey: false });
      return;
    }
    if (TarvolinMenus.isOpen()) { e.preventDefault(); return; }
    e.preventDefault();
    call("tv_key", ["number", "number", "number"], [0, e.keyCode, modifiers(e)]);
  }

  // The welcome window's keys: Ctrl+R the rules, Ctrl+X the end; Enter presses the focused button.
  function introKey(e) {
    if ($("intro").hidden) return;
    const what = Module._tv_intro_key(e.keyCode, modifiers(e));
    if (what === 1) { e.preventDefault(); return showRules(); }
    if (what === 2) { e.preventDefault(); return end(); }
    if (e.keyCode === 13 && !e.repeat && document.activeElement && document.activeElement.tagName === "BUTTON") {
      e.preventDefault();
      document.activeElement.click();
    }
  }

  function showRules() {
    queue = queue.then(() => showBox(tables.texts.rulesText, tables.texts.rulesTitle)).then(() => $("cmdPlay").focus());
  }

  function play() {
    $("intro").hidden = true;
    $("main").hidden = false;
    document.title = tables.texts.mainTitle;
    TarvolinDraw.fit();
    playing = true;
    $("playfield").focus();
    call("tv_load");
  }

  // The recording, with the table it began from, as one tar file to download: unpacked, the
  // recording game.tvr beside its start folder game.tvr.start/, as the desktop leaves them.
  function tar(files) {
    const blocks = [];
    const text = new TextEncoder();
    for (const f of files) {
      const header = new Uint8Array(512);
      const put = (s, at) => header.set(text.encode(s), at);
      const octal = (n, width) => n.toString(8).padStart(width - 1, "0") + "\0";
      put(f.name, 0);
      put(octal(f.dir ? 0o755 : 0o644, 8), 100);
      put(octal(0, 8), 108);
      put(octal(0, 8), 116);
      put(octal(f.dir ? 0 : f.data.length, 12), 124);
      put(octal(Math.floor(Date.now() / 1000), 12), 136);
      put("        ", 148);
      put(f.dir ? "5" : "0", 156);
      put("ustar\0" + "00", 257);
      let sum = 0;
      for (const b of header) sum += b;
      put(sum.toString(8).padStart(6, "0") + "\0 ", 148);
      blocks.push(header);
      if (!f.dir) {
        blocks.push(f.data);
        const pad = (512 - (f.data.length % 512)) % 512;
        if (pad) blocks.push(new Uint8Array(pad));
      }
    }
    blocks.push(new Uint8Array(1024));
    return new Blob(blocks, { type: "application/x-tar" });
  }

  function saveRecording() {
    call("tv_record_end").then(() => {
      const path = "/recording/game.tvr", start = path + ".start";
      const files = [{ name: "game.tvr", data: FS.readFile(path) }];
      try {
        files.push({ name: "game.tvr.start/", dir: true });
        for (const name of FS.readdir(start))
          if (name !== "." && name !== "..") files.push({ name: "game.tvr.start/" + name, data: FS.readFile(start + "/" + name) });
      } catch (error) {
        console.error(error);
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(tar(files));
      link.download = "tarvolin-recording.tar";
      document.body.appendChild(link);
      link.click();
      link.remove();
      $("recordSave").disabled = true;
      $("recordSave").textContent = "Recording saved";
    });
  }

  // The files of a tar (the page's recordings): [{name, data}] for its regular files.
  function untar(bytes) {
    const files = [];
    const text = new TextDecoder();
    for (let at = 0; at + 512 <= bytes.length; ) {
      const header = bytes.subarray(at, at + 512);
      if (header.every((b) => b === 0)) break;
      const field = (from, length) => text.decode(header.subarray(from, from + length)).replace(/\0.*$/s, "");
      const size = parseInt(field(124, 12).trim() || "0", 8);
      const prefix = field(345, 155);
      const name = (prefix ? prefix + "/" : "") + field(0, 100);
      const type = field(156, 1);
      if (type === "0" || type === "") files.push({ name, data: bytes.slice(at + 512, at + 512 + size) });
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return files;
  }

  // A recording chosen to watch: the page's tar, or the recording and the two files of its start
  // folder chosen together. They go into the page's memory, never into the player's scores.
  async function watch(chosen) {
    let files = [];
    for (const file of chosen) {
      const data = new Uint8Array(await file.arrayBuffer());
      if (file.name.endsWith(".tar")) files = files.concat(untar(data));
      else files.push({ name: file.name, data });
    }
    const starts = (f) => new TextDecoder().decode(f.data.subarray(0, 11)) === "# Tarvolin ";
    const recording = files.find(starts);
    if (!recording) return showBox("No recording of a game was chosen.", tables.texts.replayTitle);
    FS.mkdirTree("/replay/start");
    FS.writeFile("/replay/game.tvr", recording.data);
    for (const f of files) {
      const base = f.name.split("/").pop();
      if (f !== recording && /^Tarvolin-(Scores|Names)\.txt$/.test(base)) FS.writeFile("/replay/start/" + base, f.data);
    }
    if (Module.ccall("tv_replay", "number", ["string", "string"], ["/replay/game.tvr", "/replay/start"]) !== 0)
      return showBox("The recording cannot be read.", tables.texts.replayTitle);
    replaying = true;
    $("bar").classList.add("inactive"); // shown, but the replay's game takes no command
    play();
  }

  function started() {
    TarvolinStore.mount();
    tables = JSON.parse(UTF8ToString(Module._tv_tables()));
    Module.ccall("tv_start", null, ["string", "number"], [playerName, recording ? 1 : 0]);
    $("introByline").textContent = tables.texts.introByline;
    $("introEdited").textContent = tables.texts.introEditedBy;
    TarvolinDraw.start($("playfield"), tables.looks, () => { shownFrame = -1; afterCall(); });
    TarvolinMenus.build($("bar"), tables, (index) => {
      stats.keyAt = stats.keyAt || performance.now();
      call("tv_click", ["number"], [index]);
    }, (open) => {
      call("tv_menu", ["number"], [open ? 1 : 0]);
      if (!open) setTimeout(checkAway, 0);
    });
    $("cmdPlay").addEventListener("click", play);
    $("cmdRules").addEventListener("click", showRules);
    $("cmdExit").addEventListener("click", end);
    $("watchFile").addEventListener("change", (e) => { if (e.target.files.length) watch(Array.from(e.target.files)); });
    $("record").hidden = !recording;
    $("recordSave").addEventListener("click", saveRecording);
    window.addEventListener("keydown", keyDown);
    window.addEventListener("keyup", keyUp);
    window.addEventListener("resize", () => { if (playing) { TarvolinDraw.fit(); shownFrame = -1; afterCall(); } });
    document.addEventListener("visibilitychange", checkAway);
    window.addEventListener("blur", () => {
      if (!playing || ended || replaying) return;
      // Leaving with a key held: the key counts as released.
      if (!boxOpen) call("tv_release_keys");
      setTimeout(checkAway, 0);
    });
    $("intro").hidden = false;
    $("cmdPlay").focus();
    stats.loadedAt = performance.now();
    document.body.dataset.ready = "1";
  }

  window.Module = {
    page: { showBox, end, store: TarvolinStore },
    onRuntimeInitialized: started,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
})();
