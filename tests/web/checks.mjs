// Checks the page's cases share: the game stands or goes on, its pace, a
// box centred on the game's window, the Exit? box as the desktop shows it.

import { AlienPace } from "./expected.mjs";
import { Sleep, WaitFor } from "./game.mjs";
import { assert } from "./play.mjs";

export const ExitBox = [{ title: "Exit?", text: "Are you SURE you want to exit?", buttons: ["Yes", "No"], focused: "Yes" }];

// The alien stands for Ms, and through the game's rounds of that time (64 a
// second): on a busy machine fewer rounds pass in Ms, and it is waited for.
export async function AssertStill(Game, Ms = 500) {
  const Before = (await Game.Alien()).box, From = await Game.Rounds();
  await Sleep(Ms);
  await Game.AfterRounds(From, Math.round(Ms * 64 / 1000));
  assert.deepEqual((await Game.Alien()).box, Before, "the alien moved");
}

// The alien moves on: waited for, the limit only bounding a game that stands.
export async function AssertGoesOn(Game, Seconds = 10) {
  const Before = (await Game.Alien()).box;
  const After = await WaitFor(async () => {
    const Box = (await Game.Alien()).box;
    return JSON.stringify(Box) !== JSON.stringify(Before) && { Box };
  }, Seconds, "move").catch(() => null);
  // A page behind another paints nothing: say so.
  assert.ok(After, `the game did not go on in ${Seconds} s (the page ${await Game.Script("return document.visibilityState")})`);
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

// The box up in the middle of the game's window, to a pixel, once the page
// has laid it out (after a resize, a frame or two: waited for, the limit only
// bounding a box that stays off).
export async function AssertCentred(Game, Where) {
  const Off = async () => {
    const Frame = await Game.Rect("#zarnok-window"), Box = await Game.Rect("dialog[open]");
    return [Box[0] + Box[2] / 2 - (Frame[0] + Frame[2] / 2), Box[1] + Box[3] / 2 - (Frame[1] + Frame[3] / 2)];
  };
  const Centred = O => Math.abs(O[0]) <= 1 && Math.abs(O[1]) <= 1;
  await WaitFor(async () => Centred(await Off()), 10, "the box centred").catch(() => {});
  const Last = await Off();
  assert.ok(Centred(Last), `${Where}: the box ${Last} px off the middle`);
}
