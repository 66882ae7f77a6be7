// The web page end to end: serves a built page (build/web/page), opens it in headless Chromium (WebGL2 on
// SwiftShader) at a phone's and a laptop's viewport, waits for the game's first frames, saves a screenshot of
// each and prints the download size and the time from navigation to the first frame.
//   node tests/web/first-frame.mjs [page folder] [screenshot folder]      (tests/web/run builds first)
// Fails (exit 1) on a page error, an abort, an error line of the game's log, a missing WebGL2, no frames
// within the wait, a canvas that stays the page's background colour, or a profile that never reaches
// IndexedDB.
import { mkdir } from "node:fs/promises";
import { join } from "node:path";
import { serve } from "../../web/serve.mjs";
import { launchChromium } from "../../web/chromium.mjs";

const [folder = "build/web/page", shots = "build/web/shots"] = process.argv.slice(2);
const viewports = [
  { name: "phone", width: 390, height: 844, isMobile: true, hasTouch: true },
  { name: "laptop", width: 1280, height: 720 },
];
const kFrames = 5;
const kWaitMs = 90000;

await mkdir(shots, { recursive: true });
const site = await serve(folder);
const browser = await launchChromium({ width: 1280, height: 844 });
const failures = [];
try {
  for (const viewport of viewports) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const problems = [];
    let bytes = 0;
    page.on("response", async (response) => {
      const length = Number(response.headers()["content-length"] ?? 0);
      if (response.status() === 200) bytes += length;
      else problems.push(`${response.url()}: HTTP ${response.status()}`);
    });
    page.on("console", (message) => {
      const text = message.text();
      if (/^\[error\]/.test(text)) problems.push(`game log: ${text}`);
      if (process.env.SWIRLKIT_WEB_VERBOSE) console.log(`  page: ${text}`);
    });
    // A page error ends the wait at once: no frame comes after it.
    let pageFailed;
    const failed = new Promise((done) => (pageFailed = done)).then(() => false);
    page.on("pageerror", (error) => {
      problems.push(`page error: ${error.message}`);
      pageFailed();
    });
    await page.goto(site.url, { waitUntil: "load" });
    const ran = await Promise.race([
      page
        .waitForFunction((n) => window.swirlkit?.failed || window.swirlkit?.frames >= n, { timeout: kWaitMs }, kFrames)
        .then(() => true, () => false),
      failed,
    ]);
    const state = await page.evaluate(() => ({ ...window.swirlkit }));
    if (!ran) problems.push(`fewer than ${kFrames} frames within ${kWaitMs / 1000} s (frames: ${state.frames})`);
    if (state.failed) problems.push(`the page stopped: ${state.failed}`);
    const shot = join(shots, `${viewport.name}-${viewport.width}x${viewport.height}.png`);
    await page.screenshot({ path: shot });
    // A drawn frame differs from the page's background (#1d1a24) somewhere in the middle of the canvas.
    const drawn = await page.evaluate(async () => {
      const image = await createImageBitmap(document.getElementById("canvas"));
      const c = new OffscreenCanvas(image.width, image.height).getContext("2d");
      c.drawImage(image, 0, 0);
      const { data } = c.getImageData(0, 0, image.width, image.height);
      let differ = 0;
      for (let i = 0; i < data.length; i += 4 * 97)
        if (Math.abs(data[i] - 0x1d) + Math.abs(data[i + 1] - 0x1a) + Math.abs(data[i + 2] - 0x24) > 24) ++differ;
      return { width: image.width, height: image.height, differ };
    });
    if (drawn.differ === 0) problems.push("the canvas shows nothing but the background");
    // The profile folder reaches IndexedDB: the game writes its first saves at start.
    const stored = await page
      .waitForFunction(() => window.swirlkit?.saved >= 1, { timeout: 10000 })
      .then(() => page.evaluate(() => new Promise((done) => {
        const open = indexedDB.open("/profile");
        open.onerror = () => done(-1);
        open.onsuccess = () => {
          const count = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").count();
          count.onsuccess = () => done(count.result);
          count.onerror = () => done(-1);
        };
      })), () => -1);
    if (stored <= 1) problems.push(`the profile did not reach IndexedDB (entries: ${stored})`);
    console.log(`${viewport.name} ${viewport.width}x${viewport.height}: first frame at ${state.firstFrameMs?.toFixed(0)} ms ` +
                `after navigation, ${state.frames} frames, ${(bytes / 1048576).toFixed(2)} MiB downloaded, ` +
                `canvas ${drawn.width}x${drawn.height}, ${stored} profile entries stored, screenshot ${shot}`);
    for (const p of problems) failures.push(`${viewport.name}: ${p}`);
    await page.close();
  }
} finally {
  await browser.close();
  await site.close();
}
for (const f of failures) console.error(`FAIL ${f}`);
console.log(failures.length ? "web first frame: FAIL" : "web first frame: ok");
process.exit(failures.length ? 1 : 0);
