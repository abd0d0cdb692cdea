// Every way the game sleeps, played on zarnok-checked.html (the page built
// with Asyncify's checks and the functions' names): the loop's wait between
// ticks, a box in the key handler and in the close, the end and Start again,
// a hidden page, and the boxes inside the timer's handler. A sleep that
// unwinds through a function the build's list left out stops that page,
// which then says the function's name; the case fails with it.

import path from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";
import { AssertGoesOn, ExitBox } from "./checks.mjs";
import { Engines } from "./engines.mjs";
import { Sleep, WaitFor } from "./game.mjs";
import { assert, Cannot, Engine, PagePath, Play } from "./play.mjs";

const Checked = path.join(path.dirname(PagePath), "zarnok-checked.html");
const Url = async () => pathToFileURL(Checked).href;

// The game still plays and has not said it stopped, after Step.
async function AssertPlays(Game, Step) {
  assert.doesNotMatch(await Game.Message(), /stopped/, Step);
  await AssertGoesOn(Game).catch(Fault => { Fault.message = `${Step}: ${Fault.message}`; throw Fault; });
}

export function SleepCases() {
  test("checked page: Exit? from a key and from the close button, No, Yes, the end, Start again", Play({ Url }, async Game => {
    await AssertPlays(Game, "started");
    await Game.Key("Escape");
    assert.deepEqual(await Game.WaitForBox(), ExitBox);
    await Sleep(300);
    await Game.Key("Escape");
    await Game.WaitForNoBox();
    await AssertPlays(Game, "Exit? answered No");
    await Game.Page.Click("#zarnok-close");
    await Game.WaitForBox();
    await Game.Key("Return");
    await WaitFor(async () => /The game has ended\./.test(await Game.Message()), 10, "the end");
    await Game.StartAgain();
    await AssertPlays(Game, "started again");
  }));

  test("checked page: hidden for a few seconds, then shown", { skip: Cannot("hide") }, Play({ Url }, async Game => {
    await Game.Page.Hide();
    await WaitFor(async () => (await Game.Page.VisibilityOf()) === "hidden", 20, "the page hidden");
    await Sleep(3000);
    await Game.Page.Show();
    await WaitFor(async () => (await Game.Page.VisibilityOf()) === "visible", 20, "the page shown");
    await AssertPlays(Game, "shown again");
  }));

  // The boxes of the game's end come from inside the timer's handler. Which
  // functions a sleep unwinds through is the WebAssembly's own, the same in
  // every engine; two minutes more in an engine that plays its long cases
  // alone would only lengthen the run.
  const Once = Engines[Engine].alone &&
    "the end's sleeps are the WebAssembly's, not the engine's: played where long cases run beside the others";
  test("checked page: an untouched game's boxes from the timer's handler, then a new game", { skip: Once },
       Play({ Url, Minutes: 5 }, async Game => {
    for (const Title of ["Destroyed!", "Final score", "Play again?"]) {
      const Boxes = await WaitFor(async () => {
        if (/stopped/.test(await Game.Message()))
          throw new Error(await Game.Message());
        const B = await Game.Boxes();
        return B.length && B[0].title === Title ? B : null;
      }, 200, "box " + Title, 500);
      assert.equal(Boxes[0].title, Title);
      await Game.Key("Return");
    }
    await Game.WaitForNoBox();
    await AssertPlays(Game, "a new game");
  }));
}
