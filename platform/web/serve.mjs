// Serves the page folder as a static host should: each file's brotli or gzip
// copy (made by the build) when the browser takes it, with its MIME type, and
// caching that lets a browser keep a build's files for good (each is named by
// its content's hash, index.3f2a9c1e.wasm) while the page and its worker are
// asked anew.
// Usage: node platform/web/serve.mjs DIR [PORT]   (default 8080, on 127.0.0.1)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// A file named by its content's hash never changes under its address; everything
// else (the page, its worker) is checked again on every visit.
const kForGood = 'public, max-age=31536000, immutable';
const kAskAgain = 'no-cache';
const kHashedName = /\.[0-9a-f]{8}\.[a-z]+$/;

// The file under DIR that REQ's path names; null when the path is malformed (an
// escape that is not one, or a NUL byte), which no file of the folder answers.
function fileOf(dir, url) {
  let name;
  try {
    name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname);
  } catch {
    return null;
  }
  return name.includes('\0') ? null : path.join(dir, name);
}

// Answers REQ from DIR when it names a file there, 400 when its path is malformed;
// false (nothing sent) when it names nothing there.
export function serveFile(dir, req, res) {
  let url;
  try {
    url = new URL(req.url, 'http://127.0.0.1');
  } catch {
    url = null;
  }
  const file = url && fileOf(dir, url);
  if (!file) {
    res.writeHead(400).end();
    return true;
  }
  if (!path.resolve(file).startsWith(path.resolve(dir) + path.sep) || !fs.existsSync(file) ||
      !fs.statSync(file).isFile()) {
    return false;
  }
  const accepts = String(req.headers['accept-encoding'] || '');
  const headers = {
    'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': kHashedName.test(file) ? kForGood : kAskAgain,
    Vary: 'Accept-Encoding',
  };
  let body = file;
  for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
    if (new RegExp(`\\b${encoding}\\b`).test(accepts) && fs.existsSync(file + ext)) {
      headers['Content-Encoding'] = encoding;
      body = file + ext;
      break;
    }
  }
  headers['Content-Length'] = fs.statSync(body).size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  // A file gone between the look and the read ends this answer, not the server.
  else fs.createReadStream(body).on('error', () => res.destroy()).pipe(res);
  return true;
}

// A server of DIR on HOST:PORT; ROUTES(req, res) may answer first (true when it did).
export function createPageServer(dir, routes = () => false) {
  return http.createServer((req, res) => {
    // Whatever one request holds, it is answered alone: the server goes on serving.
    try {
      if (routes(req, res)) return;
      if (!serveFile(dir, req, res)) res.writeHead(404).end();
    } catch {
      if (!res.headersSent) res.writeHead(500);
      res.end();
    }
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const dir = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error('usage: node serve.mjs DIR [PORT]  (DIR holds the built page, index.html)');
    process.exit(2);
  }
  createPageServer(dir).listen(port, '127.0.0.1', () => {
    console.log(`Brewhaven is served at http://127.0.0.1:${port}/`);
  });
}
