// Serves a built webcheck folder on 127.0.0.1, opens it in headless Chromium (WebGL2 on SwiftShader),
// waits for the page's verdict in document.title and saves a screenshot.
// Usage: node check.mjs <folder with index.html> <screenshot.png>
// Exit status: 0 when the verdict is "webcheck: ok ...", 1 otherwise (the reason is printed).
import { serve } from "../../web/serve.mjs";
import { launchChromium } from "../../web/chromium.mjs";

const [folder, screenshot] = process.argv.slice(2);
if (!folder || !screenshot) {
  console.error("usage: node check.mjs <folder> <screenshot.png>");
  process.exit(2);
}

const site = await serve(folder);
const url = site.url;
const browser = await launchChromium({ width: 320, height: 200 });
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
  await site.close();
}
console.log(verdict);
process.exit(verdict.startsWith("webcheck: ok") ? 0 : 1);
