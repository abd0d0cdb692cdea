// The three browser engines, each behind the same small page object: open a
// page at a size, run script in it, press keys, click, screenshot, read the
// console's errors. Chromium and Firefox through puppeteer-core (CDP and
// WebDriver BiDi), WebKit through selenium-webdriver and WebKitWebDriver on
// an Xvfb of its own. What an engine cannot do, it says (Engines). Every
// program started here has a limit on what it must do (Within) and ends with
// the run (programs.mjs).

import { spawnSync } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { Builder, Key, error as SeleniumError } from "selenium-webdriver";
import { Start, Watch, Within } from "./programs.mjs";

const ChromiumArgs = ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                      "--disable-sync", "--no-first-run"];

// A script run in the page before its own (a browser lacking something, a
// gamepad): WebKit's WebDriver cannot add one, so there the page is a copy
// with the script first in its head, in a folder of its own that the page's
// Close removes.
function PageWithScript(url, before) {
  const source = fs.readFileSync(new URL(url), "utf8");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zarnok-page-"));
  const copy = path.join(dir, path.basename(new URL(url).pathname));
  fs.writeFileSync(copy, source.replace("<head>", "<head>\n<script>" + before + "</script>"));
  return { url: "file://" + copy, dir };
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
  constructor(engine, browser, page, program) {
    this.Engine = engine;
    this.Browser = browser;
    this.Page = page;
    this.Programs = [program];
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
  // A letter as a keyboard of its script types it, a key press with the
  // letter as its key: in Chromium its own input events (puppeteer's
  // keyboard only inserts such a letter as text there, with no key
  // pressed), in Firefox WebDriver BiDi's key actions.
  async TypeLetter(letter) {
    if (this.Engine !== "chromium") {
      await this.Page.keyboard.down(letter);
      await this.Page.keyboard.up(letter);
      return;
    }
    const Cdp = this.CdpSession || (this.CdpSession = await this.Page.createCDPSession());
    await Cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: letter, text: letter });
    await Cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: letter });
  }
  async Click(selector) { await this.Page.click(selector); }
  async Screenshot(file) { await this.Page.screenshot({ path: file }); }
  // The viewport as the screen shows it, one pixel a device pixel, as a PNG's base64.
  async DevicePicture() { return this.Page.screenshot({ encoding: "base64" }); }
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
  constructor(driver, program) {
    this.Engine = "webkit";
    this.Driver = driver;
    this.Programs = [program, Display.Program];
  }
  async Open(url, { width = 1000, height = 900, before = null } = {}) {
    // The window's outer size: the page's viewport made the size asked for.
    await this.Driver.manage().window().setRect({ width, height, x: 0, y: 0 });
    await this.Driver.get("about:blank");
    const inner = await this.Driver.executeScript("return [innerWidth, innerHeight]");
    await this.Driver.manage().window().setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
    if (url.startsWith("file:")) {
      const copy = PageWithScript(url, ErrorRecorder + (before || ""));
      this.Copy = copy.dir;
      url = copy.url;
    } else if (before) {
      throw new Error("WebKit's driver cannot run a script before a served page's own");
    }
    await this.Driver.get(url);
  }
  async Script(body, ...args) { return this.Driver.executeScript(body, ...args); }
  async Title() { return this.Driver.getTitle(); }
  async KeyDown(name) { await this.Driver.actions().keyDown(SeleniumKeys[name] || name).perform(); }
  async KeyUp(name) { await this.Driver.actions().keyUp(SeleniumKeys[name] || name).perform(); }
  async Type(text) { await this.Driver.actions().sendKeys(text).perform(); }
  async TypeLetter(letter) { await this.Driver.actions().keyDown(letter).keyUp(letter).perform(); }
  async Click(selector) {
    const element = await this.Driver.findElement({ css: selector });
    await this.Driver.actions().move({ origin: element }).press().release().perform();
  }
  // The X server's picture of the browser's window, as the player sees it:
  // without its compositing mode WebKitGTK's driver takes none of a page
  // with a box up (no answer in 20 s).
  async Screenshot(file) {
    const { x, y, width, height } = await this.Driver.manage().window().getRect();
    const made = spawnSync("import", ["-display", Display.name, "-window", "root", "-crop", `${width}x${height}+${x}+${y}`,
                                      "+repage", file], { encoding: "utf8", timeout: 20000 });
    if (made.status !== 0)
      throw new Error("import took no screenshot: " + (made.error ? made.error.message : made.stderr));
  }
  async ConsoleErrors() { return (await this.Driver.executeScript("return window.ZarnokErrors || []")) || []; }
  // Its screenshots are the X server's picture of the whole browser window.
  async DevicePicture() { return null; }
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
    try {
      await this.Driver.quit();
    } finally {
      await this.Programs[0].Stop();
      if (this.Copy)
        fs.rmSync(this.Copy, { recursive: true, force: true });
    }
  }
}

