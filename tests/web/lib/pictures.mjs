// The page's frames against the SDL renderer's references (tests/e2e/references), at the tolerance
// the ES 2 renderer's tests use: a channel may be off by 40 levels, 0.4 % of the pixels by more.
// The browser decodes both PNGs, in the game's own tab (another tab in front would hide the game's);
// the frame compared is kept to look at.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { keptFolder } from './game.mjs';

export const CHANNEL_TOLERANCE = 40;
export const MAX_DIFFERING_SHARE = 0.004;

const references = process.env.WEB_REFERENCES || fileURLToPath(new URL('../../e2e/references', import.meta.url));

/// The pixels of the page's screenshot that differ from reference name.png beyond the tolerance.
export async function compareWithReference(game, name) {
  const shot = await game.page.screenshot({ type: 'png', captureBeyondViewport: false });
  const kept = path.join(keptFolder(), `web_${name}.png`);
  fs.writeFileSync(kept, shot);
  const reference = fs.readFileSync(path.join(references, `${name}.png`));
  return game.page.evaluate(async (a, b, tolerance) => {
      const pixels = async (base64) => {
        const blob = await (await fetch('data:image/png;base64,' + base64)).blob();
        const image = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return { width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
      };
      const [actual, expected] = [await pixels(a), await pixels(b)];
      if (actual.width !== expected.width || actual.height !== expected.height)
        return { sameSize: false, size: `${actual.width}x${actual.height}`, differing: -1, total: 0 };
      let differing = 0;
      for (let i = 0; i < actual.data.length; i += 4) {
        for (let c = 0; c < 3; ++c) {
          if (Math.abs(actual.data[i + c] - expected.data[i + c]) > tolerance) {
            ++differing;
            break;
          }
        }
      }
      return { sameSize: true, differing, total: actual.width * actual.height };
    }, shot.toString('base64'), reference.toString('base64'), CHANNEL_TOLERANCE);
}

/// The share of the page's pixels inside each rectangle ({x, y, width, height} in device pixels) that
/// are black (the bars around the game).
export async function blackShares(game, rects) {
  const shot = await game.page.screenshot({ type: 'png' });
  return game.page.evaluate(async (png, rects) => {
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const image = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return rects.map((r) => {
      const data = context.getImageData(r.x, r.y, r.width, r.height).data;
      let black = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] < 16 && data[i + 1] < 16 && data[i + 2] < 16) ++black;
      return black / (r.width * r.height);
    });
  }, shot.toString('base64'), rects);
}

/// Fails unless the page shows what reference name.png shows, within the tolerance.
export async function expectReference(t, assert, game, name) {
  const d = await compareWithReference(game, name);
  assert.ok(d.sameSize, `${name}: the page is ${d.size}, the reference is not`);
  const allowed = Math.floor(d.total * MAX_DIFFERING_SHARE);
  t.diagnostic(`${name}: ${d.differing} of ${d.total} pixels differ (allowed ${allowed})`);
  assert.ok(d.differing <= allowed, `${name}: ${d.differing} pixels differ from the SDL reference (allowed ${allowed})`);
}

/// The page's pixels within tolerance of colour ([r, g, b]) in every channel, and the box around
/// them: { pixels, left, top, right, bottom } in device pixels (no box when there are none). keep:
/// the name the screenshot is kept under, to look at.
export async function pixelsOfColour(game, colour, { tolerance = 5, keep } = {}) {
  const shot = await game.page.screenshot({ type: 'png' });
  if (keep) fs.writeFileSync(path.join(keptFolder(), `web_${keep}.png`), shot);
  return game.page.evaluate(async (png, colour, tolerance) => {
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const image = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const found = { pixels: 0, left: Infinity, top: Infinity, right: -1, bottom: -1 };
    for (let i = 0; i < data.length; i += 4) {
      if ([0, 1, 2].some((c) => Math.abs(data[i + c] - colour[c]) > tolerance)) continue;
      const x = (i / 4) % image.width, y = Math.floor(i / 4 / image.width);
      ++found.pixels;
      found.left = Math.min(found.left, x);
      found.top = Math.min(found.top, y);
      found.right = Math.max(found.right, x);
      found.bottom = Math.max(found.bottom, y);
    }
    return found;
  }, shot.toString('base64'), colour, tolerance);
}
