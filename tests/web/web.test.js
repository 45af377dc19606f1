// The browser build's pages in a real browser: Debian's chromium, headless,
// driven by playwright-core. The site and the test pages are served from
// the browser build's folder (PLOTSHOW_WEB_BUILD, else build-web/) on a
// free port of localhost. Every wait is on the canvas's data-state and
// data-waits, never on time alone.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { serve, launch } = require('./browser');
const { readPng } = require('./png_reader');

const root = path.resolve(__dirname, '..', '..');
const build = path.resolve(process.env.PLOTSHOW_WEB_BUILD || path.join(root, 'build-web'));
const waitLimit = 30000;

let server = null;
let base = '';
let context = null;
let closeBrowser = null;

before(async () => {
  ({ server, base } = await serve(build));
  ({ context, close: closeBrowser } = await launch({ viewport: { width: 1400, height: 1000 } }));
});

after(async () => {
  if (closeBrowser) await closeBrowser();
  if (server) server.kill();
});

// A new page at the address, with the page's own errors kept for messages.
async function open(address, prepare) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  if (prepare) await prepare(page);
  await page.goto(base + address);
  return page;
}

function canvasState(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    return { state: c.dataset.state, waits: Number(c.dataset.waits || 0), status: c.dataset.status };
  });
}

// Waits until the canvas's state is one of states (and, with waits, the
// program has begun that many waits).
async function waitFor(page, states, waits) {
  try {
    await page.waitForFunction(([wanted, count]) => {
      const c = document.getElementById('screen');
      return c && wanted.includes(c.dataset.state) && (count === undefined || Number(c.dataset.waits) >= count);
    }, [states, waits], { timeout: waitLimit, polling: 20 });
  } catch (error) {
    const now = await canvasState(page);
    throw new Error('waited for ' + states.join('/') + (waits === undefined ? '' : ' at wait ' + waits) +
                    ', the page is ' + JSON.stringify(now) + '; page errors: ' + page.errors.join('; '));
  }
}

// The canvas's pixels as 0xRRGGBB, carried out of the page as base64.
async function canvasPixels(page) {
  const shot = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(text) };
  });
  const bytes = Buffer.from(shot.data, 'base64');
  const rgb = new Uint32Array(shot.width * shot.height);
  for (let i = 0; i < rgb.length; i++)
    rgb[i] = bytes[4 * i] << 16 | bytes[4 * i + 1] << 8 | bytes[4 * i + 2];
  return { width: shot.width, height: shot.height, rgb };
}

function consoleText(page) {
  return page.evaluate(() => document.getElementById('console').textContent);
}

// The first pixels that differ, for the failure message.
function differences(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return 'size ' + actual.width + ' x ' + actual.height + ', golden ' + expected.width + ' x ' + expected.height;
  const found = [];
  let count = 0;
  for (let i = 0; i < expected.rgb.length; i++) {
    if (actual.rgb[i] === expected.rgb[i]) continue;
    count++;
    if (found.length < 5)
      found.push('(' + (i % expected.width) + ', ' + Math.floor(i / expected.width) + ') ' +
                 actual.rgb[i].toString(16) + ' not ' + expected.rgb[i].toString(16));
  }
  return count === 0 ? '' : count + ' pixels differ: ' + found.join(', ');
}

// Clicks the canvas at a screen pixel, whatever scale the page shows it at.
async function clickPixel(page, x, y, button) {
  const box = await page.locator('#screen').boundingBox();
  const size = await page.evaluate(() => [document.getElementById('screen').width,
                                          document.getElementById('screen').height]);
  await page.mouse.click(box.x + (x + 0.5) * box.width / size[0], box.y + (y + 0.5) * box.height / size[1],
                         { button: button || 'left' });
}

test('the demonstration shows the three mode-18 screens of the goldens, one after each key, then ends with 0',
     async () => {
  const page = await open('site/index.html?mode=18');
  for (let screen = 1; screen <= 3; screen++) {
    await waitFor(page, ['waiting'], screen);
    const golden = readPng(path.join(root, 'tests', 'golden', 'mode-18', 'screen-' + screen + '.png'));
    assert.equal(differences(await canvasPixels(page), golden), '', 'screen ' + screen);
    await page.keyboard.press('Space');
  }
  await waitFor(page, ['ended']);
  assert.deepEqual(await canvasState(page), { state: 'ended', waits: 3, status: '0' });
  // The last picture stays.
  const last = readPng(path.join(root, 'tests', 'golden', 'mode-18', 'screen-3.png'));
  assert.equal(differences(await canvasPixels(page), last), '');
  await page.close();
});

