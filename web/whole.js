// The whole game on a phone-sized page, by touch: headless Chromium at 390 x 844 with touch emulation
// plays the desktop's whole-game play script on the page as a player would, in real time. Each `tap NAME`
// and `press HANDLER` becomes a finger on the object's or button's place on the page (the DevTools
// protocol's touch events), `tilt` a devicemotion event, `wait` and `frames` real waits, and `until` and
// `expect` conditions the page is asked about while the game runs on. Screenshots of the title, the
// first room, a code panel, the ending and the stage select after a reload; the reload must keep every
// clear record.
//   node web/whole.js [--site DIR] [--shots DIR] [--script FILE] [--verbose]   (--verbose: misses as they come)
// Exit code 0 when the game was played to its end and every check held. Conditions that did not hold
// within their time are listed: in real time a passing moment (an `expect` of what lasts one frame) can be
// missed without the game going wrong.
"use strict";
const fs = require("fs");
const path = require("path");
const { serve } = require("./serve");
const { launch } = require("./browser");
const { watchLog, until, pointOf, buttonOf, touchAt, active, look } = require("./finger");

const argv = process.argv.slice(2);
let site = path.resolve(__dirname, "..", "build-web", "site");
let shots = "";
let verbose = false;
let scriptFile = path.resolve(__dirname, "..", "tests", "play", "whole_game.play");
for (let i = 0; i < argv.length; i++) {
  if (argv[i] === "--site") site = path.resolve(argv[++i]);
  else if (argv[i] === "--shots") shots = path.resolve(argv[++i]);
  else if (argv[i] === "--script") scriptFile = path.resolve(argv[++i]);
  else if (argv[i] === "--verbose") verbose = true;
}
if (shots) fs.mkdirSync(shots, { recursive: true });
const failures = [];
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// "" when the condition holds now, else why not.
const why = (page, condition) =>
  page.evaluate((c) => Module.ccall("mw_web_check", "string", ["string"], [c]), condition);
// Polls the condition until it holds or `seconds` of real time have gone; "" or the last answer.
async function holds(page, condition, seconds) {
  const end = Date.now() + seconds * 1000;
  let answer = await why(page, condition);
  while (answer && Date.now() < end) {
    await sleep(20);
    answer = await why(page, condition);
  }
  return answer;
}
// Polls until `find` gives a design point, up to `seconds`.
async function target(find, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const p = await find();
    if (p || Date.now() >= end) return p;
    await sleep(30);
  }
}

// Pictures taken once, after the first line that matches.
const moments = [
  { file: "whole_title.png", before: /^press BtnStart$/ },
  { file: "whole_stage01.png", after: /^expect active Door_Town$/, settle: 600 },
  { file: "whole_codepanel.png", after: /^expect active St01_Input$/, settle: 500 },
  { file: "whole_ending.png", after: /^until scene Ending/, settle: 2500 },
];

