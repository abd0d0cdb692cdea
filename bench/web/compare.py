"""The game's page beside the floor (bench/web/floor.html, the least a page
doing the game's job costs), in one run, each in a fresh headless Chromium:
CPU time of the renderer and GPU processes over 20 s, the time from the
navigation to the first frame drawn, the page's size; three rounds, medians.
    bash scripts/build-web.sh && /usr/bin/python3 bench/web/compare.py [build-web/zarnok.html]"""

import gzip
import os
import pathlib
import shutil
import sys
import tempfile
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# GPU=swiftshader draws through ANGLE's SwiftShader instead: the canvas and
# the compositor on the GPU path a player's Chromium takes, their GPU work
# done on the CPU.
GPU_FLAGS = {"": ["--disable-gpu"], "swiftshader": ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]}
DRAWN_BY = " ".join(GPU_FLAGS[os.environ.get("GPU", "")])
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--no-first-run"] + DRAWN_BY.split()

SECONDS = float(os.environ.get("SECONDS_OF_PLAY", "20"))
ROUNDS = int(os.environ.get("ROUNDS", "3"))
WARM_UP = float(os.environ.get("WARM_UP_SECONDS", "3"))
HZ = os.sysconf("SC_CLK_TCK")

# The first drawImage, fillRect or putImageData on a canvas, then the frame it
# lands in.
FIRST_FRAME = """
window.FirstFrame = new Promise(Done => {
  for (const Name of ["drawImage", "fillRect", "putImageData"]) {
    const Plain = CanvasRenderingContext2D.prototype[Name];
    CanvasRenderingContext2D.prototype[Name] = function () {
      if (!window.FirstDraw) {
        window.FirstDraw = true;
        requestAnimationFrame(() => Done(performance.now()));
      }
      return Plain.apply(this, arguments);
    };
  }
});
"""


def processes_under(root):
    """Every process under root: its pid, its --type and its CPU seconds."""
    parents, found = {}, []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            parents[int(pid)] = (int(fields[1]), (int(fields[11]) + int(fields[12])) / HZ)
        except (OSError, IndexError):
            continue
    for pid, (parent, cpu) in parents.items():
        ancestor = parent
        while ancestor not in (0, 1, root) and ancestor in parents:
            ancestor = parents[ancestor][0]
        if ancestor != root:
            continue
        try:
            # Chromium rewrites its processes' command lines as one string.
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                args = f.read().replace(b"\0", b" ").decode(errors="replace").split()
        except OSError:
            continue
        kind = next((a[7:] for a in args if a.startswith("--type=")), "browser")
        found.append((pid, kind, cpu))
    return found


def cpu_by_kind(before, after):
    start = {pid: cpu for pid, _, cpu in before}
    totals = {}
    for pid, kind, cpu in after:
        totals[kind] = totals.get(kind, 0.0) + cpu - start.get(pid, 0.0)
    return totals


def measure(url, scale=1):
    # A browser of its own, with the first-frame probe in before the page's
    # script, on a screen of the device pixel ratio scale.
    profile = tempfile.mkdtemp(prefix="zarnok-bench-")
    options = webdriver.ChromeOptions()
    for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile, "--window-size=1000,900",
                                  "--force-device-scale-factor=%g" % scale]:
        options.add_argument(flag)
    service = Service("/usr/bin/chromedriver")
    browser = webdriver.Chrome(service=service, options=options)
    try:
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FRAME})
        browser.get(url)
        first = browser.execute_script("return window.FirstFrame")
        facts = browser.execute_script("return window.ZarnokFacts")
        # Past the start: the WebAssembly's optimised compile runs in the
        # renderer's background threads in the first seconds.
        time.sleep(WARM_UP)
        before = processes_under(service.process.pid)
        time.sleep(SECONDS)
        after = processes_under(service.process.pid)
        cpu = cpu_by_kind(before, after)
    finally:
        browser.quit()
        shutil.rmtree(profile, ignore_errors=True)
    with open(urllib.parse.urlsplit(url).path, "rb") as f:
        data = f.read()
    renderer, gpu = cpu.get("renderer", 0.0), cpu.get("gpu-process", 0.0)
    return {"renderer": renderer, "gpu": gpu, "both": renderer + gpu, "first": first, "facts": facts,
            "size": len(data), "gzipped": len(gzip.compress(data, 9))}


def main():
    game = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web/zarnok.html").resolve().as_uri()
    floor = pathlib.Path(__file__).resolve().with_name("floor.html").as_uri()
    # Interleaved rounds, the median of each figure: the machine's other work
    # weighs on both alike. The floor at the game's client size and face, as
    # the game's page says them (window.ZarnokFacts).
    runs = {"game": [], "floor": []}
    for _ in range(ROUNDS):
        runs["game"].append(measure(game))
        facts = runs["game"][0]["facts"]
        asked = {"width": facts["ClientWidth"], "height": facts["ClientHeight"], "face": facts["Face"]}
        runs["floor"].append(measure(floor + "?" + urllib.parse.urlencode(asked)))

    def median(name, key):
        values = sorted(run[key] for run in runs[name])
        return values[len(values) // 2]

    print("headless Chromium (%s), %d rounds of %g s of play, medians:" % (DRAWN_BY, ROUNDS, SECONDS))
    print("%-32s %12s %12s" % ("", "game", "floor"))
    rows = [("CPU of the renderer (s)", "renderer", "%.2f"), ("CPU of the GPU process (s)", "gpu", "%.2f"),
            ("renderer + GPU (s)", "both", "%.2f"), ("navigation to first frame (ms)", "first", "%.0f"),
            ("page size (bytes)", "size", "%d"), ("page size gzipped (bytes)", "gzipped", "%d")]
    for label, key, form in rows:
        print("%-32s %12s %12s" % (label, form % median("game", key), form % median("floor", key)))
    print("renderer + GPU: the game %.2f x the floor" % (median("game", "both") / max(median("floor", "both"), 1e-9)))


if __name__ == "__main__":
    main()
