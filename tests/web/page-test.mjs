// Plays the browser page in headless Chromium the way a visitor would, served by the
// project's own server (tools/web/serve.py): a first visit over a 20 Mbit/s line (the bytes
// it moves and the time to the main screen are printed; the bytes have a bound), no sound
// until an input that lets it start (Escape does not; a key after it does), play leads to
// the level screen and level 1, a reload finds what the store held, turning the screen keeps
// the picture's shape, a ratio-2 screen gets a canvas of its device pixels and taps still
// land, the share button downloads its picture (headless Chromium shares no files), Yes on
// the exit question shows the end page and stops the sound, and after one visit the page
// plays with no network.
//
// The page is read through the DevTools protocol with no user gesture (puppeteer's own
// evaluate grants one, which would start the sound itself), under Chromium's
// document-user-activation-required autoplay policy. The test shows it can fail: the same
// sound check, run with a browser that lets sound start at once, must report the fault.
//
// The game's own trace ("?trace") arrives on the console one JSON line an event; the test
// waits for events, not for fixed times.
//
// usage: node page-test.mjs PAGE_DIR --server SERVE_PY [--fps SECONDS]
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const option = (name) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : undefined);
const pageDir = process.argv[2];
const serverScript = option("--server");
const fpsSeconds = Number(option("--fps") || 0);
if (!pageDir || !serverScript) {
  console.error("usage: node page-test.mjs PAGE_DIR --server SERVE_PY [--fps SECONDS]");
  process.exit(2);
}
// The whole page, compressed as the server sends it, may be at most this many bytes.
const MOST_BYTES = 5 * 1000 * 1000;
const LINE_BITS_PER_SECOND = 20e6;

function serve(root) {
  const server = spawn("python3", [serverScript, root, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.on("exit", (code) => reject(new Error(`the server stopped (status ${code})`)));
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ server, origin: `http://127.0.0.1:${m[1]}` });
    });
  });
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
  } catch {
    throw new Error("no chromium on PATH (set CHROMIUM to its path)");
  }
}

