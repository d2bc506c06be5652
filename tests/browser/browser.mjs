// Shared by the browser test and the benchmark: the distribution's Chromium, headless, at a
// phone's portrait size with touch, driven through the page's QA driver.
import {existsSync} from 'node:fs';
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
// of distinct colours (coarsely binned): a drawn board has both, a blank canvas neither.
export async function colourfulness(page) {
  const png = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let coloured = 0;
    const bins = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) {
      const [r, gr, b] = [px[i], px[i + 1], px[i + 2]];
      const max = Math.max(r, gr, b), min = Math.min(r, gr, b);
      if (max > 40 && max - min > 30) coloured++;
      bins.add((r >> 5) * 64 + (gr >> 5) * 8 + (b >> 5));
    }
    return {coloured: coloured / (px.length / (4 * 7)), colours: bins.size};
  }, png);
}
