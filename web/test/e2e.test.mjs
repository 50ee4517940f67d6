// The browser build end to end in headless Chromium: the page loads from the local content server,
// the splash, the packaged song's first screen and the menu show, the bot's tap starts the song, the run reaches the results with the
// desktop build's score, and a reload keeps the best score (the player's folder is in IndexedDB).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { desktopRun, launchBrowser, lastLines, openPage, readReport, root, serveContent, waitForLine } from './harness.mjs';

// The screenshots stay for a person to look at.
const shotDir = path.join(root, 'build/web-test');
fs.mkdirSync(shotDir, { recursive: true });

let served;
let browser;

before(async () => {
  served = await serveContent({ seconds: 8 });
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (served) served.stop();
});

// Distinct colours in a screenshot, from its PNG bytes decoded in the page.
async function colourCount(page, png) {
  return page.evaluate(async (b64) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 16) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

// The first screenshot that shows more than a few colours, polled while the game starts.
async function firstDrawn(page, minColours, timeoutMs, unlike) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const shot = await page.locator('#canvas').screenshot();
    if ((await colourCount(page, shot)) >= minColours && (!unlike || !shot.equals(unlike))) return shot;
    if (Date.now() > deadline) throw new Error('nothing drawn in ' + timeoutMs + ' ms:\n' + lastLines(page));
    await page.waitForTimeout(250);
  }
}

// The packaged song is a minute long; the run ends at the results with time to spare.
const runSeconds = 80;

test('the page shows the splash, autoplays the packaged song from its tap to the desktop score, shows the menu and keeps the best over a reload',
  { timeout: 900000 }, async () => {
    const { page } = await openPage(browser);
    await page.goto(served.page + `?autoplay=perfect&max-seconds=${runSeconds}&report=/report.json`);
    await waitForLine(page, /\[Web\] starting/, 180000);
    await waitForLine(page, /^first load: /, 180000);
    const splash = await firstDrawn(page, 2, 60000);
    // A new player's first screen: the packaged song waiting for the tap that starts it.
    const tapToStart = await firstDrawn(page, 60, 120000, splash);
    assert.ok(await colourCount(page, tapToStart) > await colourCount(page, splash), 'the track is drawn after the splash');
    // After the results the bot goes home, and from the menu it taps a song to download.
    await waitForLine(page, /\[Autopilot\] results: home/, 600000);
    let menu = null;
    while (!page.lines.some((l) => l.startsWith('[MenuBot] play:'))) {
      menu = await page.locator('#canvas').screenshot();
      await page.waitForTimeout(100);
    }
    assert.ok(menu && await colourCount(page, menu) > 60, 'the menu is drawn with its art and text');
    for (const [name, shot] of [['splash', splash], ['tap-to-start', tapToStart], ['menu', menu]]) {
      fs.writeFileSync(path.join(shotDir, 'web-' + name + '.png'), shot);
    }

    const report = await readReport(page, '/report.json', 600000);
    // After the results the bot goes home and plays a song it downloads; the first run is the tap's.
    assert.ok(report.runs.length >= 1, 'a run was played:\n' + lastLines(page));
    const run = report.runs[0];
    assert.equal(run.finished, true, 'the run reached the results:\n' + JSON.stringify(run));
    const desktop = desktopRun(served.url, ['--autoplay', 'perfect', '--max-seconds', String(runSeconds)]);
    assert.ok(desktop.runs.length >= 1);
    assert.equal(run.songId, desktop.runs[0].songId, 'the bot tapped the same song');
    assert.equal(run.score, desktop.runs[0].score, 'the score matches the desktop build');
    assert.equal(run.perfects, desktop.runs[0].perfects);
    const bestKey = 'user_song_best_score_' + run.songId;
    assert.equal(report.prefs[bestKey], run.score);

    // A reload starts the game afresh from the folder the page kept in IndexedDB.
    await page.goto(served.page + '?max-seconds=3&report=/reload.json');
    const reloaded = await readReport(page, '/reload.json', 300000);
    assert.equal(reloaded.runs.length, 0);
    assert.equal(reloaded.prefs[bestKey], run.score, 'the best score survives the reload');
  });

// A player's own finger or mouse: the first tap on the packaged song's screen starts the run (the
// ball then falls without steering, which ends it), at two page shapes.
for (const { input, width, height } of [
  { input: 'mouse', width: 540, height: 960 },
  { input: 'touch', width: 900, height: 600 },
]) {
  test(`a ${input} tap on a ${width}x${height} page starts the packaged song`, { timeout: 600000 }, async () => {
    const { context, page } = await openPage(browser, width, height, input === 'touch');
    await page.goto(served.page + '?max-seconds=25&report=/tap.json');
    await waitForLine(page, /^first load: /, 180000);
    const splash = await firstDrawn(page, 2, 60000);
    const shot = await firstDrawn(page, 60, 120000, splash);
    fs.writeFileSync(path.join(shotDir, `web-${input}-${width}x${height}.png`), shot);
    // The screen waits for the tap as long as it takes; a little longer lets the overlay go.
    await page.waitForTimeout(3000);
    // A finger rests on the glass for a few frames; a press and release in the same frame is no tap.
    const [x, y] = [width / 2, height * 0.6];
    if (input === 'mouse') {
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.waitForTimeout(300);
      await page.mouse.up();
    } else {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await page.waitForTimeout(300);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    const report = await readReport(page, '/tap.json', 300000);
    assert.ok(report.runs.length >= 1, 'the tap started a run:\n' + lastLines(page));
    assert.ok(report.runs[0].landings >= 1, 'the ball left the first tile');
    await context.close();
  });
}
