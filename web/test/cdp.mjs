// A small DevTools-protocol client for Chromium over --remote-debugging-pipe (node's built-ins
// only): start the browser, open a page in phone emulation, send commands, wait for events.
import {spawn} from "node:child_process";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

export class Browser {
  static async launch(binary = process.env.CHROMIUM || "chromium") {
    const profile = mkdtempSync(join(tmpdir(), "sugarspin-chromium-"));
    // Sound as on a phone: nothing plays before the first touch.
    const args = ["--headless=new", "--enable-unsafe-swiftshader", "--disable-background-networking",
                  "--autoplay-policy=document-user-activation-required",
                  "--disable-component-update", "--disable-sync", "--no-first-run", "--no-default-browser-check",
                  "--disable-gpu-sandbox", `--user-data-dir=${profile}`, "--remote-debugging-pipe", "about:blank"];
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    // A process group of its own, so that closing it takes its helper processes too.
    const child = spawn(binary, args, {stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], detached: true});
    const b = new Browser(child, profile);
    child.stderr.on("data", (d) => { b.stderr += d; });
    return b;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = "";
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = "";
    // A pipe broken by the browser's exit is reported by the exit below.
    child.stdio[3].on("error", () => {});
    child.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const {resolve, reject} = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
          else resolve(message.result);
        } else if (message.method) {
          for (const listen of this.listeners) listen(message);
        }
      }
    });
    // A browser that dies fails what waits on it at once, naming why.
    this.exited = new Promise((done) => child.on("exit", (code, signal) => {
      for (const {reject} of this.pending.values()) reject(new Error(`the browser exited (${signal || code}): ${this.stderr.slice(-400)}`));
      this.pending.clear();
      done();
    }));
  }

  send(method, params = {}, sessionId) {
    if (this.child.exitCode !== null || this.child.signalCode !== null)
      return Promise.reject(new Error(`the browser has exited: ${this.stderr.slice(-400)}`));
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject}));
  }

  on(listen) { this.listeners.push(listen); }

  // A new tab as a phone: 390 × 844 CSS pixels at a device pixel ratio of 3, touch only.
  async openPhone() {
    const {targetId} = await this.send("Target.createTarget", {url: "about:blank"});
    const {sessionId} = await this.send("Target.attachToTarget", {targetId, flatten: true});
    const page = new Page(this, sessionId);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.send("Log.enable");
    await page.send("Emulation.setDeviceMetricsOverride",
                    {width: 390, height: 844, deviceScaleFactor: 3, mobile: true,
                     screenOrientation: {type: "portraitPrimary", angle: 0}});
    await page.send("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
    return page;
  }

  async close() {
    try { await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]); } catch {}
    // The whole group, even when the browser itself has gone: its helpers may not have.
    try { process.kill(-this.child.pid, "SIGKILL"); } catch { this.child.kill("SIGKILL"); }
    await this.exited;
    // Helper processes may still be writing into the profile as they go; what stays is in tmp.
    try { rmSync(this.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200}); } catch {}
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];  // {type, text}
    this.errors = [];   // uncaught exceptions and error log entries
    browser.on((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled") {
        const text = m.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
        this.console.push({type: m.params.type, text});
        if (m.params.type === "error") this.errors.push(text);
      } else if (m.method === "Runtime.exceptionThrown") {
        this.errors.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
      } else if (m.method === "Log.entryAdded" && m.params.entry.level === "error") {
        this.errors.push(`${m.params.entry.text} ${m.params.entry.url || ""}`.trim());
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const r = await this.send("Runtime.evaluate", {expression, returnByValue: true, awaitPromise: true});
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  }

  async navigate(url) {
    this.console = [];
    await this.send("Page.navigate", {url});
  }

  // Waits until the page's title passes `test`; returns it, or throws after `seconds`.
  async waitForTitle(test, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const title = await this.evaluate("document.title").catch(() => "");
      if (test(title)) return title;
      if (Date.now() > until) throw new Error(`timed out after ${seconds} s; the title is "${title}"`);
      await new Promise((r) => setTimeout(r, 250));
    }
  }

  // The game's event lines (JSON objects with "ev") seen on the console since the last navigation.
  events() {
    const out = [];
    for (const {text} of this.console) {
      if (!text.startsWith("{")) continue;
      try { const e = JSON.parse(text); if (e.ev) out.push(e); } catch {}
    }
    return out;
  }

  // Waits until `probe` (sync or async) gives a true value; returns it, or throws after `seconds`.
  async waitFor(probe, seconds, what = "the condition") {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const value = await probe();
      if (value) return value;
      if (Date.now() > until) throw new Error(`no ${what} within ${seconds} s`);
      await new Promise((r) => setTimeout(r, 250));
    }
  }

  async waitForEvent(test, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const hit = this.events().find(test);
      if (hit) return hit;
      if (Date.now() > until) throw new Error(`no such event within ${seconds} s`);
      await new Promise((r) => setTimeout(r, 200));
    }
  }

  // One finger: down at (x, y) in CSS pixels, then up.
  async tap(x, y) {
    await this.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y, id: 1}]});
    await new Promise((r) => setTimeout(r, 120));
    await this.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  }

  async screenshot() {
    const {data} = await this.send("Page.captureScreenshot", {format: "png"});
    return Buffer.from(data, "base64");
  }
}
