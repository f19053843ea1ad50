// A static web host of the tests' own: one folder served under a sub-path, on 127.0.0.1 at a free
// port, and other folders under other sub-paths if asked. The first folder can be swapped while it
// runs, as a new release replaces the old one.
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

// `maxAge` lets the browser's HTTP cache keep every answer that long, as many hosts do; `others`
// maps more sub-paths to their folders; `compress` sends each answer gzipped to a browser that
// takes it, as a real host does.
export async function serveFolder(root, { prefix = '/kolmun/', maxAge = 0, others = {}, compress = false } = {}) {
  const served = { root };
  const folderOf = (address) =>
    [[prefix, served.root], ...Object.entries(others)].find(([base]) => address.startsWith(base));
  const server = createServer(async (request, response) => {
    const address = new URL(request.url, 'http://host').pathname;
    const [base, folder] = folderOf(address) ?? [];
    let name = base === undefined ? null : address.slice(base.length);
    if (name === '') {
      name = 'index.html';
    }
    try {
      if (name === null || name.includes('/') || name.startsWith('.')) {
        throw new Error('outside the folder');
      }
      const body = await readFile(path.join(folder, name));
      const gzipped = compress && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      response.writeHead(200, {
        'content-type': TYPES[path.extname(name)] ?? 'application/octet-stream',
        'cache-control': maxAge > 0 ? `max-age=${maxAge}` : 'no-cache',
        ...(gzipped ? { 'content-encoding': 'gzip', vary: 'accept-encoding' } : {}),
      });
      response.end(gzipped ? gzipSync(body, { level: 9 }) : body);
    } catch {
      response.writeHead(404, { 'content-type': 'text/plain' });
      response.end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  served.origin = `http://127.0.0.1:${server.address().port}`;
  served.url = `${served.origin}${prefix}`;
  served.close = () =>
    new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    });
  return served;
}
