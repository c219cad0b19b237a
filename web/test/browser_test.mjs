// The web game in headless Chromium as a phone (390 × 844 CSS px, device pixel ratio 3, touch),
// driven over the DevTools protocol:
//   1. the page loads into the title, the canvas at the device's pixels and following a rotation,
//      the manifest and the service worker in place, and it loads again without a network;
//   2. sound waits for the first touch (the audio context is suspended until then and runs
//      after it, the title's music then reaches the speakers); a second finger on the start
//      button (the first held elsewhere) is no press, and one finger on it takes the game to
//      the stage menu (browser touch reaches the game's pointer);
//   3. the music turned down in the settings popup is quieter at once and stays so after a
//      reload (the popup shows it again, and the menu's music is as quiet);
//   4. ?autoplay&touch&days=1: the built-in player plays a whole day through the browser's own
//      touch events on the canvas, four candies are judged, the title says "sugarspin: done";
//   5. fixed-step pictures (?fixedstep) of the title, the menu and a day match the desktop's
//      headless pictures of the same frames within a tolerance;
//   6. nothing was written to the console as an error.
//   node web/test/browser_test.mjs [WWW] [--desktop BIN] [--out DIR]
// Exit 0 when every check passes; each failure is named on stderr.
import {execFileSync} from "node:child_process";
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {Browser} from "./cdp.mjs";
import {differingShare, readPng} from "./png.mjs";
import {serve} from "../serve.mjs";

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? argv.splice(i, 2)[1] : fallback;
};
const desktop = resolve(option("--desktop", "build/sugarspin"));
const out = resolve(option("--out", "build-web/browser-test"));
const www = resolve(argv[0] || "build-web/www");
const DPR = 3, WIDTH = 390, HEIGHT = 844;
// Share of pixels that may differ (by over 5 % in a channel) from the desktop's picture: edges of
// pictures rasterised at build time instead of at the drawn size, and the GPU's own rounding.
const PICTURE_TOLERANCE = 0.03;
// Waits are long on purpose: software WebGL on a loaded machine is slow, and a wait only ends
// early when what it waits for is there.
const LOAD_SECONDS = 240, DAY_SECONDS = 1800, FIXED_STEP_SECONDS = 600, WHOLE_RUN_MINUTES = 75;
// A desktop run that measures places or takes a picture (seconds, normally): it blocks the test
// while it runs, so the watchdog cannot end it; its own limit does.
const DESKTOP_RUN_MS = 5 * 60 * 1000;
// Put into every page before its own scripts: a count of the touch events the canvas gets, and
// a tap on what the audio contexts send to the speakers (an analyser beside the destination).
const PAGE_PROBES = `(() => {
  const touches = window.sugarTouches = {start: 0, move: 0, end: 0};
  for (const [type, key] of [["touchstart", "start"], ["touchmove", "move"], ["touchend", "end"]])
    window.addEventListener(type, (e) => { if (e.target.id === "canvas") touches[key]++; }, true);
  const contexts = [], analysers = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      analysers.push(analyser);
    }
    return connect.call(this, target, ...rest);
  };
  const Original = window.AudioContext || window.webkitAudioContext;
  const Counted = class extends Original {
    constructor(...args) { super(...args); contexts.push(this); }
  };
  window.AudioContext = window.webkitAudioContext = Counted;
  window.sugarAudio = {
    state: () => contexts.length ? contexts[contexts.length - 1].state : "none",
    peak: (ms) => new Promise((done) => {
      let peak = 0;
      const samples = new Float32Array(2048);
      const look = () => {
        for (const a of analysers) {
          a.getFloatTimeDomainData(samples);
          for (const v of samples) peak = Math.max(peak, Math.abs(v));
        }
      };
      const timer = setInterval(look, 20);
      setTimeout(() => { clearInterval(timer); look(); done(peak); }, ms);
    }),
  };
})();`;
mkdirSync(out, {recursive: true});

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the desktop game lays an object out on a phone-sized screen (screen px, top left, size).
function desktopPlaces(scene, steps, objects) {
  const home = mkdtempSync(join(tmpdir(), "sugarspin-places-"));
  try {
    const script = [`load ${scene}`, "wait 2", ...steps, ...objects.map((o) => `where ${o}`)].join("\n") + "\n";
    writeFileSync(join(home, "script.txt"), script);
    execFileSync(desktop, ["--headless", "--window", `${WIDTH * DPR}x${HEIGHT * DPR}`, "--events",
                           join(home, "events.jsonl"), "--script", join(home, "script.txt")],
                 {env: {...process.env, HOME: home}, stdio: "ignore", timeout: DESKTOP_RUN_MS});
    const places = {};
    for (const line of readFileSync(join(home, "events.jsonl"), "utf8").split("\n")) {
      if (!line) continue;
      const e = JSON.parse(line);
      if (e.ev === "where") places[e.object] = {x: e.x / DPR, y: e.y / DPR, w: e.w / DPR, h: e.h / DPR};
    }
    return places;
  } finally {
    rmSync(home, {recursive: true, force: true});
  }
}
const centre = (r) => [r.x + r.w / 2, r.y + r.h / 2];

