// The boxes' buttons in the browser's language, from the catalogs built into
// the page: the captions and their underlined access letters as the page
// shows them, the letters answering and the others doing nothing, the
// mirrored box of a language written right to left, and the English box
// where the browser's fonts cannot draw the language's captions; and the
// box-key table's cases of a language. The browser is set to the languages
// as a player sets it (WebKit through the C library's locale), and to the
// fonts of a system without some scripts through a private fontconfig
// configuration.

import path from "node:path";
import { test } from "node:test";
import { AssertUnderlinesWhole } from "./checks.mjs";
import { WebKitCannotSpeak } from "./engines.mjs";
import { WaitFor } from "./game.mjs";
import { AllBoxKeys, Press } from "./keys-and-boxes.mjs";
import { assert, Engine, Play } from "./play.mjs";

// DejaVu alone: Latin, Greek, Cyrillic, Arabic and Hebrew, and no Chinese,
// Japanese or Korean; WenQuanYi alone: Latin and CJK, and no Arabic.
const DejaVuAlone = ["/usr/share/fonts/truetype/dejavu"];
const WenQuanYiAlone = ["/usr/share/fonts/truetype/wqy"];

// Each case: the browser's languages, and the only fonts it has where not
// the system's (which have a CJK font: fonts-wqy-microhei); the captions
// shown and their underlined letters; the box's direction; letters that
// answer nothing; the letters that answer Yes and No; Joined where Yes is
// a word of joined letters (Arabic), drawn as wide cut for its underline as
// whole (a Latin caption cut may lose a pair's kerning: Y and e in WebKit).
const Cases = [
  { Name: "German", Languages: ["de-DE", "de"], Buttons: ["Ja", "Nein"], Marked: ["J", "N"], Dir: "ltr",
    Nothing: ["y", "a"], Yes: "j", No: "n" },
  { Name: "German of Austria, by the language without its region", Languages: ["de-AT"], Buttons: ["Ja", "Nein"],
    Marked: ["J", "N"], Dir: "ltr", Nothing: ["y"], Yes: "J", No: "N" },
  { Name: "Brazilian Portuguese, by its region", Languages: ["pt-BR", "de"], Buttons: ["Sim", "N\u00e3o"],
    Marked: ["S", "N"], Dir: "ltr", Nothing: ["y", "j"], Yes: "s", No: "n" },
  { Name: "Japanese", Languages: ["ja-JP", "ja"], Buttons: ["\u306f\u3044(Y)", "\u3044\u3044\u3048(N)"],
    Marked: ["Y", "N"], Dir: "ltr", Nothing: ["h", "j"], Yes: "y", No: "n" },
  { Name: "Japanese with no CJK font, in English", Languages: ["ja-JP", "ja"], Fonts: DejaVuAlone, Buttons: ["Yes", "No"],
    Marked: ["Y", "N"], Dir: "ltr", Nothing: ["j", "h"], Yes: "Y", No: "n" },
  { Name: "Russian with DejaVu alone, which draws it", Languages: ["ru-RU"], Fonts: DejaVuAlone,
    Buttons: ["\u0414\u0430", "\u041d\u0435\u0442"], Marked: ["\u0414", "\u041d"], Dir: "ltr", Nothing: ["y", "n"],
    Yes: "\u0434", No: "\u043d" },
  { Name: "Arabic", Languages: ["ar-EG", "ar"], Buttons: ["\u0646\u0639\u0645", "\u0644\u0627"],
    Marked: ["\u0639", "\u0644"], Dir: "rtl", Nothing: ["\u0646", "y", "n"], Yes: "\u0639", No: "\u0644", Joined: true },
  { Name: "Arabic with DejaVu alone, which draws it", Languages: ["ar-EG"], Fonts: DejaVuAlone,
    Buttons: ["\u0646\u0639\u0645", "\u0644\u0627"], Marked: ["\u0639", "\u0644"], Dir: "rtl", Nothing: ["y"],
    Yes: "\u0639", No: "\u0644", Joined: true },
  { Name: "Arabic with WenQuanYi alone, in English and mirrored", Languages: ["ar-EG"], Fonts: WenQuanYiAlone,
    Buttons: ["Yes", "No"], Marked: ["Y", "N"], Dir: "rtl", Nothing: ["\u0639", "\u0644"], Yes: "y", No: "N" },
  { Name: "Esperanto, with no catalog, then English", Languages: ["eo", "en-US"], Buttons: ["Yes", "No"],
    Marked: ["Y", "N"], Dir: "ltr", Nothing: ["j", "s"], Yes: "y", No: "n" },
];

