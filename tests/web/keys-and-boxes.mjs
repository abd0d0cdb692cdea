// The keys as a player presses them: the ship's moves and shots, the Exit?
// box and the box-key table every build shares (tests/kit/BoxKeyCases.json),
// a held key's repeats, the game's end and a new game, and the untouched
// game's two minutes and its boxes.

import fs from "node:fs";
import { test } from "node:test";
import { Step } from "./expected.mjs";
import { Sleep, WaitFor } from "./game.mjs";
import { AssertGoesOn, AssertStill, ExitBox } from "./checks.mjs";
import { assert, Play } from "./play.mjs";

// The box-key table: each case a box's buttons, the keys pressed (the game's
// virtual-key names, or a letter) and the answer; here the cases in the
// browser's own language (the cases of a language: languages.mjs).
export const AllBoxKeys = JSON.parse(fs.readFileSync(new URL("../kit/BoxKeyCases.json", import.meta.url), "utf8"));
const BoxKeys = AllBoxKeys.filter(Case => !Case.language);
const KeyNames = { VK_RETURN: "Return", VK_SPACE: "Space", VK_ESCAPE: "Escape", VK_TAB: "Tab", VK_CONTROL: "Control",
                   VK_LEFT: "Left", VK_RIGHT: "Right", VK_UP: "Up", VK_DOWN: "Down" };
const Letter = Key => /^[A-Z]$/.test(Key);

// A key of the table as a player types it: a letter in lower case, or as a
// capital (Shift or Caps Lock: the same key); a letter with no key on
// puppeteer's keyboard as its script's keyboard types it.
export async function Press(Game, { key, shift, letter }, Capital = false) {
  if (letter)
    return Game.Page.TypeLetter(String.fromCodePoint(parseInt(letter.slice(2), 16)));
  if (shift)
    await Game.Page.KeyDown("Shift");
  if (Letter(key))
    await Game.Page.Type(Capital ? key : key.toLowerCase());
  else
    await Game.Key(KeyNames[key]);
  if (shift)
    await Game.Page.KeyUp("Shift");
}

// The case's keys pressed in the box up: none but the last answers it, each
// looked at once the game has taken it.
async function Answer(Game, Case, Capital = false) {
  const Box = await Game.Boxes();
  for (const [Index, Key] of Case.keys.entries()) {
    await Press(Game, Key, Capital);
    if (Index + 1 < Case.keys.length)
      await Game.Settled();
    if (Index + 1 < Case.keys.length)
      assert.deepEqual((await Game.Boxes()).map(B => B.title), Box.map(B => B.title), `${Case.name}: ${Key.key} answered`);
  }
}

// A key held as a keyboard gives it: the press, then Repeats repeats of it
// about 30 a second, then the release.
export async function HoldKey(Game, Key, Repeats) {
  await Game.Page.KeyDown(Key);
  for (let I = 0; I < Repeats; I++) {
    await Sleep(33);
    await Game.Page.KeyDown(Key);
  }
  await Game.Page.KeyUp(Key);
}
const NoRepeats = "its driver sends no repeats of a held key (the page saw no repeat flag)";
const RecordRepeats = `window.Repeats = []; window.addEventListener("keydown", E => Repeats.push(E.repeat));`;
const Repeated = Game => Game.Script("return Repeats.some(Repeated => Repeated)");

