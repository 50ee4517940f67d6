// What the browser tests and the bench share: the demo content served with the page by the content
// tool, Debian's Chromium through playwright-core, and the game's run report read from the page.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const desktopBuild = process.env.BB_DESKTOP_BUILD || path.join(root, 'build/release');
export const pageDir = process.env.BB_WEB_PAGE || path.join(root, 'build/web/web');
export const contentTool = path.join(desktopBuild, 'tools/content/beatbound-content');
export const desktopGame = path.join(desktopBuild, 'src/app/beatbound');

// A temporary folder with the demo songs (short ones) and the page under web/, served on a free
// loopback port. stop() ends the server and removes the folder.
export async function serveContent({ seconds = 8 } = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bb-web-'));
  const content = path.join(folder, 'content');
  const made = spawnSync(contentTool, ['demo', content, '--seconds', String(seconds)], { encoding: 'utf8' });
  if (made.status !== 0) throw new Error('demo content failed: ' + made.stderr);
  fs.cpSync(pageDir, path.join(content, 'web'), { recursive: true, dereference: true });
  const server = spawn(contentTool, ['serve', content, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('content server did not start: ' + text)), 30000);
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    server.on('exit', (code) => reject(new Error('content server ended: ' + code + ' ' + text)));
  });
  const log = [];
  server.stdout.on('data', (chunk) => log.push(...String(chunk).split('\n').filter(Boolean)));
  server.stderr.on('data', (chunk) => log.push(...String(chunk).split('\n').filter(Boolean)));
  fs.writeFileSync(path.join(content, 'web', 'config.json'), JSON.stringify({ server: url }));
  return {
    folder, content, url, page: url + 'web/index.html', log,
    stop() { server.kill('SIGTERM'); fs.rmSync(folder, { recursive: true, force: true }); },
  };
}

// Headless Chromium with WebGL2 on the CPU (SwiftShader), as a machine without a GPU has it.
export async function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.BB_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--autoplay-policy=no-user-gesture-required'],
  });
}

// A page that keeps the game's console lines, so a failure says what the game said.
export async function openPage(browser, width = 540, height = 960, hasTouch = false, deviceScaleFactor = 1) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch, deviceScaleFactor });
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  return { context, page };
}

export function lastLines(page, n = 40) { return page.lines.slice(-n).join('\n'); }

// Waits for a console line matching re; returns it.
export async function waitForLine(page, re, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const line = page.lines.find((l) => re.test(l));
    if (line) return line;
    if (Date.now() > deadline) throw new Error('no line ' + re + ' in ' + timeoutMs + ' ms; last lines:\n' + lastLines(page));
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The run report the game wrote in the page's file system once its loop ended.
export async function readReport(page, file, timeoutMs) {
  await page.waitForFunction(() => window.Module && window.Module.gameStoppedCode !== undefined, null,
    { timeout: timeoutMs, polling: 250 });
  return JSON.parse(await page.evaluate((f) => window.FS.readFile(f, { encoding: 'utf8' }), file));
}

// The desktop build on the same content, headless and with the same bot: the reference run.
export function desktopRun(url, extra) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bb-desktop-'));
  const report = path.join(folder, 'report.json');
  const run = spawnSync(desktopGame, ['--no-render', '--data-dir', path.join(folder, 'data'), '--server', url,
    '--report', report, ...extra], { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  const text = fs.existsSync(report) ? fs.readFileSync(report, 'utf8') : '';
  fs.rmSync(folder, { recursive: true, force: true });
  if (!text) throw new Error('desktop run wrote no report: ' + run.stderr);
  return JSON.parse(text);
}
