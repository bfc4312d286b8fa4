// The whole game in the page as a player plays it on a phone: the logo and the title as the SDL
// renderer draws them, PLAY touched, a run steered by tilt until it ends, the continue question and
// the result; the run's sounds reach Web Audio and stop while the page is hidden, and coming back
// during the run shows the pause menu; a lost WebGL context comes back.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './lib/browser.mjs';
import { GRAVITY, Game, LAYER, PICTURE } from './lib/game.mjs';
import { expectReference } from './lib/pictures.mjs';
import { SEED, serveSite } from './lib/site.mjs';

let site, browser, game;

before(async () => {
  site = await serveSite();
  browser = await launch();
  game = await Game.open(browser, site.address, { query: `?seed=${SEED}`, accelerometer: true });
});

after(async () => {
  await browser?.close();
  await site?.stop();
});

test('the logo and then the title, drawn as the SDL references', async (t) => {
  await game.waitFor('the logo scene', async () => (await game.probe('scene')) === 1);
  await expectReference(t, assert, game, 'logo');
  await game.waitFor('the game scene', async () => (await game.probe('scene')) === 2);
  // The interstitial is answered closed by the host; the title settles.
  await game.waitFor('the title menu', async () =>
    (await game.probe('shown', LAYER.menu)) && !(await game.probe('shown', LAYER.waiting)));
  await game.steps(30);
  await expectReference(t, assert, game, 'title');
  assert.deepEqual(game.errors, []);
});

test('the browser takes the WebGL context and gives it back: the game draws again', async (t) => {
  await game.page.evaluate(() => {
    window.__lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.__lose.loseContext();
  });
  await game.steps(10);
  await game.page.evaluate(() => window.__lose.restoreContext());
  await game.waitFor('the context back', () => game.console.some((line) => line.includes('the WebGL context is back')), 10);
  await game.steps(10);
  await expectReference(t, assert, game, 'title');
});

test('PLAY, a run steered by tilt to its end, continue declined, the result', async () => {
  await game.press(LAYER.menu, PICTURE.play);
  await game.waitFor('the menu gone', async () => !(await game.probe('shown', LAYER.menu)));
  const frame = (await game.probe('frame')).split(' ').map(Number);
  const tapWorld = () => game.touch(frame[0] * 0.5, frame[1] * 0.7);
  // Plays on: a touch wherever the tutorial waits for one (once: a second touch would jump); then check().
  const playing = (check) => async () => {
    if ((await game.probe('player')) === 3) {
      await tapWorld();
      await game.steps(3);
    }
    return check();
  };
  await tapWorld();

  // Tilted to the right (the device's x axis reads -g): the character runs right; then left.
  await game.accelerometer(-GRAVITY * 0.5, 0, GRAVITY * 0.8);
  await game.waitFor('the character moving right', playing(async () => (await game.probe('player_vx')) > 0), 20);
  await game.accelerometer(GRAVITY * 0.5, 0, GRAVITY * 0.8);
  await game.waitFor('the character moving left', playing(async () => (await game.probe('player_vx')) < 0), 10);

  // The page hidden during the run: nothing sounds; back, the run waits in the pause menu.
  await game.waitFor('the music playing', async () => (await game.sounds({ sounding: true })).includes('sound/bg_theme1.mp3'), 20);
  await game.hide();
  assert.deepEqual(await game.sounds({ sounding: true }), [], 'every source stopped while hidden');
  await game.waitFor('the sound suspended', async () => (await game.audio()).state === 'suspended', 10);
  await game.show();
  await game.waitFor('the pause menu', async () => game.widget(LAYER.menu, PICTURE.play), 10);
  await game.waitFor('the sound running again', async () => (await game.audio()).state === 'running', 10);
  await game.press(LAYER.menu, PICTURE.play);
  await game.waitFor('the music again', async () => (await game.sounds({ sounding: true })).includes('sound/bg_theme1.mp3'), 10);

  // Full tilt, turned from side to side every two seconds, until the character misses a platform.
  let side = 1;
  let turned = 0;
  await game.waitFor('the continue question', playing(async () => {
    if (Date.now() - turned > 2000) {
      await game.accelerometer(-GRAVITY * side, 0, 0);
      side = -side;
      turned = Date.now();
    }
    return game.probe('shown', LAYER.continue);
  }), 120);
  const heard = await game.sounds();
  for (const sound of ['sound/bg_theme1.mp3', 'sound/jump_01.wav', 'sound/gameover.wav'])
    assert.ok(heard.includes(sound), `${sound} reached Web Audio (heard: ${[...new Set(heard)].join(', ')})`);

  await game.press(LAYER.continue, PICTURE.no);
  await game.waitFor('the result with its restart button', () => game.widget(LAYER.menu, PICTURE.restart), 20);
  assert.deepEqual(game.errors, []);
});
