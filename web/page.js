// The page around the game module: loads the data package and the module side by side, shows
// a clear error instead of a blank canvas when either is missing, registers the offline cache,
// and offers the save's export and import.
'use strict';
(function () {
  var $ = function (id) { return document.getElementById(id); };
  var started = false;
  var failed = false;

  function fail(text) {
    if (started || failed) {
      console.error('velmora: ' + text);
      return;
    }
    failed = true;
    console.error('velmora: the game did not start: ' + text);
    $('loading').hidden = true;
    $('error-text').textContent = text;
    $('error').hidden = false;
  }
  $('error-reload').addEventListener('click', function () { location.reload(); });

  // Errors thrown by the loaders before the first frame are start failures.
  window.addEventListener('error', function (e) {
    if (!started) fail((e.message || String(e.error || 'error')) + (e.filename ? ' (' + e.filename + ')' : ''));
  });
  // A promise left rejected is not a start failure of itself (the page's own are caught below).
  window.addEventListener('unhandledrejection', function (e) {
    console.warn('velmora: ' + String(e.reason && e.reason.message || e.reason));
  });

  function need(url) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error('缺少游戏文件 ' + url + '（' + r.status + ' ' + r.statusText + '）');
      return r;
    }, function () {
      throw new Error('无法下载游戏文件 ' + url + '（网络错误）');
    });
  }

  var progress = $('progress');
  var loaded = { data: 0, wasm: 0 };
  var total = { data: 0, wasm: 0 };
  function showProgress() {
    var t = total.data + total.wasm;
    if (t > 0) {
      progress.max = t;
      progress.value = loaded.data + loaded.wasm;
    }
  }

  function readAll(r, part) {
    total[part] = Number(r.headers.get('Content-Length')) || 0;
    if (!r.body || !r.body.getReader) return r.arrayBuffer();
    var reader = r.body.getReader();
    var chunks = [];
    var size = 0;
    function pump() {
      return reader.read().then(function (step) {
        if (step.done) {
          var out = new Uint8Array(size);
          var at = 0;
          chunks.forEach(function (c) { out.set(c, at); at += c.length; });
          return out.buffer;
        }
        chunks.push(step.value);
        size += step.value.length;
        loaded[part] = size;
        showProgress();
        return pump();
      });
    }
    return pump();
  }

  // Both downloads start at once; the module is compiled while the data arrives.
  // The marks are what scripts/web-bench.sh breaks the load time into.
  function mark(name) {
    return function (value) {
      if (performance.mark) performance.mark('velmora-' + name);
      return value;
    };
  }
  var dataPromise = need('velmora.data').then(function (r) { return readAll(r, 'data'); }).then(mark('data'));
  var wasmPromise = need('velmora.wasm')
    .then(function (r) { return readAll(r, 'wasm'); })
    .then(mark('wasm-fetched'))
    .then(function (bytes) { return WebAssembly.compile(bytes); })
    .then(mark('wasm-compiled'));

  function addScript(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error('缺少游戏文件 ' + src)); };
      document.body.appendChild(s);
    });
  }

  var packageData = null;
  window.Module = {
    canvas: $('canvas'),
    onVelmoraError: function (text) { fail(text); },
    onAbort: function (what) { fail('游戏意外终止：' + what); },
    getPreloadedPackage: function (name, size) {
      var data = packageData;
      packageData = null;
      if (data && data.byteLength !== size) {
        fail('游戏数据包已损坏（' + data.byteLength + ' 字节，应为 ' + size + ' 字节）');
        return null;
      }
      return data;
    },
    instantiateWasm: function (imports, done) {
      wasmPromise
        .then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            mark('wasm-instantiated')();
            done(instance, module);
          });
        })
        .catch(function (e) { fail('游戏程序无法运行：' + e.message); });
      return {};
    },
  };

  dataPromise
    .then(function (data) {
      packageData = data;
      return addScript('velmora-data.js');
    })
    .then(function () { return addScript('velmora.js'); })
    .then(function () {
      if (!window.velmora || !window.velmora.ready) throw new Error('游戏程序不完整（没有 window.velmora）');
      return window.velmora.ready;
    })
    .then(function () {
      // Since the navigation began: what the benchmark reports as load to the first frame.
      window.velmoraReadyAt = performance.now();
      mark('ready')();
      started = true;
      $('loading').hidden = true;
      if (window.velmora.storage === 'memory') {
        notice('这个浏览器不允许保存数据（可能是无痕模式或存储空间已满）：可以玩，但关闭页面后进度不会保留。');
      }
    })
    .catch(function (e) { fail(e.message || String(e)); });
  wasmPromise.catch(function (e) { fail(e.message || String(e)); });

  function notice(text) {
    var n = $('notice');
    n.textContent = text;
    n.hidden = false;
    n.onclick = function () { n.hidden = true; };
    setTimeout(function () { n.hidden = true; }, 12000);
  }

  // --- save export and import ----------------------------------------------------------------
  var SAVE_FILES = ['gamejm.json', 'timejm.json'];
  function say(text) { $('save-message').textContent = text; }
  $('save-button').addEventListener('click', function () {
    say('');
    $('save-panel').hidden = false;
  });
  $('save-close').addEventListener('click', function () { $('save-panel').hidden = true; });
  $('save-export').addEventListener('click', function () {
    if (!started) return say('游戏还没有启动。');
    var files = window.velmora.exportSave();
    var n = 0;
    SAVE_FILES.forEach(function (name) {
      if (!files[name]) return;
      var a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([files[name]], { type: 'application/json' }));
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
      n++;
    });
    say(n ? '已下载 ' + n + ' 个存档文件。' : '还没有存档。');
  });
  $('save-import').addEventListener('click', function () {
    if (!started) return say('游戏还没有启动。');
    $('save-file').value = '';
    $('save-file').click();
  });
  $('save-file').addEventListener('change', function () {
    var chosen = Array.prototype.slice.call($('save-file').files);
    var byName = {};
    chosen.forEach(function (f) { byName[f.name] = f; });
    if (!byName['gamejm.json']) return say('请同时选择 gamejm.json 和 timejm.json 两个文件。');
    say('正在检查存档…');
    Promise.all(SAVE_FILES.map(function (name) { return byName[name] ? byName[name].text() : ''; }))
      .then(function (texts) {
        var files = {};
        SAVE_FILES.forEach(function (name, i) { files[name] = texts[i]; });
        return window.velmora.importSave(files);
      })
      .then(function (result) {
        say(result.ok ? '存档已导入，正在重新加载…' : '没有导入：' + result.message);
      })
      .catch(function (e) { say('没有导入：' + (e.message || e)); });
  });

  // --- offline: the service worker keeps the whole site --------------------------------------
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('velmora: no offline copy (' + e.message + ')');
      });
    });
  }
})();
