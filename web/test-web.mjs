// Drives the built page in the system's headless Chromium: screenshots in English and Arabic at
// a phone's size, the first frame's time, frame times in an idle village, a scenario played
// through the game's own runner inside the page, and a change that survives a reload.
// Usage: node web/test-web.mjs PAGE_DIR SHOTS_DIR NODE_MODULES
import fs from 'fs';
import http from 'http';
import path from 'path';
import zlib from 'zlib';
import { createRequire } from 'module';

const [pageDir, shotsDir, modules] = process.argv.slice(2);
const { chromium } = createRequire(path.join(modules, 'x'))('playwright-core');
const root = path.resolve(pageDir);
const here = path.dirname(new URL(import.meta.url).pathname);
fs.mkdirSync(shotsDir, { recursive: true });

// A static server on the loopback address, compressing as any real host would; it counts what
// it sends, so the download's size is what crossed the wire.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const packed = new Map();
let sent = 0;
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://page').pathname;
  const file = path.join(root, name === '/' ? 'index.html' : path.normalize(name));
  if (!file.startsWith(root) || !fs.existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  if (!packed.has(file)) packed.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  const body = packed.get(file);
  sent += body.length;
  res.writeHead(200, {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Encoding': 'gzip',
    'Cache-Control': 'no-store',
  });
  res.end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
let failures = 0, passes = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${detail ? ' (' + detail + ')' : ''}`);
  if (ok) passes++; else failures++;
}

async function open(context, query) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(base + query);
  return { page, errors };
}

// A scenario through the game's runner, headless inside the page, on the page's own store.
async function scenario(context, text) {
  const { page, errors } = await open(context, `?culture=en-US&script=${encodeURIComponent(text)}`);
  await page.waitForFunction(() => window.flintvale && window.flintvale.done, null, { timeout: 120000 });
  const exit = await page.evaluate(() => window.flintvale.exitCode);
  await page.close();
  return { exit, errors };
}

// The village in a window, as a player sees it.
async function village(culture) {
  const context = await browser.newContext({ ...phone, locale: culture });
  // A village past its story and tutorial, written through the page's own store.
  const seeded = await scenario(context,
    '# scene: Main\nset Story 1\nset Guide 1\nset Meat 1000\nset Wood 1000\nset Stone 1000\n');
  check(`${culture}: the store takes a village`, seeded.exit === 0, seeded.errors.join('; '));
  sent = 0;
  const { page, errors } = await open(context, `?culture=${culture}`);
  await page.waitForFunction(() => window.flintvale && window.flintvale.firstFrameMs, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.flintvale.firstFrameMs);
  const download = sent;
  await page.waitForTimeout(5000);  // past the loading screen and the first tweens
  // An idle village: how long the game's own work takes per frame, and how often a frame is late.
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const work = [], gaps = [];
    let start = 0, last = 0;
    Module.preMainLoop = () => { start = performance.now(); if (last) gaps.push(start - last); last = start; };
    Module.postMainLoop = () => work.push(performance.now() - start);
    setTimeout(() => resolve({ work, gaps }), 5000);
  }));
  const sorted = frames.work.slice().sort((a, b) => a - b);
  const p = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] || 0;
  const late = frames.gaps.filter((g) => g > 1000 / 60 * 1.5).length;
  await page.screenshot({ path: path.join(shotsDir, `village-${culture}.png`) });
  check(`${culture}: the page starts without errors`, errors.length === 0, errors.join('; '));
  if (culture === 'en-US') {
    // A finger on the farmhouse opens its panel, as on a phone.
    await page.touchscreen.tap(169, 327);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(shotsDir, 'farmhouse-touched.png') });
    await page.touchscreen.tap(205, 607);  // its upgrade button
    await page.waitForTimeout(3500);  // the upgrade, then the page's next copy to IndexedDB
    await page.close();
    const kept = await scenario(context, '# scene: Main\nexpect FarmHouse == 2\nexpect Meat == 900\n');
    check('an upgrade paid by touch survives closing the tab', kept.exit === 0, kept.errors.join('; '));
  }
  await context.close();
  return { firstFrame, download, frames: frames.work.length, median: p(0.5), p99: p(0.99), late };
}

// A first visit: nothing cached, nothing stored, the story's first page.
async function firstVisit() {
  const context = await browser.newContext({ ...phone, locale: 'en-US' });
  sent = 0;
  const { page, errors } = await open(context, '?culture=en-US');
  await page.waitForFunction(() => window.flintvale && window.flintvale.firstFrameMs, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.flintvale.firstFrameMs);
  const download = sent;
  await page.waitForTimeout(3000);
  await page.screenshot({ path: path.join(shotsDir, 'first-visit.png') });
  check('a first visit starts without errors', errors.length === 0, errors.join('; '));
  await context.close();
  return { firstFrame, download };
}

const cold = await firstVisit();
const en = await village('en-US');
const ar = await village('ar-EG');
check('the download is at most 12 MB', cold.download <= 12 * 1024 * 1024, `${(cold.download / 1048576).toFixed(2)} MB`);
check('the first frame comes within 2 s', cold.firstFrame <= 2000, `${cold.firstFrame.toFixed(0)} ms`);
console.log(`frames in 5 s idle: ${en.frames}, game work median ${en.median.toFixed(2)} ms, ` +
  `99th ${en.p99.toFixed(2)} ms, late frames ${en.late}; a stored village's first frame ` +
  `${en.firstFrame.toFixed(0)} ms in English, ${ar.firstFrame.toFixed(0)} ms in Arabic`);

const context = await browser.newContext(phone);
const played = await scenario(context, fs.readFileSync(path.join(here, '../tests/scenarios/farm_upgrade.scn'), 'utf8'));
check('a scenario plays in the page', played.exit === 0, played.errors.join('; '));
const after = await scenario(context, '# scene: Main\nexpect FarmHouse == 2\nexpect Meat == 900\n');
check('its changes survive a reload', after.exit === 0, after.errors.join('; '));

// A second tab of the same game says so and leaves the first one's store alone.
const first = await open(context, '?culture=en-US');
await first.page.waitForFunction(() => window.flintvale && window.flintvale.firstFrameMs, null, { timeout: 60000 });
const second = await open(context, '?culture=en-US');
await second.page.waitForFunction(() => window.flintvale && window.flintvale.refused, null, { timeout: 60000 })
  .catch(() => {});
const refusal = await second.page.evaluate(() => document.getElementById('status').textContent);
check('a second tab says the game is open elsewhere', /another tab/.test(refusal), refusal);
await context.close();

await browser.close();
server.close();
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
