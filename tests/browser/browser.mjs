// Shared by the browser test and the benchmark: the distribution's Chromium, headless, at a
// phone's portrait size with touch, driven through the page's QA driver.
import {existsSync, writeFileSync} from 'node:fs';
import {inflateSync} from 'node:zlib';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

export function chromiumPath() {
  if (existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

export async function openBrowser() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
    '--disable-sync', '--no-first-run', '--mute-audio', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromiumPath(), headless: 'new', args});
}

// A page of the game; every console error and page error lands in `errors`.
export async function openGame(browser, url, errors) {
  const page = await browser.newPage();
  await page.setViewport({width: 1080, height: 1920, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  await load(page, url);
  return page;
}

export async function load(page, url) {
  const started = Date.now();
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.brimfold && brimfold.firstFrameAt(), {timeout: 120000, polling: 100});
  return Date.now() - started;
}

export function qa(page, command) {
  return page.evaluate((line) => brimfold.qa(line), JSON.stringify(command));
}

// Share of the screenshot's pixels that are neither near-black nor near-white, and the number
// of distinct colours (coarsely binned): a drawn board has both, a blank canvas neither. The
// picture is looked at here rather than in the page, whose thread is busy with the game's
// frames; it is also written to `file` when one is given.
export async function colourfulness(page, file) {
  const png = await page.screenshot();
  if (file) writeFileSync(file, png);
  const {channels, px} = decodePng(png);
  const sampled = px.length / channels / 7;
  let coloured = 0;
  const bins = new Set();
  for (let i = 0; i < px.length; i += channels * 7) {
    const [r, g, b] = [px[i], px[i + 1], px[i + 2]];
    const max = Math.max(r, g, b), min = Math.min(r, g, b);
    if (max > 40 && max - min > 30) coloured++;
    bins.add((r >> 5) * 64 + (g >> 5) * 8 + (b >> 5));
  }
  return {coloured: coloured / sampled, colours: bins.size};
}

// The pixels of a PNG as the browser's screenshots are (8 bits a channel, RGB or RGBA, not
// interlaced), row after row.
export function decodePng(png) {
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let pos = 8; pos + 8 <= png.length;) {
    const length = png.readUInt32BE(pos);
    const type = png.toString('latin1', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = {2: 3, 6: 4}[colour] ?? 0;
      if (depth !== 8 || !channels || interlace) {
        throw new Error(`a PNG of bit depth ${depth}, colour type ${colour}, interlace ${interlace} is not read here`);
      }
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const px = Buffer.alloc(stride * height);
  // Each row starts with its filter: the bytes are differences to the left (a), upper (b) and
  // upper-left (c) neighbours' bytes.
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = y * (stride + 1) + 1, out = y * stride;
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[out + x - channels] : 0;
      const b = y > 0 ? px[out - stride + x] : 0;
      const c = x >= channels && y > 0 ? px[out - stride + x - channels] : 0;
      let v = raw[src + x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[out + x] = v & 255;
    }
  }
  return {width, height, channels, px};
}
