// The player's progress in the page's IndexedDB: a changed option and a purchase from the sandbox
// store are there after a reload and after the browser is closed and opened again on the same
// profile; the options silence the sound from the first frame on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch } from './lib/browser.mjs';
import { Game, LAYER, PICTURE } from './lib/game.mjs';
import { serveSite } from './lib/site.mjs';

const QUERY = '?sandbox-store&seed=5';
let site, profile;

before(async () => {
  site = await serveSite();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'icicle-web-saves-'));
});

after(async () => {
  await site?.stop();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function title(game) {
  await game.waitFor('the title menu', async () =>
    (await game.probe('shown', LAYER.menu)) && !(await game.probe('shown', LAYER.waiting)));
  await game.waitFor('the saved game read', async () => (await game.probe('coins')) >= 0);
}

// Music and sound off, as the title's two options show them and as Web Audio plays them.
async function expectSilenced(game, why) {
  // An option that is on shows its mark (the _1 picture) over its button (the _2 one).
  for (const option of ['bgm', 'sound']) {
    assert.ok(await game.widget(LAYER.menu, `test/ui/btn_option_${option}_2.png`), `${why}: the ${option} option`);
    assert.equal(await game.widget(LAYER.menu, `test/ui/btn_option_${option}_1.png`), null, `${why}: ${option} off`);
  }
  const audio = await game.audio();
  assert.equal(audio.music, 0, `${why}: the music's gain`);
  assert.equal(audio.effects, 0, `${why}: the effects' gain`);
}

test('options and a purchase survive a reload and a new browser on the same profile', async () => {
  let browser = await launch({ profile });
  let game = await Game.open(browser, site.address, { query: QUERY });
  await title(game);
  const coins = await game.probe('coins');
  assert.deepEqual(await game.audio().then((a) => [a.music, a.effects]), [1, 1], 'sound on at the first start');

  await game.press(LAYER.menu, PICTURE.musicOption);
  await game.press(LAYER.menu, PICTURE.soundOption);
  await expectSilenced(game, 'after the touches');

  await game.press(LAYER.menu, PICTURE.shop);
  await game.press(LAYER.purchase, PICTURE.buy, 1);
  const bought = await game.waitFor('the coins of the pack', async () => {
    const now = await game.probe('coins');
    return now > coins && now;
  }, 10);
  await game.savesCopied();

  await game.page.reload();
  await title(game);
  assert.equal(await game.probe('coins'), bought, 'the coins after a reload');
  await expectSilenced(game, 'after a reload');
  await browser.close();

  browser = await launch({ profile });
  try {
    game = await Game.open(browser, site.address, { query: QUERY });
    await title(game);
    assert.equal(await game.probe('coins'), bought, 'the coins in a new browser');
    await expectSilenced(game, 'in a new browser');
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});

test('two tabs of the site: the tab that saves last is what a new tab finds, whole', async () => {
  const browser = await launch();
  try {
    const first = await Game.open(browser, site.address, { query: QUERY });
    await title(first);
    const second = await Game.open(browser, site.address, { query: QUERY });  // in front: the first is hidden
    await title(second);
    const coins = await second.probe('coins');
    await second.press(LAYER.menu, PICTURE.shop);
    await second.press(LAYER.purchase, PICTURE.buy, 1);
    await second.waitFor('the coins of the pack', async () => (await second.probe('coins')) > coins, 10);
    await second.savesCopied();

    // The first tab still plays on what it read before the purchase, and saves that.
    await first.page.bringToFront();
    await first.waitFor('the first tab in front', () => first.page.evaluate(() => document.visibilityState === 'visible'));
    await first.press(LAYER.menu, PICTURE.musicOption);
    await first.savesCopied();

    const third = await Game.open(browser, site.address, { query: QUERY });
    await title(third);
    assert.equal(await third.probe('coins'), coins, 'the last save had no purchase in it');
    assert.equal(await third.widget(LAYER.menu, 'test/ui/btn_option_bgm_1.png'), null, 'and had the music off');
    const store = third.console.filter((line) => line.startsWith('UserDefault:'));
    assert.deepEqual(store, [], 'the settings file read as it was written');
  } finally {
    await browser.close();
  }
});
