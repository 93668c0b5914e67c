// The whole true-ending chain in the page, in both languages: the four walk scripts and the true
// ending's own, each in a reload of the page on the save the one before left in IndexedDB, as
// the desktop's chain runs them on one data folder (tests/e2e/game/CMakeLists.txt).
//   node bench/web/true_ending_chain.js PAGE_DIR
// Prints each script's result and time; exit status 1 when one fails.
"use strict";
const browser = require("../../tests/web/browser");

const pageDir = process.argv[2];
if (!pageDir) {
  console.error("usage: node bench/web/true_ending_chain.js PAGE_DIR");
  process.exit(2);
}

async function chain(b, url, lang) {
  const suffix = lang === "en" ? "_en" : "";
  const scripts = ["side_chamber", "hall", "courtyard", "underground"].map((part) => `game/walk_${part}${suffix}.txt`);
  scripts.push(`game/walk_end_true_${lang}.txt`);
  const tab = await browser.openTab(b, browser.phone, false);
  let ok = true;
  const begun = Date.now();
  for (const script of scripts) {
    const started = Date.now();
    await tab.goto(`${url}?lang=${lang}&script=${encodeURIComponent(script)}`);
    const handle = await tab.waitForFunction(() => {
      const element = document.getElementById("script-result");
      return element && element.dataset.status ? element.textContent : null;
    }, {timeout: 600000, polling: 200});
    const result = await handle.jsonValue();
    await tab.waitForFunction(() => Module.kurohaStorageIdle(), {timeout: 30000});
    const frames = await tab.evaluate(() => Module.kurohaFramesRun);
    console.log(`${lang} ${script}: ${result} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    void frames;
    if (result !== "script: passed") { ok = false; break; }
  }
  console.log(`${lang}: the chain took ${((Date.now() - begun) / 1000).toFixed(1)} s`);
  await tab.close();
  return ok;
}

async function main() {
  const {server, url} = await browser.serve(pageDir);
  let ok = true;
  for (const lang of ["ja", "en"]) {
    // A browser, and so a storage, of its own for each language.
    const started = await browser.launch();
    try {
      ok = (await chain(started.browser, url, lang)) && ok;
    } finally {
      await browser.close(started);
    }
  }
  server.close();
  process.exit(ok ? 0 : 1);
}

main().catch((error) => { console.error(error); process.exit(1); });
