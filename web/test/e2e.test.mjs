// The browser build end to end in headless Chromium: the page loads from the local content server,
// the splash and the menu show, the bot's tap starts a song, the run reaches the results with the
// desktop build's score, and a reload keeps the best score (the player's folder is in IndexedDB).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { desktopRun, launchBrowser, lastLines, openPage, readReport, serveContent, waitForLine } from './harness.mjs';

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

test('the page shows the splash and the menu, autoplays a song to the desktop score and keeps it over a reload',
  { timeout: 600000 }, async () => {
    const { page } = await openPage(browser);
    await page.goto(served.page + '?autoplay=perfect&max-seconds=40&report=/report.json');
    await waitForLine(page, /\[Web\] starting/, 120000);
    // The first frames: the splash, then the menu.
    await waitForLine(page, /\[Render\].*WebGL|OpenGL ES/, 60000);
    const splash = await page.locator('#canvas').screenshot();
    await waitForLine(page, /Main Menu|Menu/, 60000);
    await page.waitForTimeout(1500);
    const menu = await page.locator('#canvas').screenshot();
    assert.ok(await colourCount(page, splash) > 4, 'the splash is drawn');
    assert.ok(await colourCount(page, menu) > 50, 'the menu is drawn with its art and text');
    assert.notDeepEqual(splash, menu, 'the menu follows the splash');

    const report = await readReport(page, '/report.json', 300000);
    assert.equal(report.runs.length >= 1, true, 'a run was played:\n' + lastLines(page));
    const run = report.runs[0];
    assert.equal(run.finished, true, 'the run reached the results');
    const desktop = desktopRun(served.url, ['--autoplay', 'perfect', '--max-seconds', '20']);
    assert.equal(desktop.runs[0].songId, run.songId, 'the bot chose the same song');
    assert.equal(run.score, desktop.runs[0].score, 'the score matches the desktop build');
    const bestKey = 'user_song_best_score_' + run.songId;
    assert.equal(report.prefs[bestKey], run.score);

    // A reload starts the game afresh from the folder the page kept in IndexedDB.
    await page.goto(served.page + '?max-seconds=4&report=/reload.json');
    const reloaded = await readReport(page, '/reload.json', 180000);
    assert.equal(reloaded.prefs[bestKey], run.score, 'the best score survives the reload');
    assert.equal(reloaded.runs.length, 0);
  });