// WebKit's driver lost its session (its page process gone), not a check of
// the case: the kernel may say why (a trap in WebKitGTK's threaded
// compositor, without a GPU). A lost session fails the case all the same.
export function IsLostSession(E) {
  return E instanceof SeleniumError.WebDriverError &&
         !(E instanceof SeleniumError.JavascriptError || E instanceof SeleniumError.ScriptTimeoutError);
}
const Traps = () => (spawnSync("dmesg", [], { encoding: "utf8", timeout: 5000 }).stdout || "")
  .split("\n").filter(Line => /traps:.*(webkit|WebKit|Compositor)/.test(Line));
const TrapsBefore = Traps().length;
// The kernel's trap lines since the run began (none when its log cannot be read).
export function NewTraps() {
  return Traps().slice(TrapsBefore);
}

// Engines: what each can do beyond keys, clicks and script.
export const Engines = {
  chromium: { touch: true, scale: true, cdp: true, hide: true, alone: false },
  // Firefox shows one of its pages at a time: a page playing beside the
  // two-minute game was found hidden (document.visibilityState), its game
  // standing, in 3 runs of 3; its long case plays after the others.
  firefox: { touch: false, scale: true, cdp: false, hide: true, alone: true },
  // WebKit's driver opens a "tab" as a window of its own: the game's page
  // stays visible behind it. WebKitGTK's page process takes about two cores
  // on an Xvfb: its long cases play after the others (alone).
  webkit: { touch: false, scale: false, cdp: false, hide: false, alone: true },
};

// Only the fonts in the folders given, for a browser (its environment's
// FONTCONFIG_FILE): a player's system that lacks some script's fonts. A
// private fontconfig configuration, with a cache of its own, in a folder
// the run removes as it ends.
let Private = null;
function PrivateFolder() {
  if (!Private) {
    Private = fs.mkdtempSync(path.join(os.tmpdir(), "zarnok-system-"));
    process.on("exit", () => fs.rmSync(Private, { recursive: true, force: true }));
  }
  return Private;
}
function FontEnvironment(fonts) {
  if (!fonts)
    return {};
  const file = path.join(PrivateFolder(), "fonts-" + fonts.join("-").replace(/[^A-Za-z0-9]+/g, "-") + ".conf");
  fs.writeFileSync(file, `<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n` +
                         fonts.map(Folder => `  <dir>${Folder}</dir>\n`).join("") +
                         `  <cachedir>${path.join(PrivateFolder(), "font-cache")}</cachedir>\n</fontconfig>\n`);
  return { FONTCONFIG_FILE: file };
}

// WebKitGTK takes the player's language from the C library's locale
// (LANG), which its browser has only where the system has that locale: the
// first of the languages' (a language alone: the first of its regions')
// compiled from glibc's own sources (package locales) into the run's
// folder, as a player's desktop in that language has it. It says only that
// one language (navigator.languages). Null where glibc has no such locale.
const LocaleSources = "/usr/share/i18n/locales";
function LocaleEnvironment(languages) {
  if (!languages)
    return {};
  const [Language, Region] = languages[0].split("-");
  const Sources = fs.existsSync(LocaleSources) ? fs.readdirSync(LocaleSources) : [];
  const Name = Region ? `${Language}_${Region.toUpperCase()}` : Sources.includes(Language) ? Language :
    Sources.filter(Source => Source.startsWith(Language + "_") && !Source.includes("@")).sort()[0];
  if (!Name || !Sources.includes(Name))
    return null;
  const Locales = path.join(PrivateFolder(), "locales"), Locale = Name + ".UTF-8";
  if (!fs.existsSync(path.join(Locales, Locale))) {
    fs.mkdirSync(Locales, { recursive: true });
    const made = spawnSync("localedef", ["-i", Name, "-f", "UTF-8", path.join(Locales, Locale)], { encoding: "utf8", timeout: 60000 });
    if (!fs.existsSync(path.join(Locales, Locale)))
      throw new Error(`localedef made no ${Locale}: ` + (made.error ? made.error.message : made.stderr));
  }
  return { LOCPATH: Locales, LANG: Locale, LC_ALL: Locale, LANGUAGE: "" };
}
// Why WebKit cannot be set to the languages, or null where it can.
export function WebKitCannotSpeak(languages) {
  return LocaleEnvironment(languages) === null &&
         `glibc has no locale of ${languages[0]} to compile (${LocaleSources}, package locales)`;
}

