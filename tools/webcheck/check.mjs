// Serves a built webcheck folder on 127.0.0.1, opens it in headless Chromium (WebGL2 on SwiftShader),
// waits for the page's verdict in document.title and saves a screenshot.
// Usage: node check.mjs <folder with index.html> <screenshot.png>
// Exit status: 0 when the verdict is "webcheck: ok ...", 1 otherwise (the reason is printed).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";

const [folder, screenshot] = process.argv.slice(2);
if (!folder || !screenshot) {
  console.error("usage: node check.mjs <folder> <screenshot.png>");
  process.exit(2);
}

const types = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

const server = createServer(async (request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname));
  const file = join(folder, path === "/" ? "index.html" : path);
  try {
    const body = await readFile(file);
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: [
    "--no-sandbox",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
    "--window-size=320,200",
  ],
});
let verdict = "webcheck: FAIL no verdict";
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 320, height: 200 });
  const problems = [];
  // A page error ends the wait at once: the program will not report after it.
  let pageFailed;
  const failure = new Promise((resolve) => (pageFailed = resolve));
  page.on("console", (message) => console.log(`page: ${message.text()}`));
  page.on("pageerror", (error) => {
    problems.push(`page error: ${error.message}`);
    pageFailed();
  });
  await page.goto(url, { waitUntil: "load" });
  const verdictShown = page
    .waitForFunction(() => document.title.startsWith("webcheck: ") && document.title !== "webcheck: loading",
                     { timeout: 30000 })
    .catch(() => problems.push("no verdict within 30 s"));
  await Promise.race([verdictShown, failure]);
  verdict = await page.title();
  await page.screenshot({ path: screenshot });
  if (problems.length > 0) verdict = `webcheck: FAIL ${problems.join("; ")} (title: ${verdict})`;
} finally {
  await browser.close();
  server.close();
}
console.log(verdict);
process.exit(verdict.startsWith("webcheck: ok") ? 0 : 1);
