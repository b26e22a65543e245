// The site as a static host serves it, and the page when parts are missing, damaged or refused.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { dump, launch, LONG, openGame, phonePage, serve, siteDir } from './harness.mjs';

/** A copy of the site (links to its files) with some files changed: name → bytes, or null to leave out. */
function siteVariant(changes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-site-'));
  for (const rel of fs.readdirSync(siteDir, { recursive: true })) {
    const src = path.join(siteDir, rel);
    const dst = path.join(dir, rel);
    if (fs.statSync(src).isDirectory()) {
      fs.mkdirSync(dst, { recursive: true });
    } else if (rel in changes) {
      if (changes[rel] !== null) fs.writeFileSync(dst, changes[rel]);
    } else {
      fs.symlinkSync(src, dst);
    }
  }
  return dir;
}

async function errorShown(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('error').hidden, { timeout: LONG });
  return page.evaluate(() => ({
    text: document.getElementById('error-text').textContent,
    loadingHidden: document.getElementById('loading').hidden,
  }));
}

describe('the site', () => {
  let server;
  before(async () => {
    server = await serve();
  });
  after(async () => server?.close());

  it('serves every file the offline copy lists, the module as application/wasm', async () => {
    const sw = await (await fetch(server.url + 'sw.js')).text();
    const version = sw.match(/var VERSION = "([0-9a-f]{16})"/);
    assert.ok(version, 'the service worker carries the build hash');
    const files = JSON.parse(sw.match(/var FILES = (\[.*\]);/)[1]);
    for (const f of ['./', 'index.html', 'velmora.js', 'velmora.wasm', 'velmora.data', 'velmora-data.js',
      'manifest.webmanifest', 'pages/privacy.html', 'pages/agreement.html']) {
      assert.ok(files.includes(f), `${f} is in the offline copy`);
    }
    for (const f of files) {
      const r = await fetch(server.url + f);
      assert.equal(r.status, 200, f);
    }
    const wasm = await fetch(server.url + 'velmora.wasm');
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  });

  it('installs to the home screen full screen and upright, with its icons', async () => {
    const m = await (await fetch(server.url + 'manifest.webmanifest')).json();
    assert.equal(m.display, 'fullscreen');
    assert.equal(m.orientation, 'portrait');
    assert.match(m.theme_color, /^#[0-9A-Fa-f]{6}$/);
    assert.ok(m.name && m.start_url);
    assert.ok(m.icons.some((i) => i.sizes === '512x512'), 'a 512 px icon');
    for (const icon of m.icons) {
      const r = await fetch(new URL(icon.src, server.url));
      assert.equal(r.status, 200, icon.src);
      assert.equal(r.headers.get('content-type'), icon.type, icon.src);
    }
  });
});

describe('the page when something is wrong', () => {
  let browser;
  const dirs = [];
  const servers = [];
  async function serveVariant(changes) {
    const dir = siteVariant(changes);
    dirs.push(dir);
    const s = await serve(dir);
    servers.push(s);
    return s;
  }
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    for (const s of servers) await s.close();
    for (const d of dirs) fs.rmSync(d, { recursive: true, force: true });
  });

  it('shows an error page, not a blank canvas, without the data package', async () => {
    const s = await serveVariant({ 'velmora.data': null });
    const page = await phonePage(browser);
    const shown = await errorShown(page, s.url);
    assert.match(shown.text, /velmora\.data/);
    assert.ok(shown.loadingHidden);
  });

  it('shows an error page for a data package cut short', async () => {
    const whole = fs.readFileSync(path.join(siteDir, 'velmora.data'));
    const s = await serveVariant({ 'velmora.data': whole.subarray(0, whole.length >> 1) });
    const page = await phonePage(browser);
    const shown = await errorShown(page, s.url);
    assert.match(shown.text, /损坏/);
  });

  it('shows an error page without the module', async () => {
    const s = await serveVariant({ 'velmora.wasm': null });
    const page = await phonePage(browser);
    const shown = await errorShown(page, s.url);
    assert.match(shown.text, /velmora\.wasm/);
  });

  it('plays on with a notice when the browser refuses storage', async () => {
    const s = await serveVariant({});
    const page = await phonePage(browser);
    await page.evaluateOnNewDocument(() => {
      // As a private window or a full quota answers.
      IDBFactory.prototype.open = function () {
        throw new DOMException('storage refused', 'SecurityError');
      };
    });
    await openGame(page, s.url);
    assert.equal(await page.evaluate(() => window.velmora.storage), 'memory');
    const notice = await page.$eval('#notice', (n) => ({ hidden: n.hidden, text: n.textContent }));
    assert.ok(!notice.hidden, 'the notice is shown');
    assert.match(notice.text, /进度不会保留/);
  });

  it('refuses a damaged save on import and keeps the one it had', async () => {
    const s = await serveVariant({});
    const page = await phonePage(browser);
    await openGame(page, s.url);
    const before = await page.evaluate(() => window.velmora.exportSave());
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-import-'));
    dirs.push(dir);
    fs.writeFileSync(path.join(dir, 'gamejm.json'), 'not a save at all');
    fs.writeFileSync(path.join(dir, 'timejm.json'), '{"broken":');
    await page.click('#save-button');
    const input = await page.$('#save-file');
    await input.uploadFile(path.join(dir, 'gamejm.json'), path.join(dir, 'timejm.json'));
    await page.waitForFunction(() => /没有导入/.test(document.getElementById('save-message').textContent), {
      timeout: LONG,
    });
    assert.deepEqual(await page.evaluate(() => window.velmora.exportSave()), before);
    assert.ok((await dump(page)).frame > 0, 'the game runs on');
  });
});

describe('the offline copy', () => {
  let browser;
  let server;
  let dir;
  before(async () => {
    browser = await launch();
    dir = siteVariant({});
    server = await serve(dir);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  it('is replaced by a new build once that is served', async () => {
    const page = await phonePage(browser);
    await openGame(page, server.url);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: LONG });
    const sw = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8');
    const old = sw.match(/var VERSION = "([0-9a-f]{16})"/)[1];
    // A new build on the same host: another page and another version of the worker.
    const next = old.replace(/./g, (c) => (c === 'b' ? 'c' : 'b'));
    for (const f of ['index.html', 'sw.js']) fs.rmSync(path.join(dir, f));
    fs.writeFileSync(path.join(dir, 'sw.js'), sw.replace(old, next));
    fs.writeFileSync(path.join(dir, 'index.html'),
      fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8').replace('<head>', '<head>\n<meta name="build" content="next">'));
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(
      (want) => caches.keys().then((keys) => keys.length === 1 && keys[0] === 'velmora-' + want),
      { timeout: LONG, polling: 200 },
      next,
    );
    await page.reload({ waitUntil: 'load' });
    assert.equal(await page.$eval('meta[name=build]', (m) => m.content), 'next');
    // And that one is what starts with the host gone.
    await server.close();
    await page.reload({ waitUntil: 'load' });
    assert.equal(await page.$eval('meta[name=build]', (m) => m.content), 'next');
    await openGame(page, page.url());
  });
});
