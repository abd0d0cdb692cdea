"""The game's page in a real headless Chromium, driven as a player would:
keys and taps sent through the browser's input, the game read back from its
canvas. One TPage is one browser with a fresh profile."""

import os
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--no-first-run"]

BLUE = (0, 0, 255)     # the ships
GREY = (128, 128, 128) # the shots
PLAYER_ROWS = (470, 574)  # the player's ship sits at the bottom

# Reads part of the canvas back in the game's own pixels: the box around the
# pixels of one colour, or the runs of rows that hold it.
_PROBE = """
const [Colour, Left, Top, Width, Height] = arguments;
const Canvas = document.getElementById("zarnok-canvas");
const S = Canvas.width / 856;
const Data = Canvas.getContext("2d").getImageData(Left * S, Top * S, Width * S, Height * S).data;
let Box = null, Rows = [];
for (let Y = 0; Y < Height; Y++) {
  let InRow = false;
  for (let X = 0; X < Width; X++) {
    const I = (Y * S * Width * S + X * S) * 4;
    if (Data[I] !== Colour[0] || Data[I + 1] !== Colour[1] || Data[I + 2] !== Colour[2]) continue;
    InRow = true;
    if (Box === null) Box = {left: X, top: Y, right: X, bottom: Y};
    Box.left = Math.min(Box.left, X); Box.right = Math.max(Box.right, X); Box.bottom = Y;
  }
  Rows.push(InRow);
}
let Runs = 0;
for (let Y = 0; Y < Rows.length; Y++) if (Rows[Y] && (Y === 0 || !Rows[Y - 1])) Runs++;
return {time: performance.now(), box: Box && {left: Box.left + Left, top: Box.top + Top,
        right: Box.right + Left, bottom: Box.bottom + Top}, runs: Runs};
"""


class TPage:
    def __init__(self, url, width=1000, height=900, scale=1, touch=False, before=None, started=True):
        """Before: a script run in the page before its own; started: wait for the game's window."""
        self.Profile = tempfile.mkdtemp(prefix="zarnok-chromium-")
        options = webdriver.ChromeOptions()
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self.Profile)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        try:
            self.Browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        except Exception:
            shutil.rmtree(self.Profile, ignore_errors=True)
            raise
        self.HasTouch = touch
        # The screen before the page opens, so that the page sees it from its start.
        self.Browser.get("about:blank")
        self.Browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
        if touch:
            self.Browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if before:
            self.Browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before})
        self.Browser.get(url)
        if started:
            self.WaitFor(lambda: self.Browser.title.startswith("Score: "), 10, "the game's window")

    def Close(self):
        try:
            self.Browser.quit()
        finally:
            shutil.rmtree(self.Profile, ignore_errors=True)

    def WaitFor(self, condition, seconds, what, every=0.02):
        """Every: seconds between looks; each look is work for the page's own thread."""
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("no %s within %g s" % (what, seconds))
            time.sleep(every)

    def Script(self, code, *args):
        return self.Browser.execute_script(code, *args)

    def Probe(self, colour, left=0, top=0, width=856, height=574):
        return self.Script(_PROBE, list(colour), left, top, width, height)

    def Player(self):
        top, bottom = PLAYER_ROWS
        return self.Probe(BLUE, 0, top, 856, bottom - top)["box"]

    def Alien(self, rows=PLAYER_ROWS[0] - 10):
        """Rows: how far down to look; fewer rows read keep the page's own work light."""
        return self.Probe(BLUE, 0, 0, 856, rows)

    def Shots(self):
        return self.Probe(GREY, 0, 0, 856, PLAYER_ROWS[0])

    def Canvas(self):
        return self.Browser.find_element(By.ID, "zarnok-canvas")

    def Key(self, key, hold=0.0):
        actions = ActionChains(self.Browser)
        actions.key_down(key)
        if hold:
            actions.pause(hold)
        actions.key_up(key)
        actions.perform()

    def HoldKey(self, key, code, repeats):
        """A key held down: its press, then the browser's auto-repeats, then its release."""
        event = {"key": key, "code": key, "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code}
        for repeat in range(repeats + 1):
            self.Browser.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="rawKeyDown", autoRepeat=repeat > 0))
            time.sleep(0.033)
        self.Browser.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def Boxes(self):
        """The dialogs up, each as its title, its text, its buttons and which has the focus."""
        return self.Script("""
            return Array.from(document.querySelectorAll("dialog[open]")).map(D => ({
              title: D.querySelector("h2").textContent, text: D.querySelector("p").textContent,
              buttons: Array.from(D.querySelectorAll("button")).map(B => B.textContent),
              focused: document.activeElement && D.contains(document.activeElement) ?
                       document.activeElement.textContent : null}));""")

    def WindowShown(self):
        return self.Script("return !document.getElementById('zarnok-place').hidden")

    def Message(self):
        return self.Script("return document.getElementById('zarnok-message').textContent")

    def TouchButton(self, name):
        return self.Browser.find_element(By.XPATH, "//div[@id='zarnok-touch']/button[normalize-space()='%s']" % name)

    def Touch(self, element, hold=0.0):
        """A finger on the element's middle, through the browser's touch input."""
        box = self.Script("const R = arguments[0].getBoundingClientRect();"
                          "return [R.left + R.width / 2, R.top + R.height / 2];", element)
        point = [{"x": box[0], "y": box[1]}]
        self.Browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        if hold:
            time.sleep(hold)
        self.Browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def ConsoleErrors(self):
        return [entry["message"] for entry in self.Browser.get_log("browser") if entry["level"] == "SEVERE"]

    def SaveScreenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.Browser.save_screenshot(path)
