// The browser build's figures in headless Chromium on loopback, emulating the phone: the
// site's gzip size part by part, load to the first drawn frame, a level frame's main-thread
// time and memory; min/median/max over repeated runs, the desktop's figure beside where one
// exists (scripts/bench.sh measures those; the desktop numbers come from its build/release).
//   node scripts/web/bench.mjs SITE_DIR RUNS
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { dump, inFreshBrowser, openGame, phonePage, root, serve, waitFor } from '../../tests/web/harness.mjs';

const site = process.argv[2];
const runs = Number(process.argv[3] || 5);
const rows = [];

const spread = (values, unit, digits = 1) => {
  const v = [...values].sort((a, b) => a - b);
  const med = v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
  return `${v[0].toFixed(digits)}/${med.toFixed(digits)}/${v[v.length - 1].toFixed(digits)} ${unit}`;
};
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const add = (figure, goal, measured, desktop = '') => {
  rows.push([figure, goal, measured, desktop]);
  console.error(`  ${figure}: ${measured}${desktop ? '  (desktop ' + desktop + ')' : ''}`);
};

// 1. Size: what a host sends compressed, per part.
const parts = {};
let total = 0;
for (const rel of fs.readdirSync(site, { recursive: true })) {
  const file = path.join(site, rel);
  if (fs.statSync(file).isDirectory()) continue;
  const z = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
  const part = rel.startsWith('icons/') ? 'icons' : rel.startsWith('pages/') ? 'policy pages' : rel;
  parts[part] = (parts[part] || 0) + z;
  total += z;
}
const biggest = Object.entries(parts).sort((a, b) => b[1] - a[1]);
add('whole site, gzip -9', '<= 12 MB', `${(total / 1e6).toFixed(2)} MB`);
for (const [part, z] of biggest) add(`  ${part}`, '', `${(z / 1e6).toFixed(3)} MB`);

// Desktop figures from the release build's in-process benchmarks, when it is there.
const desktop = {};
const bench = process.env.VELMORA_DESKTOP_BENCH || path.join(root, 'build/release/bench/velmora_bench');
if (fs.existsSync(bench)) {
  try {
    const out = execFileSync(bench, ['--benchmark_filter=BM_ColdStartToFirstFrame|BM_LevelScreenFrame',
      '--benchmark_repetitions=3', '--benchmark_format=json'], {
      encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
      stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 26,
    });
    const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
    for (const b of JSON.parse(out).benchmarks.filter((x) => x.run_type === 'iteration')) {
      const name = b.run_name.split('/')[0];
      (desktop[name] ||= []).push(b.real_time * scale[b.time_unit]);
    }
  } catch (e) {
    console.error('web-bench: the desktop benchmarks did not run: ' + e.message.split('\n')[0]);
  }
}
const desk = (name, unit, digits) => (desktop[name] ? spread(desktop[name], unit, digits) : 'not built');

// Memory of the page's renderer process (the wasm heap lives there).
function rendererRss(browser) {
  const pid = browser.process().pid;
  let best = 0;
  for (const p of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${p}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer')) continue;
      const stat = fs.readFileSync(`/proc/${p}/status`, 'utf8');
      const ppid = Number(stat.match(/PPid:\s+(\d+)/)[1]);
      const rss = Number(stat.match(/VmRSS:\s+(\d+)/)[1]) / 1024;
      // The renderer is a child of the browser or of its zygote.
      if (ppid === pid || fs.readFileSync(`/proc/${ppid}/cmdline`, 'utf8').includes('--type=zygote')) {
        best = Math.max(best, rss);
      }
    } catch {
      // the process ended meanwhile
    }
  }
  return best;
}

