// What the browser tests and the page timing share: a folder served on a
// free port of localhost, and the machine's chromium (PLOTSHOW_CHROMIUM,
// else chromium on the PATH), headless with a fresh profile, through
// playwright-core, which never brings a browser of its own.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');

function chromiumPath() {
  if (process.env.PLOTSHOW_CHROMIUM) return process.env.PLOTSHOW_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder || '.', 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('no chromium: set PLOTSHOW_CHROMIUM or put chromium on the PATH');
}

// Serves folder; resolves to { server, base } once the server printed its
// address.
function serve(folder) {
  const server = spawn('python3', [path.join(root, 'web', 'serve.py'), folder, '--port', '0', '--quiet'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /http:\/\/localhost:\d+\//.exec(text);
      if (found) resolve({ server, base: found[0] });
    });
    server.on('exit', (code) => reject(new Error('the server ended with status ' + code)));
  });
}

// Starts chromium; resolves to { context, close }. --no-sandbox only for
// root, where chromium will not start without it.
async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'plotshow-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, ...options });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

module.exports = { serve, launch };
