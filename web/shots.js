// Pictures of moments of the game as the web build draws them: each a play script (its first LINES lines)
// run in the page on the headless clock, its last frame rendered offscreen by the game's own renderer.
//   node web/shots.js OUT_DIR [--site DIR] NAME=SCRIPT[:LINES[:SCENE]] ...
"use strict";
const fs = require("fs");
const path = require("path");
const { serve } = require("./serve");
const { launch } = require("./browser");

async function main() {
  const argv = process.argv.slice(2);
  let site = path.resolve(__dirname, "..", "build-web", "site");
  const out = path.resolve(argv.shift());
  const wanted = [];
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--site") site = path.resolve(argv[++i]);
    else wanted.push(argv[i]);
  }
  fs.mkdirSync(out, { recursive: true });
  const { url, server } = await serve(site);
  const { context, close } = await launch();
  let failed = 0;
  try {
    for (const item of wanted) {
      const [name, shot] = item.split("=");
      const [script, lines, scene] = shot.split(":");
      const page = await context.newPage();
      await page.goto(url + "?offline&network=on&shot&script=" + script + (lines ? "&lines=" + lines : "") +
                      (scene ? "&scene=" + scene : ""));
      await page.waitForFunction(() => window.mwResult, null, { timeout: 120000 });
      const result = await page.evaluate(() => window.mwResult);
      const png = await page.evaluate(() => Array.from(Module.FS.readFile("/shot.png")));
      fs.writeFileSync(path.join(out, name + ".png"), Buffer.from(png));
      console.log(name + ".png: " + script + (lines ? " to line " + lines : "") + ": " + result);
      if (result !== "play script passed") failed++;
      await page.close();
    }
  } finally {
    await close();
    server.close();
  }
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.error("web shots: " + e.message); process.exit(2); });
