// The page's cases in one engine, ordered for their pace: first the cases
// that time the game, one at a time and alone; then the two minutes of an
// untouched game beside the other cases, or after them in an engine whose
// page takes the machine or that shows one page at a time (Engines' alone).
//   node --test-reporter=./tests/web/report.mjs tests/web/suite.mjs PAGE ENGINE
// run.mjs runs it for each engine.

import fs from "node:fs";
import { after, describe } from "node:test";
import { CloseBrowsers, Engines, StopDisplay } from "./engines.mjs";
import { KeysAndBoxes, UntouchedGame } from "./keys-and-boxes.mjs";
import { LanguageBoxKeys, LanguageCases } from "./languages.mjs";
import { Pace } from "./pace.mjs";
import { PadCases } from "./pad.mjs";
import { PhoneCases } from "./phone.mjs";
import { ScaleCases } from "./scales.mjs";
import { ScreenCases } from "./screens.mjs";
import { SleepCases } from "./sleeps.mjs";
import { Engine, PagePath } from "./play.mjs";
import { SiteCases } from "./site.mjs";
import { Window } from "./window.mjs";

if (!Engines[Engine])
  throw new Error(`no engine "${Engine}": ${Object.keys(Engines).join(", ")}`);
if (!fs.existsSync(PagePath))
  throw new Error(`no page ${PagePath}: bash scripts/build-web.sh builds it`);

describe(`${Engine}: the game's pace, one case at a time`, () => {
  Pace();
});

describe(`${Engine}: the rest`, { concurrency: Engines[Engine].alone ? 1 : 2 }, () => {
  describe("a few seconds each", () => {
    Window();
    ScaleCases();
    KeysAndBoxes();
    LanguageCases();
    LanguageBoxKeys();
    PhoneCases();
    ScreenCases();
    PadCases();
    SiteCases();
  });
  describe("two minutes of play", () => {
    UntouchedGame();
    SleepCases();
  });
});

after(async () => {
  await CloseBrowsers();
  StopDisplay();
});
