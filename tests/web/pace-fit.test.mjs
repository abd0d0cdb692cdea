// The pace's fit (pace-fit.mjs) on reads made up here, no browser: reads of
// the alien's place as the page's sampler takes them, every 100 ms, some of
// them late, of a game at its pace or 5 % off it, across turns.
//   node --test tests/web/pace-fit.test.mjs  (run.mjs runs it first)

import Strict from "node:assert/strict";
import { describe, test } from "node:test";
import { AlienPace, Client } from "./expected.mjs";
import { FitPace } from "./pace-fit.mjs";

// The alien as the player sees it: 4 px a step, 64 steps a second at Speed
// 1, turning one step before an edge and dropping 10 px there.
const AlienWidth = 130;
function Place(Seconds, Speed, Start) {
  let Left = Start, Tag = 1, Top = 0;
  for (let Steps = Math.floor(Seconds * 64 * Speed); Steps > 0; Steps--) {
    Left += Tag * 4;
    const Ahead = Left + Tag * 4;
    if (Ahead < 0 || Ahead + AlienWidth + 10 > Client.Width) {
      Tag = -Tag;
      Top += 10;
    }
  }
  return { x: Left, top: Top };
}

// Reads every 100 ms (a little off it, as a page's timer is) for Seconds,
// from 0.2 s after the alien was at Start; a read in Late shows the alien as
// it was LateBy seconds before its time stamp.
function Reads({ Seconds = 3.5, Speed = 1, Start = 0, Late = [], LateBy = 0.1, Smooth = false }) {
  const Samples = [];
  for (let I = 0; I * 0.1 <= Seconds; I++) {
    const t = 10 + I * 0.1 + 0.003 * ((I * 7) % 5);
    const Shown = Late.includes(I) ? t - LateBy : t;
    Samples.push(Smooth ? { t, x: Start + AlienPace * Speed * (Shown - 9.8), top: 0 }
                        : { t, ...Place(Shown - 9.8, Speed, Start) });
  }
  return Samples;
}

// The pace of the first and the last read alone, as two reads would give it.
const TwoReads = S => (S.at(-1).x - S[0].x) / (S.at(-1).t - S[0].t);

describe("the pace's fit", () => {
  const Cases = [
    { name: "exact reads of one sweep give 256 px/s", reads: { Seconds: 2.5, Smooth: true }, pace: AlienPace, within: 1e-9 },
    { name: "the game's 4 px steps read every 100 ms", reads: { Seconds: 2.5 }, pace: AlienPace, within: 0.005 },
    { name: "the first read 100 ms late", reads: { Seconds: 2.5, Late: [0] }, pace: AlienPace, within: 0.02, twoReadsOff: 0.02 },
    { name: "the last read 100 ms late", reads: { Seconds: 2.5, Late: [25] }, pace: AlienPace, within: 0.02, twoReadsOff: 0.02 },
    { name: "a read in the middle 100 ms late", reads: { Seconds: 2.5, Late: [12] }, pace: AlienPace, within: 0.02 },
    { name: "the last read a second late (the page stalled)", reads: { Seconds: 2.5, Late: [25], LateBy: 1 }, pace: AlienPace,
      within: 0.02 },
    { name: "three reads 100 ms late", reads: { Seconds: 2.5, Late: [0, 9, 20] }, pace: AlienPace, within: 0.02 },
    { name: "a game 5 % fast", reads: { Seconds: 2.4, Speed: 1.05 }, pace: AlienPace * 1.05, within: 0.005 },
    { name: "a game 5 % slow", reads: { Seconds: 2.5, Speed: 0.95 }, pace: AlienPace * 0.95, within: 0.005 },
    { name: "reads across two turns, split per row", reads: { Seconds: 4, Start: 500 }, pace: AlienPace, within: 0.005, rows: 3 },
  ];
  for (const Case of Cases)
    test(Case.name, () => {
      const Samples = Reads(Case.reads), Fit = FitPace(Samples);
      const Off = Math.abs(Fit.Pace - Case.pace) / Case.pace;
      Strict.ok(Off < Case.within, `${Fit.Pace} px/s, ${(100 * Off).toFixed(2)} % off ${Case.pace}`);
      Strict.equal(Fit.Reads, Samples.length);
      Strict.equal(Fit.Rows, Case.rows || 1);
      Strict.ok(Fit.Pairs > 0 && Fit.Spread >= 0);
      // Where two reads alone are fooled by the late one: the case tells the measures apart.
      if (Case.twoReadsOff)
        Strict.ok(Math.abs(TwoReads(Samples) - Case.pace) / Case.pace > Case.twoReadsOff, "two reads were not fooled");
    });

  test("reads across turns taken as one row are not its pace", () => {
    const OneRow = Reads({ Seconds: 4, Start: 500 }).map(S => ({ ...S, top: 0 }));
    Strict.ok(Math.abs(FitPace(OneRow).Pace - AlienPace) / AlienPace > 0.1);
  });

  test("no two reads a second apart on one row: no pace", () => {
    for (const Samples of [[], Reads({ Seconds: 0.9 }), Reads({ Seconds: 1.5, Start: 473 })]) {
      const Fit = FitPace(Samples);
      Strict.ok(Number.isNaN(Fit.Pace), `${Fit.Pace} px/s from ${Fit.Reads} reads`);
      Strict.equal(Fit.Pairs, 0);
    }
  });
});
