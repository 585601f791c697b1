// Headless Chromium for the web tests and the benchmark, driven over the DevTools protocol with
// playwright-core: the chromium on PATH (or $MORWICK_CHROMIUM), a fresh profile per launch, no
// background traffic, and the sandbox off only when running as root (where Chromium refuses it).
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");

function chromiumPath() {
  if (process.env.MORWICK_CHROMIUM) return process.env.MORWICK_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", "command -v " + name]).toString().trim();
    } catch (e) {
      // next
    }
  }
  throw new Error("no chromium on PATH (scripts/install.sh installs Debian's; or set MORWICK_CHROMIUM)");
}

// A persistent context: its profile (IndexedDB included) outlives reloads of the page until close().
async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "morwick-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    ignoreDefaultArgs: ["--no-sandbox"].filter(() => !(process.getuid && process.getuid() === 0)),
    viewport: options.viewport || { width: 390, height: 844 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    isMobile: !!options.mobile,
    hasTouch: !!options.touch,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

module.exports = { launch, chromiumPath };
