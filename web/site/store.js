// The scores folder in the browser's storage (web/page_store.h says why): the folder is mounted on
// IndexedDB; taking the folder's lock takes the page's Web Lock, which every tab asks for by one
// name, and loads the folder afresh; letting it go writes the folder back, then lets the next tab
// in. A failure to load or keep is handed back as text, which the game tells the player.
"use strict";
var TarvolinStore = (function () {
  const kFolder = "/scores";
  const kLockName = "tarvolin-scores";
  let release = null;
  // How long to keep the lock after loading (?lockhold=MS): a test's way to make two tabs' saves
  // overlap. Nothing else sets it.
  const hold = Number(new URLSearchParams(location.search).get("lockhold")) || 0;

  function sync(populate) {
    return new Promise((done) => {
      try {
        FS.syncfs(populate, (error) => done(error ? String(error.message || error) : ""));
      } catch (error) {
        done(String(error.message || error));
      }
    });
  }

  function told(error, why, room) {
    if (!error) return 0;
    stringToUTF8("The browser's storage said: " + error, why, room);
    return 1;
  }

  return {
    mount() {
      FS.mkdir(kFolder);
      FS.mount(IDBFS, {}, kFolder);
    },
    async take(why, room) {
      if (navigator.locks) {
        await new Promise((granted) => {
          navigator.locks
            .request(kLockName, () => new Promise((letGo) => { release = letGo; granted(); }))
            .catch(() => granted());
        });
      }
      const error = await sync(true);
      if (hold) await new Promise((r) => setTimeout(r, hold));
      return told(error, why, room);
    },
    async letGo(why, room) {
      const error = await sync(false);
      const letGo = release;
      release = null;
      if (letGo) letGo();
      return told(error, why, room);
    },
  };
})();
