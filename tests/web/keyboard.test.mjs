// A player with only a keyboard, in the page: the focus ring appears over the canvas with the first
// key and goes with a touch or a click; Return starts a run, Escape pauses it, the arrows walk the
// pause screen back to the title and on to the coin shop, which keypad Enter opens and Escape closes.
// Every step is read from the analytics lines the page writes to the console and from the screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './lib/browser.mjs';
import { Game, LAYER } from './lib/game.mjs';
import { pixelsOfColour } from './lib/pictures.mjs';
import { serveSite } from './lib/site.mjs';

// The focus ring's colour, as the desktop draws it too.
const RING = [255, 196, 0];
// Where a 640 x 960 frame shows PLAY on the title and resume on the pause screen (their centres).
const PLAY = { x: 320, y: 850 }, RESUME = { x: 320, y: 354 };

let site, browser, game;

before(async () => {
  site = await serveSite();
  browser = await launch();
  game = await Game.open(browser, site.address);
  await game.waitFor('the title menu', async () =>
    (await game.probe('shown', LAYER.menu)) && !(await game.probe('shown', LAYER.waiting)));
  await game.steps(30);
});

after(async () => {
  await browser?.close();
  await site?.stop();
});

const analytics = (text) => game.console.filter((line) => line.startsWith('analytics ') && line.includes(text)).length;

// The ring on screen, once the game has drawn a few frames since the last key or touch; keep: the
// name the screen is kept under.
async function ring(keep) {
  await game.steps(3);
  return pixelsOfColour(game, RING, { keep });
}

// Whether the ring shows round the button centred there: a whole frame of bars 6 pixels wide (at one
// device pixel per frame pixel), nothing else in its colour.
async function ringRound(at, keep) {
  const r = await ring(keep);
  const width = r.right - r.left + 1, height = r.bottom - r.top + 1;
  return r.pixels === width * height - (width - 12) * (height - 12) && width > 100 &&
         Math.abs((r.left + r.right) / 2 - at.x) <= 2 && Math.abs((r.top + r.bottom) / 2 - at.y) <= 2;
}

// Presses each key in turn, then waits until the analytics hold text count times.
async function keysThen(keys, text, count = 1) {
  for (const key of keys) {
    await game.page.keyboard.press(key);
    await game.steps(2);
  }
  await game.waitFor(`${count} x ${text}`, async () => analytics(text) >= count, 10);
}

test('the ring shows after a key only, round PLAY, and a touch or a click hides it', async () => {
  assert.equal((await ring('keys-title')).pixels, 0, 'the title as a touch player sees it');
  for (const hide of [() => game.touch(5, 5), () => game.page.mouse.click(5, 5)]) {
    await game.page.keyboard.press('ArrowDown');  // nothing lies below PLAY: the key only shows the focus
    assert.ok(await ringRound(PLAY, 'keys-focus'), `no ring round PLAY after a key: ${JSON.stringify(await ring())}`);
    await hide();
    assert.equal((await ring()).pixels, 0, 'the ring stayed after a touch or a click');
  }
  assert.equal(analytics('"GameEvent"'), 0, 'neither a key nor a touch on nothing started a run');
  assert.deepEqual(game.errors, []);
});

test('Return starts a run, Escape pauses it, the arrows lead to the coin shop and Escape closes it', async () => {
  await keysThen(['Enter'], '"GameEvent","action":"start"');
  // The first run's tutorial takes no back key until it has its touch: Space gives it.
  await game.waitFor('the pause screen, resume focused', async () => {
    if ((await game.probe('player')) === 3) await game.page.keyboard.press('Space');
    await game.page.keyboard.press('Escape');
    if (!(await game.probe('shown', LAYER.menu))) return false;
    await game.steps(30);  // the pause screen slides in
    return ringRound(RESUME, 'keys-pause');
  }, 30);
  // Two rows down is the menu button, back to the title; there Up is the shop.
  await keysThen(['ArrowDown', 'ArrowDown', 'Enter'], '"MenuView","action":"open"', 2);
  await game.steps(30);
  await keysThen(['ArrowUp', 'NumpadEnter'], '"PurchaseView","action":"open"');
  await keysThen(['Escape'], '"PurchaseView","action":"close"');
  await game.waitFor('the ring back round PLAY', () => ringRound(PLAY), 10);
  assert.deepEqual(game.errors, []);
});
