// The game on a phone-sized page, by touch: headless Chromium at 390 x 844 with touch emulation opens the
// page, checks the title's picture (a 1280 x 2770 design screen drawn to the page's edges, no letterbox),
// taps Start with real touch events, taps through the intro of stage 1 and into its first close-up and the
// kitchen's switch lock, checks those pictures (the toolbars at the edges), reloads the page and checks
// that the store kept what was written (the first start, the stage in progress, which Continue brings
// back); then a browser that keeps no storage, and the page hidden and shown again.
//   node web/touch.js [--site DIR] [--shots DIR]
// Exit code 0 when every check held.
"use strict";
const fs = require("fs");
const path = require("path");
const { serve } = require("./serve");
const { launch } = require("./browser");
const { watchLog, until, tap, pointOf, active, look } = require("./finger");

const argv = process.argv.slice(2);
let site = path.resolve(__dirname, "..", "build-web", "site");
let shots = "";
for (let i = 0; i < argv.length; i++) {
  if (argv[i] === "--site") site = path.resolve(argv[++i]);
  else if (argv[i] === "--shots") shots = path.resolve(argv[++i]);
}
if (shots) fs.mkdirSync(shots, { recursive: true });
const failures = [];
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
}

async function main() {
  const { url, server } = await serve(site);
  const { context, close } = await launch({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                            mobile: true, touch: true });
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    const log = [];
    watchLog(page, log);
    const shot = (name) => (shots ? path.join(shots, name) : "");
    const address = url + "?offline&verbose";

    // ---- the title
    await page.goto(address);
    check(await until(log, /scene loaded: Title/, 30), "the boot reaches the title");
    check(await active(page, "TitleRoot/BtnFrame/BtnStart", 10), "the title's Start button is shown");
    // the title's music starts once the boot background has faded away and its buttons take taps
    await until(log, /clip bgm_title/, 10);
    await new Promise((r) => setTimeout(r, 800));
    let seen = await look(page, shot("title.png"));
    check(seen.colours > 40 && seen.lit > 0.3, "the title is drawn (" + seen.colours + " colours, " +
          Math.round(100 * seen.lit) + " % not background)");
    // the phone's whole screen: a design screen as tall as the page, drawn to its top and bottom edges
    const designHeight = await page.evaluate(() => Module.ccall("mw_web_design_height", "number", [], []));
    check(designHeight === 2770, "the page is a 1280 x " + designHeight + " design screen (1280 x 2770 expected)");
    check(seen.top > 0.95 && seen.bottom > 0.95, "the title reaches the screen's edges (" +
          Math.round(100 * seen.top) + " % of the top rows and " + Math.round(100 * seen.bottom) +
          " % of the bottom rows drawn)");

    // ---- Start by touch: stage 1 and its intro
    const beforeStart = log.length;
    check(await tap(page, cdp, "TitleRoot/BtnFrame/BtnStart"), "Start tapped");
    check(await until(log, /scene loaded: Stage01/, 10, beforeStart), "a touch on Start opens stage 1");
    await page.screenshot({ path: shot("stage01_intro.png") || undefined });
    const stored = await page.evaluate(() => Module.ccall("mw_web_pref", "string", ["string"], ["FirstStart"]));
    check(stored === "no", "the first start is stored (FirstStart=" + JSON.stringify(stored) + ")");
    check(await active(page, "BtnTap", 12), "the intro's text waits for a tap");
    // the intro: tap after tap until the back button closes it
    for (let i = 0; i < 40 && !(await pointOf(page, "UIRoot/Toolbar/Bottom/BtnBack")); i++) {
      await tap(page, cdp, "BtnTap");
      await new Promise((r) => setTimeout(r, 150));
    }
    check(await active(page, "UIRoot/Toolbar/Bottom/BtnBack", 8), "the intro is read to its end by taps");
    await tap(page, cdp, "UIRoot/Toolbar/Bottom/BtnBack");
    check(await active(page, "Door_Town", 5), "closing the intro opens the way to the town");
    await new Promise((r) => setTimeout(r, 800));
    seen = await look(page, shot("stage01.png"));
    check(seen.colours > 40 && seen.lit > 0.3, "the first room is drawn (" + seen.colours + " colours)");
    check(seen.top > 0.95 && seen.bottom > 0.95, "the toolbars are at the screen's edges (" +
          Math.round(100 * seen.top) + " % of the top rows and " + Math.round(100 * seen.bottom) +
          " % of the bottom rows drawn)");
    // the first moves: the glove out of the shoe box, into the kitchen, the shelf's switch lock
    check(await tap(page, cdp, "Sc00_ShoeBox_Close_02") && await active(page, "St01_Glove", 5),
          "a tap on the shoe box shows the glove");
    await tap(page, cdp, "St01_Glove");
    check(await active(page, "UIRoot/Toolbar/Bottom/BtnBack", 8), "the glove is taken (its close-up shown)");
    await new Promise((r) => setTimeout(r, 300));
    await tap(page, cdp, "UIRoot/Toolbar/Bottom/BtnBack");
    await new Promise((r) => setTimeout(r, 400));
    await tap(page, cdp, "UIRoot/Toolbar/Bottom/BtnMove/BtnMoveRight");
    await new Promise((r) => setTimeout(r, 600));
    check(await tap(page, cdp, "House/Screen/Location1/Sc01_Shelf_02") && await active(page, "St01_Input", 5),
          "the kitchen shelf opens its switch lock");
    await tap(page, cdp, "St01_Switch_0");
    await new Promise((r) => setTimeout(r, 500));
    seen = await look(page, shot("codepanel_touch.png"));
    check(seen.colours > 40, "the code panel is drawn");
    // wait for the copy into IndexedDB of the writes so far, as a player leaving the page would get
    await page.waitForFunction(() => window.mwPersisted > 0, null, { timeout: 5000 }).catch(() => {});
    check(await page.evaluate(() => window.mwPersisted) > 0, "the store was copied into IndexedDB");

    // ---- a reload keeps what was stored
    const beforeReload = log.length;
    await page.reload();
    check(await until(log, /scene loaded: Title/, 30, beforeReload), "after a reload the title is back");
    const kept = await page.evaluate(() => Module.ccall("mw_web_pref", "string", ["string"], ["FirstStart"]));
    check(kept === "no", "the stored first start survived the reload (FirstStart=" + JSON.stringify(kept) + ")");
    check(await active(page, "TitleRoot/BtnFrame/BtnStart", 10), "Start is shown again");
    await until(log, /clip bgm_title/, 10, beforeReload);
    await new Promise((r) => setTimeout(r, 800));
    const progress = await page.evaluate(() => Module.ccall("mw_web_pref", "string", ["string"], ["stage_progress"]));
    check(progress !== "\u0001", "the stage in progress survived the reload");
    // Start offers to continue it; Continue brings stage 1 back as it was left
    await tap(page, cdp, "TitleRoot/BtnFrame/BtnStart");
    check(await active(page, "TitleRoot/BtnFrame/ContinueOffer/BtnContinue", 5), "Start offers to continue");
    await new Promise((r) => setTimeout(r, 400));
    const beforeContinue = log.length;
    await tap(page, cdp, "TitleRoot/BtnFrame/ContinueOffer/BtnContinue");
    check(await until(log, /stage progress: Stage01 restored/, 10, beforeContinue),
          "Continue restores stage 1 as it was left");
    await new Promise((r) => setTimeout(r, 2500));
    seen = await look(page, shot("reload_continue.png"));
    check(seen.colours > 40, "the restored stage is drawn");
    const errors = log.filter((l) => /page error|Aborted|RuntimeError/.test(l));
    check(errors.length === 0, "no page errors" + (errors.length ? ": " + errors[0] : ""));
  } finally {
    await close();
  }
  // ---- a browser that keeps nothing (private mode): the game plays on from memory and says so once
  const refusing = await launch({ viewport: { width: 390, height: 844 }, mobile: true, touch: true });
  try {
    const page = refusing.context.pages()[0] || await refusing.context.newPage();
    await page.addInitScript(() => { Object.defineProperty(window, "indexedDB", { value: undefined }); });
    const log = [];
    watchLog(page, log);
    await page.goto(url + "?offline&verbose");
    check(await until(log, /scene loaded: Title/, 30), "without storage the boot still reaches the title");
    await until(log, /clip bgm_title/, 10);
    await new Promise((r) => setTimeout(r, 800));
    const cdp = await refusing.context.newCDPSession(page);
    await tap(page, cdp, "TitleRoot/BtnFrame/BtnStart");
    check(await until(log, /scene loaded: Stage01/, 10), "without storage Start still opens stage 1");
    const stored = await page.evaluate(() => Module.ccall("mw_web_pref", "string", ["string"], ["FirstStart"]));
    check(stored === "no", "without storage the store keeps its values in memory");
    const told = log.filter((l) => /keeps no storage for this page/.test(l) && /\[WARN\]/.test(l)).length;
    check(told === 1, "the player is told once that nothing is kept (" + told + " times)");
    // ---- hidden, the game stops ticking; shown again, it goes on and draws its frame again
    const lines = async () => page.evaluate(() => {
      try { return new TextDecoder().decode(Module.FS.readFile("/tmp/frames.log")).trim().split("\n"); } catch (e) { return []; }
    });
    await page.goto(url + "?offline&framelog&scene=Stage01");
    await page.waitForFunction(() => window.Module && Module.mwFrames > 30, null, { timeout: 30000 });
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const atHide = (await lines()).length;
    await new Promise((r) => setTimeout(r, 1000));
    const whileHidden = (await lines()).length - atHide;
    check(whileHidden <= 1, "hidden, the game ticks no frames (" + whileHidden + " in 1 s)");
    await setHidden(false);
    await new Promise((r) => setTimeout(r, 500));
    const after = (await lines()).slice(atHide + whileHidden).map((l) => l.split(" "));
    check(after.length > 10 && after[0][7] === "1", "shown again, it ticks on and draws its first frame anew (" +
          after.length + " frames in 0.5 s)");
  } finally {
    await refusing.close();
    server.close();
  }
  console.log(failures.length ? failures.length + " checks failed" : "every check held");
  return failures.length ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.error("web touch: " + e.stack); process.exit(2); });