async function launch(autoplay) {
  const profile = mkdtempSync(join(tmpdir(), "heartstrings-page-"));
  const args = ["--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
    "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--autoplay-policy=${autoplay}`, "--window-size=1200,720"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    defaultViewport: { width: 1200, height: 720 } });
  browser.profile = profile;
  return browser;
}

async function close(browser) {
  await browser.close();
  rmSync(browser.profile, { recursive: true, force: true });
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
}
// A wait that runs out fails this check only; the test goes on.
async function checkArrives(wait, what) {
  check(await wait.then(() => true, () => false), what);
}

// The game's trace as it arrives, and a way to wait for an event in it.
class TraceWatch {
  constructor() { this.events = []; this.waiters = []; this.errors = []; }
  take(message) {
    const text = message.text();
    // The game's own error lines (a file it cannot load) arrive as warnings.
    if (message.type() === "error" || text.startsWith("error:")) this.errors.push(text);
    if (!text.startsWith("{")) return;
    let ev;
    try { ev = JSON.parse(text); } catch { return; }
    this.events.push(ev);
    this.waiters = this.waiters.filter((w) => !(w.match(ev) && (w.resolve(ev), true)));
  }
  waitFor(match, what, seconds = 40) {
    const seen = this.events.find(match);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${what} within ${seconds} s`)), seconds * 1000);
      this.waiters.push({ match, resolve: (ev) => { clearTimeout(timer); resolve(ev); } });
    });
  }
  reset() { this.events = []; }
}

const scene = (name) => (ev) => ev.ev === "scene" && ev.name === name;
const storeWrite = (key, value) => (ev) => ev.ev === "store" && ev.key === key && ev.value === value;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page with its trace watched, and read without a user gesture.
async function openPage(browser, viewport) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const trace = new TraceWatch();
  page.on("console", (m) => trace.take(m));
  page.on("pageerror", (e) => trace.errors.push(String(e)));
  page.on("response", (r) => { if (r.status() >= 400) trace.errors.push(`${r.status()} ${r.url()}`); });
  const cdp = await page.createCDPSession();
  const read = async (expression) => {
    const { result, exceptionDetails } = await cdp.send("Runtime.evaluate",
      { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  };
  return { page, trace, cdp, read };
}

const AUDIO_STATE = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'";

// The audio context's state once the game has opened its sound (a frame after the first picture).
async function soundState(read) {
  for (let i = 0; i < 100; i++) {
    const state = await read(`typeof Module === 'undefined' ? 'none' : ${AUDIO_STATE}`);
    if (state !== "none") return state;
    await sleep(100);
  }
  return "none";
}

// A point of the 1024 x 768 canvas (origin lower left) as a page point.
async function clickCanvas(page, x, y) {
  const box = await (await page.$("#canvas")).boundingBox();
  await page.mouse.click(box.x + (x / 1024) * box.width, box.y + ((768 - y) / 768) * box.height);
}

const CANVAS = `(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();
  return { cssWidth: r.width, cssHeight: r.height, left: r.left, top: r.top, width: c.width, height: c.height,
           ratio: devicePixelRatio, innerWidth, innerHeight }; })()`;

// The main screen's play button.
const PLAY = [540, 231];
// The exit question's buttons, on the panel in the middle of the canvas.
const EXIT_YES = [625, 297];
// The main screen's share button, top right.
const SHARE = [964, 708];

async function firstVisit(browser, origin) {
  const { page, trace, cdp, read } = await openPage(browser);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 20,
    downloadThroughput: LINE_BITS_PER_SECOND / 8, uploadThroughput: LINE_BITS_PER_SECOND / 8 });
  let bytes = 0;
  const requests = new Map();
  cdp.on("Network.responseReceived", (e) => requests.set(e.requestId, e.response.url));
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  const start = Date.now();
  await page.goto(`${origin}/index.html?trace`, { waitUntil: "load" });
  await trace.waitFor(scene("SplashScreen"), "splash screen", 60);
  const splash = Date.now();
  await trace.waitFor(scene("MainScreen"), "main screen", 60);
  const main = Date.now();
  await page.waitForNetworkIdle({ idleTime: 500, timeout: 60000 });
  console.log(`first visit over ${LINE_BITS_PER_SECOND / 1e6} Mbit/s: ${(bytes / 1e6).toFixed(2)} MB in ` +
    `${requests.size} responses; splash after ${((splash - start) / 1000).toFixed(2)} s, ` +
    `main screen after ${((main - start) / 1000).toFixed(2)} s`);
  check(bytes <= MOST_BYTES, `the page moves at most ${MOST_BYTES / 1e6} MB compressed (${(bytes / 1e6).toFixed(2)} MB)`);
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  return { page, trace, read };
}

// The check of the sound before any input: the audio context waits, suspended.
async function noSoundBeforeInput(read) {
  const state = await soundState(read);
  return { ok: state === "suspended", what: `no sound before the first input (audio context: ${state})` };
}

async function soundAndPlay({ page, trace, read }) {
  const before = await noSoundBeforeInput(read);
  check(before.ok, before.what);
  // The main screen hears the back key once its entrance is over; Escape brings the exit
  // question. It is no gesture to the browser: the sound may not start on it.
  await sleep(4500);
  await page.keyboard.press("Escape");
  await sleep(500);
  const afterEscape = await read(AUDIO_STATE);
  // Any ordinary key is one: the sound must start there, even after Escape came first.
  await page.keyboard.press("KeyA");
  await sleep(500);
  const afterKey = await read(AUDIO_STATE);
  check(afterKey === "running", `a key after Escape starts the sound (after Escape: ${afterEscape}, after the key: ${afterKey})`);
  await page.keyboard.press("Escape");
  await sleep(500);

  await clickCanvas(page, ...PLAY);
  await trace.waitFor(scene("LevelScreen"), "level screen after play");
  await trace.waitFor(storeWrite("whichLastLevel", 1), "card 1 unlocking");
  check(true, "play leads to the level screen, where card 1 unlocks");
  // The opening scroll and the unlock are over within 3 s; card 1 is then in the middle.
  await sleep(3500);
  await clickCanvas(page, 512, 384);
  await trace.waitFor(scene("FirstDay"), "level 1 from its card");
  check(true, "level 1 starts from its card");
  if (process.env.PAGE_SHOTS) {
    await sleep(6000);
    await page.screenshot({ path: join(process.env.PAGE_SHOTS, "level1.png") });
  }
  if (fpsSeconds > 0) {
    const fps = await read(`new Promise((resolve) => { let frames = 0; const start = performance.now();
      const tick = () => { frames++; performance.now() - start < ${fpsSeconds * 1000} ? requestAnimationFrame(tick) : resolve(frames / ${fpsSeconds}); };
      requestAnimationFrame(tick); })`);
    console.log(`level 1: ${fps.toFixed(1)} frames a second`);
  }
}

// Headless Chromium shares no files: the picture the share button made is downloaded.
async function shareDownloads(browser, { page, trace }) {
  const cdp = await browser.target().createCDPSession();
  const folder = mkdtempSync(join(tmpdir(), "heartstrings-share-"));
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: folder, eventsEnabled: true });
  const download = new Promise((resolve) => {
    let name = null;
    cdp.on("Browser.downloadWillBegin", (e) => { name = e.suggestedFilename; });
    cdp.on("Browser.downloadProgress", (e) => {
      if (e.state === "completed") resolve({ name, png: readFileSync(join(folder, e.guid)).subarray(0, 8).toString("latin1") === "\x89PNG\r\n\x1a\n" });
    });
    setTimeout(() => resolve({ name, png: false }), 8000);
  });
  trace.reset();
  await page.goto(page.url(), { waitUntil: "load" });
  await trace.waitFor(scene("MainScreen"), "main screen before sharing");
  await sleep(4500);
  await clickCanvas(page, ...SHARE);
  const got = await download;
  check(got.name === "heartstrings.png" && got.png,
    `the share button downloads the picture where the browser shares no files (${got.name || "nothing"}, a PNG: ${got.png})`);
  await cdp.send("Browser.setDownloadBehavior", { behavior: "default" });
  rmSync(folder, { recursive: true, force: true });
}

async function reloadKeepsStore({ page, trace, read }) {
  // Every launch then writes its defaults, which is the game's design: progress lasts one run.
  await read("new Promise((resolve) => FS.syncfs(false, resolve))");
  trace.reset();
  await page.reload({ waitUntil: "load" });
  await trace.waitFor(scene("SplashScreen"), "splash screen after the reload");
  const stored = await read("Module.storeAtStart || ''");
  check(/whichLastLevel\tint\t1\b/.test(stored) && /whichLevel\tint\t1\b/.test(stored), "a reload finds what the store held");
}

// Turning the screen: the canvas keeps the shape the game launched with, centred, and its
// backing store follows its new size at the screen's pixel ratio.
async function turnKeepsShape({ page, read }, from, to, ratio) {
  const shape = (c) => c.cssWidth / c.cssHeight;
  const launched = await read(CANVAS);
  await page.setViewport({ width: to.width, height: to.height, deviceScaleFactor: ratio });
  await sleep(800);
  const turned = await read(CANVAS);
  const centred = Math.abs(turned.left * 2 + turned.cssWidth - turned.innerWidth) <= 2 &&
    Math.abs(turned.top * 2 + turned.cssHeight - turned.innerHeight) <= 2;
  const backing = Math.abs(turned.width / turned.height - shape(launched)) < 0.01 &&
    Math.abs(turned.width - turned.cssWidth * ratio) <= 2;
  check(Math.abs(shape(turned) - shape(launched)) < 0.01 && centred && backing,
    `turned from ${from.width} x ${from.height} to ${to.width} x ${to.height}, the picture keeps its shape ` +
    `(${launched.cssWidth.toFixed(0)} x ${launched.cssHeight.toFixed(0)} -> ${turned.cssWidth.toFixed(0)} x ` +
    `${turned.cssHeight.toFixed(0)}, drawn on ${turned.width} x ${turned.height})`);
}

async function highDensity(browser, origin) {
  const portrait = { width: 720, height: 1200 };
  const view = await openPage(browser, { ...portrait, deviceScaleFactor: 2 });
  const { page, trace, read } = view;
  await page.goto(`${origin}/index.html?trace`, { waitUntil: "load" });
  await trace.waitFor(scene("MainScreen"), "main screen at ratio 2");
  const c = await read(CANVAS);
  check(c.ratio === 2 && Math.abs(c.width - c.cssWidth * 2) <= 2 && Math.abs(c.height - c.cssHeight * 2) <= 2,
    `at a pixel ratio of 2 the canvas holds device pixels (${c.cssWidth.toFixed(0)} x ${c.cssHeight.toFixed(0)} ` +
    `CSS pixels, ${c.width} x ${c.height} drawn)`);
  if (process.env.PAGE_SHOTS) await page.screenshot({ path: join(process.env.PAGE_SHOTS, "ratio2-portrait.png") });
  await turnKeepsShape(view, portrait, { width: 1200, height: 720 }, 2);
  if (process.env.PAGE_SHOTS) await page.screenshot({ path: join(process.env.PAGE_SHOTS, "ratio2-turned.png") });
  await page.close();
}

async function highDensityTaps(browser, origin) {
  const { page, trace } = await openPage(browser, { width: 1200, height: 720, deviceScaleFactor: 2 });
  await page.goto(`${origin}/index.html?trace`, { waitUntil: "load" });
  await trace.waitFor(scene("MainScreen"), "main screen at ratio 2");
  await sleep(4500);
  await clickCanvas(page, ...PLAY);
  await checkArrives(trace.waitFor(scene("LevelScreen"), "level screen after play at ratio 2", 10),
    "at a pixel ratio of 2 a tap on play lands on play");
  await page.close();
}

async function yesEnds({ page, trace, read }) {
  await trace.waitFor(scene("MainScreen"), "main screen after the reload");
  await sleep(4500);
  await page.keyboard.press("KeyA");  // the sound starts with it
  await sleep(300);
  const playing = await read(AUDIO_STATE);
  await page.keyboard.press("Escape");
  await sleep(600);
  await clickCanvas(page, ...EXIT_YES);
  await sleep(1200);
  const end = await read(`({ shown: !document.getElementById('ended').hidden,
    canvas: getComputedStyle(document.getElementById('canvas')).display, sound: ${AUDIO_STATE} })`);
  if (process.env.PAGE_SHOTS) await page.screenshot({ path: join(process.env.PAGE_SHOTS, "end-page.png") });
  check(playing === "running" && end.shown && end.canvas === "none" && end.sound !== "running",
    `Yes on the exit question shows the end page and stops the sound (sound before: ${playing}, ` +
    `end page shown: ${end.shown}, sound after: ${end.sound})`);
  if (!end.shown) return;
  trace.reset();
  await page.click("#again");
  await checkArrives(trace.waitFor(scene("MainScreen"), "main screen after Play again"),
    "Play again starts the game anew");
}

async function offline({ page, trace, read }) {
  const ready = await read(`navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
    const wait = () => navigator.serviceWorker.controller ? resolve(true) : setTimeout(wait, 100); wait(); }))`);
  await page.setOfflineMode(true);
  trace.reset();
  trace.errors = [];
  await page.reload({ waitUntil: "load" });
  const shown = await trace.waitFor(scene("MainScreen"), "main screen with no network", 30).then(() => true, () => false);
  check(ready && shown && trace.errors.length === 0,
    `after one visit the page plays with no network (${trace.errors.slice(0, 2).join(" | ") || "no error"})`);
  await page.setOfflineMode(false);
}

// The sound check itself must be able to fail: a browser that lets sound start with no
// gesture at all starts it before the first input, and the check must say so.
async function soundCheckCanFail(origin) {
  const browser = await launch("no-user-gesture-required");
  try {
    const { page, trace, read } = await openPage(browser);
    await page.goto(`${origin}/index.html?trace`, { waitUntil: "load" });
    await trace.waitFor(scene("SplashScreen"), "splash screen");
    const result = await noSoundBeforeInput(read);
    check(!result.ok, `the sound check fails when the sound starts before the first input (autoplay allowed: ${result.what})`);
  } finally {
    await close(browser);
  }
}

async function main() {
  const { server, origin } = await serve(pageDir);
  const browser = await launch("document-user-activation-required");
  try {
    const visit = await firstVisit(browser, origin);
    await soundAndPlay(visit);
    check(visit.trace.errors.length === 0, `no console error (${visit.trace.errors.slice(0, 3).join(" | ") || "none"})`);
    await reloadKeepsStore(visit);
    await shareDownloads(browser, visit);
    await yesEnds(visit);
    await turnKeepsShape(visit, { width: 1200, height: 720 }, { width: 720, height: 1200 }, 1);
    await offline(visit);
    await visit.page.close();
    await highDensity(browser, origin);
    await highDensityTaps(browser, origin);
    await soundCheckCanFail(origin);
  } catch (e) {
    check(false, e.message);
  } finally {
    await close(browser);
    server.kill();
  }
  if (failures.length) {
    console.error(`page test: ${failures.length} failed`);
    process.exit(1);
  }
  console.log("page test: all passed");
}

main().catch((e) => { console.error(e); process.exit(1); });