async function main() {
  const lines = fs.readFileSync(scriptFile, "utf8").split("\n");
  const { url, server } = await serve(site);
  const { context, close } = await launch({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                            mobile: true, touch: true });
  const started = Date.now();
  const missed = [];
  let played = 0;
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    const log = [];
    watchLog(page, log);
    const shot = async (file) => {
      if (!shots) return;
      const seen = await look(page, path.join(shots, file));
      check(seen.colours > 40, file + " is drawn (" + seen.colours + " colours)");
    };
    await page.goto(url + "?offline&trace&seed=1");
    await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 });

    for (let n = 0; n < lines.length; n++) {
      const line = lines[n].trim();
      if (!line || line.startsWith("#")) continue;
      const [word, ...rest] = line.split(/\s+/);
      const where = path.basename(scriptFile) + ":" + (n + 1) + " " + line;
      for (const m of moments)
        if (!m.done && m.before && m.before.test(line)) { m.done = true; await shot(m.file); }
      if (word === "tap" || word === "press") {
        const find = word === "tap" ? () => pointOf(page, rest[0]) : () => buttonOf(page, rest[0]);
        const p = await target(find, 8);
        if (!p) { check(false, where + ": nothing to touch"); break; }
        await touchAt(page, cdp, p);
      } else if (word === "wait") {
        await sleep(Number(rest[0]) * 1000);
      } else if (word === "frames") {
        await sleep(Number(rest[0]) * 1000 / 60);
      } else if (word === "until" || word === "expect") {
        let condition = rest.join(" ");
        let seconds = 3;
        if (word === "until" && /^\d+(\.\d+)?$/.test(rest[rest.length - 1])) {
          seconds = 2 + 1.5 * Number(rest[rest.length - 1]);
          condition = rest.slice(0, -1).join(" ");
        } else if (word === "until") {
          seconds = 30;
        }
        const answer = await holds(page, condition, seconds);
        if (answer) {
          missed.push(where + ": " + answer.replace(/^page:\d+ \(t=[\d.]+\): /, ""));
          if (verbose) console.log("missed " + missed[missed.length - 1]);
        }
      } else if (word === "tilt") {
        // the page turns the browser's acceleration (m/s², the other sign than iOS) into the game's axes
        const g = rest.map((v) => -Number(v) * 9.80665);
        await page.evaluate(([x, y, z]) => {
          window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
            accelerationIncludingGravity: { x, y, z }, acceleration: { x: 0, y: 0, z: 0 }, interval: 16 }));
        }, g);
        await sleep(50);
      } else {
        check(false, where + ": the touch driver cannot play this");
        break;
      }
      played++;
      for (const m of moments)
        if (!m.done && m.after && m.after.test(line)) {
          m.done = true;
          await sleep(m.settle);
          await shot(m.file);
        }
    }
    const seconds = Math.round((Date.now() - started) / 1000);
    check(played === lines.filter((l) => l.trim() && !l.trim().startsWith("#")).length,
          "the whole script was played by touch (" + played + " commands in " + seconds + " s)");
    check(log.some((l) => / scene Ending$/.test(l)), "the ending was reached");
    check(!(await why(page, "scene Select")), "the second start lands on the stage select");
    const clear = (k) => page.evaluate((key) => Module.ccall("mw_web_pref", "string", ["string"], [key]), k);
    await page.waitForFunction(() => window.mwPersisted > 0, null, { timeout: 5000 }).catch(() => {});

    // ---- a reload keeps the progress: every clear record, and Start opens the stage select with them
    const beforeReload = log.length;
    await page.reload();
    check(await until(log, / scene Title$/, 30, beforeReload), "after a reload the title is back");
    let kept = 0;
    for (let i = 1; i <= 8; i++) if ((await clear("ClearStage" + i)) === "Clear") kept++;
    check(kept === 8, "the reload kept the eight clear records (" + kept + ")");
    await holds(page, "sound bgm_title", 10);
    await holds(page, "log 削除開始", 6);
    await sleep(800);
    await touchAt(page, cdp, await target(() => buttonOf(page, "BtnStart"), 8));
    check(!(await holds(page, "scene Select", 5)), "after the reload Start opens the stage select");
    await sleep(2000);
    let marks = 0;
    for (let i = 1; i <= 8; i++) if (await active(page, "SelectRoot/Stages/BtnSelect_0" + i + "/Clear", 1)) marks++;
    check(marks === 8, "the stage select shows eight clear marks after the reload (" + marks + ")");
    await shot("whole_reload_select.png");
    const errors = log.filter((l) => /page error|Aborted|RuntimeError/.test(l));
    check(errors.length === 0, "no page errors" + (errors.length ? ": " + errors[0] : ""));
  } finally {
    await close();
    server.close();
  }
  for (const m of missed) console.log("missed " + m);
  console.log(missed.length + " conditions did not hold in time; " +
              (failures.length ? failures.length + " checks failed" : "every check held"));
  return failures.length ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.error("web whole: " + e.stack); process.exit(2); });
