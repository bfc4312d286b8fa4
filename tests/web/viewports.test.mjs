// The page at the viewport's size in device pixels, laid out again when the viewport changes: a
// 2:3 viewport at two pixel ratios and the references' other sizes as the SDL renderer draws them;
// a tall phone (1080x2340 at pixel ratio 3) and a landscape one show the whole game between bars,
// and a touch at a button's place on either presses it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './lib/browser.mjs';
import { Game, LAYER, PICTURE } from './lib/game.mjs';
import { blackShares, expectReference } from './lib/pictures.mjs';
import { serveSite } from './lib/site.mjs';

let site, browser;

before(async () => {
  site = await serveSite();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await site?.stop();
});

async function title(game) {
  await game.waitFor('the title menu', async () =>
    (await game.probe('shown', LAYER.menu)) && !(await game.probe('shown', LAYER.waiting)));
  await game.steps(30);
}

async function frame(game) {
  return (await game.probe('frame')).split(' ').map(Number);
}

test('a 2:3 viewport at pixel ratio 2, then resized to the other references', async (t) => {
  const game = await Game.open(browser, site.address, { width: 320, height: 480, scale: 2 });
  await title(game);
  assert.deepEqual(await frame(game), [640, 960], 'the frame is the device pixels');
  await expectReference(t, assert, game, 'title');
  for (const [width, height, reference] of [[720, 1280, 'title_720x1280'], [768, 1024, 'title_768x1024'],
                                            [640, 960, 'title']]) {
    await game.viewport(width, height, 1);
    await game.waitFor(`the frame at ${width}x${height}`, async () => (await frame(game)).join() === `${width},${height}`);
    await game.steps(30);
    await expectReference(t, assert, game, reference);
  }
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('a tall phone and a landscape one show the whole game between bars, and take touches there', async () => {
  const phones = [
    // 1080x2340: the 2:3 game is 1620 high, with 360 rows of bar above and below.
    { name: 'tall', width: 360, height: 780, bars: [{ x: 0, y: 0, width: 1080, height: 340 },
                                                    { x: 0, y: 2000, width: 1080, height: 340 }],
      game: { x: 0, y: 400, width: 1080, height: 1540 } },
    // 2340x1080: the game is 720 wide, with 810 columns of bar on either side.
    { name: 'landscape', width: 780, height: 360, bars: [{ x: 0, y: 0, width: 790, height: 1080 },
                                                         { x: 1550, y: 0, width: 790, height: 1080 }],
      game: { x: 830, y: 0, width: 680, height: 1080 } },
  ];
  for (const phone of phones) {
    const game = await Game.open(browser, site.address, { width: phone.width, height: phone.height, scale: 3,
                                                          mobile: true });
    await title(game);
    assert.deepEqual(await frame(game), [phone.width * 3, phone.height * 3], `${phone.name}: the device pixels`);
    const [top, bottom, inside] = await blackShares(game, [...phone.bars, phone.game]);
    assert.ok(top > 0.99 && bottom > 0.99, `${phone.name}: the bars are black (${top}, ${bottom})`);
    assert.ok(inside < 0.05, `${phone.name}: the game fills its part (${inside} black)`);
    const play = await game.widget(LAYER.menu, PICTURE.play);
    assert.ok(play.x > phone.game.x && play.x < phone.game.x + phone.game.width && play.y > phone.game.y &&
              play.y < phone.game.y + phone.game.height, `${phone.name}: PLAY is inside the game`);
    await game.press(LAYER.menu, PICTURE.play);
    await game.waitFor(`${phone.name}: the run begun by the touch`, async () => !(await game.probe('shown', LAYER.menu)), 10);
    assert.deepEqual(game.errors, []);
    await game.close();
  }
});
