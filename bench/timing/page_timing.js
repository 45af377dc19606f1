// Opens a page of the browser build in Debian's chromium, headless, waits
// until its program has ended and prints what it wrote to its console:
// node page_timing.js FOLDER PAGE (FOLDER served on a free port of
// localhost; chromium from PLOTSHOW_CHROMIUM, else the PATH).
'use strict';
const path = require('node:path');
const { serve, launch } = require(path.join(__dirname, '..', '..', 'tests', 'web', 'browser'));

async function main() {
  const [folder, address] = process.argv.slice(2);
  const { server, base } = await serve(folder);
  const { context, close } = await launch();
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
    await close();
    server.kill();
  }
}

main().catch((error) => { console.error('page_timing: ' + error.message); process.exit(1); });