export function KeysAndBoxes() {
  test("Right moves ten pixels a press, Left back; the arrows do not scroll", Play(async Game => {
    const Start = (await Game.SteadyPlayer()).left;
    for (const [Key, Moved] of [["Right", 1], ["Right", 2], ["Right", 3], ["Left", 2]]) {
      await Game.Key(Key);
      assert.equal((await Game.SteadyPlayer()).left, Start + Moved * Step, Key);
    }
    assert.deepEqual(await Game.Script("return [scrollX, scrollY]"), [0, 0]);
  }));

  test("Up and Ctrl fire a shot that climbs", Play(async Game => {
    for (const Key of ["Up", "Control"]) {
      await WaitFor(async () => !(await Game.Shots()).box, 20, "no shot in flight");
      await Game.Key(Key);
      const First = await WaitFor(async () => (await Game.Shots()).box, 10, "shot after " + Key);
      // Climbed 20 px (four steps; about 60 ms at its pace), however long a busy machine takes.
      const Later = await WaitFor(async () => {
        const Shot = (await Game.Shots()).box;
        return (!Shot || Shot.top < First.top - 20) && { Shot };
      }, 10, "the shot's climb");
      assert.ok(Later.Shot && Later.Shot.top < First.top - 20 && Later.Shot.left === First.left,
                `${Key}: the shot from ${JSON.stringify(First)} to ${JSON.stringify(Later.Shot)}`);
    }
  }));

  test("Escape asks Exit?, the game stands, Tab and arrows move the focus, Escape is No", Play(async (Game, Shots) => {
    await Game.Key("Escape");
    assert.deepEqual(await Game.WaitForBox(), ExitBox);
    await Shots("exit");
    await AssertStill(Game);
    const Player = await Game.Player();
    for (const [Key, Focused] of [["Right", "No"], ["Tab", "Yes"], ["Left", "No"]]) {
      await Game.Key(Key);
      await WaitFor(async () => (await Game.Boxes())[0].focused === Focused, 10, "focus on " + Focused);
    }
    assert.deepEqual(await Game.SteadyPlayer(), Player, "the game took a key under the box");
    await Game.Key("Escape");
    await Game.WaitForNoBox();
    await AssertGoesOn(Game);
  }));

  // The table's Yes/No cases in the Exit? box, a letter also as a capital;
  // its OK cases answer the untouched game's boxes (UntouchedGame).
  test("the box's keys answer as on the desktop", Play({ Minutes: 4 }, async (Game, Shots, t) => {
    const Rows = BoxKeys.filter(Case => Case.buttons === "YesNo").flatMap(Case =>
      Case.keys.some(Key => Letter(Key.key)) ? [[Case, false], [Case, true]] : [[Case, false]]);
    for (const [Case, Capital] of Rows)
      await t.test(`the box's keys: ${Case.name}${Capital ? " (as capitals)" : ""}`, async () => {
        await Game.Key("Escape");
        await Game.WaitForBox();
        await Answer(Game, Case, Capital);
        if (Case.answer === "IDYES") {
          await WaitFor(async () => !(await Game.WindowShown()), 10, "the game's end");
          await Game.StartAgain();
        } else {
          assert.equal(Case.answer, "IDNO");
        }
        await Game.WaitForNoBox();
        assert.ok(await Game.WindowShown());
        await AssertGoesOn(Game);
      });
  }));

  test("a held key repeats in the game and its repeats answer no box", Play(async Game => {
    await Game.Script(RecordRepeats);
    const Start = (await Game.SteadyPlayer()).left;
    await HoldKey(Game, "Right", 5);
    const Moved = (await Game.SteadyPlayer()).left - Start;
    if (!(await Repeated(Game)))
      return Game.Skip(NoRepeats + `; moved ${Moved} px for 6 downs`);
    assert.equal(Moved, 6 * Step);
    await Game.Script(`const Show = ZarnokPage.ShowBox; window.BoxesShown = 0;
      ZarnokPage.ShowBox = function () { BoxesShown++; return Show.apply(this, arguments); };`);
    await HoldKey(Game, "Escape", 20);
    await Game.Settled();
    assert.deepEqual((await Game.Boxes()).map(B => B.title), ["Exit?"]);
    assert.equal(await Game.Script("return BoxesShown"), 1);
  }));

  test("a held arrow moves a box's focus on, as on the desktop", Play(async Game => {
    await Game.Key("Escape");
    await Game.WaitForBox();
    await Game.Script(`window.FocusMoves = 0; document.addEventListener("focusin", () => FocusMoves++);` + RecordRepeats);
    await HoldKey(Game, "Right", 5);
    await Game.Settled();
    const Moves = await Game.Script("return FocusMoves");
    if (!(await Repeated(Game)))
      return Game.Skip(NoRepeats + `; the focus moved ${Moves} times for 6 downs`);
    assert.equal(Moves, 6, "Right pressed and repeated 5 times");
    assert.equal((await Game.Boxes()).length, 1, "a direction answers nothing");
    await Game.Key("Escape");
    await Game.WaitForNoBox();
    assert.ok(await Game.WindowShown());
  }));

  test("Return answers Yes: the game ends, Start again plays a new game", Play(async (Game, Shots) => {
    await Game.Key("Escape");
    await Game.WaitForBox();
    await Game.Key("Return");
    await WaitFor(async () => !(await Game.WindowShown()), 10, "window gone");
    assert.deepEqual(await Game.Boxes(), []);
    assert.match(await Game.Message(), /The game has ended\./);
    await Shots("ended");
    await Game.StartAgain();
    await AssertGoesOn(Game);
  }));

  test("the title bar's close button asks, a click on No answers", Play(async Game => {
    await Game.Page.Click("#zarnok-close");
    assert.equal((await Game.WaitForBox())[0].title, "Exit?");
    await Game.Page.Click("dialog[open] .zarnok-buttons button:nth-child(2)");
    await Game.WaitForNoBox();
    assert.ok(await Game.WindowShown());
  }));
}

