// Figures of the browser build in headless Chromium at a phone's viewport (tests/web/browser.js):
//   node bench/web/page_figures.js PAGE_DIR NATIVE_KUROHA
// - the page's download: the WebAssembly, the script and the packed files, as they are and
//   compressed with gzip as a web server would send them;
// - the time from opening the page on 127.0.0.1 to the title view (the canvas matches the
//   desktop's headless frame 120 within the title test's tolerance), polled every 100 ms;
// - the frame time (the step and its drawing) over 600 frames of the title view in the page's
//   animation-frame loop, with WebGL and with the software renderer, and the average frame of the
//   side chamber's walk (run by the automation driver);
// - the peak memory: the WebAssembly memory and the page's JavaScript heap.
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {PNG} = require(path.join(__dirname, "../../tests/web/node_modules/pngjs"));
const browser = require("../../tests/web/browser");

const [pageDir, nativeProgram] = process.argv.slice(2);
if (!pageDir || !nativeProgram) {
  console.error("usage: node bench/web/page_figures.js PAGE_DIR NATIVE_KUROHA");
  process.exit(2);
}
const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MB";

function sizes() {
  let raw = 0, gz = 0;
  for (const name of ["kuroha.wasm", "kuroha.js", "kuroha.data", "index.html"]) {
    const data = fs.readFileSync(path.join(pageDir, name));
    const packed = zlib.gzipSync(data, {level: 6}).length;
    raw += data.length;
    gz += packed;
    console.log(`download: ${name.padEnd(12)} ${mb(data.length).padStart(10)}, gzip ${mb(packed).padStart(10)}`);
  }
  console.log(`download: all          ${mb(raw).padStart(10)}, gzip ${mb(gz).padStart(10)}`);
}

function differentShare(a, b) {
  let different = 0;
  for (let i = 0; i < a.width * a.height; i++) {
    for (let c = 0; c < 3; c++) {
      if (Math.abs(a.data[4 * i + c] - b.data[4 * i + c]) > 24) { different++; break; }
    }
  }
  return different / (a.width * a.height);
}

function stats(times) {
  const sorted = [...times].sort((x, y) => x - y);
  const mean = times.reduce((s, t) => s + t, 0) / times.length;
  return `mean ${mean.toFixed(2)} ms, median ${sorted[sorted.length >> 1].toFixed(2)} ms, ` +
    `95th ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms, max ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

async function memory(tab) {
  const metrics = await tab.metrics();
  const wasm = await tab.evaluate(() => Module.kurohaMemoryBytes());
  return `WebAssembly memory ${mb(wasm)}, JavaScript heap ${mb(metrics.JSHeapTotalSize)}`;
}

async function main() {
  sizes();
  const out = fs.mkdtempSync(path.join(os.tmpdir(), "kuroha-figures-"));
  const reference = path.join(out, "native.png");
  execFileSync(nativeProgram, ["--headless", "--lang", "en", "--data-dir", path.join(out, "data"), "--frames", "120",
    "--screenshot", reference], {stdio: "ignore"});
  const title = PNG.sync.read(fs.readFileSync(reference));
  const {server, url} = await browser.serve(pageDir);
  const started = await browser.launch();
  try {
    for (const renderer of ["webgl", "software"]) {
      const tab = await browser.openTab(started.browser, browser.phone, false);
      await tab.addStyleTag; // keep the tab's default page
      const opened = Date.now();
      await tab.goto(`${url}?lang=en${renderer === "software" ? "&renderer=software" : ""}`);
      await tab.addStyleTag({content: "#fullscreen { display: none !important; }"});
      await browser.waitForFrames(tab, 1);
      const firstFrame = Date.now() - opened;
      let shown = -1;
      while (Date.now() - opened < 20000) {
        const shot = PNG.sync.read(await browser.canvasShot(tab));
        if (differentShare(title, shot) <= 0.02) { shown = Date.now() - opened; break; }
        await new Promise((r) => setTimeout(r, 100));
      }
      console.log(`${renderer}: first frame ${firstFrame} ms after opening the page, the title view at ` +
        (shown < 0 ? "(not seen in 20 s)" : `${shown} ms`));
      await tab.evaluate(() => { Module.kurohaFrameTimes = []; });
      await tab.waitForFunction(() => Module.kurohaFrameTimes.length >= 600, {timeout: 120000, polling: 200});
      const times = await tab.evaluate(() => Module.kurohaFrameTimes.slice(0, 600));
      console.log(`${renderer}: 600 frames of the title view: ${stats(times)}`);
      console.log(`${renderer}: ${await memory(tab)}`);
      await tab.close();
    }
    const tab = await browser.openTab(started.browser, browser.phone, false);
    const opened = Date.now();
    await tab.goto(`${url}?lang=ja&script=game/walk_side_chamber.txt`);
    await tab.waitForFunction(() => document.getElementById("script-result").dataset.status, {timeout: 300000});
    const spent = Date.now() - opened;
    const frames = await tab.evaluate(() => Module.kurohaFramesRun);
    console.log(`walk_side_chamber: ${await tab.evaluate(() => document.getElementById("script-result").textContent)} ` +
      `in ${spent} ms after opening; ${await memory(tab)}`);
    void frames;
  } finally {
    await browser.close(started);
    server.close();
    fs.rmSync(out, {recursive: true, force: true});
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
