// The browser game in headless Chromium: the menu and play draw the coloured board and HUD,
// touch opens a window and the back key closes it, the bot finishes level 1 and its reward is paid, and after a reload the page finds level 2
// and the coins kept. Any error in the browser's console fails it.
// node game.test.mjs URL SCREENSHOT_DIR
import {writeFileSync} from 'node:fs';
import {openBrowser, openGame, load, qa, colourfulness} from './browser.mjs';

const [url, shots] = process.argv.slice(2);
const errors = [];
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); };
const get = async (page, names) => (await qa(page, {cmd: 'get', names})).values;

const browser = await openBrowser();
try {
  const page = await openGame(browser, url, errors);
  // The loading screen fills its bar over two seconds from the first frame; the menu follows.
  // Waits run fast (the game's frames on the frame step, drawn only where presented, the last
  // always), but for the one before the menu's picture, which runs in real time.
  for (let i = 0; i < 20; ++i) {
    if ((await get(page, ['Custom_ScreenLoader.progress']))['Custom_ScreenLoader.progress'] >= 1) break;
    await qa(page, {cmd: 'advance', seconds: 0.5, fast: true});
  }
  await qa(page, {cmd: 'advance', seconds: 1});
  const menu = await colourfulness(page, `${shots}/menu.png`);
  check(menu.coloured > 0.3 && menu.colours > 20, `the menu shows the coloured board and HUD (${JSON.stringify(menu)})`);
  const start = await get(page, ['Level_Creator.CurrentLevel', 'Inventory_Manager.coinCount', 'Screen.width',
    'Screen.height', 'StoredSettings.isSaving']);
  check(start['Level_Creator.CurrentLevel'] === 1, 'a new player starts on level 1');
  check(start['Screen.width'] === 1080 && start['Screen.height'] === 1920, 'the game fills the 1080x1920 page');
  check(start['StoredSettings.isSaving'] === true, 'the only tab saves');

  // A touch on LEVELS opens the levels window over the dimmed menu; the browser's back key
  // closes it again.
  await page.touchscreen.tap(850, 1715);
  await qa(page, {cmd: 'advance', seconds: 1.5, fast: true});
  const levelsWindow = await colourfulness(page);
  check(levelsWindow.coloured < menu.coloured / 2, `a touch on LEVELS opens its window (${JSON.stringify(levelsWindow)})`);
  await page.goBack({timeout: 10000}).catch(() => {});  // a same-page history step
  await qa(page, {cmd: 'advance', seconds: 1.5, fast: true});
  const back = await colourfulness(page);
  check(back.coloured > menu.coloured * 0.8, `the browser's back key closes it (${JSON.stringify(back)})`);

  // The low profile plays the same level at a rate the software renderer keeps up with.
  await qa(page, {cmd: 'set', name: 'Quality_Manager.currentIndex', value: 0});
  await qa(page, {cmd: 'autoplay', on: true});
  let levels = [];
  let shotMidPlay = false;
  for (let i = 0; i < 120 && levels.length === 0; i++) {
    await qa(page, {cmd: 'advance', seconds: 5, fast: true});
    levels = (await qa(page, {cmd: 'autoplay', on: true})).levels;
    if (!shotMidPlay && (await get(page, ['PlayerController.levelPercentage']))['PlayerController.levelPercentage'] > 0.2) {
      const play = await colourfulness(page, `${shots}/play.png`);
      check(play.coloured > 0.3 && play.colours > 20, `play shows the coloured board and HUD (${JSON.stringify(play)})`);
      shotMidPlay = true;
    }
  }
  await qa(page, {cmd: 'autoplay', on: false});
  check(shotMidPlay, 'the level was played far enough for the mid-play picture');
  check(levels.length > 0 && levels[0].level === 1 && levels[0].completed, `the bot finished level 1 (${JSON.stringify(levels[0])})`);
  // The reward is paid a few seconds into the reward screen.
  let coins = 0;
  for (let i = 0; i < 20 && coins <= start['Inventory_Manager.coinCount']; i++) {
    await qa(page, {cmd: 'advance', seconds: 1, fast: true});
    coins = (await get(page, ['Inventory_Manager.coinCount']))['Inventory_Manager.coinCount'];
  }
  const reached = (await get(page, ['Level_Creator.CurrentLevel']))['Level_Creator.CurrentLevel'];
  check(coins > start['Inventory_Manager.coinCount'], `the reward was collected (${coins} coins)`);
  check(reached === 2, `level 2 is reached (${reached})`);

  await page.waitForFunction(() => brimfold.saved(), {timeout: 30000, polling: 100});
  await load(page, url);
  const after = await get(page, ['Level_Creator.CurrentLevel', 'Inventory_Manager.coinCount']);
  check(after['Level_Creator.CurrentLevel'] === 2, `after a reload the page finds level 2 (${after['Level_Creator.CurrentLevel']})`);
  check(after['Inventory_Manager.coinCount'] === coins, `after a reload the coins are kept (${after['Inventory_Manager.coinCount']})`);

  // A second tab reads the save but writes none of it; the one error it reports is that.
  const secondErrors = [];
  const second = await openGame(browser, url, secondErrors);
  const other = await get(second, ['StoredSettings.isSaving', 'StoredSettings.notSavingReason', 'Level_Creator.CurrentLevel']);
  check(other['StoredSettings.isSaving'] === false && /another tab/.test(other['StoredSettings.notSavingReason']),
    `a second tab says it plays without saving (${other['StoredSettings.notSavingReason']})`);
  check(other['Level_Creator.CurrentLevel'] === 2, 'the second tab plays on from the save');
  check(await second.evaluate(() => !brimfold.ownsSave()), 'the second tab does not hold the save');
  errors.push(...secondErrors.filter((e) => !/in use by the game in another tab.*runs without saving/.test(e)));
} finally {
  await browser.close();
}
check(errors.length === 0, `no error in the browser console${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
writeFileSync(`${shots}/result.txt`, failures.join('\n'));
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
