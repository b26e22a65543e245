// A player's first visit on a phone, by touch alone: the privacy terms, level 1, a reload that
// keeps the progress, the save carried to another browser by export and import, and the game
// starting again with the server gone (the offline copy).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { inFreshBrowser, launch, LONG, openGame, phonePage, root, serve, tapNode, waitFor, waitSaved } from './harness.mjs';

// The desktop game, to check that both read each other's saves byte for byte.
const desktop = [process.env.VELMORA_DESKTOP, path.join(root, 'build/ci/velmora'), path.join(root, 'build/release/velmora')]
  .find((f) => f && fs.existsSync(f));

function runDesktop(dataDir, script) {
  const file = path.join(dataDir, '..', 'script.txt');
  fs.writeFileSync(file, script);
  execFileSync(desktop, ['--headless', '--script', file, '--data-dir', dataDir, '--set', 'audio=off'], {
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
}


/** Imports files into the save of a fresh browser; resolves to the dump after its reload. */
function importElsewhere(url, files) {
  return inFreshBrowser(async (browser) => {
    const p = await phonePage(browser);
    const fresh = await openGame(p, url);
    assert.equal(fresh.game.curGk, 1, 'a fresh browser starts at level 1');
    const result = await p.evaluate((f) => window.velmora.importSave(f), files);
    assert.ok(result.ok, result.message);
    // The page reloads itself once the imported save is stored.
    await p.waitForNavigation({ waitUntil: 'load', timeout: LONG });
    return openGame(p, p.url());
  });
}

describe('a first visit on a phone', () => {
  let server;
  let browser;
  let page;
  before(async () => {
    server = await serve();
    browser = await launch();
    page = await phonePage(browser);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('opens the agreement beside the game in a new tab', async () => {
    await openGame(page, server.url);
    const opened = browser.waitForTarget((t) => t.url().startsWith(server.url + 'pages/'), { timeout: LONG });
    await tapNode(page, 'btn_ys');
    const tab = await (await opened).page();
    await tab.waitForFunction(() => document.readyState === 'complete', { timeout: LONG });
    assert.equal(new URL(tab.url()).pathname, '/pages/agreement.html');
    assert.match(await tab.title(), /协议/);
    await tab.close();
  });

  it('agrees to the privacy terms and solves level 1 by touch', async () => {
    await page.bringToFront();
    await tapNode(page, 'btn_ok');
    await tapNode(page, 'btn_start');
    await waitFor(page, 'level 1 shown', (d) => d.level && d.level.shown && d.level.id === 1001);
    await tapNode(page, 'Sun');
    const d = await waitFor(page, 'the pass dialog', (dd) => dd.dialogs?.GuoguanDialog?.shown);
    assert.equal(d.game.curGk, 2, 'level 2 is the next to play');
  });

  it('keeps the progress over a reload', async () => {
    await waitSaved(page);
    await page.reload({ waitUntil: 'load' });
    const d = await openGame(page, server.url);
    assert.equal(d.game.curGk, 2);
    assert.ok(!d.dialogs?.YinSDialog?.shown, 'the terms are not asked again');
  });

  it('carries the save to another browser by export and import', async () => {
    const files = await page.evaluate(() => window.velmora.exportSave());
    assert.ok(files['gamejm.json'].length > 0, 'the save file is exported');
    const d = await importElsewhere(server.url, files);
    assert.equal(d.game.curGk, 2);
  });

  it('shares its save with the desktop game both ways', { skip: !desktop && 'no desktop build' }, async () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-both-'));
    try {
      // The browser's save, read by the desktop game.
      const fromBrowser = path.join(work, 'browser');
      fs.mkdirSync(fromBrowser);
      const files = await page.evaluate(() => window.velmora.exportSave());
      for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(fromBrowser, name), text);
      runDesktop(fromBrowser, 'frames 2\nexpect dump /game/curGk 2\nquit\n');
      // A desktop save a level further on (level 2 skipped, confirmed), read by the browser.
      runDesktop(fromBrowser, 'wait 0.5\ntap @btn_start\nwait 0.5\ntap field:BattleView.btn_tiao\nwait 0.5\ntap @btn_ok\nwait 0.5\nexpect dump /game/curGk 3\nquit\n');
      const back = {};
      for (const name of ['gamejm.json', 'timejm.json']) back[name] = fs.readFileSync(path.join(fromBrowser, name), 'utf8');
      const d = await importElsewhere(server.url, back);
      assert.equal(d.game.curGk, 3);
    } finally {
      fs.rmSync(work, { recursive: true, force: true });
    }
  });

  it('starts offline after the first visit', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: LONG });
    await server.close();
    await page.reload({ waitUntil: 'load' });
    const d = await openGame(page, page.url());
    assert.equal(d.game.curGk, 2);
  });
});