const Latin = Letter => /^[a-z]$/i.test(Letter);

// The box up as the page shows it: the buttons' captions, their underlined
// letters and the box's direction (the joiners, U+200D, the page puts where
// a caption is cut for its underline are no letters); and how far Yes's
// caption is from the width of its word written in one piece, in its
// button's font: a word's letters drawn apart (not joined, in Arabic) are
// wider.
const ShownBox = Game => Game.Script(`const D = document.querySelector("dialog[open]");
  if (!D)
    return null;
  const Buttons = Array.from(D.querySelectorAll("button")), Yes = Buttons[0], Style = getComputedStyle(Yes);
  const Letters = Node => Node.textContent.replace(/\u200d/g, "");
  const Width = Node => { const R = document.createRange(); R.selectNodeContents(Node); return R.getBoundingClientRect().width; };
  const Whole = document.createElement("span");
  for (const Property of ["fontFamily", "fontSize", "fontWeight", "fontStyle"])
    Whole.style[Property] = Style[Property];
  Whole.textContent = Letters(Yes);
  document.body.appendChild(Whole);
  const Apart = Math.abs(Width(Yes) - Width(Whole));
  Whole.remove();
  return { buttons: Buttons.map(Letters), marked: Buttons.map(B => B.querySelector("u") && Letters(B.querySelector("u"))),
           dir: getComputedStyle(D).direction, text: D.querySelector("p").textContent, apart: Apart };`);

// What keeps the engine from being set to the languages, or null.
const Unspoken = Languages => Engine === "webkit" && WebKitCannotSpeak(Languages);

export function LanguageCases() {
  for (const Case of Cases) {
    const Languages = Case.Languages, Fonts = Case.Fonts || null;
    test(`Exit? in ${Case.Name}: its captions and letters`, Play({ Languages, Fonts }, async (Game, Shots) => {
      if (Unspoken(Languages))
        return Game.Skip(Unspoken(Languages));
      const Letter = async L => Latin(L) ? Game.Page.Type(L) : Game.Page.TypeLetter(L);
      await Game.Key("Escape");
      await Game.WaitForBox();
      const Box = await ShownBox(Game);
      assert.deepEqual(Box.buttons, Case.Buttons, "the captions");
      assert.deepEqual(Box.marked, Case.Marked, "the underlined letters");
      Game.Log(`Yes's caption ${Box.apart.toFixed(2)} px from its word's width in one piece`);
      if (Case.Joined)
        // A pixel a seam where the engine rounds each piece's width.
        assert.ok(Box.apart <= 2, `Yes's letters apart: ${Box.apart.toFixed(1)} px from its word's width in one piece`);
      assert.equal(Box.dir, Case.Dir, "the box's direction");
      assert.equal(Box.text, "Are you SURE you want to exit?", "the game's own text");
      await Shots(`exit-${Languages[0]}${Fonts ? "-" + Fonts.map(Folder => path.basename(Folder)).join("-") + "-alone" : ""}`);
      await AssertUnderlinesWhole(Game, "the box");
      for (const L of Case.Nothing)
        await Letter(L);
      await Game.Settled();
      assert.equal((await Game.Boxes()).length, 1, `${Case.Nothing.join(", ")} answered`);
      await Letter(Case.No);
      await Game.WaitForNoBox();
      assert.ok(await Game.WindowShown(), "No's letter answered No: the game goes on");
      await Game.Key("Escape");
      await Game.WaitForBox();
      await Letter(Case.Yes);
      await WaitFor(async () => !(await Game.WindowShown()), 10, "Yes's letter answering Yes: the game's end");
    }));
  }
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
      if (Unspoken([Case.language]))
        return Game.Skip(Unspoken([Case.language]));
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
