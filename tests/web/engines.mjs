// The three browser engines, each behind the same small page object: open a
// page at a size, run script in it, press keys, click, screenshot, read the
// console's errors. Chromium and Firefox through puppeteer-core (CDP and
// WebDriver BiDi), WebKit through selenium-webdriver and WebKitWebDriver on
// an Xvfb of its own. What an engine cannot do, it says (Can).

import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { Builder, Key, error as SeleniumError } from "selenium-webdriver";

const ChromiumArgs = ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                      "--disable-sync", "--no-first-run"];

// A script run in the page before its own (a browser lacking something, a
// gamepad): WebKit's WebDriver cannot add one, so there the page is a copy
// with the script first in its head.
function PageWithScript(url, before) {
  const source = fs.readFileSync(new URL(url), "utf8");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zarnok-page-"));
  const copy = path.join(dir, path.basename(new URL(url).pathname));
  fs.writeFileSync(copy, source.replace("<head>", "<head>\n<script>" + before + "</script>"));
  return "file://" + copy;
}

// Records the page's console errors and uncaught faults where the driver
// cannot read the console (WebKit).
const ErrorRecorder = `window.ZarnokErrors = [];
(function () { var Plain = console.error;
  console.error = function () { ZarnokErrors.push(Array.prototype.join.call(arguments, " ")); return Plain.apply(console, arguments); };
  window.addEventListener("error", function (E) { ZarnokErrors.push(String(E.message)); }); })();`;

const PuppeteerKeys = { Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown", Escape: "Escape",
                        Return: "Enter", Space: " ", Tab: "Tab", Control: "Control", Shift: "Shift" };
const SeleniumKeys = { Left: Key.ARROW_LEFT, Right: Key.ARROW_RIGHT, Up: Key.ARROW_UP, Down: Key.ARROW_DOWN,
                       Escape: Key.ESCAPE, Return: Key.RETURN, Space: Key.SPACE, Tab: Key.TAB, Control: Key.CONTROL,
                       Shift: Key.SHIFT };

class TPuppeteerPage {
  constructor(engine, browser, page) {
    this.Engine = engine;
    this.Browser = browser;
    this.Page = page;
    this.Errors = [];
    page.on("console", M => { if (M.type() === "error") this.Errors.push(M.text()); });
    page.on("pageerror", E => this.Errors.push(String(E.message || E)));
  }
  async Open(url, { width = 1000, height = 900, scale = 1, touch = false, before = null } = {}) {
    this.Screen = { deviceScaleFactor: scale, isMobile: touch, hasTouch: touch };
    await this.Page.setViewport({ width, height, ...this.Screen });
    if (touch && this.Engine === "chromium") {
      this.CdpSession = await this.Page.createCDPSession();
      await this.CdpSession.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    }
    if (before)
      await this.Page.evaluateOnNewDocument(before);
    await this.Page.goto(url);
  }
  async Script(body, ...args) {
    return this.Page.evaluate(new Function("...arguments", body), ...args);
  }
  async Title() { return this.Page.title(); }
  async KeyDown(name) { await this.Page.keyboard.down(PuppeteerKeys[name] || name); }
  async KeyUp(name) { await this.Page.keyboard.up(PuppeteerKeys[name] || name); }
  async Type(text) { await this.Page.keyboard.type(text); }
  async Click(selector) { await this.Page.click(selector); }
  async Screenshot(file) { await this.Page.screenshot({ path: file }); }
  async ConsoleErrors() { return this.Errors.slice(); }
  async Reload() { await this.Page.reload(); }
  async Goto(url) { await this.Page.goto(url); }
  async Resize(width, height) { await this.Page.setViewport({ width, height, ...this.Screen }); }
  // Another tab in front, then this one again.
  async Hide() {
    this.Other = await this.Browser.newPage();
    await this.Other.bringToFront();
  }
  async Show() {
    await this.Page.bringToFront();
    await this.Other.close();
  }
  async VisibilityOf() { return this.Page.evaluate(() => document.visibilityState); }
  async Close() { await this.Browser.close(); }
  // Chromium's own protocol: touches, the CPU's speed, installability.
  async Cdp(method, params = {}) {
    if (!this.CdpSession)
      this.CdpSession = await this.Page.createCDPSession();
    return this.CdpSession.send(method, params);
  }
}

