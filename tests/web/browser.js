// Opening the browser build's page in headless Chromium, as a phone would show it: a small server
// for build-web/page on 127.0.0.1, Debian's chromium (or $CHROMIUM) started through puppeteer-core
// with a new, empty profile, and a page at 375 x 667 CSS pixels, device pixel ratio 2, touch on.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".txt": "text/plain; charset=utf-8", ".json": "application/json",
};

// Serves the folder on 127.0.0.1 at a free port; resolves to {server, url}.
function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.resolve(root, "." + (name.endsWith("/") ? name + "index.html" : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end("not found");
      return;
    }
    response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream"});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

const phone = {width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// Starts the browser with its own new profile folder; resolves to {browser, profile}.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kuroha-chromium-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
  // Chromium refuses to start as root with its sandbox on; users' runs keep it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
    defaultViewport: phone, protocolTimeout: 600000});
  return {browser, profile};
}

async function close({browser, profile}) {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}

// A new tab whose console lines are kept (and echoed with a prefix when echo is set).
async function openTab(browser, viewport = phone, echo = true) {
  const tab = await browser.newPage();
  await tab.setViewport(viewport);
  tab.lines = [];
  tab.on("console", (message) => {
    tab.lines.push(message.text());
    if (echo) console.log("  page: " + message.text());
  });
  tab.on("pageerror", (error) => {
    tab.lines.push("pageerror: " + error.message);
    console.log("  page error: " + error.message);
  });
  return tab;
}

// Waits until the program has run at least the given number of frames through the page's loop.
async function waitForFrames(tab, frames, timeoutMs = 60000) {
  await tab.waitForFunction((n) => window.Module && Module.kurohaFramesRun >= n, {timeout: timeoutMs, polling: 50}, frames);
}

// The canvas as the screen shows it, in device pixels (a PNG buffer).
async function canvasShot(tab) {
  const box = await (await tab.$("#canvas")).boundingBox();
  return tab.screenshot({clip: box, type: "png", captureBeyondViewport: false});
}

module.exports = {serve, launch, close, openTab, waitForFrames, canvasShot, phone};
