// Checks the page's cases share: the game stands or goes on, its pace, a
// box centred on the game's window, the Exit? box as the desktop shows it.

import { AlienPace } from "./expected.mjs";
import { Sleep } from "./game.mjs";
import { assert } from "./play.mjs";

export const ExitBox = [{ title: "Exit?", text: "Are you SURE you want to exit?", buttons: ["Yes", "No"], focused: "Yes" }];

export async function AssertStill(Game, Ms = 500) {
  const Before = (await Game.Alien()).box;
  await Sleep(Ms);
  assert.deepEqual((await Game.Alien()).box, Before, "the alien moved");
}

export async function AssertGoesOn(Game) {
  const Before = (await Game.Alien()).box;
  await Sleep(300);
  const After = (await Game.Alien()).box;
  // A page behind another paints nothing: say so.
  assert.notDeepEqual(After, Before, `the game did not go on (the page ${await Game.Script("return document.visibilityState")})`);
}

// The alien's pace (Game.AlienPace) within a share of the game's own, either
// way. A busy machine can only slow the game (a late timer loses a step), so
// a pace too slow is read again, up to Tries times in all; one too fast fails
// at once. Gives the last read.
export async function AssertPace(Game, Within, Note, Tries = 3) {
  for (let Try = 1; ; Try++) {
    const Read = await Game.AlienPace();
    const Off = (Read.Pace - AlienPace) / AlienPace;
    const Said = `${Read.Pace.toFixed(1)} px/s (${Off >= 0 ? "+" : ""}${(100 * Off).toFixed(2)} %) over ${Read.Reads} reads ` +
      `in ${Read.Span.toFixed(2)} s (${Read.Misses} missed), ${Read.Pairs} pairs on ${Read.Rows} rows, ` +
      `interquartile range ${Read.Spread.toFixed(1)} px/s`;
    Game.Log(`alien pace${Note ? " " + Note : ""}${Try > 1 ? ", try " + Try : ""}: ${Said}`);
    if (Math.abs(Off) < Within || Off > 0 || Number.isNaN(Off) || Try === Tries) {
      assert.ok(Math.abs(Off) < Within, `the pace ${Said}; ${(100 * Within).toFixed(0)} % off ${AlienPace} at most` +
                                        (Try > 1 ? ` (try ${Try} of ${Tries})` : ""));
      return Read;
    }
  }
}

// The box up in the middle of the game's window, to a pixel.
export async function AssertCentred(Game, Where) {
  const Frame = await Game.Rect("#zarnok-window"), Box = await Game.Rect("dialog[open]");
  const Off = [Box[0] + Box[2] / 2 - (Frame[0] + Frame[2] / 2), Box[1] + Box[3] / 2 - (Frame[1] + Frame[3] / 2)];
  assert.ok(Math.abs(Off[0]) <= 1 && Math.abs(Off[1]) <= 1, `${Where}: the box ${Off} px off the middle`);
}
