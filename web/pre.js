// Runs in the page before the game starts: where the game finds its assets and keeps its
// store, and the browser's persistent storage behind that folder.
Module.arguments = ["--assets", "/assets", "--data-dir", "/data"];
// "?trace" writes the game's trace to the console, one JSON line an event.
if (/[?&]trace\b/.test(location.search)) Module.arguments.push("--trace", "-");
// A phone held upright at the start gets the portrait canvas, as on a device (the page
// keeps that shape when the phone turns).
if (Module.portrait !== undefined ? Module.portrait : window.innerHeight > window.innerWidth) {
  Module.arguments.push("--portrait");
}
// The share button's picture: to the browser's share sheet where it takes files (phones),
// else downloaded.
Module.sharePicture = function (path) {
  var file;
  try {
    file = new File([FS.readFile(path)], "heartstrings.png", { type: "image/png" });
  } catch (e) {
    console.error("heartstrings: no picture to share at " + path);
    return;
  }
  function download() {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }
  if (navigator.canShare && navigator.canShare({ files: [file] })) {
    navigator.share({ files: [file], title: "Heartstrings" }).catch(function (e) {
      // The player closing the share sheet is an answer, not a failure.
      if (e.name !== "AbortError") download();
    });
  } else {
    download();
  }
};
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
