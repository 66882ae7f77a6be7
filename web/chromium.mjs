// Debian's chromium, headless, with WebGL2 on SwiftShader (no GPU needed), driven by puppeteer-core, which
// tools/webcheck installs (`npm ci` there; it downloads no browser). Shared by tools/webcheck and tests/web.
import { createRequire } from "node:module";

const require = createRequire(new URL("../tools/webcheck/package.json", import.meta.url));

export async function launchChromium({ width, height }) {
  const puppeteer = require("puppeteer-core");
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--autoplay-policy=no-user-gesture-required",
      `--window-size=${width},${height}`,
    ],
  });
}
