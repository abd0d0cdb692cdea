// The time from navigation to the first frame drawn, the game's page beside
// the page's own window with no game in it (build-web/bench/window.html,
// made by the build from the page) and the floor (bench/web/floor.html), in
// Chromium, Firefox and WebKit: each page opened afresh, rounds interleaved,
// medians. Between them, "wasm only": the game's page with its window
// opened by window-only.js as soon as the WebAssembly is instantiated, the
// game never run, the soonest a window the game opens can be drawn.
//   (cd tests/web && npm ci) && node bench/web/first-frame.mjs [build-web/zarnok.html] [rounds]
// ENGINES="chromium webkit" measures only those. STAMPS=1 also says when the
// game's page and its own window made their calls on the way (medians, ms
// from navigation): the page's script run, the WebAssembly asked for and
// ready, the calls into ZarnokPage, the first timers, the first draw.

import fs from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { CloseBrowsers, OpenPage, StopDisplay } from "../../tests/web/engines.mjs";

const Here = path.dirname(fileURLToPath(import.meta.url));
const Game = pathToFileURL(path.resolve(process.argv[2] || "build-web/zarnok.html")).href;
const FloorFile = pathToFileURL(path.join(Here, "floor.html")).href;
const WindowFile = pathToFileURL(path.join(path.dirname(path.resolve(process.argv[2] || "build-web/zarnok.html")),
                                           "bench", "window.html")).href;
const Rounds = Number(process.argv[3] || 7);

// The first drawImage, fillRect or putImageData on a canvas, then the frame it
// lands in.
const FirstFrame = `window.FirstFrame = new Promise(Done => {
  for (const Name of ["drawImage", "fillRect", "putImageData"]) {
    const Plain = CanvasRenderingContext2D.prototype[Name];
    CanvasRenderingContext2D.prototype[Name] = function () {
      if (!window.FirstDraw) {
        window.FirstDraw = true;
        if (window.ZarnokStamps) ZarnokStamps.push(["first draw", performance.now()]);
        requestAnimationFrame(() => Done(performance.now()));
      }
      return Plain.apply(this, arguments);
    };
  }
});`;

// With STAMPS=1, run first in each page: its own calls stamped as it makes them.
const Stamping = `window.ZarnokStamps = [];
(function () {
  const Stamp = Name => ZarnokStamps.push([Name, performance.now()]);
  let Page;
  Object.defineProperty(window, "ZarnokPage", { configurable: true, get() { return Page; }, set(Made) {
    Stamp("the page's script");
    Page = Made;
    for (const Name of ["Start", "CanDraw", "Open", "Prepare", "PaintFrame"]) {
      const Plain = Made[Name];
      let Calls = 0;
      Made[Name] = function () {
        const First = Calls++ < 2;
        if (First) Stamp(Name + " called");
        const Result = Plain.apply(this, arguments);
        if (First) Stamp(Name + " done");
        return Result;
      };
    }
  } });
  const Instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function () {
    Stamp("WebAssembly asked for");
    return Instantiate.apply(this, arguments).then(Made => { Stamp("WebAssembly ready"); return Made; });
  };
  const Later = window.setTimeout;
  let Timers = 0;
  window.setTimeout = function (Call, Delay) {
    const Timer = ++Timers;
    if (Timer > 2) return Later.apply(this, arguments);
    Stamp("timer " + Timer + " set");
    return Later.call(this, function () { Stamp("timer " + Timer + " run"); return Call.apply(this, arguments); }, Delay);
  };
})();`;

// The first frame's time, and the stamps when they are asked for.
async function Measure(Engine, Url, Before = "") {
  const Page = await OpenPage(Engine, Url, { before: (process.env.STAMPS ? Stamping : "") + Before + FirstFrame });
  try {
    return await Page.Script("return window.FirstFrame.then(Time => [Time, window.ZarnokStamps || []])");
  } finally {
    await Page.Close();
  }
}

