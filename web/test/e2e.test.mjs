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
    // What the page's audio context says its output path adds past SDL's buffer.
    const contextLatencyMs = await page.evaluate(() => {
      const c = window.Module.SDL2 && window.Module.SDL2.audioContext;
      return c && c.state === 'running' ? ((c.outputLatency || 0) + (c.baseLatency || 0)) * 1000 : -1;
    });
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
    // The game accounts for the browser's latency on top of its buffer (the default audio offset).
    const device = report.stats.audioDevice;
    assert.ok(contextLatencyMs > 0, 'the audio context runs and reports its latency: ' + contextLatencyMs);
    assert.ok(Math.abs(device.accountedLatencyMs - device.bufferFrames / 48 - contextLatencyMs) < 2,
      `accounted ${device.accountedLatencyMs} ms = ${device.bufferFrames} frames + the page's ${contextLatencyMs} ms`);
    const bestKey = 'user_song_best_score_' + run.songId;
    assert.equal(report.prefs[bestKey], run.score);

    // A reload starts the game afresh from the folder the page kept in IndexedDB.
    await page.goto(served.page + '?max-seconds=3&report=/reload.json');
    const reloaded = await readReport(page, '/reload.json', 300000);
    assert.equal(reloaded.runs.length, 0);
    assert.equal(reloaded.prefs[bestKey], run.score, 'the best score survives the reload');
  });

// A player's own finger or mouse: a quick tap on the packaged song's screen starts the run (the
// ball then falls without steering, which ends it), at two page shapes. The press and the release
// come with no pause between them, so at the few frames a second of a CPU-drawn page they often
// reach the game in one frame: the tap still counts. The packaged texts are all in the page's cut
// of the CJK font: only a player who reads a CJK language fetches the whole one on that screen.
for (const { input, width, height, language } of [
  { input: 'mouse', width: 540, height: 960, language: 'English' },
  { input: 'touch', width: 900, height: 600, language: 'Japanese' },
]) {
  test(`a quick ${input} tap on a ${width}x${height} page in ${language} starts the packaged song`, { timeout: 600000 }, async () => {
    const { context, page } = await openPage(browser, width, height, input === 'touch');
    await page.goto(served.page + `?max-seconds=25&report=/tap.json&language=${language}`);
    await waitForLine(page, /^first load: /, 180000);
    const splash = await firstDrawn(page, 2, 60000);
    const shot = await firstDrawn(page, 60, 120000, splash);
    fs.writeFileSync(path.join(shotDir, `web-${input}-${width}x${height}.png`), shot);
    // The screen waits for the tap as long as it takes; a little longer lets the overlay go.
    await page.waitForTimeout(3000);
    const [x, y] = [width / 2, height * 0.6];
    if (input === 'mouse') await page.mouse.click(x, y);
    else await page.touchscreen.tap(x, y);
    const report = await readReport(page, '/tap.json', 300000);
    assert.ok(report.runs.length >= 1, 'the tap started a run:\n' + lastLines(page));
    assert.ok(report.runs[0].landings >= 1, 'the ball left the first tile');
    const fetched = page.lines.some((l) => l.startsWith('[Web] whole font fetched'));
    assert.equal(fetched, language === 'Japanese', 'the whole CJK font is fetched for a CJK language only');
    await context.close();
  });
}

// Hangul, kana and Han: the characters the whole CJK font has and the packaged cut may not.
const cjk = /[\u1100-\u11ff\u3040-\u30ff\u3400-\u9fff\uac00-\ud7af]/;

// The menu at the shapes of a phone (in device pixels), a landscape monitor and a tablet: the game
// draws at the page's full pixel size, the menu is a column centred on the page with every control
// inside it, and the demo songs' titles (one Korean) show real glyphs once the whole CJK font that
// the page fetches after its first load is in. A first visit makes the player a returning one, so
// the second opens on the menu; the UI dump is written when the game stops.
for (const { name, width, height, scale } of [
  { name: 'phone', width: 360, height: 640, scale: 3 },
  { name: 'landscape', width: 1920, height: 1080, scale: 1 },
  { name: 'tablet', width: 768, height: 1024, scale: 2 },
]) {
  const [pixelsWide, pixelsHigh] = [width * scale, height * scale];
  test(`the menu on a ${name} page (${pixelsWide}x${pixelsHigh}) is centred, whole, and draws its CJK titles`,
    { timeout: 600000 }, async () => {
      const { context, page } = await openPage(browser, width, height, name !== 'landscape', scale);
      await page.goto(served.page + '?max-seconds=2&report=/first.json');
      await readReport(page, '/first.json', 300000);
      page.lines.length = 0;
      await page.goto(served.page + '?max-seconds=40&report=/menu.json&dump-ui=/menu-ui.json');
      await waitForLine(page, /\[Web\] whole font fetched/, 240000);
      // A few frames for the titles to be laid out again in the whole font.
      await page.waitForTimeout(3000);
      const shot = await page.locator('#canvas').screenshot();
      fs.writeFileSync(path.join(shotDir, `web-menu-${name}-${pixelsWide}x${pixelsHigh}.png`), shot);
      assert.ok(await colourCount(page, shot) > 60, 'the menu is drawn');
      await readReport(page, '/menu.json', 300000);
      const dump = JSON.parse(await page.evaluate(() => window.FS.readFile('/menu-ui.json', { encoding: 'utf8' })));

      assert.deepEqual([dump.screen.width, dump.screen.height], [pixelsWide, pixelsHigh], 'the game draws at the page\'s pixel size');
      const shown = dump.elements.filter((e) => e.visible);
      const tabBar = shown.find((e) => e.path.endsWith('Main Menu/Tab Bar'));
      assert.ok(tabBar, 'the menu shows:\n' + lastLines(page));
      // Reference units across the screen: the column's margins are equal on both sides.
      const [left, right] = [tabBar.rect.x, dump.reference.width - tabBar.rect.x - tabBar.rect.w];
      assert.ok(Math.abs(left - right) <= 2, `the column is centred: ${left} left, ${right} right`);
      if (pixelsWide * 16 > pixelsHigh * 9 + 16) assert.ok(left > 2, 'a page wider than 9:16 shows a narrower column');
      for (const e of shown.filter((e) => e.interactable && !e.path.includes('/Scroll View/'))) {
        const r = e.shown || e.rect;
        const inside = r.x >= left - 2 && r.x + r.w <= dump.reference.width - right + 2 && r.y >= -2 && r.y + r.h <= dump.reference.height + 2;
        assert.ok(inside, `${e.path} lies in the column: ${JSON.stringify(r)}`);
      }
      const titles = shown.filter((e) => e.text && cjk.test(e.text));
      assert.ok(titles.length >= 1, 'a CJK title is on the menu');
      for (const e of shown.filter((e) => e.text)) assert.equal(e.missingGlyphs || 0, 0, `every glyph of "${e.text}" is drawn`);
      await context.close();
    });
}
