// A finger on the game's page: where an object or a handler's button is on the page, touches there as
// the DevTools protocol's touch events, waits on the page's log and on objects, and a coarse look at a
// screenshot. Shared by the touch tests (touch.js, whole.js).
"use strict";

// The page's log lines (the game's --verbose log reaches the console as errors).
function watchLog(page, log) {
  page.on("console", (msg) => log.push(msg.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
}
async function until(log, pattern, seconds, from = 0) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (log.some((l) => l.startsWith("page error"))) return false;
    if (log.slice(from).some((l) => pattern.test(l))) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

// Where the design point (x, y) of the game's design screen is on the page: 1280 wide and as high as
// the game says (1920, or more on a tall screen), letterboxed into the canvas as the game's renderer
// does.
async function pagePoint(page, design) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById("canvas").getBoundingClientRect();
    const height = Module.ccall("mw_web_design_height", "number", [], []) || 1920;
    const scale = Math.min(c.width / 1280, c.height / height);
    return { x: c.left + (c.width - 1280 * scale) / 2 + x * scale,
             y: c.top + (c.height - height * scale) / 2 + y * scale };
  }, design);
}
async function pointOf(page, name) {
  const answer = await page.evaluate((n) => Module.ccall("mw_web_point", "string", ["string"], [n]), name);
  return answer ? answer.split(" ").map(Number) : null;
}
// The design point of the button a play script's `press HANDLER` would take, or null.
async function buttonOf(page, handler) {
  const answer = await page.evaluate((h) => Module.ccall("mw_web_button", "string", ["string"], [h]), handler);
  return answer ? answer.split(" ").map(Number) : null;
}
// A finger down and up at the object's centre, as the DevTools protocol's touch events.
async function tap(page, cdp, name) {
  return touchAt(page, cdp, await pointOf(page, name));
}
// The same at a design point (null: nothing touched, false).
async function touchAt(page, cdp, design) {
  if (!design) return false;
  const p = await pagePoint(page, design);
  const touch = [{ x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: touch });
  await new Promise((r) => setTimeout(r, 60));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await new Promise((r) => setTimeout(r, 150));
  return true;
}
// Waits until the object is active (a button shown), up to `seconds`.
async function active(page, name, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await pointOf(page, name)) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}

// How varied a picture is: distinct colours of a coarse grid, and the share of pixels that are not the
// page's background. A black or blank canvas has one colour. `top` and `bottom`: the share of the
// picture's first and last 2 % of rows that is drawn, neither black (a letterbox bar) nor the page.
async function look(page, file) {
  const png = await page.screenshot({ path: file || undefined });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let lit = 0, n = 0;
    const edge = Math.max(1, Math.floor(img.height / 50)), drawn = { top: 0, bottom: 0 }, across = { top: 0, bottom: 0 };
    for (let y = 0; y < img.height; y += 4) {
      for (let x = 0; x < img.width; x += 4) {
        const i = 4 * (y * img.width + x);
        colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
        const page = Math.abs(px[i] - 0x14) + Math.abs(px[i + 1] - 0x14) + Math.abs(px[i + 2] - 0x1c) <= 24;
        if (!page) lit++;
        n++;
        const side = y < edge ? "top" : y >= img.height - edge ? "bottom" : "";
        if (side) {
          across[side]++;
          if (!page && px[i] + px[i + 1] + px[i + 2] > 24) drawn[side]++;
        }
      }
    }
    return { colours: colours.size, lit: lit / n, top: drawn.top / across.top, bottom: drawn.bottom / across.bottom };
  }, png.toString("base64"));
}

module.exports = { watchLog, until, pagePoint, pointOf, buttonOf, tap, touchAt, active, look };
