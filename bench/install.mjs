// What a benchmark needs from npm, installed from the folder's committed lock file when it is not
// there yet or the lock changed since (npm ci, as on a fresh clone); npm's own output goes to the
// standard error, so that the benchmark's figures stay alone on the standard output.
import { execFileSync } from 'node:child_process';
import { existsSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// `folder` relative to the repository: bench or tests/browser.
export function installFromLock(folder) {
  const at = path.join(repo, folder);
  const installed = path.join(at, 'node_modules', '.package-lock.json');
  const lock = path.join(at, 'package-lock.json');
  if (existsSync(installed) && statSync(installed).mtimeMs >= statSync(lock).mtimeMs) {
    return;
  }
  console.error(`npm ci --prefix ${folder}`);
  execFileSync('npm', ['ci', '--prefix', at, '--no-audit', '--no-fund', '--loglevel=error'], {
    stdio: ['ignore', 2, 2],
  });
}
