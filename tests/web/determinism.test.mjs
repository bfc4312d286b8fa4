// The page plays the same game as the desktop program: seed 7's autopilot run, step for step, ends
// at the same state digest in the browser's wasm (libc++, emscripten's libm) as in the native program.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch } from './lib/browser.mjs';
import { Game } from './lib/game.mjs';
import { serveSite } from './lib/site.mjs';

const SEED = 7, STEPS = 3000;
let site, browser, data;

before(async () => {
  site = await serveSite();
  browser = await launch();
  data = fs.mkdtempSync(path.join(os.tmpdir(), 'icicle-web-native-'));
});

after(async () => {
  await browser?.close();
  await site?.stop();
  if (data) fs.rmSync(data, { recursive: true, force: true });
});

test('a seeded autopilot run reaches the desktop program\'s state digest', async (t) => {
  const program = process.env.DESKTOP_PROGRAM;
  assert.ok(program, 'DESKTOP_PROGRAM names the desktop program');
  const out = execFileSync(program, ['--headless', '--autopilot', '--seed', String(SEED), '--mute', '--frames',
                                     String(STEPS), '--data-dir', data, '--record', path.join(data, 'run.replay')],
                           { encoding: 'utf8' });
  const native = /state digest: ([0-9a-f]{16})/.exec(out)?.[1];
  assert.ok(native, `the desktop program printed a digest (${out})`);

  const game = await Game.open(browser, site.address, { query: `?autopilot&seed=${SEED}` });
  await game.waitFor('the game', async () => (await game.probe('scene')) >= 1);
  await game.probe('hold');  // from here the test takes the steps, as the desktop's headless loop does
  assert.equal(await game.probe('step_to', STEPS), STEPS);
  t.diagnostic(`digest after ${STEPS} steps: page ${await game.probe('digest')}, desktop ${native}`);
  assert.equal(await game.probe('digest'), native);
  assert.deepEqual(game.errors, []);
});
