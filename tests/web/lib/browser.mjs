// Headless Chromium for the web tests, through puppeteer-core: the Chromium on PATH (or CHROMIUM),
// WebGL on SwiftShader, no background networking; each browser on a profile folder of its own
// (kept when the caller gives one, to open the same profile again).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

/// The Chromium to drive: $CHROMIUM, else the first of chromium, chromium-browser on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  return null;
}

/// Starts a browser on profile (a folder; a fresh temporary one when none is given). extraArgs are
/// added to the test flags.
export async function launch({ profile, extraArgs = [] } = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (or in $CHROMIUM)');
  const own = !profile;
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'icicle-web-profile-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', ...extraArgs,
  ];
  // Chromium's sandbox will not start as root (a CI container); a user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: true, userDataDir, args });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (own) fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}
