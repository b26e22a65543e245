// Level 1061 is solved by tipping the phone: the balls roll off the table only when the
// gravity turns, which the page gets from the browser's devicemotion events.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, phonePage, siteAndBrowser, waitFor } from './harness.mjs';

describe('the motion sensor', () => {
  const ctx = siteAndBrowser();

  it('solves level 1061 by a tilt to the left', async () => {
    const page = await phonePage(ctx.browser);
    await openGame(page, ctx.server.url + 'index.html?level=1061');
    await waitFor(page, 'level 1061 shown', (d) => d.level?.shown && d.level.id === 1061);
    // The browser's convention: an upright phone reads y = +9.81 m/s²; tipped 45° to the left
    // its left edge is down and the reading leans to +x.
    const tilt = (x, y) =>
      page.evaluate(
        (x, y) =>
          window.dispatchEvent(
            new DeviceMotionEvent('devicemotion', {
              accelerationIncludingGravity: { x, y, z: 0 },
              interval: 16,
            }),
          ),
        x,
        y,
      );
    await tilt(0, 9.81);
    const upright = await waitFor(page, 'upright reading', (d) => d.frame > 0);
    assert.ok(!upright.dialogs?.GuoguanDialog?.shown, 'standing upright solves nothing');
    // A sensor streams readings; so does this, until the tick shows.
    const stream = setInterval(() => tilt(6.87, 6.87).catch(() => {}), 50);
    try {
      await waitFor(page, 'level 1061 solved', (d) => d.dialogs?.GuoguanDialog?.shown);
    } finally {
      clearInterval(stream);
    }
    await tilt(0, 9.81);
  });
});
