// Runs a play script in the web build in headless Chromium and prints its trace, one line per event as
// the desktop's --trace prints it, then "play script passed" or "play script failed: MESSAGE".
//   node web/play.js NAME [--site DIR] [--query "offline&network=on"] [--out FILE] [--timeout SECONDS]
// Exit code 0 when the script passed, 1 when it failed, 2 when the page could not run it.
"use strict";
const fs = require("fs");
const path = require("path");
const { serve } = require("./serve");
const { launch } = require("./browser");

async function main() {
  const argv = process.argv.slice(2);
  let name = "", site = path.resolve(__dirname, "..", "build-web", "site"), query = "", out = "", timeout = 240;
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--site") site = path.resolve(argv[++i]);
    else if (argv[i] === "--query") query = argv[++i];
    else if (argv[i] === "--out") out = argv[++i];
    else if (argv[i] === "--timeout") timeout = Number(argv[++i]);
    else name = argv[i];
  }
  if (!name) throw new Error("usage: node web/play.js NAME [--site DIR] [--query Q] [--out FILE]");
  const { url, server } = await serve(site);
  const { context, close } = await launch();
  let result = "";
  try {
    const page = context.pages()[0] || await context.newPage();
    const lines = [];
    let done;
    const finished = new Promise((resolve) => { done = resolve; });
    page.on("console", (msg) => {
      const text = msg.text();
      if (msg.type() !== "log") return;
      if (text === "play script passed" || text.startsWith("play script failed: ")) {
        result = text;
        done();
      } else {
        lines.push(text);
      }
    });
    page.on("pageerror", (e) => { result = "play script failed: page error: " + e.message; done(); });
    await page.goto(url + "?script=" + encodeURIComponent(name) + (query ? "&" + query : ""));
    await Promise.race([finished, new Promise((r) => setTimeout(r, timeout * 1000))]);
    if (!result) result = "play script failed: no result within " + timeout + " s";
    const text = lines.join("\n") + (lines.length ? "\n" : "");
    if (out) fs.writeFileSync(out, text);
    else process.stdout.write(text);
    console.log(result);
  } finally {
    await close();
    server.close();
  }
  return result === "play script passed" ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => { console.error("web play: " + e.message); process.exit(2); });
