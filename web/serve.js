// Serves the built site (build-web/site) on 127.0.0.1 as a release would be served: the right MIME
// types (application/wasm, so the browser compiles while it downloads), gzip or brotli as the browser
// asks (compressed once per file, kept in memory), no caching of the page itself and long caching of
// the rest. Prints "serving http://127.0.0.1:PORT/" once it listens.
//   node web/serve.js [SITE_DIR] [--port N]      (port 0 or none: a free one)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".png": "image/png", ".play": "text/plain; charset=utf-8", ".json": "application/json",
};
const compressed = new Map();  // path + encoding -> bytes

// Starts serving `root`; resolves to { url, server } once it listens.
function serve(root, port = 0) {

  function encoded(file, bytes, encoding) {
    const key = file + "|" + encoding;
    if (!compressed.has(key)) {
      compressed.set(key, encoding === "br"
        ? zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } })
        : zlib.gzipSync(bytes, { level: 9 }));
    }
    return compressed.get(key);
  }

  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const ext = path.extname(file);
    const headers = {
      "Content-Type": TYPES[ext] || "application/octet-stream",
      // the page and its service worker are looked at every time; the rest is replaced by a new build
      // together with them (the service worker caches it under the build's own name)
      "Cache-Control": ext === ".html" || name.endsWith("sw.js") || ext === ".play" ? "no-cache" : "public, max-age=3600",
      "Vary": "Accept-Encoding",
    };
    let body = fs.readFileSync(file);
    const accepts = String(req.headers["accept-encoding"] || "");
    if (ext !== ".png") {
      const encoding = /\bbr\b/.test(accepts) ? "br" : /\bgzip\b/.test(accepts) ? "gzip" : "";
      if (encoding) {
        body = encoded(file, body, encoding);
        headers["Content-Encoding"] = encoding;
      }
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.on("error", reject);
    server.listen(port, "127.0.0.1", () =>
      resolve({ url: "http://127.0.0.1:" + server.address().port + "/", server }));
  });
}
module.exports = { serve };

if (require.main === module) {
  const argv = process.argv.slice(2);
  let root = path.resolve(__dirname, "..", "build-web", "site");
  let port = 0;
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--port") port = Number(argv[++i]);
    else root = path.resolve(argv[i]);
  }
  serve(root, port).then(({ url }) => console.log("serving " + url));
}
