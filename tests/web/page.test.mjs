// The page around the game: one sentence where WebGL is missing, a progress bar while the files
// download, the desktop's keys, and the exit question's yes ending the game on a page that starts
// it again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch } from './lib/browser.mjs';
import { Game, LAYER, PICTURE } from './lib/game.mjs';
import { serveSite } from './lib/site.mjs';

let site;

before(async () => {
  site = await serveSite();
});

after(async () => {
  await site?.stop();
});

async function title(game) {
  await game.waitFor('the title menu', async () =>
    (await game.probe('shown', LAYER.menu)) && !(await game.probe('shown', LAYER.waiting)));
  await game.steps(30);
}

const text = (game, selector) => game.page.$eval(selector, (e) => (e.closest('[hidden]') ? null : e.textContent));

test('without WebGL the page says so in one sentence', async () => {
  const browser = await launch({ extraArgs: ['--disable-webgl'] });
  try {
    const page = await browser.newPage();
    await page.goto(site.address);
    assert.equal(await page.$eval('#message-text', (e) => e.textContent),
                 'IcicleHopper needs WebGL, which this browser does not offer or has turned off.');
    assert.equal(await page.$eval('#loading', (e) => e.hidden), true);
  } finally {
    await browser.close();
  }
});

test('the progress bar fills while the files download, then the game shows', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    // About 2 MB/s: the data file takes a couple of seconds.
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 2e6,
                                                         uploadThroughput: 1e6 });
    await page.goto(site.address);
    const widths = new Set();
    const end = Date.now() + 60000;
    while (!(await page.$eval('#loading', (e) => e.hidden)) && Date.now() < end) {
      widths.add(await page.$eval('#progress', (e) => parseFloat(e.style.width) || 0));
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const between = [...widths].filter((w) => w > 0 && w < 100);
    assert.ok(between.length >= 2, `the bar showed the download under way (widths seen: ${[...widths].join(', ')})`);
    assert.equal(await page.$eval('#loading', (e) => e.hidden), true, 'the loading screen goes');
  } finally {
    await browser.close();
  }
});

test('keys: Escape asks to exit, Space touches, the arrows and A/D tilt', async () => {
  const browser = await launch();
  try {
    const game = await Game.open(browser, site.address);
    await title(game);
    await game.page.keyboard.press('Escape');
    await game.press(LAYER.appEnd, PICTURE.no);
    await game.waitFor('the exit question gone', async () => !(await game.probe('shown', LAYER.appEnd)), 10);

    await game.press(LAYER.menu, PICTURE.play);
    await game.waitFor('the menu gone', async () => !(await game.probe('shown', LAYER.menu)));
    // Space touches the screen's centre: the run starts, and the tutorial's touch is one too.
    await game.waitFor('the run under way', async () => {
      const state = await game.probe('player');
      if (state === 0 && (await game.probe('steps')) % 2 === 0) return true;
      await game.page.keyboard.press('Space');
      await game.steps(5);
      return false;
    }, 20);
    for (const [key, sign] of [['ArrowRight', 1], ['KeyA', -1], ['KeyD', 1], ['ArrowLeft', -1]]) {
      await game.page.keyboard.down(key);
      await game.waitFor(`${key} tilting`, async () => {
        if ((await game.probe('player')) === 3) {  // the tutorial waits for a touch: Space gives it
          await game.page.keyboard.press('Space');
          await game.steps(3);
        }
        return Math.sign(await game.probe('player_vx')) === sign;
      }, 10);
      await game.page.keyboard.up(key);
    }
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});

test("the exit question's yes ends the game on a page that starts it again", async () => {
  const browser = await launch();
  try {
    const game = await Game.open(browser, site.address);
    await title(game);
    await game.page.keyboard.press('Escape');
    const yes = await game.stillWidget(LAYER.appEnd, PICTURE.yes);
    await game.touch(yes.x, yes.y);
    await game.waitFor('the ended page', () => text(game, '#message-text'), 20);
    assert.equal(await text(game, '#message-text'), 'Thanks for playing IcicleHopper.');
    assert.equal(await game.page.$eval('#canvas', (e) => e.hidden), true);

    const button = await (await game.page.$('#again')).boundingBox();
    await game.touch((button.x + button.width / 2) * game.scale, (button.y + button.height / 2) * game.scale);
    await game.waitFor('the game started again', async () => (await game.probe('scene')) === 1, 30);
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
  }
});
