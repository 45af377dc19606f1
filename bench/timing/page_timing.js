// Opens a page of the browser build in Debian's chromium, headless, waits
// until its program has ended and prints what it wrote to its console:
// node page_timing.js FOLDER PAGE (FOLDER served on a free port of
// localhost; chromium from PLOTSHOW_CHROMIUM, else /usr/bin/chromium).
'use strict';
const path = require('node:path');
const fs = require('node:fs');
const os = require('node:os');
const { spawn } = require('node:child_process');
const { chromium } = require(path.join(__dirname, '..', '..', 'tests', 'web', 'node_modules', 'playwright-core'));

async function main() {
  const [folder, address] = process.argv.slice(2);
  const root = path.resolve(__dirname, '..', '..');
  const server = spawn('python3', [path.join(root, 'web', 'serve.py'), folder, '--port', '0', '--quiet'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const base = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /http:\/\/localhost:\d+\//.exec(text);
      if (found) resolve(found[0]);
    });
    server.on('exit', (code) => reject(new Error('the server ended with status ' + code)));
  });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'plotshow-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.PLOTSHOW_CHROMIUM || '/usr/bin/chromium', headless: true, args });
  try {
    const page = await context.newPage();
    await page.goto(base + address);
    await page.waitForFunction(() => ['ended', 'failed'].includes(document.getElementById('screen').dataset.state),
                               null, { timeout: 300000, polling: 100 });
    const result = await page.evaluate(() => ({
      state: document.getElementById('screen').dataset.state,
      text: document.getElementById('console').textContent,
      message: document.getElementById('message').textContent }));
    process.stdout.write(result.text);
    if (result.state !== 'ended') throw new Error(result.message);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => { console.error('page_timing: ' + error.message); process.exit(1); });
