// The page's static server against requests no browser would send: malformed
// escapes and ways out of its folder are refused, each alone, and it serves on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { createPageServer } from '../../platform/web/serve.mjs';

// The status of a raw GET of TARGET (the request line's second word, as sent) and
// the body that came with it.
function rawGet(port, target) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', (c) => chunks.push(c));
    socket.on('error', reject);
    socket.on('close', () => {
      const text = Buffer.concat(chunks).toString('latin1');
      const status = Number(text.split(' ')[1]);
      resolve({ status, body: text.slice(text.indexOf('\r\n\r\n') + 4) });
    });
    // Written, not ended: a client that half-closes may lose an answer still on its way.
    socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`, 'latin1');
  });
}

// A page folder with one file and, beside it, a file no request may reach.
function pageFolder() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'brewhaven-serve-'));
  fs.mkdirSync(path.join(root, 'web'));
  fs.writeFileSync(path.join(root, 'web', 'index.html'), 'the page');
  fs.writeFileSync(path.join(root, 'secret'), 'not to be served');
  return root;
}

test('malformed paths get 400, ways out of the folder nothing, and the server serves on', async () => {
  const root = pageFolder();
  const server = createPageServer(path.join(root, 'web'));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const port = server.address().port;
  try {
    const malformed = ['/%E0%A4%A', '/%', '/%%', '/%zz', '/%C0%AF', '/%ED%A0%80', '/%F4%90%80%80',
      '/%00', '/index.html%00.png', '/%FF'];
    for (const target of malformed) {
      assert.equal((await rawGet(port, target)).status, 400, target);
    }
    const outside = ['/../secret', '/%2e%2e/secret', '/%2e%2e%2fsecret', '/..%2fsecret',
      '/%2E%2E%2F%2E%2E%2Fsecret', '/a/%2e%2e/%2e%2e/secret', '//../secret',
      '/..%5csecret', 'http://127.0.0.1/../secret', '*', 'http://[', '/%2fsecret'];
    for (const target of outside) {
      const { status, body } = await rawGet(port, target);
      assert.ok(status === 400 || status === 404, `${target}: ${status}`);
      assert.ok(!body.includes('not to be served'), target);
    }
    // Paths made at random from the pieces of escapes and of ways out.
    const pieces = ['%', '%2', '%2e', '%2f', '%5c', '%E0', '%A4', '%C0', '%00', '..', '.', '/', 'a',
      'index.html', '%ZZ', '?', '#', '%25'];
    let seed = 7;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648);
    for (let i = 0; i < 400; ++i) {
      let target = '/';
      for (let n = next() % 8; n >= 0; --n) target += pieces[next() % pieces.length];
      const { status, body } = await rawGet(port, target);
      assert.ok([200, 400, 404].includes(status), `${target}: ${status}`);
      assert.ok(!body.includes('not to be served'), target);
    }
    const page = await rawGet(port, '/');
    assert.equal(page.status, 200);
    assert.equal(page.body, 'the page');
  } finally {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
