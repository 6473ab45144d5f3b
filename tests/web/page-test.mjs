// Plays the browser page in headless Chromium the way a visitor would: the page loads with
// no console error, the splash and the main screen show, a click on play reaches the level
// screen where card 1 unlocks, level 1 starts from its card, the sound starts with the first
// click, and a reload finds what the store held. The game's own trace ("?trace") arrives on
// the console one JSON line an event; the test waits for events, not for fixed times.
//
// usage: node page-test.mjs PAGE_DIR [--fps SECONDS]
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

const pageDir = process.argv[2];
const fpsSeconds = process.argv.includes("--fps") ? Number(process.argv[process.argv.indexOf("--fps") + 1]) : 0;
if (!pageDir) {
  console.error("usage: node page-test.mjs PAGE_DIR [--fps SECONDS]");
  process.exit(2);
}

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function serve(root) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = join(root, path === "/" ? "index.html" : path);
    try {
      if (!file.startsWith(root) || !statSync(file).isFile()) throw new Error("not a file");
      res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
  } catch {
    throw new Error("no chromium on PATH (set CHROMIUM to its path)");
  }
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
}

// The game's trace as it arrives, and a way to wait for an event in it.
class TraceWatch {
  constructor() { this.events = []; this.waiters = []; this.errors = []; }
  take(message) {
    const text = message.text();
    if (message.type() === "error") this.errors.push(text);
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

// A point of the 1024 x 768 canvas (origin lower left) as a page point.
async function clickCanvas(page, x, y) {
  const box = await (await page.$("#canvas")).boundingBox();
  await page.mouse.click(box.x + (x / 1024) * box.width, box.y + ((768 - y) / 768) * box.height);
}

async function main() {
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/index.html?trace`;
  const profile = mkdtempSync(join(tmpdir(), "heartstrings-page-"));
  const args = ["--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
    "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=user-gesture-required", "--window-size=1200,720"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    defaultViewport: { width: 1200, height: 720 } });
  const trace = new TraceWatch();
  try {
    const page = await browser.newPage();
    page.on("console", (m) => trace.take(m));
    page.on("pageerror", (e) => trace.errors.push(String(e)));
    page.on("response", (r) => { if (r.status() >= 400) trace.errors.push(`${r.status()} ${r.url()}`); });
    const loadStart = Date.now();
    await page.goto(url, { waitUntil: "load" });

    await trace.waitFor(scene("SplashScreen"), "splash screen");
    const firstScene = Date.now();
    await trace.waitFor(scene("MainScreen"), "main screen");
    console.log(`page load to main screen: ${((Date.now() - loadStart) / 1000).toFixed(2)} s ` +
      `(to the splash ${((firstScene - loadStart) / 1000).toFixed(2)} s)`);
    check(true, "the splash, then the main screen");

    if (fpsSeconds > 0) {
      const fps = await page.evaluate((s) => new Promise((resolve) => {
        let frames = 0; const start = performance.now();
        const tick = () => { frames++; performance.now() - start < s * 1000 ? requestAnimationFrame(tick) : resolve(frames / s); };
        requestAnimationFrame(tick);
      }), fpsSeconds);
      console.log(`main screen: ${fps.toFixed(1)} frames a second`);
    }

    // The play button answers once its entrance is over.
    await new Promise((r) => setTimeout(r, 4500));
    await clickCanvas(page, 540, 231);
    await trace.waitFor(scene("LevelScreen"), "level screen after play");
    await trace.waitFor(storeWrite("whichLastLevel", 1), "card 1 unlocking");
    check(true, "play leads to the level screen, where card 1 unlocks");
    const audio = await page.evaluate(() => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? ctx.state : "none";
    });
    check(audio === "running", `the sound runs after the first click (audio context: ${audio})`);

    // The opening scroll and the unlock are over within 3 s; card 1 is then in the middle.
    await new Promise((r) => setTimeout(r, 3500));
    await clickCanvas(page, 512, 384);
    await trace.waitFor(scene("FirstDay"), "level 1 from its card");
    check(true, "level 1 starts from its card");
    if (process.env.PAGE_SHOTS) {
      await new Promise((r) => setTimeout(r, 6000));
      await page.screenshot({ path: join(process.env.PAGE_SHOTS, "level1.png") });
    }

    check(trace.errors.length === 0, `no console error (${trace.errors.slice(0, 3).join(" | ") || "none"})`);

    // The progress the store held comes back with the page (every launch then writes its
    // defaults, which is the game's design: progress lasts one run).
    await page.evaluate(() => new Promise((resolve) => FS.syncfs(false, resolve)));
    trace.reset();
    await page.reload({ waitUntil: "load" });
    await trace.waitFor(scene("SplashScreen"), "splash screen after the reload");
    const stored = await page.evaluate(() => Module.storeAtStart || "");
    check(/whichLastLevel\tint\t1\b/.test(stored) && /whichLevel\tint\t1\b/.test(stored),
      "a reload finds what the store held");
  } catch (e) {
    check(false, e.message);
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  if (failures.length) {
    console.error(`page test: ${failures.length} failed`);
    process.exit(1);
  }
  console.log("page test: all passed");
}

main().catch((e) => { console.error(e); process.exit(1); });