test('the demonstration without a mode offers the six modes and runs none', async () => {
  const page = await open('site/index.html');
  const links = await page.locator('#modes a').evaluateAll((all) => all.map((a) => a.getAttribute('href')));
  assert.deepEqual(links, ['?mode=4', '?mode=5', '?mode=6', '?mode=14', '?mode=16', '?mode=18']);
  assert.equal((await canvasState(page)).state, 'choosing');
  await page.click('#modes a[href="?mode=4"]');
  await waitFor(page, ['waiting'], 1);
  const shot = await canvasPixels(page);
  assert.deepEqual([shot.width, shot.height], [320, 200]);
  await page.close();
});

test('keys reach getch as on the desktop: characters, Enter, Escape, and 0 with the scan code', async () => {
  const page = await open('test-pages/keys_echo.html');
  const keys = ['a', 'Shift+A', 'Enter', 'Escape', 'Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
                'F1', 'F10', 'F12', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'Control+C'];
  let waits = 1;
  await waitFor(page, ['waiting'], waits);
  for (const key of keys) {
    await page.keyboard.press(key);
    // A key of two codes is taken in one wait.
    waits++;
    await waitFor(page, ['waiting'], waits);
  }
  await page.keyboard.press('q');
  await waitFor(page, ['ended']);
  assert.equal((await consoleText(page)).trim(),
               '97 65 13 27 8 0 72 0 80 0 75 0 77 0 59 0 68 0 134 0 71 0 79 0 73 0 81 0 82 0 83 3 113');
  await page.close();
});

test('a window-dialect program takes clicks: queued left clicks, a right-click handler, status from main',
     async () => {
  const page = await open('test-pages/mouse_marks.html');
  await page.waitForFunction(() => document.getElementById('screen').width === 400, null, { timeout: waitLimit });
  await clickPixel(page, 200, 150, 'right');
  for (const [x, y] of [[10, 20], [399, 299], [123, 45]]) await clickPixel(page, x, y);
  await waitFor(page, ['ended']);
  assert.equal(await consoleText(page),
               'right 200 150\nleft 10 20\nleft 399 299\nleft 123 45\ndone after 3 left and 1 right clicks\n');
  assert.equal((await canvasState(page)).status, '3');
  const shot = await canvasPixels(page);
  assert.deepEqual([shot.width, shot.height], [400, 300]);
  for (const [x, y] of [[10, 20], [399, 299], [123, 45]]) assert.equal(shot.rgb[y * 400 + x], 0xffffff);
  assert.equal(shot.rgb[150 * 400 + 200], 0x000060);
  await page.close();
});

// Clicks land on the screen pixel under the pointer wherever the canvas
// sits and at whatever size it is shown: the canvas is moved to a place
// between whole page pixels and shown at a scale, and each click goes to a
// point inside a pixel, near one of its edges or its middle.
test('clicks at fractional canvas positions and scales reach the pixel under the pointer', async () => {
  const layouts = [{ left: 30.3, top: 200.797, scale: 1 }, { left: 41.63, top: 190.41, scale: 1.5 },
                   { left: 25.5, top: 210.203, scale: 2.25 }];
  // x, y, and where in the pixel's shown square (0 its left or top edge, 1 the other).
  const clicks = [[200, 150, 0.5, 0.1, 'right'], [150, 150, 0.1, 0.1], [399, 299, 0.9, 0.9], [0, 7, 0.5, 0.9]];
  for (const layout of layouts) {
    const page = await open('test-pages/mouse_marks.html');
    await page.waitForFunction(() => document.getElementById('screen').width === 400, null, { timeout: waitLimit });
    await page.evaluate(({ left, top, scale }) => {
      const canvas = document.getElementById('screen');
      canvas.style.width = 400 * scale + 'px';
      canvas.style.height = 300 * scale + 'px';
      const now = canvas.getBoundingClientRect();
      canvas.style.position = 'relative';
      canvas.style.left = left - now.left + 'px';
      canvas.style.top = top - now.top + 'px';
    }, layout);
    const box = await page.locator('#screen').boundingBox();
    const where = JSON.stringify(layout);
    assert.ok(Math.abs(box.x - layout.left) < 0.02 && Math.abs(box.y - layout.top) < 0.02, where + ': ' +
              JSON.stringify(box));
    for (const [x, y, fx, fy, button] of clicks)
      await page.mouse.click(box.x + (x + fx) * layout.scale, box.y + (y + fy) * layout.scale,
                             { button: button || 'left' });
    await waitFor(page, ['ended']);
    assert.equal(await consoleText(page),
                 'right 200 150\nleft 150 150\nleft 399 299\nleft 0 7\ndone after 3 left and 1 right clicks\n', where);
    await page.close();
  }
});

