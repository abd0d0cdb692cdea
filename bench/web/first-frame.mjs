// The time from navigation to the first frame drawn, the game's page beside
// the floor (bench/web/floor.html), in Chromium, Firefox and WebKit: each
// page opened afresh, rounds interleaved, medians.
//   (cd tests/web && npm ci) && node bench/web/first-frame.mjs [build-web/zarnok.html] [rounds]
// ENGINES="chromium webkit" measures only those.

import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { CloseBrowsers, OpenPage, StopDisplay } from "../../tests/web/engines.mjs";

const Here = path.dirname(fileURLToPath(import.meta.url));
const Game = pathToFileURL(path.resolve(process.argv[2] || "build-web/zarnok.html")).href;
const FloorFile = pathToFileURL(path.join(Here, "floor.html")).href;
const Rounds = Number(process.argv[3] || 7);

// The first drawImage or fillRect on a canvas, then the frame it lands in.
const FirstFrame = `window.FirstFrame = new Promise(Done => {
  for (const Name of ["drawImage", "fillRect"]) {
    const Plain = CanvasRenderingContext2D.prototype[Name];
    CanvasRenderingContext2D.prototype[Name] = function () {
      if (!window.FirstDraw) { window.FirstDraw = true; requestAnimationFrame(() => Done(performance.now())); }
      return Plain.apply(this, arguments);
    };
  }
});`;

async function Measure(Engine, Url) {
  const Page = await OpenPage(Engine, Url, { before: FirstFrame });
  try {
    return await Page.Script("return window.FirstFrame");
  } finally {
    await Page.Close();
  }
}

// The floor at the game's client size and face, as the game's page says them.
async function FloorUrl(Engine) {
  const Page = await OpenPage(Engine, Game);
  try {
    for (let Tries = 0; Tries < 200; Tries++) {
      const Facts = await Page.Script("return window.ZarnokFacts");
      if (Facts && Facts.ClientWidth)
        return `${FloorFile}?${new URLSearchParams({ width: Facts.ClientWidth, height: Facts.ClientHeight, face: Facts.Face })}`;
      await new Promise(Done => setTimeout(Done, 50));
    }
    throw new Error("the game's page never opened its window");
  } finally {
    await Page.Close();
  }
}

const Median = Values => [...Values].sort((A, B) => A - B)[Values.length >> 1];
console.log(`navigation to first frame (ms), medians of ${Rounds} rounds:`);
console.log("engine        game   floor   game / floor");
for (const Engine of (process.env.ENGINES || "chromium firefox webkit").split(" ")) {
  const Times = { game: [], floor: [] }, Floor = await FloorUrl(Engine);
  for (let Round = 0; Round < Rounds; Round++)
    for (const [Name, Url] of [["game", Game], ["floor", Floor]])
      Times[Name].push(await Measure(Engine, Url));
  const G = Median(Times.game), F = Median(Times.floor);
  console.log(`${Engine.padEnd(10)} ${G.toFixed(0).padStart(7)} ${F.toFixed(0).padStart(7)} ${(G / F).toFixed(2).padStart(14)}`);
}
await CloseBrowsers();
StopDisplay();
