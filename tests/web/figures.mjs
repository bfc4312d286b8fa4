// The web build's figures, for the note: the page's file sizes (plain and gzip), the time from
// navigation to the title in headless Chromium, the busiest game frame drawn in the page (the same
// frame scripts/bench draws natively: seed 7's fever frame with the most draw operations), and the
// page's memory (wasm heap in use and reserved, JS heap) over an autopilot run.
// Usage: node tests/web/figures.mjs SITE PROBE_SITE [MINUTES] [NATIVE_MS]
//   SITE: the page as shipped; PROBE_SITE: the tests' build of it; MINUTES: the autopilot run
//   (default 10); NATIVE_MS: the native ES 2 renderer's time for the same frame, for the ratio.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch } from './lib/browser.mjs';
import { Game, LAYER } from './lib/game.mjs';
import { serveSite } from './lib/site.mjs';

const [siteDir, probeDir, minutesArg = '10', nativeMs] = process.argv.slice(2);
const SEED = 7, FEVER_FRAMES = 150, DRAWS = 30, BATCHES = 7, TITLE_RUNS = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

function sizes() {
  for (const name of ['iciclehopper.wasm', 'iciclehopper.js', 'iciclehopper.data']) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    console.log(`${name}: ${kb(bytes.length)} plain, ${kb(zlib.gzipSync(bytes, { level: 9 }).length)} gzip -9`);
  }
}

async function timeToTitle(browser, address) {
  const times = [];
  for (let i = 0; i < TITLE_RUNS; ++i) {
    const page = await browser.newPage();
    await page.setViewport({ width: 640, height: 960 });
    const start = Date.now();
    const title = new Promise((resolve) => page.on('console', (m) => {
      if (m.text().includes('"name":"MENU_SCENE"')) resolve(Date.now() - start);
    }));
    await page.goto(address);
    times.push(await title);
    await page.close();
  }
  console.log(`navigation to the title: median ${median(times)} ms of ${times.join(', ')} ms`);
}

// A page of its own storage: every run starts from a first start, as the native benchmarks do.
async function freshGame(browser, address) {
  const context = await browser.createBrowserContext();
  return Game.open(context, address, { query: `?autopilot&seed=${SEED}` });
}

async function busiestFrame(browser, address) {
  // First pass: the fever frames of seed 7's autopilot run, as the native benchmark keeps them.
  let game = await freshGame(browser, address);
  await game.waitFor('the game', async () => (await game.probe('scene')) >= 1);
  await game.probe('hold');
  let best = { ops: -1, step: 0 }, fevers = 0;
  while (fevers < FEVER_FRAMES) {
    const step = await game.probe('step_to', (await game.probe('steps')) + 1);
    const ops = await game.probe('fever_ops');
    if (ops < 0) continue;
    ++fevers;
    if (ops > best.ops) best = { ops, step };
    if (step > 60 * 60 * 30) throw new Error('no fever in half an hour of play');
  }
  await game.close();
  // Second pass: the same run to that step, then that frame drawn again and again.
  game = await freshGame(browser, address);
  await game.waitFor('the game', async () => (await game.probe('scene')) >= 1);
  await game.probe('hold');
  await game.probe('step_to', best.step);
  const ops = await game.probe('fever_ops');
  const batches = [];
  for (let i = 0; i < BATCHES; ++i) batches.push((await game.probe('time_draws', DRAWS)) / DRAWS);
  await game.close();
  const ms = median(batches);
  console.log(`busiest frame (seed ${SEED}, step ${best.step}, ${ops} draw operations; first pass ${best.ops}): `
              + `${ms.toFixed(2)} ms in the page (median of ${BATCHES} x ${DRAWS} draws, `
              + `${Math.min(...batches).toFixed(2)} to ${Math.max(...batches).toFixed(2)})`
              + (nativeMs ? `, ${Number(nativeMs).toFixed(2)} ms native: ratio ${(ms / Number(nativeMs)).toFixed(2)}` : ''));
}

async function memory(browser, address, minutes) {
  const game = await freshGame(browser, address);
  await game.waitFor('the game', async () => (await game.probe('scene')) === 2);
  const samples = [];
  const end = Date.now() + minutes * 60000;
  for (let next = Date.now(); Date.now() < end; next += 30000) {
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, next - Date.now())));
    const [used, reserved] = (await game.probe('memory')).split(' ').map(Number);
    const heap = await game.cdp.send('Runtime.getHeapUsage');
    samples.push({ minute: ((Date.now() - end) / 60000 + minutes).toFixed(1), used, reserved, js: heap.usedSize,
                   steps: await game.probe('steps') });
  }
  await game.close();
  console.log('minute  steps   wasm heap in use  wasm heap reserved  JS heap');
  for (const s of samples)
    console.log(`${s.minute.padStart(6)} ${String(s.steps).padStart(6)} ${kb(s.used).padStart(18)} `
                + `${kb(s.reserved).padStart(19)} ${kb(s.js).padStart(9)}`);
}

sizes();
const site = await serveSite(siteDir);
const probe = await serveSite(probeDir);
const browser = await launch();
try {
  await timeToTitle(browser, site.address);
  await busiestFrame(browser, probe.address);
  await memory(browser, probe.address, Number(minutesArg));
} finally {
  await browser.close();
  await site.stop();
  await probe.stop();
}
