// The browser build's tests, in headless Chromium at a phone's viewport (browser.js):
//
//   node page_tests.js title  PAGE_DIR NATIVE_KUROHA OUT_DIR
//     The page runs 120 frames through its animation-frame loop (?frames=120, SDL's software
//     renderer as the desktop's headless runs) and its canvas must match the desktop program's
//     headless screenshot of the same frame (--headless --frames 120) within the tolerance below,
//     while the loading screen's frame (frame 1) must not.
//   node page_tests.js walk   PAGE_DIR SCRIPT
//     The automation script (a path under tests/e2e, served beside the page) passes in the page.
//   node page_tests.js no-storage PAGE_DIR SCRIPT LANG
//     The script passes in a page that has no IndexedDB (as in private browsing).
//   node page_tests.js reload PAGE_DIR
//     The side chamber's walk, then a reload of the page: the game continues from the save kept in
//     IndexedDB, in the hall where the walk left it (tests/e2e/web/continue_after_reload.txt).
//
// Exit status 0 when the test passed, 1 when it failed (the reason is the last line).
"use strict";
const {execFileSync} = require("child_process");
const fs = require("fs");
const path = require("path");
const {PNG} = require("pngjs");
const browser = require("./browser");

// The tolerance of the title comparison. The page draws with the same software renderer as the
// desktop, but shapes text without harfbuzz and blends on WebAssembly without the desktop's SIMD
// paths, so glyph and sprite edges differ: a pixel differs when one of its colour channels is off
// by more than kChannelTolerance, and at most kDifferentShare of the pixels may differ.
const kChannelTolerance = 24;
const kDifferentShare = 0.02;

function fail(reason) {
  console.log("FAILED: " + reason);
  process.exit(1);
}

function compare(expectedPng, actualPng) {
  const a = PNG.sync.read(expectedPng), b = PNG.sync.read(actualPng);
  if (a.width !== b.width || a.height !== b.height) {
    return {sizeMismatch: `${b.width}x${b.height} instead of ${a.width}x${a.height}`};
  }
  let different = 0;
  for (let i = 0; i < a.width * a.height; i++) {
    for (let c = 0; c < 3; c++) {
      if (Math.abs(a.data[4 * i + c] - b.data[4 * i + c]) > kChannelTolerance) {
        different++;
        break;
      }
    }
  }
  return {share: different / (a.width * a.height)};
}

async function withPage(pageDir, body) {
  const {server, url} = await browser.serve(pageDir);
  const started = await browser.launch();
  try {
    return await body(started.browser, url);
  } finally {
    await browser.close(started);
    server.close();
  }
}

// Opens the address and waits for the program to stop after its counted frames; the canvas then.
async function framesShot(tab, address) {
  await tab.goto(address);
  await tab.waitForFunction(() => window.Module && Module.kurohaFramesDone, {timeout: 60000, polling: 50});
  // The full-screen button is the page's, not the game's frame.
  await tab.addStyleTag({content: "#fullscreen { display: none !important; }"});
  return browser.canvasShot(tab);
}

async function titleTest(pageDir, nativeProgram, outDir) {
  fs.mkdirSync(outDir, {recursive: true});
  const native = {};
  for (const frames of [1, 120]) {
    const file = path.join(outDir, `native-${frames}.png`);
    const data = fs.mkdtempSync(path.join(outDir, "data-"));
    execFileSync(nativeProgram, ["--headless", "--lang", "en", "--data-dir", data, "--frames", String(frames),
      "--screenshot", file], {stdio: "ignore"});
    native[frames] = fs.readFileSync(file);
  }
  await withPage(pageDir, async (b, url) => {
    const tab = await browser.openTab(b, browser.phone, false);
    const shot = await framesShot(tab, url + "?lang=en&renderer=software&frames=120");
    fs.writeFileSync(path.join(outDir, "page-120.png"), shot);
    const title = compare(native[120], shot);
    const loading = compare(native[1], shot);
    if (title.sizeMismatch) fail("the page's canvas is " + title.sizeMismatch);
    console.log(`title: ${(100 * title.share).toFixed(2)} % of the pixels differ from the desktop's frame 120 ` +
      `(allowed ${100 * kDifferentShare} %), ${(100 * loading.share).toFixed(2)} % from its frame 1`);
    if (title.share > kDifferentShare) fail(`the page's title view is not the desktop's (pictures in ${outDir})`);
    if (loading.share <= kDifferentShare) fail("the comparison cannot tell the title view from the loading screen");
  });
  console.log("passed");
}

// Runs the script in the tab and resolves to the page's result line.
async function runScript(tab, address) {
  await tab.goto(address);
  const handle = await tab.waitForFunction(() => {
    const element = document.getElementById("script-result");
    return element && element.dataset.status ? element.textContent : null;
  }, {timeout: 300000, polling: 200});
  return handle.jsonValue();
}

async function walkTest(pageDir, script) {
  // The scripts name their language in their file name (_en) or play in Japanese.
  const lang = /_en\.txt$/.test(script) ? "en" : "ja";
  await withPage(pageDir, async (b, url) => {
    const tab = await browser.openTab(b, browser.phone, false);
    const result = await runScript(tab, `${url}?lang=${lang}&script=${encodeURIComponent(script)}`);
    console.log(result);
    if (result !== "script: passed") fail(script + " did not pass in the page");
  });
  console.log("passed");
}

async function noStorageTest(pageDir, script, lang) {
  await withPage(pageDir, async (b, url) => {
    const tab = await browser.openTab(b, browser.phone, false);
    await tab.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", {value: undefined, configurable: true});
    });
    const result = await runScript(tab, `${url}?lang=${lang}&script=${encodeURIComponent(script)}`);
    console.log(result);
    if (result !== "script: passed") fail(script + " did not pass in a page without storage");
  });
  console.log("passed");
}

async function reloadTest(pageDir) {
  await withPage(pageDir, async (b, url) => {
    const tab = await browser.openTab(b, browser.phone, false);
    const walk = await runScript(tab, `${url}?lang=ja&script=game/walk_side_chamber.txt`);
    console.log("walk: " + walk);
    if (walk !== "script: passed") fail("the side chamber's walk did not pass in the page");
    // The copies to IndexedDB run after the script, between animation frames.
    await tab.waitForFunction(() => Module.kurohaStorageIdle(), {timeout: 30000});
    const after = await runScript(tab, `${url}?lang=ja&script=web/continue_after_reload.txt`);
    console.log("after the reload: " + after);
    if (after !== "script: passed") fail("after the reload the game did not continue in the hall");
  });
  console.log("passed");
}

async function main() {
  const [test, ...args] = process.argv.slice(2);
  if (test === "title" && args.length === 3) return titleTest(...args);
  if (test === "walk" && args.length === 2) return walkTest(...args);
  if (test === "reload" && args.length === 1) return reloadTest(...args);
  if (test === "no-storage" && args.length === 3) return noStorageTest(...args);
  fail("usage: node page_tests.js title PAGE_DIR NATIVE_KUROHA OUT_DIR | walk PAGE_DIR SCRIPT | reload PAGE_DIR | " +
    "no-storage PAGE_DIR SCRIPT LANG");
}

main().catch((error) => fail(error.stack || String(error)));
