// Runs in the page before the game starts: where the game finds its assets and keeps its
// store, and the browser's persistent storage behind that folder.
Module.arguments = ["--assets", "/assets", "--data-dir", "/data"];
// "?trace" writes the game's trace to the console, one JSON line an event.
if (/[?&]trace\b/.test(location.search)) Module.arguments.push("--trace", "-");
// A phone held upright at the start gets the portrait canvas, as on a device.
if (window.innerHeight > window.innerWidth) Module.arguments.push("--portrait");
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  // The game starts only once what an earlier visit stored has been read back.
  addRunDependency("heartstrings-store");
  FS.syncfs(true, function (err) {
    if (err) console.error("heartstrings: cannot read the stored progress: " + err);
    // What the page found, before the game's launch writes its defaults (for the page test).
    try { Module.storeAtStart = FS.readFile("/data/heartstrings-store.txt", { encoding: "utf8" }); }
    catch (e) { Module.storeAtStart = ""; }
    removeRunDependency("heartstrings-store");
  });
});
// A page that is hidden may be closed without another word: keep the store now.
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden" && typeof FS !== "undefined") {
    FS.syncfs(false, function (err) {
      if (err) console.error("heartstrings: cannot keep the store: " + err);
    });
  }
});
