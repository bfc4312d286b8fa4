// The game's page in a browser tab, as the web tests drive it: touches through the DevTools
// protocol at the screen position of what is to be pressed, tilt through the sensor override, the
// page hidden by another tab in front; what is on screen read through the test build's probes.
import fs from 'node:fs';
import path from 'node:path';

/// The scene's children the tests look for (the game's layer types).
export const LAYER = { world: 1, ui: 2, menu: 3, continue: 4, upgrade: 5, character: 6, purchase: 8,
                       purchaseMessage: 9, appEnd: 10, waiting: 11 };
/// Pictures of the buttons pressed.
export const PICTURE = {
  play: 'test/ui/btn_pause_play_1.png', restart: 'test/ui/btn_pause_restart_1.png',
  pause: 'test/ui/btn_ingame_pause_1.png', yes: 'test/ui/yes_btn.png', no: 'test/ui/no_btn.png',
  back: 'test/ui/btn_back.png', shop: 'test/ui/text_shop.png', buy: 'test/ui/btn_shop_buy_1.png',
  musicOption: 'test/ui/btn_option_bgm', soundOption: 'test/ui/btn_option_sound',
};
export const GRAVITY = 9.80665;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every Web Audio source the page starts, with the moment it stops or ends: the real nodes, seen.
function watchSounds() {
  window.__sources = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    const record = { node: this, buffer: this.buffer, over: false };
    window.__sources.push(record);
    this.addEventListener('ended', () => { record.over = true; });
    return start.apply(this, args);
  };
  const stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.stop = function(...args) {
    for (const record of window.__sources) if (record.node === this) record.over = true;
    return stop.apply(this, args);
  };
}

export class Game {
  /// Opens the page at site's address with query in a new tab of browser, the viewport width x
  /// height CSS pixels at scale device pixels each. accelerometer: the device has one (lying flat to
  /// begin with); a page finds its sensors as it loads, so it is there before the page is.
  static async open(browser, address, { query = '', width = 640, height = 960, scale = 1, mobile = false,
                                        accelerometer = false } = {}) {
    const page = await browser.newPage();
    const game = new Game(browser, page, address);
    page.on('console', (m) => game.console.push(m.text()));
    page.on('pageerror', (e) => game.errors.push(e.message));
    await page.evaluateOnNewDocument(watchSounds);
    await game.viewport(width, height, scale, mobile);
    game.cdp = await page.createCDPSession();
    if (accelerometer) await game.accelerometer(0, 0, GRAVITY);
    await page.goto(address + query);
    return game;
  }

  constructor(browser, page, address) {
    this.browser = browser;
    this.page = page;
    this.address = address;
    this.console = [];
    this.errors = [];
    this.scale = 1;
  }