class TSeleniumPage {
  constructor(driver, stop) {
    this.Engine = "webkit";
    this.Driver = driver;
    this.Stop = stop;
  }
  async Open(url, { width = 1000, height = 900, before = null } = {}) {
    // The window's outer size: the page's viewport made the size asked for.
    await this.Driver.manage().window().setRect({ width, height, x: 0, y: 0 });
    await this.Driver.get("about:blank");
    const inner = await this.Driver.executeScript("return [innerWidth, innerHeight]");
    await this.Driver.manage().window().setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
    if (url.startsWith("file:"))
      url = PageWithScript(url, ErrorRecorder + (before || ""));
    else if (before)
      throw new Error("WebKit's driver cannot run a script before a served page's own");
    await this.Driver.get(url);
  }
  async Script(body, ...args) { return this.Driver.executeScript(body, ...args); }
  async Title() { return this.Driver.getTitle(); }
  async KeyDown(name) { await this.Driver.actions().keyDown(SeleniumKeys[name] || name).perform(); }
  async KeyUp(name) { await this.Driver.actions().keyUp(SeleniumKeys[name] || name).perform(); }
  async Type(text) { await this.Driver.actions().sendKeys(text).perform(); }
  async Click(selector) {
    const element = await this.Driver.findElement({ css: selector });
    await this.Driver.actions().move({ origin: element }).press().release().perform();
  }
  async Screenshot(file) { fs.writeFileSync(file, await this.Driver.takeScreenshot(), "base64"); }
  async ConsoleErrors() { return (await this.Driver.executeScript("return window.ZarnokErrors || []")) || []; }
  async Reload() { await this.Driver.navigate().refresh(); }
  async Goto(url) { await this.Driver.get(url); }
  async Resize(width, height) {
    const inner = await this.Driver.executeScript("return [innerWidth, innerHeight]");
    const outer = await this.Driver.manage().window().getRect();
    await this.Driver.manage().window().setRect({ width: outer.width + width - inner[0], height: outer.height + height - inner[1] });
  }
  async Hide() {
    this.Game = await this.Driver.getWindowHandle();
    await this.Driver.switchTo().newWindow("tab");
  }
  async Show() {
    await this.Driver.close();
    await this.Driver.switchTo().window(this.Game);
  }
  async VisibilityOf() {
    const Here = await this.Driver.getWindowHandle();
    if (Here === this.Game || !this.Game)
      return this.Driver.executeScript("return document.visibilityState");
    await this.Driver.switchTo().window(this.Game);
    const State = await this.Driver.executeScript("return document.visibilityState");
    await this.Driver.switchTo().window(Here);
    return State;
  }
  async Close() {
    try { await this.Driver.quit(); } finally { await this.Stop(); }
  }
}

// WebKit's driver itself failed (its page process gone, the session lost),
// not a check of the case. An error thrown by the case's script in the page,
// or a script the page never answered, is the page's and stays a failure.
export function IsWebKitDriverFault(E) {
  return E instanceof SeleniumError.WebDriverError &&
         !(E instanceof SeleniumError.JavascriptError || E instanceof SeleniumError.ScriptTimeoutError);
}

// Engines: what each can do beyond keys, clicks and script.
export const Engines = {
  chromium: { touch: true, scale: true, cdp: true, hide: true, alone: false },
  firefox: { touch: false, scale: true, cdp: false, hide: true, alone: false },
  // WebKit's driver opens a "tab" as a window of its own: the game's page
  // stays visible behind it. WebKitGTK's page process takes about two cores
  // on an Xvfb and has been lost beside other pages starting: its long cases
  // play after the others (alone).
  webkit: { touch: false, scale: false, cdp: false, hide: false, alone: true },
};