test('the desktop key state sees a held Escape in a polling loop', async () => {
  const page = await open('test-pages/mouse_marks.html');
  await page.waitForFunction(() => document.getElementById('screen').width === 400, null, { timeout: waitLimit });
  await page.keyboard.down('Escape');
  await waitFor(page, ['ended']);
  await page.keyboard.up('Escape');
  assert.equal(await consoleText(page), 'escape\ndone after 0 left and 0 right clicks\n');
  assert.equal((await canvasState(page)).status, '0');
  await page.close();
});

test('a while (!kbhit()) animation runs on until a key stops it', async () => {
  const page = await open('test-pages/kbhit_frames.html');
  await page.waitForFunction(() => {
    const c = document.getElementById('screen');
    return c.getContext('2d').getImageData(0, 200, 640, 40).data.some((v, i) => i % 4 !== 3 && v !== 0);
  }, null, { timeout: waitLimit });
  // The bar moves while no key is there: two looks some frames apart differ.
  const first = await canvasPixels(page);
  await page.waitForTimeout(300);
  const second = await canvasPixels(page);
  assert.notEqual(differences(second, first), '', 'the animation did not move');
  assert.equal((await canvasState(page)).state, 'running');
  await page.keyboard.press('x');
  await waitFor(page, ['ended']);
  const text = await consoleText(page);
  const found = /^stopped by key 120 after (\d+) frames\n$/.exec(text);
  assert.ok(found, text);
  assert.ok(Number(found[1]) >= 5, text);
  assert.equal((await canvasState(page)).status, '0');
  await page.close();
});

test('scanf reads the line typed into the page after its prompt shows', async () => {
  const page = await open('test-pages/read_numbers.html');
  await waitFor(page, ['waiting'], 1);
  assert.equal(await consoleText(page), 'Two numbers: ');
  await page.fill('#stdin-line', '12 30');
  await page.press('#stdin-line', 'Enter');
  await waitFor(page, ['waiting'], 2);
  assert.equal(await consoleText(page), 'Two numbers: 12 30\nsum 42\n');
  const shot = await canvasPixels(page);
  assert.equal(shot.rgb[10 * shot.width + 41], 0x55ff55);
  assert.equal(shot.rgb[10 * shot.width + 43], 0x000000);
  await page.locator('#screen').focus();
  await page.keyboard.press('Enter');
  await waitFor(page, ['ended']);
  // void main ends with 0.
  assert.equal((await canvasState(page)).status, '0');
  await page.close();
});

// C++ streams wait for the page as stdio does: each cout prompt shows, cin
// waits for its line, and the program goes on to its pictures.
test('cin reads the lines typed into the page after each prompt written to cout shows', async () => {
  const page = await open('site/gallery/transform2d.html');
  const prompts = [['Translation tx ty: ', '40 -30'], ['Rotation angle (degrees): ', '30'], ['Scale sx sy: ', '1.5 2']];
  let shown = '\x1b[2J\x1b[H'; // clrscr
  for (let i = 0; i < prompts.length; i++) {
    await waitFor(page, ['waiting'], i + 1);
    shown += prompts[i][0];
    assert.equal(await consoleText(page), shown);
    await page.fill('#stdin-line', prompts[i][1]);
    await page.press('#stdin-line', 'Enter');
    shown += prompts[i][1] + '\n';
  }
  await waitFor(page, ['waiting'], 4);
  assert.equal(await consoleText(page), shown);
  const shot = await canvasPixels(page);
  assert.ok(shot.rgb.some((v) => v === 0xffff55), 'the scaled shape in yellow');
  await page.locator('#screen').focus();
  await page.keyboard.press('Enter');
  await waitFor(page, ['ended']);
  assert.equal(await consoleText(page), shown + 'Done.\n');
  await page.close();
});

