// The web game in headless Chromium as a phone (390 × 844 CSS px, device pixel ratio 3, touch),
// driven over the DevTools protocol:
//   1. the page loads into the title, the canvas at the device's pixels and following a rotation,
//      the manifest and the service worker in place, and it loads again without a network;
//   2. a second finger on the start button (the first held elsewhere) is no press, and one
//      finger on it takes the game to the stage menu (browser touch reaches the game's pointer);
//   3. a music volume set in the settings popup survives a reload (the popup shows it again);
//   4. ?autoplay&days=1: the built-in player plays a whole day, four candies are judged, the
//      title says "sugarspin: done";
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
                 {env: {...process.env, HOME: home}, stdio: "ignore"});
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
                 {env: {...process.env, HOME: home}, stdio: "ignore"});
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
let page;
const allErrors = [];
const open = async (query) => {
  if (page) allErrors.push(...page.errors);
  page = page || await browser.openPhone();
  page.errors = [];
  await page.navigate(url + query);
};

try {
  // 1. Load.
  const started = Date.now();
  await open("");
  await page.waitForEvent((e) => e.ev === "scene" && e.name === "TitleScene", 90);
  const loadSeconds = (Date.now() - started) / 1000;
  check(true, `the page loads into the title (${loadSeconds.toFixed(1)} s)`);
  const canvas = await page.evaluate("(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()");
  check(canvas[0] === WIDTH * DPR && canvas[1] === HEIGHT * DPR,
        `the canvas has the device's pixels (${canvas.join(" × ")})`);
  const manifest = await page.evaluate("fetch('manifest.webmanifest').then((r) => r.json())");
  check(manifest.orientation === "portrait" && manifest.icons.some((i) => i.sizes === "512x512"),
        "the web app manifest names a portrait app with its icons");
  const worker = await page.evaluate(
      "Promise.race([navigator.serviceWorker.ready.then((r) => !!r.active), new Promise((r) => setTimeout(() => r(false), 20000))])");
  check(worker, "the service worker is active");
  // Offline: the page and everything it loads come from the service worker's copy.
  await sleep(2000);
  await page.send("Network.enable");
  await page.send("Network.emulateNetworkConditions", {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.navigate(url + "?seed=2");
  await page.waitForEvent((e) => e.ev === "scene" && e.name === "TitleScene", 90);
  check(true, "without a network the page loads again into the title");
  await page.send("Network.emulateNetworkConditions", {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await sleep(1500);
  writeFileSync(join(out, "title.png"), await page.screenshot());
  // Turned to landscape and back: the canvas follows at the device's pixels.
  const canvasSize = "(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()";
  const turn = (w, h, type, angle) => page.send("Emulation.setDeviceMetricsOverride",
      {width: w, height: h, deviceScaleFactor: DPR, mobile: true, screenOrientation: {type, angle}});
  await turn(HEIGHT, WIDTH, "landscapePrimary", 90);
  await sleep(1500);
  const turned = await page.evaluate(canvasSize);
  writeFileSync(join(out, "title-landscape.png"), await page.screenshot());
  await turn(WIDTH, HEIGHT, "portraitPrimary", 0);
  await sleep(1500);
  const back = await page.evaluate(canvasSize);
  check(turned[0] === HEIGHT * DPR && turned[1] === WIDTH * DPR && back[0] === WIDTH * DPR && back[1] === HEIGHT * DPR,
        `the canvas follows a rotation and back (${turned.join(" × ")}, then ${back.join(" × ")})`);

  // 2. Touch. A second finger on the start button while the first is held on the sky is no
  // press; then one finger on it opens the stage menu.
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
  await sleep(2500);
  check(!page.events().some((e) => e.ev === "scene" && e.name === "Menu1Scene"),
        "a second finger on the start button is no press");
  await page.tap(sx, sy);
  await page.waitForEvent((e) => e.ev === "scene" && e.name === "Menu1Scene", 20);
  check(true, "one finger on the start button opens the stage menu");

  // 3. Settings across a reload: music volume to nothing, then the popup again after a reload.
  const menu = desktopPlaces("Menu1Scene", ["button btnSetting", "wait 1"], ["btnSetting", "BGMSlider"]);
  await sleep(2500);
  await page.tap(...centre(menu.btnSetting));
  await sleep(1500);
  await page.tap(menu.BGMSlider.x + 2, menu.BGMSlider.y + menu.BGMSlider.h / 2);
  await sleep(800);
  const stored = await page.evaluate("localStorage.getItem('sugarspin/prefs.json') || ''");
  let storedVolume = NaN;
  try { storedVolume = JSON.parse(stored).values.BGMVolume.float; } catch {}
  check(storedVolume < 0.05, `the music volume is in the browser's storage at once (${storedVolume})`);
  const before = await page.screenshot();
  writeFileSync(join(out, "settings-before-reload.png"), before);
  await open("");
  await page.waitForEvent((e) => e.ev === "scene" && e.name === "TitleScene", 90);
  await sleep(1500);
  await page.tap(sx, sy);
  await page.waitForEvent((e) => e.ev === "scene" && e.name === "Menu1Scene", 20);
  await sleep(2500);
  await page.tap(...centre(menu.btnSetting));
  await sleep(1500);
  const after = await page.screenshot();
  writeFileSync(join(out, "settings-after-reload.png"), after);
  // The slider's row, with room for its handle: where a lost setting would show the handle at
  // the far end.
  const row = {x: (menu.BGMSlider.x - 20) * DPR, y: (menu.BGMSlider.y - 25) * DPR,
               w: (menu.BGMSlider.w + 40) * DPR, h: (menu.BGMSlider.h + 50) * DPR};
  const rowShare = differingShare(readPng(before), readPng(after), 0.05, row);
  check(rowShare < 0.05, `after a reload the settings show the volume as it was set (${(100 * rowShare).toFixed(1)} % of the slider differs)`);

  // 4. A whole day by the built-in player.
  await open("?autoplay&days=1&seed=1");
  const dayStart = Date.now();
  const end = await page.waitForTitle((t) => t.startsWith("sugarspin: done") || t.startsWith("sugarspin: error"), 900);
  const judged = page.events().filter((e) => e.ev === "judged");
  check(end === "sugarspin: done", `the built-in player's day ends with "${end}" (${((Date.now() - dayStart) / 1000).toFixed(0)} s)`);
  check(judged.length === 4, `four candies are judged (${judged.length})`);
  writeFileSync(join(out, "day-end.png"), await page.screenshot());

  // 5. Fixed-step pictures against the desktop's, both from fresh settings (the day above has
  // stored that the first day's coach was seen).
  for (const [name, scene, frames] of [["title", "TitleScene", 150], ["menu", "Menu1Scene", 150], ["day", "MainGameScene", 240]]) {
    await page.navigate("about:blank");
    await page.send("Storage.clearDataForOrigin", {origin: url.replace(/\/$/, ""), storageTypes: "local_storage"});
    await open(`?fixedstep=${frames}&seed=1&scene=${scene}`);
    await page.waitForTitle((t) => t === `sugarspin: frame ${frames}` || t.startsWith("sugarspin: error"), 120);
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
  await browser.close();
  server.close();
}
console.log(`pictures in ${out}`);
process.exit(failures.length ? 1 : 0);
