// The page's side of the program, run before it starts (linked with --pre-js).
//
// - The data folder (/libsdl/kuroha, SDL's per-user folder in the browser) is a folder in memory
//   over the page's IndexedDB storage: its files are read from the storage before the program
//   starts, and every file the program writes whole is copied back (Module.kurohaKeepFiles, called
//   after the write, the rename and the folder sync). One copy runs at a time and one more follows
//   when files were written meanwhile, so the last save always reaches the storage. A copy writes
//   every changed file in one IndexedDB transaction: a page closed during it leaves the previous
//   files whole.
// - When the storage is missing (private browsing) or full, the reason is kept for the program,
//   which tells the player as for a folder it cannot write ("unavailable", "full", or the
//   browser's own words).
// - The address picks the language (?lang=ja|en) and an automation script (?script=NAME, a file of
//   scripts/ beside the page, with the scripts it includes), whose result the program reports
//   through Module.kurohaScriptResult; ?renderer=software draws without WebGL.
(function () {
  "use strict";
  const dataFolder = "/libsdl/kuroha";
  const query = new URLSearchParams(window.location.search);
  const args = [];
  const lang = query.get("lang");
  if (lang === "ja" || lang === "en") args.push("--lang", lang);
  const script = query.get("script");
  const scriptRoot = "/scripts/";
  if (script) args.push("--script", scriptRoot + script);
  // ?frames=N runs N frames at the fixed frame time of 1/60 s, one per animation frame, then stops
  // with the last one on screen (as the desktop's --frames).
  const frames = query.get("frames");
  if (frames && /^\d+$/.test(frames)) args.push("--frames", frames);
  Module.arguments = args;
  // ?renderer=software draws with SDL's software renderer, as the desktop's headless runs do,
  // instead of WebGL (the tests compare the page's frames with the desktop's that way).
  const renderer = query.get("renderer");
  Module.kurohaStorageProblem = "";
  Module.kurohaFramesRun = 0;
  Module.kurohaFramesDone = false;
  Module.kurohaFrameTimes = null;  // a benchmark sets an array: each frame's milliseconds are added
  Module.kurohaMemoryBytes = function () { return HEAP8.length; };

  function describe(error) {
    if (!error) return "unknown";
    if (error.name === "QuotaExceededError") return "full";
    if (error.message) return error.message;
    if (error.errno !== undefined) return "storage error " + error.errno;
    return String(error);
  }

  function tellProgram(reason) {
    const size = lengthBytesUTF8(reason) + 1;
    const text = _malloc(size);
    stringToUTF8(reason, text, size);
    _kuroha_page_storage_failed(text);
    _free(text);
  }

  // --- the data folder over IndexedDB
  let copying = false;
  let copyAgain = false;
  Module.kurohaStorageIdle = function () {
    return !copying && !copyAgain;
  };
  Module.kurohaFilesKept = 0;
  Module.kurohaKeepFiles = function () {
    if (Module.kurohaStorageProblem) return;
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        copyAgain = false;
        Module.kurohaStorageProblem = describe(error);
        console.error("page: the files cannot be kept in the browser's storage: " + Module.kurohaStorageProblem);
        tellProgram(Module.kurohaStorageProblem);
        return;
      }
      Module.kurohaFilesKept++;
      if (copyAgain) {
        copyAgain = false;
        Module.kurohaKeepFiles();
      }
    });
  };

  // The program is /kuroha in the page's file system, beside /content and /resources: libraries
  // that find the program's folder through /proc/self/exe (PhysicsFS) find it there.
  function placeProgram() {
    if (renderer === "software") ENV.SDL_RENDER_DRIVER = "software";
    FS.mkdirTree("/proc/self");
    FS.symlink("/kuroha", "/proc/self/exe");
  }

  function mountDataFolder() {
    FS.mkdirTree(dataFolder);
    if (typeof indexedDB === "undefined" || !indexedDB) {
      Module.kurohaStorageProblem = "unavailable";
      return;
    }
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency("kuroha-storage");
    FS.syncfs(true, function (error) {
      if (error) {
        Module.kurohaStorageProblem = describe(error);
        console.error("page: the browser's storage cannot be read: " + Module.kurohaStorageProblem);
      }
      removeRunDependency("kuroha-storage");
    });
  }

  // --- the automation script and the scripts it includes, fetched beside the page
  function fetchScript(name, seen) {
    if (seen.has(name)) return Promise.resolve();
    seen.add(name);
    return fetch("scripts/" + name).then(function (response) {
      if (!response.ok) throw new Error("scripts/" + name + ": " + response.status);
      return response.text();
    }).then(function (text) {
      const path = scriptRoot + name;
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      FS.writeFile(path, text);
      const folder = name.includes("/") ? name.substring(0, name.lastIndexOf("/") + 1) : "";
      const included = [];
      for (const line of text.split("\n")) {
        const words = line.trim().split(/\s+/);
        if (words[0] === "include" && words[1] && !words[1].startsWith("/")) included.push(folder + words[1]);
      }
      return Promise.all(included.map(function (other) { return fetchScript(normalise(other), seen); }));
    });
  }

  function normalise(name) {
    const parts = [];
    for (const part of name.split("/")) {
      if (part === "..") parts.pop();
      else if (part !== "." && part !== "") parts.push(part);
    }
    return parts.join("/");
  }

  function loadScript() {
    if (!script) return;
    addRunDependency("kuroha-script");
    fetchScript(normalise(script), new Set()).catch(function (error) {
      // The program then says the script cannot be read, and the result shows it.
      console.error("page: " + error.message);
    }).finally(function () {
      removeRunDependency("kuroha-script");
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(placeProgram, mountDataFolder, loadScript);

  Module.kurohaScriptResult = function (passed, failure) {
    const line = passed ? "script: passed" : "script: failed: " + failure;
    (passed ? console.log : console.error)(line);
    const element = document.getElementById("script-result");
    if (element) {
      element.textContent = line;
      element.dataset.status = passed ? "passed" : "failed";
    }
  };
})();
