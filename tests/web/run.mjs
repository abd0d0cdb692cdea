// Runs the page's cases in Chromium, Firefox and WebKit, each case on a
// fresh page (a context of its own) opened from disk; the long cases
// (minutes of play) beside the others. The last line says how
// many passed and failed.
//   node tests/web/run.mjs build-web/zarnok.html [chromium firefox webkit]
// CASES="resized" runs only the cases whose names hold those words.
// A failed case keeps its screenshot in build-web/tests/shots/.

import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { Cases } from "./cases.mjs";
import { CloseBrowsers, Engines, IsWebKitDriverFault, OpenPage, StopDisplay } from "./engines.mjs";
import { TGame } from "./game.mjs";
import { SiteCases } from "./site.mjs";

const PagePath = path.resolve(process.argv[2] || "build-web/zarnok.html");
const Chosen = process.argv.slice(3).length ? process.argv.slice(3) : Object.keys(Engines);
const PageUrl = pathToFileURL(PagePath).href;
const ShotDir = path.join(path.dirname(PagePath), "tests", "shots");
fs.rmSync(ShotDir, { recursive: true, force: true });
fs.mkdirSync(ShotDir, { recursive: true });

const Results = { Passed: 0, Failed: 0, Known: 0, Said: [] };
// Faults of an engine's own, not the game's: the case runs and says what it
// found; that failure, and no other, is reported as known and does not fail
// the run. WebKit's page process died in some runs of the two-minute game
// while other pages started beside it, and its driver's session with it; a
// check of the case that fails there still fails the run.
const KnownFaults = {
  webkit: (Case, Failure) => Case.Name.startsWith("an untouched game") && IsWebKitDriverFault(Failure)
    ? "WebKit's page process or driver failed in the two-minute game" : null,
};
const Name = (Engine, Case, Row) => `${Engine}: ${Case.Name}${Row ? " [" + Row[0] + "]" : ""}`;

// A case that hangs fails, and the run goes on: the long ones play for
// minutes, the others for seconds.
function InTime(Promised, Seconds, What) {
  let Timer;
  const Late = new Promise((_, reject) => {
    Timer = setTimeout(() => reject(new Error(What + " took longer than " + Seconds + " s")), Seconds * 1000);
  });
  return Promise.race([Promised, Late]).finally(() => clearTimeout(Timer));
}

async function RunOne(Engine, Case, Row) {
  const Title = Name(Engine, Case, Row);
  const Lines = [];
  let Page = null, Failure = null;
  const Started = Date.now();
  const File = Title.replace(/[^A-Za-z0-9]+/g, "-").slice(0, 80);
  const Play = async () => {
    // A script of the case's (a row's own, or the case's Before) runs before the page's.
    const Url = Case.Url ? await Case.Url() : PageUrl;
    Page = await OpenPage(Engine, Url, { ...(Case.Screen || {}), own: Case.Own, before: Row ? Row[1] : Case.Before || null });
    const Game = new TGame(Page);
    Game.Log = Line => Lines.push(Line);
    if (Case.Started !== false)
      await Game.Started();
    // Two frames first (a hidden page paints none: a second at most): WebKit's
    // driver takes the picture last painted, which may not have a box just
    // shown yet.
    const Shots = async Shot => {
      await Page.Script("return new Promise(Done => { setTimeout(Done, 1000); " +
                        "requestAnimationFrame(() => requestAnimationFrame(Done)); })");
      await Page.Screenshot(path.join(ShotDir, `${Engine}-${Shot}.png`));
    };
    await Case.Run(Game, Shots, Row, Engine);
    const Errors = await Page.ConsoleErrors();
    if (Errors.length)
      throw new Error("errors on the console: " + JSON.stringify(Errors));
  };
  try {
    await InTime(Play(), Case.Slow ? 420 : 120, "the case");
  } catch (E) {
    Failure = E;
    if (Page)
      await InTime(Page.Screenshot(path.join(ShotDir, File + ".png")), 30, "the screenshot").catch(() => {});
  } finally {
    if (Page)
      await InTime(Page.Close(), 30, "closing the page").catch(() => {});
  }
  const Seconds = ((Date.now() - Started) / 1000).toFixed(1);
  const Known = Failure && KnownFaults[Engine] && KnownFaults[Engine](Case, Failure);
  console.log(`${Known ? "KNOWN" : Failure ? "FAIL" : "ok  "} ${Title} (${Seconds} s)`);
  for (const Line of Lines)
    console.log(Line);
  if (Known) {
    console.log("    " + String(Failure.message || Failure) + ": " + Known);
    Results.Known++;
  } else if (Failure) {
    console.log("    " + String(Failure.stack || Failure).split("\n").slice(0, 4).join("\n    "));
    Results.Failed++;
  } else {
    Results.Passed++;
  }
}

async function RunCases(Engine, List) {
  for (const Case of List) {
    const Missing = (Case.Needs || []).filter(Need => !Engines[Engine][Need]);
    if (Missing.length) {
      const Line = `not run: ${Name(Engine, Case)}: ${Engine} cannot ${Missing.map(N =>
        ({ touch: "emulate a touch screen", scale: "emulate a high-density screen", cdp: "be driven over Chromium's protocol",
           hide: "hide a page behind another tab" })[N]).join(", ")}`;
      console.log(Line);
      Results.Said.push(Line);
      continue;
    }
    for (const Row of Case.Table || [null])
      await RunOne(Engine, Case, Row);
  }
}

// CASES="words" runs only the cases whose names hold them.
const AllCases = [...Cases, ...SiteCases].filter(Case => !process.env.CASES || Case.Name.includes(process.env.CASES));
const Started = Date.now();
// One engine at a time, its long cases beside its others (after them for an
// engine that plays alone: Engines): more browsers playing at once would
// take the pace from each on a small machine. A known fault that does not
// fail the run counts as skipped, as a case an engine cannot run does.
for (const Engine of Chosen) {
  // The cases that time the game first, one at a time: a second page
  // playing beside them takes their pace.
  await RunCases(Engine, AllCases.filter(Case => Case.Paced));
  const Long = AllCases.filter(Case => Case.Slow && !Case.Paced), Short = AllCases.filter(Case => !Case.Slow && !Case.Paced);
  if (Engines[Engine].alone) {
    await RunCases(Engine, Short);
    await RunCases(Engine, Long);
  } else {
    await Promise.all([RunCases(Engine, Long), RunCases(Engine, Short)]);
  }
}
await CloseBrowsers();
StopDisplay();
console.log(`${Results.Said.length} cases not run where the engine cannot (said above); ` +
            `${((Date.now() - Started) / 1000).toFixed(0)} s in all`);
console.log(`${Results.Passed} passed, ${Results.Failed} failed, ${Results.Known + Results.Said.length} skipped`);
process.exit(Results.Failed || Results.Passed === 0 ? 1 : 0);