// A browser started within 30 s, each call to it answered within 60 s; set
// to the player's languages where they are given (its own setting, which
// the page reads as navigator.languages), and to the fonts given.
async function Launch(engine, languages = null, fonts = null) {
  const common = { headless: true, timeout: 30000, protocolTimeout: 60000, env: { ...process.env, ...FontEnvironment(fonts) } };
  const chromiumLanguages = languages ? ["--lang=" + languages[0], "--accept-lang=" + languages.join(",")] : [];
  const firefoxLanguages = languages ? { "intl.accept_languages": languages.join(",") } : {};
  const browser = await (engine === "chromium"
    ? puppeteer.launch({ ...common, browser: "chrome", executablePath: "/usr/bin/chromium",
                         args: [...ChromiumArgs, ...chromiumLanguages] })
    : puppeteer.launch({ ...common, browser: "firefox", executablePath: "/usr/bin/firefox-esr",
                         extraPrefsFirefox: { "browser.shell.checkDefaultBrowser": false, ...firefoxLanguages } }));
  browser.Program = Watch(engine === "chromium" ? "Chromium" : "Firefox", browser.process());
  return browser;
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
const Socket = n => "/tmp/.X11-unix/X" + n;
async function StartDisplay() {
  for (let n = 90 + Math.floor(Math.random() * 200), Tries = 0; ; n++) {
    if (fs.existsSync(Socket(n)) || fs.existsSync("/tmp/.X" + n + "-lock"))
      continue;
    const program = Start("Xvfb", "Xvfb", [":" + n, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"]);
    for (let i = 0; i < 200 && !fs.existsSync(Socket(n)) && !program.Ended; i++)
      await new Promise(r => setTimeout(r, 50));
    if (fs.existsSync(Socket(n))) {
      Display = { name: ":" + n, Program: program };
      return Display.name;
    }
    program.Kill();
    // Another run took the number first, or the server cannot start at all.
    if (++Tries === 3)
      throw new Error("Xvfb did not start within 10 s\n    " + program.Tail());
  }
}
export function StopDisplay() {
  if (Display)
    Display.Program.Kill();
  Display = null;
  Starting = null;
}

// WebKitGTK on an X server with no GPU loses its page process now and then
// (the kernel logs a trap in its threaded compositor); without the
// compositing mode it does not. A fact of WebKitGTK on such a screen, not of
// the game: the driver hands its environment to the browser it starts.
// And WebKitGTK 2.50's JavaScriptCore, on x86-64, now and then stops the
// page with "RuntimeError: Out of bounds memory access" in the game's frame
// painting: as the game starts, about one start in a thousand, which with
// its on-stack replacement (a running loop moved into a faster tier) off
// never came back in 2,800; and later in play, about one gamepad case in
// four hundred, which it does not stop. Both are as often with the game as
// it was before its boxes had languages, and never in Chromium or Firefox
// (docs/web-tests.md).
const WebKitEnvironment = { WEBKIT_DISABLE_COMPOSITING_MODE: "1", JSC_useWasmOSR: "false" };

// WebKit's driver, up within 10 s, and a session with its browser within
// 60 s; in the languages and with the fonts given.
async function LaunchWebKit(languages = null, fonts = null) {
  const display = await XDisplay();
  const port = await FreePort();
  const locale = LocaleEnvironment(languages);
  if (locale === null)
    throw new Error(WebKitCannotSpeak(languages));
  const program = Start("WebKitWebDriver", "WebKitWebDriver", ["--port=" + port],
                        { env: { ...process.env, ...WebKitEnvironment, ...locale, ...FontEnvironment(fonts), DISPLAY: display } });
  const Up = () => new Promise(r => { const s = net.connect(port, "127.0.0.1", () => { s.end(); r(true); }); s.on("error", () => r(false)); });
  try {
    await Within(10, "WebKitWebDriver's start", (async () => {
      while (!(await Up()))
        await new Promise(r => setTimeout(r, 50));
    })(), [program]);
    const capabilities = { browserName: "MiniBrowser", "webkitgtk:browserOptions": {
      binary: "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"] } };
    const session = await Within(60, "WebKit's session", new Builder().usingServer("http://127.0.0.1:" + port)
      .withCapabilities(capabilities).build(), [program, Display.Program]);
    return new TSeleniumPage(session, program);
  } catch (E) {
    program.Kill();
    throw E;
  }
}

// The browsers of Chromium and Firefox, one for each engine for the whole
// run: each case has a context of its own (cookies, storage, workers, cache).
const Browsers = {};
export async function CloseBrowsers() {
  for (const Engine of Object.keys(Browsers)) {
    const browser = await Browsers[Engine].catch(() => null);
    if (browser)
      await Within(30, "closing " + Engine, browser.close()).catch(() => browser.Program.Kill());
  }
}

// A fresh page opened at url, in a fresh context, or (own) in a browser of its
// own with a profile as a player's (Chromium finds nothing installable in a
// private context); languages and fonts (folders) as Launch takes them.
export async function OpenPage(engine, url, options = {}) {
  let page;
  if (engine === "webkit") {
    page = await LaunchWebKit(options.languages, options.fonts);
  } else if (options.own || options.languages || options.fonts) {
    const browser = await Launch(engine, options.languages, options.fonts);
    page = new TPuppeteerPage(engine, browser, (await browser.pages())[0] || await browser.newPage(), browser.Program);
  } else {
    Browsers[engine] = Browsers[engine] || Launch(engine);
    const browser = await Browsers[engine];
    const context = await browser.createBrowserContext();
    page = new TPuppeteerPage(engine, context, await context.newPage(), browser.Program);
  }
  try {
    await page.Open(url, options);
  } catch (E) {
    await Within(30, "closing the page", page.Close()).catch(() => page.Programs[0].Kill());
    throw E;
  }
  return page;
}