  async viewport(width, height, scale = 1, mobile = false) {
    this.scale = scale;
    await this.page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: true,
                                  isLandscape: width > height });
  }

  /// Calls a probe: name without its icicle_probe_ prefix; strings and numbers as given. Null while
  /// the game is not there (loading, or the page going away).
  async probe(name, ...args) {
    return this.page.evaluate((name, args) => {
      if (typeof Module === 'undefined' || !Module.calledRun) return null;
      const types = args.map((a) => (typeof a === 'string' ? 'string' : 'number'));
      const returns = ['widget', 'frame', 'memory', 'digest'].includes(name) ? 'string' : 'number';
      return Module.ccall('icicle_probe_' + name, returns, types, args);
    }, name, args).catch((error) => {
      if (/context was destroyed|navigation/i.test(error.message)) return null;
      throw error;
    });
  }

  /// Waits until check() (async) gives something truthy, and gives it; fails after seconds.
  async waitFor(what, check, seconds = 60) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) {
        // What the page showed then is kept to look at.
        const file = path.join(keptFolder(), `web_timeout_${what.replace(/[^a-z0-9]+/gi, '_')}.png`);
        await this.page.screenshot({ path: file }).catch(() => {});
        throw new Error(`waited ${seconds} s for ${what} (the page then: ${file})`);
      }
      await sleep(50);
    }
  }

  /// Waits for the game to take steps (real time runs the game).
  async steps(n) {
    const first = await this.probe('steps');
    await this.waitFor(`${n} steps`, async () => (await this.probe('steps')) >= first + n);
  }

  /// Where the widget showing picture in the layer of that type is, in frame pixels; null if not shown.
  async widget(type, picture, userData = -1) {
    const text = await this.probe('widget', type, picture, userData);
    if (!text) return null;
    const [x, y] = text.split(' ').map(Number);
    return { x, y };
  }

  /// One finger down and up at a frame point (pixels from the top left), as a touch screen sends it.
  async touch(x, y, id = 1) {
    const point = { x: x / this.scale, y: y / this.scale, id };
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  /// Where the widget showing picture is once it is on screen and has stopped moving (popups slide in).
  async stillWidget(type, picture, userData = -1) {
    let last = null;
    return this.waitFor(`${picture} on screen, still`, async () => {
      const now = await this.widget(type, picture, userData);
      const still = now && last && now.x === last.x && now.y === last.y;
      last = now;
      if (!still) await this.steps(3);
      return still && now;
    }, 30);
  }

  /// Touches the widget showing picture where it is on screen, and lets the game take it.
  async press(type, picture, userData = -1) {
    const at = await this.stillWidget(type, picture, userData);
    await this.touch(at.x, at.y);
    await this.steps(2);
  }

  /// The device's accelerometer reads this (m/s^2 on the device's axes, as a phone's sensor).
  async accelerometer(x, y = 0, z = GRAVITY) {
    if (!this.sensorOn) {
      await this.cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type: 'accelerometer' });
      this.sensorOn = true;
    }
    await this.cdp.send('Emulation.setSensorOverrideReadings',
                        { type: 'accelerometer', reading: { xyz: { x, y, z } } });
  }

  /// Another tab comes to the front: this page is hidden; show() brings it back.
  async hide() {
    this.other = await this.browser.newPage();
    await this.other.bringToFront();
    await this.waitFor('the page hidden', () => this.page.evaluate(() => document.visibilityState === 'hidden'));
  }

  async show() {
    // The other tab goes first: closing it after would hide and show this one once more.
    await this.other.close();
    this.other = null;
    await this.page.bringToFront();
    await this.waitFor('the page shown', () => this.page.evaluate(() => document.visibilityState === 'visible'));
  }

  /// The names of the sound files whose sources were started (all, or only those still sounding).
  sounds({ sounding = false } = {}) {
    return this.page.evaluate((sounding) => {
      const names = new Map();
      if (typeof Module !== 'undefined' && Module.audio && Module.audio.buffers)
        Module.audio.buffers.forEach((entry, name) => names.set(entry.buffer, name.replace('/assets/', '')));
      return window.__sources.filter((s) => !sounding || !s.over).map((s) => names.get(s.buffer) || '?');
    }, sounding);
  }

  /// The page's Web Audio state: the context's, and the music's and the effects' gains.
  audio() {
    return this.page.evaluate(() => {
      const a = Module.audio;
      return a && a.context ? { state: a.context.state, music: a.musicGain.gain.value,
                                effects: a.effectsGain.gain.value } : null;
    });
  }

  /// Waits until every save so far is in IndexedDB.
  savesCopied() {
    return this.page.evaluate(() => new Promise((resolve) => {
      const check = () => (Module.savesCopied ? Module.savesCopied(resolve) : resolve());
      check();
    }));
  }

  async close() {
    await this.page.close();
  }
}

/// Folder for what the tests keep to look at (frames that were compared).
export function keptFolder() {
  const dir = process.env.WEB_ACTUAL_DIR || path.join(process.cwd(), 'web-actual');
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}
