// The solver demo of all 80 levels, played inside the page as `velmora --demo` plays them.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { LONG, phonePage, siteAndBrowser } from './harness.mjs';

describe('the demo in the page', () => {
  const ctx = siteAndBrowser();

  it('passes all 80 levels', async () => {
    const page = await phonePage(ctx.browser);
    const closing = /^\d+ passed, \d+ failed$/;
    const done = new Promise((resolve) => {
      page.on('console', (m) => {
        if (closing.test(m.text().trim())) resolve(m.text().trim());
      });
    });
    await page.goto(ctx.server.url + 'index.html?demo=1001-1080', { waitUntil: 'load' });
    let timer;
    const line = await Promise.race([
      done,
      new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error('no closing line:\n' + page.lines.slice(-20).join('\n'))), LONG * 5);
      }),
    ]);
    clearTimeout(timer);
    const failed = page.lines.filter((l) => /failed/.test(l) && !closing.test(l.trim()));
    assert.equal(line, '80 passed, 0 failed', failed.join('\n'));
  });
});
