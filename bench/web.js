// The web build in headless Chromium, served compressed from 127.0.0.1 (web/serve.js): what the first
// load transfers, page start to first frame (loopback, then throttled to 10 Mbit/s, 40 ms and a 4x slower
// CPU), a stage's load in the page (Stage01 loaded again every 30 frames, art cached: that frame's work),
// and the frame work of Stage01 over its first seconds (p50 / p99), as the game's frame log has them.
//   node bench/web.js [SITE_DIR] [--renderer software]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { serve } = require("../web/serve");
const { launch } = require("../web/browser");

const argv = process.argv.slice(2);
let site = path.resolve(__dirname, "..", "build-web", "site");
let renderer = "";
for (let i = 0; i < argv.length; i++) {
  if (argv[i] === "--renderer") renderer = argv[++i];
  else site = path.resolve(argv[i]);
}
const extra = renderer ? "&renderer=" + renderer : "";
const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
const q = (v, p) => { const s = v.slice().sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const kb = (n) => (n / 1024).toFixed(0) + " KB";

function sizes() {
  let raw = 0, br = 0;
  for (const name of ["index.html", "morwick.js", "morwick.wasm", "morwick.data"]) {
    const bytes = fs.readFileSync(path.join(site, name));
    const b = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } }).length;
    const g = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    br += b;
    console.log("size " + name + ": " + kb(bytes.length) + " raw, " + kb(g) + " gzip, " + kb(b) + " brotli");
  }
  console.log("size of the first load: " + kb(raw) + " raw, " + kb(br) + " brotli");
}

// Page start to first frame, and the bytes that crossed the wire until then.
async function firstFrame(url, throttled) {
  const { context, close } = await launch();
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    let wire = 0;
    cdp.on("Network.loadingFinished", (e) => { wire += e.encodedDataLength; });
    if (throttled) {
      await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40,
        downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    }
    await page.goto(url + "?offline" + extra, { waitUntil: "commit" });
    await page.waitForFunction(() => window.Module && Module.mwFirstFrame, null, { timeout: 60000, polling: 20 });
    const ms = await page.evaluate(() => Module.mwFirstFrame);
    return { ms, wire };
  } finally {
    await close();
  }
}

// The game's frame log of a window run in the page: [frame, wall, work_ms, loads, ...] per frame.
async function frameLog(url, query, seconds) {
  const { context, close } = await launch();
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url + "?offline&framelog" + extra + query);
    await page.waitForFunction(() => window.Module && Module.mwFrames > 0, null, { timeout: 60000 });
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const text = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile("/tmp/frames.log")));
    return text.trim().split("\n").map((l) => l.split(" ").map(Number));
  } finally {
    await close();
  }
}

async function main() {
  sizes();
  const { url, server } = await serve(site);
  try {
    for (const throttled of [false, true]) {
      const runs = [];
      for (let i = 0; i < 3; i++) runs.push(await firstFrame(url, throttled));
      console.log("first frame after the page starts, " + (throttled ? "10 Mbit/s, 40 ms, CPU / 4" : "loopback") +
                  ": " + runs.map((r) => r.ms.toFixed(0)).join(", ") + " ms (median " + median(runs.map((r) => r.ms)).toFixed(0) +
                  " ms); " + kb(median(runs.map((r) => r.wire))) + " over the wire");
    }
    const loads = (await frameLog(url, "&scene=Stage01&reload=30", 8)).filter((r) => r[3] > 0).map((r) => r[2]);
    console.log("Stage01 load in the page, art cached (load and first draw): median " + median(loads).toFixed(1) +
                " / p95 " + q(loads, 0.95).toFixed(1) + " / max " + Math.max(...loads).toFixed(1) + " ms over " +
                loads.length + " loads");
    const frames = (await frameLog(url, "&scene=Stage01", 12)).slice(1);
    const work = frames.map((r) => r[2]);
    const drawn = frames.filter((r) => r[7] === 1).map((r) => r[2]);
    console.log("Stage01 frame work in the page over 12 s: p50 " + q(work, 0.5).toFixed(2) + ", p99 " + q(work, 0.99).toFixed(2) +
                ", worst " + Math.max(...work).toFixed(1) + " ms over " + work.length + " frames; drawn ones p50 " +
                q(drawn, 0.5).toFixed(2) + ", p99 " + q(drawn, 0.99).toFixed(2) + " ms");
  } finally {
    server.close();
  }
}

main().catch((e) => { console.error("bench web: " + e.stack); process.exit(1); });