// The facts the game hands its page as it starts, as it sends them.
const KeepFacts = `const Parse = JSON.parse;
JSON.parse = function (Text) {
  const Value = Parse.apply(this, arguments);
  if (Value && Value.PutValues !== undefined) window.GameFacts = Text;
  return Value;
};`;

// The scripts that hand the floor the game's client size and face, and the
// page's own window the facts, as the game's page says them.
async function Urls(Engine) {
  const Page = await OpenPage(Engine, Game, { before: KeepFacts });
  try {
    for (let Tries = 0; Tries < 200; Tries++) {
      const Facts = await Page.Script("return window.ZarnokFacts");
      if (Facts && Facts.ClientWidth) {
        const Size = { width: Facts.ClientWidth, height: Facts.ClientHeight };
        const Caption = await Page.Script("return document.getElementById('zarnok-caption').textContent");
        const Floor = new URLSearchParams({ ...Size, face: Facts.Face });
        return { floor: `window.ZarnokFloorAsked = ${JSON.stringify(String(Floor))};`,
                 window: `window.ZarnokWindowFacts = ${JSON.stringify({ Facts: await Page.Script("return window.GameFacts"),
                                                                      Width: Size.width, Height: Size.height, Caption })};` };
      }
      await new Promise(Done => setTimeout(Done, 50));
    }
    throw new Error("the game's page never opened its window");
  } finally {
    await Page.Close();
  }
}

// window-only.js run as the WebAssembly is ready, and the game not started.
const WasmOnly = `(function () {
  const Plain = WebAssembly.instantiate;
  WebAssembly.instantiate = function () {
    return Plain.apply(this, arguments).then(() => {
${fs.readFileSync(path.join(Here, "window-only.js"), "utf8")}
      return new Promise(() => {});
    });
  };
})();`;

const Median = Values => [...Values].sort((A, B) => A - B)[Values.length >> 1];
console.log(`navigation to first frame (ms), medians of ${Rounds} rounds:`);
console.log("engine        game  wasm only  window   floor   game / window   wasm only / window   window / floor   game / floor");
for (const Engine of (process.env.ENGINES || "chromium firefox webkit").split(" ")) {
  const Times = { game: [], wasm: [], window: [], floor: [] }, Stamps = { game: [], window: [] };
  const Other = await Urls(Engine);
  for (let Round = 0; Round < Rounds; Round++)
    for (const [Name, Url, Before] of [["game", Game], ["wasm", Game, Other.window + WasmOnly], ["window", WindowFile, Other.window],
                                       ["floor", FloorFile, Other.floor]]) {
      const [Time, Made] = await Measure(Engine, Url, Before);
      Times[Name].push(Time);
      Stamps[Name]?.push(Made);
    }
  const [G, A, W, F] = [Median(Times.game), Median(Times.wasm), Median(Times.window), Median(Times.floor)];
  console.log(`${Engine.padEnd(10)} ${G.toFixed(0).padStart(7)} ${A.toFixed(0).padStart(10)} ${W.toFixed(0).padStart(7)} ` +
              `${F.toFixed(0).padStart(7)} ${(G / W).toFixed(2).padStart(15)} ${(A / W).toFixed(2).padStart(20)} ` +
              `${(W / F).toFixed(2).padStart(16)} ${(G / F).toFixed(2).padStart(14)}`);
  if (process.env.STAMPS)
    for (const Name of ["window", "game"]) {
      // In the order of the first round; a second call of a name is a row of
      // its own ("Prepare called #2").
      const Rows = {};
      for (const Made of Stamps[Name]) {
        const Seen = {};
        for (const [Stamp, Time] of Made) {
          Seen[Stamp] = (Seen[Stamp] || 0) + 1;
          (Rows[Seen[Stamp] > 1 ? `${Stamp} #${Seen[Stamp]}` : Stamp] ||= []).push(Time);
        }
      }
      console.log(`  ${Name}: ` + Object.entries(Rows).map(([Stamp, T]) => `${Stamp} ${Median(T).toFixed(1)}`).join(", "));
    }
}
await CloseBrowsers();
StopDisplay();