async function Launch(engine) {
  const common = { headless: true, protocolTimeout: 60000 };
  if (engine === "chromium")
    return puppeteer.launch({ ...common, browser: "chrome", executablePath: "/usr/bin/chromium", args: ChromiumArgs });
  return puppeteer.launch({ ...common, browser: "firefox", executablePath: "/usr/bin/firefox-esr",
                            extraPrefsFirefox: { "browser.shell.checkDefaultBrowser": false } });
}

function FreePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => { const port = server.address().port; server.close(() => resolve(port)); });
    server.on("error", reject);
  });
}

// An X server for WebKit's browsers, one for the whole run.
let Display = null;
// Asked for by the two rows of cases at once: one server, started once.
let Starting = null;
function XDisplay() {
  Starting = Starting || StartDisplay();
  return Starting;
}
async function StartDisplay() {
  for (let n = 90 + Math.floor(Math.random() * 200); ; n++) {
    if (fs.existsSync("/tmp/.X11-unix/X" + n) || fs.existsSync("/tmp/.X" + n + "-lock"))
      continue;
    const proc = spawn("Xvfb", [":" + n, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"], { stdio: "ignore" });
    for (let i = 0; i < 100 && !fs.existsSync("/tmp/.X11-unix/X" + n); i++)
      await new Promise(r => setTimeout(r, 50));
    if (!fs.existsSync("/tmp/.X11-unix/X" + n)) {
      proc.kill();
      continue;
    }
    Display = { name: ":" + n, proc };
    return Display.name;
  }
}
export function StopDisplay() {
  if (Display)
    Display.proc.kill();
  Display = null;
  Starting = null;
}

// WebKit's drivers still running; a run that ends leaves none behind, nor
// the browsers they started.
const Drivers = new Set();
process.on("exit", () => {
  for (const driver of Drivers)
    try { process.kill(-driver.pid, "SIGKILL"); } catch (E) { /* gone already */ }
});

async function LaunchWebKit() {
  const display = await XDisplay();
  const port = await FreePort();
  // A group of its own, so that what it started goes with it.
  const driver = spawn("WebKitWebDriver", ["--port=" + port],
                       { stdio: "ignore", detached: true, env: { ...process.env, DISPLAY: display } });
  Drivers.add(driver);
  driver.once("exit", () => Drivers.delete(driver));
  const stop = () => new Promise(resolve => {
    if (driver.exitCode !== null)
      return resolve();
    driver.once("exit", resolve);
    driver.kill();
  });
  for (let i = 0; i < 100; i++) {
    const up = await new Promise(r => { const s = net.connect(port, "127.0.0.1", () => { s.end(); r(true); }); s.on("error", () => r(false)); });
    if (up)
      break;
    await new Promise(r => setTimeout(r, 50));
  }
  const capabilities = { browserName: "MiniBrowser", "webkitgtk:browserOptions": {
    binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"] } };
  try {
    const session = await new Builder().usingServer("http://127.0.0.1:" + port).withCapabilities(capabilities).build();
    return new TSeleniumPage(session, stop);
  } catch (E) {
    await stop();
    throw E;
  }
}

// The browsers of Chromium and Firefox, one for each engine for the whole
// run: each case has a context of its own (cookies, storage, workers, cache).
const Browsers = {};
export async function CloseBrowsers() {
  for (const Engine of Object.keys(Browsers))
    await (await Browsers[Engine]).close().catch(() => {});
}

// A fresh page opened at url, in a fresh context, or (own) in a browser of its
// own with a profile as a player's (Chromium finds nothing installable in a
// private context).
export async function OpenPage(engine, url, options = {}) {
  let page;
  if (engine === "webkit") {
    page = await LaunchWebKit();
  } else if (options.own) {
    const browser = await Launch(engine);
    page = new TPuppeteerPage(engine, browser, (await browser.pages())[0] || await browser.newPage());
  } else {
    Browsers[engine] = Browsers[engine] || Launch(engine);
    const context = await (await Browsers[engine]).createBrowserContext();
    page = new TPuppeteerPage(engine, context, await context.newPage());
  }
  try {
    await page.Open(url, options);
  } catch (E) {
    await page.Close();
    throw E;
  }
  return page;
}