// The desktop's headless picture of frame `frames` of a scene, at the phone's pixels.
function desktopPicture(scene, frames) {
  const home = mkdtempSync(join(tmpdir(), "sugarspin-shot-"));
  try {
    // `shot` draws one more frame: wait one frame less.
    writeFileSync(join(home, "script.txt"), `wait ${(frames - 1) / 60}\nshot picture\n`);
    execFileSync(desktop, ["--headless", "--seed", "1", "--scene", scene, "--window", `${WIDTH * DPR}x${HEIGHT * DPR}`,
                           "--record", join(home, "record"), "--script", join(home, "script.txt")],
                 {env: {...process.env, HOME: home}, stdio: "ignore", timeout: DESKTOP_RUN_MS});
    return readFileSync(join(home, "record", "picture.png"));
  } finally {
    rmSync(home, {recursive: true, force: true});
  }
}

if (!existsSync(join(www, "index.html"))) {
  console.error(`no page in ${www}: build it with tools/setup.sh web-build`);
  process.exit(2);
}
if (!existsSync(desktop)) {
  console.error(`no desktop game at ${desktop} (the pictures are compared with it): build it first`);
  process.exit(2);
}

const server = await serve(www, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch();
// However the run goes, it ends: a browser that stops answering fails the test instead of
// holding up everything after it.
const watchdog = setTimeout(async () => {
  console.log(`FAIL the run did not end within ${WHOLE_RUN_MINUTES} minutes`);
  await browser.close();
  process.exit(1);
}, WHOLE_RUN_MINUTES * 60 * 1000);
// Stopped from outside (an interrupted CI run): the browser goes with the test.
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"])
  process.on(signal, async () => { await browser.close(); process.exit(1); });
let page;
const allErrors = [];
const open = async (query) => {
  if (page) allErrors.push(...page.errors);
  if (!page) {
    page = await browser.openPhone();
    await page.send("Page.addScriptToEvaluateOnNewDocument", {source: PAGE_PROBES});
  }
  page.errors = [];
  await page.navigate(url + query);
};
// The scene is on the screen and its opening transition, if it has one, has played: taps now
// land on it. (An opening starts the frame after the scene does; the title has none.)
const sceneShown = async (name, seconds) => {
  await page.waitForEvent((e) => e.ev === "scene" && e.name === name, seconds);
  const shownAt = Date.now();
  await page.waitFor(() => {
    const events = page.events();
    const since = events.slice(events.findLastIndex((e) => e.ev === "scene" && e.name === name));
    const opening = (phase) => since.some((e) => e.ev === "transition" && e.kind === "OPEN" && e.phase === phase);
    return opening("start") ? opening("end") : Date.now() - shownAt > 3000;
  }, seconds, `the opening of ${name}`);
  await sleep(500);
};
const canvasSize = "(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()";
const audioState = () => page.evaluate("window.sugarAudio.state()");
// The loudest sample that reached the speakers over about a second (0 to 1).
const audioPeak = () => page.evaluate("window.sugarAudio.peak(1200)");
const SILENT = 0.002;
// The slider's far end is the lowest step above nothing (1/128 of the mixer's full volume): the
// music must be at least twenty times quieter there than at the start.
const QUIETER = 1 / 20;

try {
  // 1. Load.
  const started = Date.now();
  await open("");
  await sceneShown("TitleScene", LOAD_SECONDS);
  const loadSeconds = (Date.now() - started) / 1000;
  check(true, `the page loads into the title (${loadSeconds.toFixed(1)} s)`);
  const canvas = await page.evaluate(canvasSize);
  check(canvas[0] === WIDTH * DPR && canvas[1] === HEIGHT * DPR,
        `the canvas has the device's pixels (${canvas.join(" × ")})`);
  const manifest = await page.evaluate("fetch('manifest.webmanifest').then((r) => r.json())");
  check(manifest.orientation === "portrait" && manifest.icons.some((i) => i.sizes === "512x512"),
        "the web app manifest names a portrait app with its icons");
  const worker = await page.evaluate(
      "Promise.race([navigator.serviceWorker.ready.then((r) => !!r.active), new Promise((r) => setTimeout(() => r(false), 120000))])");
  check(worker, "the service worker is active");
  // Offline: the page and everything it loads come from the service worker's copy (once it has
  // them all: it takes the page's files when it installs).
  await page.waitFor(() => page.evaluate(
      "caches.keys().then((ks) => Promise.all(ks.map((k) => caches.open(k).then((c) => c.keys())))).then((l) => l.flat().some((r) => r.url.endsWith('index.data')))"),
      LOAD_SECONDS, "the offline copy");
  await page.send("Network.enable");
  await page.send("Network.emulateNetworkConditions", {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.navigate(url + "?seed=2");
  await sceneShown("TitleScene", LOAD_SECONDS);
  check(true, "without a network the page loads again into the title");
  await page.send("Network.emulateNetworkConditions", {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  writeFileSync(join(out, "title.png"), await page.screenshot());
  // Turned to landscape and back: the canvas follows at the device's pixels.
  const turn = (w, h, type, angle) => page.send("Emulation.setDeviceMetricsOverride",
      {width: w, height: h, deviceScaleFactor: DPR, mobile: true, screenOrientation: {type, angle}});
  const sized = (w, h) => page.waitFor(async () => {
    const [cw, ch] = await page.evaluate(canvasSize);
    return cw === w && ch === h;
  }, 60, `a ${w} × ${h} canvas`).then(() => true, () => false);
  await turn(HEIGHT, WIDTH, "landscapePrimary", 90);
  const turned = await sized(HEIGHT * DPR, WIDTH * DPR);
  await sleep(1000);
  writeFileSync(join(out, "title-landscape.png"), await page.screenshot());
  await turn(WIDTH, HEIGHT, "portraitPrimary", 0);
  const back = await sized(WIDTH * DPR, HEIGHT * DPR);
  check(turned && back, `the canvas follows a rotation and back (${(await page.evaluate(canvasSize)).join(" × ")})`);

  // 2. Sound waits for the first touch; touch. A second finger on the start button while the
  // first is held on the sky is no press; then one finger on it opens the stage menu.
  const before = await audioState();
  check(before === "suspended", `before the first touch the audio context waits (${before})`);
  const title = desktopPlaces("TitleScene", [], ["NextScene"]);
  const [sx, sy] = centre(title.NextScene);
  const touch = (type, touchPoints) => page.send("Input.dispatchTouchEvent", {type, touchPoints});
  await touch("touchStart", [{x: 40, y: 120, id: 1}]);
  await sleep(200);
  await touch("touchStart", [{x: 40, y: 120, id: 1}, {x: sx, y: sy, id: 2}]);
  await sleep(200);
  await touch("touchEnd", [{x: 40, y: 120, id: 1}]);
  await sleep(200);
  await touch("touchEnd", []);
  const running = await page.waitFor(async () => (await audioState()) === "running", 30, "a running audio context")
      .then(() => true, () => false);
  check(running, `after the first touch the audio context runs (${await audioState()})`);
  const music = await audioPeak();
  check(music > SILENT, `the title's music reaches the speakers (peak ${music.toFixed(3)})`);
  await sleep(2000);
  check(!page.events().some((e) => e.ev === "scene" && e.name === "Menu1Scene"),
        "a second finger on the start button is no press");
  await page.tap(sx, sy);
  await sceneShown("Menu1Scene", 60);
  check(true, "one finger on the start button opens the stage menu");

  // 3. Settings: music volume to nothing, silent at once, and the same after a reload.
  const menu = desktopPlaces("Menu1Scene", ["button btnSetting", "wait 1"], ["btnSetting", "BGMSlider"]);
  const settingsOpen = async () => {
    const seen = page.events().filter((e) => e.ev === "popup" && e.open).length;
    await page.tap(...centre(menu.btnSetting));
    await page.waitFor(() => page.events().filter((e) => e.ev === "popup" && e.open).length > seen, 30, "the settings popup");
    await sleep(1500);  // its opening animation
  };
  await settingsOpen();
  await page.tap(menu.BGMSlider.x + 2, menu.BGMSlider.y + menu.BGMSlider.h / 2);
  let storedVolume = NaN;
  await page.waitFor(async () => {
    const stored = await page.evaluate("localStorage.getItem('sugarspin/prefs.json') || ''");
    try { storedVolume = JSON.parse(stored).values.BGMVolume.float; } catch {}
    return storedVolume < 0.05;
  }, 30, "the stored volume").catch(() => {});
  check(storedVolume < 0.05, `the music volume is in the browser's storage at once (${storedVolume})`);
  await sleep(1000);  // the slider's own click sound fades
  const quiet = await audioPeak();
  check(quiet < music * QUIETER, `with the music turned down the menu is all but silent (peak ${quiet.toFixed(4)})`);
  const settingsBefore = await page.screenshot();
  writeFileSync(join(out, "settings-before-reload.png"), settingsBefore);
  await open("");
  await sceneShown("TitleScene", LOAD_SECONDS);
  await page.tap(sx, sy);
  await sceneShown("Menu1Scene", 60);
  await settingsOpen();
  const settingsAfter = await page.screenshot();
  writeFileSync(join(out, "settings-after-reload.png"), settingsAfter);
  // The slider's row, with room for its handle: where a lost setting would show the handle at
  // the far end.
  const row = {x: (menu.BGMSlider.x - 20) * DPR, y: (menu.BGMSlider.y - 25) * DPR,
               w: (menu.BGMSlider.w + 40) * DPR, h: (menu.BGMSlider.h + 50) * DPR};
  const rowShare = differingShare(readPng(settingsBefore), readPng(settingsAfter), 0.05, row);
  check(rowShare < 0.05, `after a reload the settings show the volume as it was set (${(100 * rowShare).toFixed(1)} % of the slider differs)`);
  const stillQuiet = await audioPeak();
  check(await audioState() === "running" && stillQuiet < music * QUIETER,
        `after a reload the music stays turned down (peak ${stillQuiet.toFixed(4)})`);

  // 4. A whole day by the built-in player, its every touch a browser touch event on the canvas.
  await open("?autoplay&touch&days=1&seed=1");
  const dayStart = Date.now();
  const end = await page.waitForTitle((t) => t.startsWith("sugarspin: done") || t.startsWith("sugarspin: error"), DAY_SECONDS);
  const judged = page.events().filter((e) => e.ev === "judged");
  check(end === "sugarspin: done", `the built-in player's day by touch ends with "${end}" (${((Date.now() - dayStart) / 1000).toFixed(0)} s)`);
  check(judged.length === 4, `four candies are judged (${judged.length})`);
  const touches = await page.evaluate("window.sugarTouches");
  check(touches.start > 20 && touches.start === touches.end && touches.move > 100,
        `the day came through the canvas's touch events (${touches.start} down, ${touches.move} moves, ${touches.end} up)`);
  writeFileSync(join(out, "day-end.png"), await page.screenshot());

  // 5. Fixed-step pictures against the desktop's, both from fresh settings (the day above has
  // stored that the first day's coach was seen).
  for (const [name, scene, frames] of [["title", "TitleScene", 150], ["menu", "Menu1Scene", 150], ["day", "MainGameScene", 240]]) {
    await page.navigate("about:blank");
    await page.send("Storage.clearDataForOrigin", {origin: url.replace(/\/$/, ""), storageTypes: "local_storage"});
    await open(`?fixedstep=${frames}&seed=1&scene=${scene}`);
    await page.waitForTitle((t) => t === `sugarspin: frame ${frames}` || t.startsWith("sugarspin: error"), FIXED_STEP_SECONDS);
    const web = await page.screenshot();
    writeFileSync(join(out, `fixed-${name}-web.png`), web);
    const desk = desktopPicture(scene, frames);
    writeFileSync(join(out, `fixed-${name}-desktop.png`), desk);
    const share = differingShare(readPng(web), readPng(desk));
    check(share < PICTURE_TOLERANCE, `the ${name} picture matches the desktop's (${(100 * share).toFixed(2)} % of pixels differ)`);
  }
  allErrors.push(...page.errors);
  check(allErrors.length === 0, `the console has no errors${allErrors.length ? ": " + allErrors.slice(0, 5).join(" | ") : ""}`);
} catch (e) {
  check(false, `the run stopped: ${e.message}`);
} finally {
  clearTimeout(watchdog);
  await browser.close();
  server.close();
}
console.log(`pictures in ${out}`);
process.exit(failures.length ? 1 : 0);
