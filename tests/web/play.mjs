// What every case of the page's tests shares: the engine it runs in (the
// runner starts one program of these tests per engine), the checks it makes,
// and Play, which opens a fresh page for a case and closes it after.
//   node --test-reporter=./report.mjs suite.mjs PAGE ENGINE  (run.mjs does it)

import { AsyncLocalStorage } from "node:async_hooks";
import Strict from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { Engines, IsLostSession, NewTraps, OpenPage } from "./engines.mjs";
import { TGame } from "./game.mjs";
import { Within } from "./programs.mjs";

export const PagePath = path.resolve(process.argv[2] || "build-web/zarnok.html");
export const Engine = process.argv[3] || "chromium";
const ShotDir = path.join(path.dirname(PagePath), "tests", "shots");

// What the case needs of the engine beyond keys, clicks and script: false
// when it can, else why not, for node:test's skip.
const Needs = { touch: "emulate a touch screen", scale: "emulate a high-density screen",
                cdp: "be driven over Chromium's protocol", hide: "hide a page behind another tab" };
export function Cannot(Need) {
  return !Engines[Engine][Need] && `${Engine} cannot ${Needs[Need]}`;
}

// node:assert's checks, each counted for the case that makes it: a case that
// checked nothing has not passed.
const Checks = new AsyncLocalStorage();
const Counted = F => (...Args) => {
  const Count = Checks.getStore();
  if (Count)
    Count.Made++;
  return F(...Args);
};
export const assert = new Proxy(Counted(Strict), {
  get: (Target, Name) => typeof Strict[Name] === "function" && Name !== "AssertionError" ? Counted(Strict[Name]) : Strict[Name],
});

// A case's body played on a fresh page of the game, for node:test:
//   test(Name, Play({ Screen, Before, Url, Own, Started, Minutes }, async (Game, Shots, t) => ...))
// Screen: the page's size, scale and touch; Before: a script run before the
// page's own; Url: the address (else the page from disk); Own: a browser of
// its own; Languages: the player's languages, a browser of its own set to
// them; Fonts: the folders of the only fonts the browser has, a browser of
// its own; Started: false where the game is not to start; Minutes: its
// limit (2). The body fails on an error on the page's console; it may
// Game.Skip.
export function Play(Options, Body) {
  if (typeof Options === "function")
    [Options, Body] = [{}, Options];
  const { Screen = {}, Before = null, Url = null, Own = false, Languages = null, Fonts = null, Started = true,
          Minutes = 2 } = Options;
  return async t => {
    let Page = null;
    const Count = { Made: 0, Skipped: false };
    const Run = async () => {
      Page = await OpenPage(Engine, Url ? await Url() : pathToFileURL(PagePath).href, { ...Screen, own: Own, languages: Languages,
                                                                                       fonts: Fonts, before: Before });
      const Game = new TGame(Page);
      Game.Log = Line => t.diagnostic(Line);
      Game.Skip = Why => { Count.Skipped = true; t.skip(Why); };
      if (Started)
        await Game.Started();
      await Checks.run(Count, () => Body(Game, Shot => Shots(Page, Shot), t));
      if (Count.Skipped)
        return;
      const Errors = await Page.ConsoleErrors();
      if (Errors.length)
        throw new Error("errors on the console: " + JSON.stringify(Errors));
      if (Count.Made === 0)
        throw new Error("the case checked nothing");
    };
    try {
      await Within(Minutes * 60, "the case", Run(), () => Page ? Page.Programs : []);
    } catch (Failure) {
      // Not a check of the case's but a browser's or a driver's fault: what they last wrote.
      if (Page && !(Failure instanceof Strict.AssertionError) && !/took longer than/.test(Failure.message)) {
        t.diagnostic(Page.Programs.map(P => P.Tail()).join("\n"));
        // And what the page said to the player, where the game stopped itself.
        const Said = await Within(10, "the page's message", new TGame(Page).Message())
          .catch(Fault => "(not read: " + Fault.message + ")");
        t.diagnostic("the page says: " + JSON.stringify(Said));
      }
      if (IsLostSession(Failure))
        for (const Line of NewTraps())
          t.diagnostic("the kernel: " + Line);
      if (Page)
        await Within(30, "the screenshot", Page.Screenshot(path.join(ShotDir, Named(t.name) + ".png"))).catch(() => {});
      throw Failure;
    } finally {
      if (Page)
        await Within(30, "closing the page", Page.Close(), Page.Programs).catch(() => Page.Programs[0].Kill());
    }
  };
}

const Named = Name => `${Engine}-${Name}`.replace(/[^A-Za-z0-9]+/g, "-").slice(0, 80);

// A screenshot of what the page shows, two frames on (a hidden page paints
// none: a second at most): WebKit's driver takes the picture last painted,
// which may not have a box just shown yet.
async function Shots(Page, Shot) {
  await Page.Script("return new Promise(Done => { setTimeout(Done, 1000); " +
                    "requestAnimationFrame(() => requestAnimationFrame(Done)); })");
  fs.mkdirSync(ShotDir, { recursive: true });
  await Page.Screenshot(path.join(ShotDir, `${Engine}-${Shot}.png`));
}