const server = await serve(site);
const loads = [];
const frameMs = [];
const ownMedian = [];
const ownP95 = [];
const rss = [];
const heap = [];
try {
  // 2. Load to the first drawn frame, a fresh browser each time (no offline copy, no cache).
  for (let i = 0; i < runs; i++) {
    await inFreshBrowser(async (browser) => {
      const page = await phonePage(browser);
      await openGame(page, server.url);
      loads.push(await page.evaluate(() => window.velmoraReadyAt));
    });
  }
  add('load to the first drawn frame (fresh browser, loopback)', '<= 1500 ms', spread(loads, 'ms', 0),
    desk('BM_ColdStartToFirstFrame', 'ms', 1) + ' cold start in-process');

  // 3. A level frame's main-thread time and the memory, on level 1 then on the physics level 1061.
  for (let i = 0; i < runs; i++) {
    await inFreshBrowser(async (browser) => {
      const page = await phonePage(browser);
      const cdp = await page.createCDPSession();
      await cdp.send('Performance.enable');
      for (const level of [1001, 1061]) {
        await openGame(page, server.url + `index.html?level=${level}`);
        await waitFor(page, `level ${level}`, (d) => d.level?.shown && d.level.id === level);
        const metric = async () => {
          const { metrics } = await cdp.send('Performance.getMetrics');
          return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
        };
        const d0 = await dump(page);
        const m0 = await metric();
        await new Promise((r) => setTimeout(r, 3000));
        const m1 = await metric();
        const d1 = await dump(page);
        const frames = d1.frame - d0.frame;
        // Everything the main thread did (the browser's own work, GC, the dumps) over the
        // engine's frames.
        if (frames > 0) frameMs.push(((m1.TaskDuration - m0.TaskDuration) * 1000) / frames);
        // The module's own count of each frame's time, where it offers one.
        const own = await page.evaluate(() => (window.velmora.frameTimes ? window.velmora.frameTimes() : []));
        if (own.length) {
          const sorted = [...own].sort((a, b) => a - b);
          ownMedian.push(median(own));
          ownP95.push(sorted[Math.floor(sorted.length * 0.95)]);
        }
        heap.push((m1.JSHeapTotalSize + (await page.evaluate(() => (window.Module?.HEAPU8?.length) || 0))) / 1048576);
        rss.push(rendererRss(browser));
      }
    });
  }
  add('a level frame, main-thread time (levels 1001 and 1061)', '<= 4 ms', spread(frameMs, 'ms', 2),
    desk('BM_LevelScreenFrame', 'ms', 2) + ' level-screen frame');
  if (ownMedian.length) {
    add('  the module\'s frame time, median of the last 240 frames', '<= 4 ms', spread(ownMedian, 'ms', 2));
    add('  the module\'s frame time, 95th percentile', '', spread(ownP95, 'ms', 2));
  }
  // The same browser's renderer for a page with nothing but a WebGL canvas of the phone's
  // size: what Chromium itself takes, side by side with the game.
  const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-bare-'));
  fs.writeFileSync(path.join(bare, 'index.html'),
    '<!DOCTYPE html><html><body style="margin:0"><canvas id="c" style="width:100vw;height:100vh"></canvas><script>' +
    'var c=document.getElementById("c");c.width=innerWidth*devicePixelRatio;c.height=innerHeight*devicePixelRatio;' +
    'var g=c.getContext("webgl2")||c.getContext("webgl");(function f(){g.clearColor(1,.5,0,1);g.clear(g.COLOR_BUFFER_BIT);' +
    'requestAnimationFrame(f)})();</script></body></html>');
  const bareServer = await serve(bare);
  const bareRss = [];
  try {
    for (let i = 0; i < runs; i++) {
      await inFreshBrowser(async (browser) => {
        const page = await phonePage(browser);
        await page.goto(bareServer.url, { waitUntil: 'load' });
        await new Promise((r) => setTimeout(r, 3000));
        bareRss.push(rendererRss(browser));
      });
    }
  } finally {
    await bareServer.close();
    fs.rmSync(bare, { recursive: true, force: true });
  }
  add('memory: the page renderer process RSS', '<= 256 MB', spread(rss, 'MB', 0),
    spread(bareRss, 'MB', 0) + ' a bare WebGL page (browser)');
  add('memory: wasm heap + JS heap', '<= 256 MB', spread(heap, 'MB', 0));
} finally {
  await server.close();
}

const head = ['figure', 'goal', 'measured (min/median/max)', 'desktop'];
const w = head.map((_, i) => Math.max(...[head, ...rows].map((r) => r[i].length)));
const line = (r) => '| ' + r.map((c, i) => c.padEnd(w[i])).join(' | ') + ' |';
console.log(line(head));
console.log('|' + w.map((x) => '-'.repeat(x + 2)).join('|') + '|');
rows.forEach((r) => console.log(line(r)));
console.log(`median load ${median(loads).toFixed(0)} ms over ${runs} runs`);
