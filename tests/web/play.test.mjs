// A player's first visit on a phone, by touch alone: the privacy terms, level 1, a reload that
// keeps the progress, the save carried to another browser by export and import, and the game
// starting again with the server gone (the offline copy).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { dump, launch, LONG, openGame, phonePage, serve, tapNode, waitFor } from './harness.mjs';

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

  it('agrees to the privacy terms and solves level 1 by touch', async () => {
    await openGame(page, server.url);
    await tapNode(page, 'btn_ok');
    await tapNode(page, 'btn_start');
    await waitFor(page, 'level 1 shown', (d) => d.level && d.level.shown && d.level.id === 1001);
    await tapNode(page, 'Sun');
    const d = await waitFor(page, 'the pass dialog', (dd) => dd.dialogs?.GuoguanDialog?.shown);
    assert.equal(d.game.curGk, 2, 'level 2 is the next to play');
  });

  it('keeps the progress over a reload', async () => {
    // The save is synced to IndexedDB after its durable write; a reload starts from it.
    await page.reload({ waitUntil: 'load' });
    const d = await openGame(page, server.url);
    assert.equal(d.game.curGk, 2);
    assert.ok(!d.dialogs?.YinSDialog?.shown, 'the terms are not asked again');
  });

  it('carries the save to another browser by export and import', async () => {
    const files = await page.evaluate(() => window.velmora.exportSave());
    assert.ok(files['gamejm.json'].length > 0, 'the save file is exported');
    const other = await launch();
    try {
      const p = await phonePage(other);
      const fresh = await openGame(p, server.url);
      assert.equal(fresh.game.curGk, 1);
      const result = await p.evaluate((f) => window.velmora.importSave(f), files);
      assert.ok(result.ok, result.message);
      // The page reloads itself once the imported save is stored.
      await p.waitForNavigation({ waitUntil: 'load', timeout: LONG });
      const d = await openGame(p, p.url());
      assert.equal(d.game.curGk, 2);
    } finally {
      await other.close();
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
