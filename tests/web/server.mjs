// Starts `quorvane serve` on a free loopback port for a test and stops it afterwards.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const quorvaneBinary =
  process.env.QUORVANE_BIN ?? path.join(root, 'build/debug/bin/quorvane');
export const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
export const artifactsDir = process.env.QUORVANE_ARTIFACTS ?? path.join(root, 'build/web-artifacts');

// Flags for Debian's chromium as root in a container without network.
export const chromiumArgs = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export function startServer(extraArgs = []) {
  if (!existsSync(quorvaneBinary)) throw new Error(`no quorvane at ${quorvaneBinary}`);
  // No saved settings are read or written unless the test gives a settings folder.
  const state = extraArgs.includes('--state') ? [] : ['--no-state'];
  const child = spawn(quorvaneBinary, ['serve', '--port', '0', ...state, ...extraArgs], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  return new Promise((resolve, reject) => {
    let stdout = '';
    const timer = setTimeout(() => reject(new Error(`serve printed no URL: ${stderr}`)), 15000);
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      const match = stdout.match(/(http:\/\/[^\s/]+)\/\?token=([0-9a-f]{32})/);
      if (!match) return;
      clearTimeout(timer);
      resolve({
        url: match[0], base: match[1], token: match[2], child,
        stderr: () => stderr,
        stop: () => new Promise((done) => {
          if (child.exitCode !== null) return done(child.exitCode);
          child.once('exit', (code) => done(code));
          child.kill('SIGTERM');
        }),
      });
    });
    child.once('exit', (code) => reject(new Error(`serve exited with ${code}: ${stderr}`)));
  });
}
