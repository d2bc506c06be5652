// Benchmark of the browser game in headless Chromium at 1080x1920: what a player downloads
// (compressed, as the server sends it), how long after navigation the first frame shows, and
// the main thread's time per frame on level 33 (the browser's frame callback, game and
// drawing together).
// node bench.mjs URL [SECONDS [PROFILE]]   (URL as scripts/web.sh serves it; level 33 is asked
// for in it; PROFILE is a quality profile's index, the game's own choice when left out)
import {openBrowser, qa} from './browser.mjs';

const [base, seconds = '20', profile] = process.argv.slice(2);
const browser = await openBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1080, height: 1920, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  const files = new Map();
  cdp.on('Network.responseReceived', (e) => files.set(e.requestId, {url: e.response.url, bytes: 0}));
  cdp.on('Network.loadingFinished', (e) => { if (files.has(e.requestId)) files.get(e.requestId).bytes = e.encodedDataLength; });
  // The time each frame callback of the browser spends on the main thread.
  await page.evaluateOnNewDocument(() => {
    window.brimfoldFrameMs = [];
    let start = 0;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(m) {
        m.preMainLoop = () => { start = performance.now(); };
        m.postMainLoop = () => { window.brimfoldFrameMs.push(performance.now() - start); };
        Object.defineProperty(window, 'Module', {value: m, writable: true, configurable: true});
      },
    });
  });
  const url = base + (base.includes('?') ? '&' : '?') + 'arg=--level&arg=33';
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.brimfold && brimfold.firstFrameAt(), {timeout: 120000, polling: 50});
  const firstFrameMs = await page.evaluate(() => brimfold.firstFrameAt());
  const level = (await qa(page, {cmd: 'get', names: ['Level_Creator.worldCurrentLevel']})).values;
  if (profile !== undefined) await qa(page, {cmd: 'set', name: 'Quality_Manager.currentIndex', value: Number(profile)});
  await qa(page, {cmd: 'autoplay', on: true});
  await page.evaluate(() => { window.brimfoldFrameMs = []; });
  await new Promise((r) => setTimeout(r, Number(seconds) * 1000));
  const frames = await page.evaluate(() => window.brimfoldFrameMs.slice());
  const parts = await qa(page, {cmd: 'frametimes'});
  frames.sort((a, b) => a - b);
  const at = (q) => frames.length ? frames[Math.min(frames.length - 1, Math.floor(q * frames.length))] : NaN;
  const download = [...files.values()].filter((f) => !/GameManager|remote_config/.test(f.url));
  const total = download.reduce((n, f) => n + f.bytes, 0);
  for (const f of download) console.log(`download ${f.url.replace(/\?.*/, '')}: ${(f.bytes / 1024).toFixed(0)} KiB`);
  console.log(`download total: ${(total / 1048576).toFixed(2)} MiB (limit 6 MiB)`);
  console.log(`first frame: ${firstFrameMs.toFixed(0)} ms after navigation (limit 3000 ms)`);
  console.log(`level ${level['Level_Creator.worldCurrentLevel']}: ${frames.length} frames in ${seconds} s, frame CPU ` +
              `p50 ${at(0.5).toFixed(1)} ms, p99 ${at(0.99).toFixed(1)} ms, max ${at(1).toFixed(1)} ms`);
  // The game's own share and the render phase's (handing the frame to WebGL, whose answers
  // wait for the browser's GPU process).
  console.log(`  game p50 ${parts.gameMs.p50.toFixed(1)} ms (p99 ${parts.gameMs.p99.toFixed(1)}), render p50 ` +
              `${parts.renderMs.p50.toFixed(1)} ms (p99 ${parts.renderMs.p99.toFixed(1)}), bot p50 ${parts.playerMs.p50.toFixed(1)} ms`);
} finally {
  await browser.close();
}