// Two minutes of play untouched: the game ends on time and its boxes come in
// order, its two OK boxes answered by the table's first two OK cases, Play
// again? by Return. The table's other OK cases need an OK box of their own:
// they are said as skipped here (the desktops' boxes play every row).
export function UntouchedGame() {
  const OkBoxes = 2;
  const OkCases = BoxKeys.filter(Case => Case.buttons === "Ok");
  for (const Case of OkCases.slice(OkBoxes))
    test("an OK box: " + Case.name, { skip: "the untouched game has only " + OkBoxes + " OK boxes" }, () => {});
  test("an untouched game ends after two minutes; its boxes in order; Yes plays again", Play({ Minutes: 7 }, async Game => {
    const Start = Date.now();
    await Game.Rounds();  // counted from here on
    const Expected = [["Destroyed!", "The aliens have destroyed you!", ["OK"], OkCases[0]],
                      ["Final score", "You shot down a total of 0 ships!", ["OK"], OkCases[1]],
                      ["Play again?", "Play again?", ["Yes", "No"], { name: "Return", keys: [{ key: "VK_RETURN" }] }]];
    for (const [Title, Text, Buttons, Case] of Expected) {
      // Looked for seldom while the game plays, not to slow it.
      const Boxes = await WaitFor(async () => { const B = await Game.Boxes(); return B.length ? B : null; }, 200, "box " + Title, 500)
        .catch(async Failed => {
          // Whether the game stood or the page lost its boxes: what the page shows now.
          const Alien = (await Game.Alien()).box;
          throw new Error(`${Failed.message}: the page's game made ${await Game.Rounds()} rounds, its caption ` +
                          `"${await Game.Page.Title()}", the alien at ${JSON.stringify(Alien)}`);
        });
      if (Title === "Destroyed!") {
        const Ended = (Date.now() - Start) / 1000;
        Game.Log(`untouched game over after ${Ended.toFixed(1)} s`);
        assert.ok(Ended > 120, "over after " + Ended + " s");
      }
      assert.deepEqual(Boxes, [{ title: Title, text: Text, buttons: Buttons, focused: Buttons[0] }]);
      await Answer(Game, Case);
      await WaitFor(async () => JSON.stringify(await Game.Boxes()) !== JSON.stringify(Boxes), 10, "next box after " + Case.name);
    }
    await Game.WaitForNoBox();
    assert.equal(await Game.Page.Title(), "Score: 0");
    assert.ok((await Game.Alien()).box.top < 5, "a new alien at the top");
    await AssertGoesOn(Game);
  }));
}
