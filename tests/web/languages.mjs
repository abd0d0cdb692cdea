// The boxes' buttons in the browser's language, from the catalogs built into
// the page: the captions and their underlined access letters as the page
// shows them, the letters answering and the others doing nothing, and the
// mirrored box of a language written right to left; and the box-key table's
// cases of a language. The browser is set to the languages as a player sets
// it (WebKit's driver cannot: skipped there).

import { test } from "node:test";
import { WaitFor } from "./game.mjs";
import { AllBoxKeys, Press } from "./keys-and-boxes.mjs";
import { assert, Engine, Play } from "./play.mjs";

// Each case: the browser's languages; the captions shown and their
// underlined letters; the box's direction; letters that answer nothing;
// the letter that answers No. Typing the access letters of a script
// without a key on puppeteer's keyboard takes Chromium's own key events.
const Cases = [
  { Name: "German", Languages: ["de-DE", "de"], Buttons: ["Ja", "Nein"], Marked: ["J", "N"], Dir: "ltr",
    Nothing: ["y", "a"], No: "n" },
  { Name: "German of Austria, by the language without its region", Languages: ["de-AT"], Buttons: ["Ja", "Nein"],
    Marked: ["J", "N"], Dir: "ltr", Nothing: ["y"], No: "N" },
  { Name: "Brazilian Portuguese, by its region", Languages: ["pt-BR", "de"], Buttons: ["Sim", "N\u00e3o"],
    Marked: ["S", "N"], Dir: "ltr", Nothing: ["y", "j"], No: "n" },
  { Name: "Japanese", Languages: ["ja-JP", "ja"], Buttons: ["\u306f\u3044(Y)", "\u3044\u3044\u3048(N)"],
    Marked: ["Y", "N"], Dir: "ltr", Nothing: ["h", "j"], No: "n" },
  { Name: "Arabic", Languages: ["ar-EG", "ar"], Buttons: ["\u0646\u0639\u0645", "\u0644\u0627"],
    Marked: ["\u0639", "\u0644"], Dir: "rtl", Nothing: ["\u0646", "y", "n"], No: "\u0644" },
  { Name: "Esperanto, with no catalog, then English", Languages: ["eo", "en-US"], Buttons: ["Yes", "No"],
    Marked: ["Y", "N"], Dir: "ltr", Nothing: ["j", "s"], No: "n" },
];

const Latin = Letter => /^[a-z]$/i.test(Letter);

// The box up as the page shows it: the buttons' captions, their underlined
// letters and the box's direction.
const ShownBox = Game => Game.Script(`const D = document.querySelector("dialog[open]");
  return D && { buttons: Array.from(D.querySelectorAll("button")).map(B => B.textContent),
                marked: Array.from(D.querySelectorAll("button")).map(B => (B.querySelector("u") || {}).textContent),
                dir: getComputedStyle(D).direction, text: D.querySelector("p").textContent };`);

export function LanguageCases() {
  for (const Case of Cases)
    test(`Exit? in ${Case.Name}: its captions and letters`, Play({ Languages: Case.Languages }, async (Game, Shots) => {
      if (Engine === "webkit")
        return Game.Skip("WebKit's driver starts its browser in no language of ours");
      const Letter = async L => Latin(L) ? Game.Page.Type(L) : Game.Page.TypeLetter(L);
      await Game.Key("Escape");
      await Game.WaitForBox();
      const Box = await ShownBox(Game);
      assert.deepEqual(Box.buttons, Case.Buttons, "the captions");
      assert.deepEqual(Box.marked, Case.Marked, "the underlined letters");
      assert.equal(Box.dir, Case.Dir, "the box's direction");
      assert.equal(Box.text, "Are you SURE you want to exit?", "the game's own text");
      await Shots(`exit-${Case.Languages[0]}`);
      if (!Latin(Case.No) && Engine !== "chromium")
        return Game.Skip("only Chromium's driver types a letter of this script as a key");
      for (const L of Case.Nothing)
        await Letter(L);
      await Game.Settled();
      assert.equal((await Game.Boxes()).length, 1, `${Case.Nothing.join(", ")} answered`);
      await Letter(Case.No);
      await Game.WaitForNoBox();
      assert.ok(await Game.WindowShown(), "No's letter answered No: the game goes on");
    }));
}

// The box-key table's cases of a language, in the Exit? box of a browser set
// to it; its OK cases would wait for the untouched game's boxes, two minutes
// on (UntouchedGame plays the table's first two, in English).
export function LanguageBoxKeys() {
  for (const Case of AllBoxKeys.filter(Case => Case.language)) {
    if (Case.buttons !== "YesNo") {
      test("the box's keys: " + Case.name, { skip: "an OK box comes only two minutes into a game" }, () => {});
      continue;
    }
    test("the box's keys: " + Case.name, Play({ Languages: [Case.language] }, async Game => {
      if (Engine === "webkit")
        return Game.Skip("WebKit's driver starts its browser in no language of ours");
      if (Engine !== "chromium" && Case.keys.some(Key => Key.letter))
        return Game.Skip("only Chromium's driver types a letter of another script as a key");
      await Game.Key("Escape");
      await Game.WaitForBox();
      for (const [Index, Key] of Case.keys.entries()) {
        await Press(Game, Key);
        if (Index + 1 < Case.keys.length) {
          await Game.Settled();
          assert.equal((await Game.Boxes()).length, 1, `${Case.name}: key ${Index + 1} answered`);
        }
      }
      if (Case.answer === "IDYES") {
        await WaitFor(async () => !(await Game.WindowShown()), 10, "the game's end");
      } else {
        await Game.WaitForNoBox();
        assert.ok(await Game.WindowShown(), "No: the game goes on");
      }
    }));
  }
}
