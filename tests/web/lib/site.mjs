// The site the tests load: the test build's page ($WEB_SITE), served on 127.0.0.1 for the test.
import { fileURLToPath } from 'node:url';
import { serve } from '../../../web/serve.mjs';

export const SEED = 20240611;

/// Serves the site for one test file; resolves to its address and a stop function.
export async function serveSite(folder = process.env.WEB_SITE) {
  if (!folder) throw new Error('WEB_SITE names no site folder');
  const server = await serve(folder, 0);
  return { address: `http://127.0.0.1:${server.address().port}/`, stop: () => new Promise((r) => server.close(r)) };
}

export const here = fileURLToPath(new URL('..', import.meta.url));
