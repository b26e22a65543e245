// Shared pieces of the browser tests: a static server on loopback for a site folder, headless
// Chromium emulating a phone, and taps on the game's nodes by the positions its dump reports.
import { execFileSync, spawn } from 'node:child_process';
import { after, before } from 'node:test';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// puppeteer-core lives in the build tree (scripts/web/test.sh installs it there).
const require = createRequire(process.env.VELMORA_WEB_NODE_PREFIX
  ? path.join(process.env.VELMORA_WEB_NODE_PREFIX, 'index.js')
  : import.meta.url);
const puppeteer = require('puppeteer-core');

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = path.resolve(process.env.VELMORA_WEB_SITE || path.join(root, 'build/web/site'));

// Generous: a 2-core CI machine runs the module's start and its frames far slower than a desk.
export const LONG = Number(process.env.VELMORA_WEB_TIMEOUT_MS || 120000);

export const PHONE = {
  viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  userAgent:
    'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
};

function chromiumPath() {
  if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set VELMORA_CHROMIUM to the browser to use)');
}

/** Serves dir on 127.0.0.1 at a free port; resolves to { url, close() }. */
export function serve(dir = siteDir) {
  return new Promise((resolve, reject) => {
    const child = spawn('/usr/bin/python3', [path.join(root, 'scripts/web/serve.py'), dir, '0', '-q'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) {
        const exited = new Promise((done) => child.once('exit', done));
        resolve({
          url: m[0],
          close: () => {
            child.kill();
            return exited;
          },
        });
      }
    });
    child.once('exit', (code) => reject(new Error(`the server stopped (${code}) before it printed its address`)));
    child.once('error', reject);
  });
}

/** A browser with a profile of its own; close() removes it. */
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-chromium-'));
  const args = [
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
    '--disable-gpu',
    '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader',
    '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    protocolTimeout: LONG * 2,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/** A page emulating the phone; keeps its console lines in page.lines. */
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate(PHONE);
  page.setDefaultTimeout(LONG);
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('pageerror: ' + e.message));
  return page;
}

/** Opens url and waits until the game drew its first frame; returns the dump. */
export async function openGame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => !!(window.velmora && window.velmora.ready), { timeout: LONG });
  const failed = await page.evaluate(
    () =>
      new Promise((resolve) => {
        window.velmora.ready.then(() => resolve(''));
        const err = document.getElementById('error');
        const look = () => (err && !err.hidden ? resolve(document.getElementById('error-text').textContent) : setTimeout(look, 100));
        look();
      }),
  );
  if (failed) throw new Error('the page shows its error: ' + failed + '\n' + page.lines.join('\n'));
  return dump(page);
}

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.velmora.dump()));
}

/** The node called name that is active and on screen, topmost (last in tree order) first. */
export function findNode(d, name) {
  let found = null;
  const walk = (n) => {
    if (!n) return;
    if (n.name === name && n.active && n.onScreen) found = n;
    (n.children || []).forEach(walk);
  };
  walk(d.ui);
  return found;
}

/** Polls the dump until test(dump) holds; fails with the last dump's gist after LONG. */
export async function waitFor(page, what, test, timeout = LONG) {
  const end = Date.now() + timeout;
  let d;
  for (;;) {
    d = await dump(page);
    if (test(d)) return d;
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}; curGk=${d.game && d.game.curGk} dialogs=${JSON.stringify(d.dialogs)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

/** CSS pixel position of a design point (bottom-left origin, y up) on the letterboxed canvas. */
export async function toCss(page, d, x, y) {
  const [w, h] = d.screen;
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const s = Math.min(r.width / w, r.height / h);
  const ox = r.left + (r.width - w * s) / 2;
  const oy = r.top + (r.height - h * s) / 2;
  return { x: ox + x * s, y: oy + (h - y) * s };
}

/** Waits until the named node is on screen and has kept its rect for a few frames (a dialog
 * pops in over 0.3 s; a finger landing earlier misses, as it would on a phone). */
export async function settledNode(page, name) {
  let last = null;
  for (const end = Date.now() + LONG; Date.now() < end; ) {
    const d = await waitFor(page, `${name} on screen`, (dd) => findNode(dd, name));
    const n = findNode(d, name);
    if (last && last.frame + 3 <= d.frame) {
      if (JSON.stringify(last.rect) === JSON.stringify(n.rect)) return { d, n };
      last = null;
    }
    if (!last) last = { frame: d.frame, rect: n.rect };
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${name} never settled`);
}

/** Taps the centre of the named node with a finger (touch events only). */
export async function tapNode(page, name) {
  const { d, n } = await settledNode(page, name);
  const [x, y, w, h] = n.rect;
  const p = await toCss(page, d, x + w / 2, y + h / 2);
  await page.touchscreen.tap(p.x, p.y);
}

/** Waits until the browser's storage holds the save the game has in its files: the copy to
 * IndexedDB runs after each durable write and takes a moment; a reload before it ends keeps
 * the save before (as on a phone). */
export async function waitSaved(page) {
  await page.waitForFunction(
    () =>
      new Promise((resolve) => {
        const want = window.velmora.exportSave()['gamejm.json'];
        const open = indexedDB.open('/data');
        open.onerror = () => resolve(false);
        open.onsuccess = () => {
          const db = open.result;
          const store = db.objectStoreNames[0];
          if (!store) return resolve(false);
          const get = db.transaction(store).objectStore(store).get('/data/velmora/gamejm.json');
          get.onerror = () => resolve(false);
          get.onsuccess = () => {
            const entry = get.result;
            db.close();
            resolve(!!entry && !!want && new TextDecoder().decode(entry.contents) === want);
          };
        };
      }),
    { timeout: LONG, polling: 200 },
  );
}

/** A suite's own server (of dir) and browser, up before its tests and gone after them. */
export function siteAndBrowser(dir = siteDir) {
  const ctx = {};
  before(async () => {
    ctx.server = await serve(dir);
    ctx.browser = await launch();
  });
  after(async () => {
    await ctx.browser?.close();
    await ctx.server?.close();
  });
  return ctx;
}

/** Runs fn(browser) in a browser of its own, closed afterwards whatever happens. */
export async function inFreshBrowser(fn) {
  const browser = await launch();
  try {
    return await fn(browser);
  } finally {
    await browser.close();
  }
}
