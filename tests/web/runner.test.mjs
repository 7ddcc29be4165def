// The headless runner built to wasm, run by Node, against the native runner:
// every script the native test suite ran on a fresh store (kept there with
// BREWHAVEN_KEEP_RUNS, see tests/support/TraceTools.cpp) must give the same
// trace, byte for byte.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';

import { assetDir, runnerJs } from './support.mjs';

const run = promisify(execFile);
const keptDir = process.env.BREWHAVEN_KEPT_RUNS || '';

// NAME.env lines ("KEY=VALUE") as an environment for the replay.
function environment(file) {
  const env = { ...process.env };
  for (const key of Object.keys(env)) if (key.startsWith('BREWHAVEN_')) delete env[key];
  if (!fs.existsSync(file)) return env;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const at = line.indexOf('=');
    if (at > 0) env[line.slice(0, at)] = line.slice(at + 1);
  }
  return env;
}

const scripts = keptDir && fs.existsSync(keptDir)
  ? fs.readdirSync(keptDir).filter((f) => f.endsWith('.txt')).sort()
  : [];

test('the native suite left runs to replay', () => {
  assert.ok(keptDir, 'BREWHAVEN_KEPT_RUNS names the folder of kept runs');
  assert.ok(scripts.length > 0, `kept runs in ${keptDir}`);
});

test('the wasm runner traces every kept run as the native runner did', { concurrency: os.availableParallelism() }, async (t) => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'brewhaven-replay-'));
  try {
    await Promise.all(scripts.map((script) => t.test(script, async () => {
      const name = script.slice(0, -4);
      const trace = path.join(work, `${name}.jsonl`);
      await run('node', ['--no-experimental-fetch', runnerJs, '--headless', '--script',
        path.join(keptDir, script), '--trace', trace, '--assets', assetDir],
      { env: environment(path.join(keptDir, `${name}.env`)), maxBuffer: 64 << 20 });
      const want = fs.readFileSync(path.join(keptDir, `${name}.jsonl`), 'utf8').split('\n');
      const got = fs.readFileSync(trace, 'utf8').split('\n');
      let first = 0;
      while (first < Math.max(want.length, got.length) && want[first] === got[first]) ++first;
      assert.ok(first === want.length && want.length === got.length,
        `first difference at line ${first + 1}:\n  native: ${(want[first] ?? '').slice(0, 300)}\n  wasm:   ${(got[first] ?? '').slice(0, 300)}`);
    })));
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});
