// The browser build's first load: the bytes the page fetches before its first frame (as sent and
// as gzip would send them) and the time from the navigation to the game's first frame, in headless
// Chromium on this machine (WebGL on the CPU), and the size of the whole CJK font that the page
// fetches later, when a text needs it. Prints one JSON line.
//   node bench/web/first_load.mjs        (after scripts/web.sh and a desktop release build)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, openPage, pageDir, serveContent } from '../../web/test/harness.mjs';

const runs = Number(process.env.BB_BENCH_RUNS || 3);
const served = await serveContent({ seconds: 8 });
const browser = await launchBrowser();
const times = [];
let bytes = 0;
let gzipBytes = 0;
try {
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await openPage(browser);
    const fetched = new Set();
    page.on('requestfinished', (r) => fetched.add(new URL(r.url()).pathname));
    await page.goto(served.page);
    await page.waitForFunction(() => window.Module && window.Module.firstFrameAt !== undefined, null,
      { timeout: 300000, polling: 50 });
    times.push(await page.evaluate(() => window.Module.firstFrameAt));
    if (i === 0) {
      for (const name of fetched) {
        const file = path.join(served.content, decodeURIComponent(name));
        if (!fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
        const data = fs.readFileSync(file);
        bytes += data.length;
        gzipBytes += zlib.gzipSync(data, { level: 9 }).length;
      }
    }
    await context.close();
  }
} finally {
  await browser.close();
  served.stop();
}
times.sort((a, b) => a - b);
const wholeFont = fs.readFileSync(path.join(pageDir, 'fonts-full/NotoSansCJK-Regular.ttc'));
console.log(JSON.stringify({
  firstLoadBytes: bytes,
  firstLoadGzipBytes: gzipBytes,
  onDemandCjkFontBytes: wholeFont.length,
  onDemandCjkFontGzipBytes: zlib.gzipSync(wholeFont, { level: 9 }).length,
  firstFrameMs: { median: Math.round(times[Math.floor(times.length / 2)]), min: Math.round(times[0]),
    max: Math.round(times[times.length - 1]), runs },
}));
