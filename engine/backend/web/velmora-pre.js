// The module's own glue, run inside velmora.js before the runtime starts (--pre-js): it reads
// the page's query, mounts the saves from IndexedDB, forwards the page's events and offers
// window.velmora. The contract with the page is docs/web.md.
(function () {
  'use strict';
  var M = Module;
  var storage = 'memory';
  var resolveReady, resolveFinished;
  var api = {
    ready: new Promise(function (r) { resolveReady = r; }),
    finished: new Promise(function (r) { resolveFinished = r; }),
    storage: storage,
    dump: function () { return call('velmora_dump'); },
    exportSave: function () { return JSON.parse(call('velmora_export_save')); },
    importSave: importSave,
    // Main-thread milliseconds of the last frames (at most 240), oldest first.
    frameTimes: function () {
      if (!started) return [];
      var n = M._velmora_frame_ms(-1);
      var out = [];
      for (var i = 0; i < n; i++) out.push(M._velmora_frame_ms(i));
      return out;
    },
  };
  window.velmora = api;

  // The module's functions exist as names before the runtime is up; calling them then fails.
  var started = false;
  function call(name, text) {
    if (!started) throw new Error('velmora: the game has not started yet');
    if (text === undefined) return UTF8ToString(M['_' + name]());
    // On the heap, not the stack: the text comes from a file the player chose.
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    try {
      stringToUTF8(text, ptr, size);
      return UTF8ToString(M['_' + name](ptr));
    } finally {
      _free(ptr);
    }
  }

  // ?demo=A-B and ?level=N are the desktop's --demo --levels A-B and --level N; nothing else
  // of the query reaches the command line.
  var query = new URLSearchParams(window.location.search);
  var args = [];
  var demo = query.get('demo');
  var level = query.get('level');
  if (demo !== null) {
    if (/^\d{1,6}(-\d{1,6})?$/.test(demo)) args.push('--demo', '--levels', demo);
    else console.error('velmora: ?demo= wants levels A-B (numbers), not "' + demo.slice(0, 40) + '"');
  } else if (level !== null) {
    if (/^\d{1,6}$/.test(level)) args.push('--level', level);
    else console.error('velmora: ?level= wants a level number, not "' + level.slice(0, 40) + '"');
  }
  M.arguments = args;

  if (M.canvas) {
    M.canvas.style.cssText +=
      ';position:fixed;left:0;top:0;width:100%;height:100%;display:block;touch-action:none';
  }

  function fatal(text) {
    console.error('velmora: ' + text);
    if (M.onVelmoraError) M.onVelmoraError(text);
  }

  // One copy to IndexedDB at a time; a request during one starts another after it, and the
  // callbacks run once the last copy that began after them is done.
  var syncing = false;
  var again = false;
  var waiters = [];
  function sync(done) {
    if (done) waiters.push(done);
    if (storage !== 'indexeddb') {
      var now = waiters;
      waiters = [];
      now.forEach(function (f) { f(null); });
      return;
    }
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('velmora: the save could not be copied to the browser storage: ' + err);
      if (again) {
        again = false;
        sync();
        return;
      }
      var finished = waiters;
      waiters = [];
      finished.forEach(function (f) { f(err); });
    });
  }
  M.velmoraSync = function () { sync(); };

  M.preRun = [].concat(M.preRun || []);
  M.preRun.push(function () {
    // The data folder rule (vm::DataFolder) puts the saves in /data/velmora.
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('velmora-saves');
    try {
      FS.syncfs(true, loaded);
    } catch (e) {
      loaded(e);
    }
    function loaded(err) {
      if (err) {
        storage = 'memory';
        console.warn('velmora: the browser refuses storage (' + err + '); progress will not be kept');
      } else {
        storage = 'indexeddb';
      }
      api.storage = storage;
      removeRunDependency('velmora-saves');
    }
  });

  var initialized = M.onRuntimeInitialized;
  M.onRuntimeInitialized = function () {
    if (!FS.analyzePath('/resources/config').exists) {
      fatal('the game data package (velmora.data) did not load');
      throw new Error('velmora: no game data');
    }
    started = true;
    if (initialized) initialized();
  };

  M.velmoraFinished = function (code) {
    sync();
    resolveFinished(code);
    resolveReady();
  };

  function watchFirstFrame() {
    if (started && M._velmora_frames_presented() > 0) {
      resolveReady();
      return;
    }
    window.requestAnimationFrame(watchFirstFrame);
  }
  window.requestAnimationFrame(watchFirstFrame);

  function importSave(files) {
    return new Promise(function (resolve) {
      var text;
      try {
        if (!files || typeof files !== 'object') throw new Error('not an object');
        text = JSON.stringify(files);
      } catch (e) {
        resolve({ ok: false, message: '存档文件无效，未导入' });
        return;
      }
      if (text.length > 4 << 20) {
        resolve({ ok: false, message: '存档文件无效，未导入' });
        return;
      }
      var message = call('velmora_import_save', text);
      if (message) {
        resolve({ ok: false, message: message });
        return;
      }
      // Stored: start again on it once it is in the browser's storage.
      sync(function () {
        resolve({ ok: true, message: '存档已导入' });
        window.location.reload();
      });
    });
  }

  // The page's life: hidden pauses the game and its sound and keeps the saves; the back
  // gesture pops a history entry of ours and becomes the back key.
  function audioContext() { return M.SDL2 && M.SDL2.audioContext; }
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (started) M._velmora_page_hidden(hidden ? 1 : 0);
    var ctx = audioContext();
    if (ctx) {
      if (hidden && ctx.state === 'running') ctx.suspend();
      else if (!hidden && ctx.state === 'suspended' && gestured) ctx.resume();
    }
    if (hidden) sync();
  });
  window.addEventListener('pagehide', function () { sync(); });
  window.history.pushState({ velmora: 1 }, '');
  window.addEventListener('popstate', function () {
    window.history.pushState({ velmora: 1 }, '');
    if (started) M._velmora_back();
  });

  // Browsers start sound and (iOS) the motion sensor only from a touch or a click.
  var gestured = false;
  var asked = false;
  function firstGesture() {
    gestured = true;
    var needsPermission = typeof DeviceMotionEvent !== 'undefined' &&
                          typeof DeviceMotionEvent.requestPermission === 'function';
    if (needsPermission && !asked) {
      asked = true;
      DeviceMotionEvent.requestPermission().catch(function () {});
    }
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (!ctx) return;  // sound not open yet: the next gesture tries again
    ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
      document.removeEventListener(type, firstGesture, true);
    });
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, firstGesture, true);
  });
})();