test('the exit status shows in data-status, from main and from exit() with its hooks', async () => {
  for (const [program, status, printed] of [['exit_status', '7', ''], ['exit_call', '5', 'exit hook ran\n']]) {
    const page = await open('test-pages/' + program + '.html');
    await waitFor(page, ['waiting'], 1);
    assert.equal((await canvasState(page)).status, undefined, program);
    await page.keyboard.press('a');
    await waitFor(page, ['ended']);
    assert.deepEqual(await canvasState(page), { state: 'ended', waits: 1, status }, program);
    assert.equal(await consoleText(page), printed, program);
    await page.close();
  }
});

test('a program that crashes keeps its picture and says why on the page', async () => {
  for (const [program, why] of [['crash', /memory access out of bounds/],
                                ['throw', /a C\+\+ exception was thrown and nothing caught it/]]) {
    const page = await open('test-pages/' + program + '.html');
    await waitFor(page, ['failed', 'ended']);
    assert.equal((await canvasState(page)).state, 'failed', program);
    const message = await page.locator('#message').textContent();
    assert.match(message, /^The program stopped with an error: /, program);
    assert.match(message, why, program);
    assert.equal(await page.locator('#message').isVisible(), true, program);
    const shot = await canvasPixels(page);
    assert.ok(shot.rgb.some((p) => p !== 0), program + ': the canvas is blank');
    await page.close();
  }
});

test('a page whose module is missing says so instead of staying blank', async () => {
  const page = await open('test-pages/exit_status.html', (p) =>
    p.route('**/*.wasm', (route) => route.fulfill({ status: 404, body: 'not here' })));
  await waitFor(page, ['failed']);
  const message = await page.locator('#message').textContent();
  assert.match(message, /^The program stopped: /);
  assert.match(message, /wasm/);
  assert.equal(await page.locator('#message').isVisible(), true);
  await page.close();
});

test('a page whose script is missing says so', async () => {
  const page = await open('test-pages/exit_status.html', (p) =>
    p.route('**/exit_status.js', (route) => route.fulfill({ status: 404, body: 'not here' })));
  await waitFor(page, ['failed']);
  assert.match(await page.locator('#message').textContent(), /could not be loaded: exit_status\.js is missing/);
  await page.close();
});

test('every gallery page shows its source and starts its program, under its picture in the index', async () => {
  const page = await open('site/gallery/index.html');
  const names = await page.locator('li a').evaluateAll((all) => all.map((a) => a.getAttribute('href')));
  assert.ok(names.length >= 10, names.join(' '));
  // Each link holds its program's picture, loaded, at the golden's size.
  await page.waitForFunction(() => Array.from(document.images).every((image) => image.complete));
  const pictures = await page.locator('li a').evaluateAll((all) => all.map((a) => {
    const image = a.querySelector('img');
    return image ? [a.getAttribute('href'), image.getAttribute('src'), image.naturalWidth, image.naturalHeight,
      image.getAttribute('alt'), image.getAttribute('width') + ' x ' + image.getAttribute('height')]
      : [a.getAttribute('href'), null, 0, 0, '', ''];
  }));
  for (const [href, src, width, height, alt, size] of pictures) {
    assert.equal(src, href.replace(/\.html$/, '.png'), href + ' has no picture of its own');
    assert.ok(width > 0 && width + ' x ' + height === size,
      href + ': its picture did not load at ' + size + ' (' + width + ' x ' + height + ')');
    assert.ok(alt.length > 0, href + ': its picture has no text');
  }
  await page.close();
  for (const name of names) {
    const program = await open('site/gallery/' + name);
    // Shown and running, waiting or done; never failed.
    await program.waitForFunction(() => {
      const c = document.getElementById('screen');
      return c.dataset.state !== 'running' || c.dataset.waits !== '0' ||
             c.getContext('2d').getImageData(0, 0, c.width, c.height).data.some((v, i) => i % 4 !== 3 && v !== 0);
    }, null, { timeout: waitLimit });
    const state = await canvasState(program);
    assert.notEqual(state.state, 'failed', name + ': ' + (await program.locator('#message').textContent()));
    const source = await program.locator('#source').textContent();
    assert.ok(source.includes('main'), name + ' shows no source');
    await program.close();
  }
});
