// The game's window in the page: its size, title and icon, the page resized
// under a box, and a browser that cannot run it (its scales: scales.mjs).

import { test } from "node:test";
import { Client, PageWindow } from "./expected.mjs";
import { Sleep, WaitFor } from "./game.mjs";
import { AssertGoesOn, AssertCentred } from "./checks.mjs";
import { assert, Engine, Play } from "./play.mjs";

export function Window() {
  test("the window: title, canvas, icon, no touch buttons", Play(async Game => {
    assert.equal(await Game.Page.Title(), "Score: 0");
    assert.deepEqual(await Game.Script(`const C = document.getElementById("zarnok-canvas"); const R = C.getBoundingClientRect();
      return [C.width, C.height, R.width, R.height];`), [Client.Width, Client.Height, Client.Width, Client.Height]);
    assert.equal(await Game.Script("return document.getElementById('zarnok-caption').textContent"), "Score: 0");
    // The tab's icon comes once the first frame is shown.
    await WaitFor(async () => /^data:image\/png;base64,/.test(await Game.Script("return document.getElementById('zarnok-icon').href")),
                  10, "the icon");
    assert.equal((await Game.Rect("#zarnok-fire"))[2], 0,
                 "touch buttons on a screen without touch");
    // The desktop's look: the window at its own size, the close button in the title bar.
    assert.deepEqual((await Game.Rect("#zarnok-window")).slice(2), [PageWindow.Width, PageWindow.Height]);
  }));

  test("the window resized while Exit? is up: the box stays centred on the game's window and answers",
       Play({ Screen: { width: 1000, height: 900 } }, async Game => {
    await Game.Key("Escape");
    await Game.WaitForBox();
    for (const [Width, Height] of [[600, 900], [900, 500], [1000, 900]]) {
      await Game.Page.Resize(Width, Height);
      await WaitFor(async () => (await Game.Script("return innerWidth + ' ' + innerHeight")) === Width + " " + Height, 20,
                    `the page at ${Width} x ${Height}`);
      await AssertCentred(Game, `${Width} x ${Height}`);
    }
    await Game.Key("Escape");
    await Game.WaitForNoBox();
    await AssertGoesOn(Game);
  }));

  for (const [Lacking, Before, Line] of [
    ["WebAssembly", "delete window.WebAssembly;", "This browser cannot run the game: it has no WebAssembly."],
    ["a canvas", "HTMLCanvasElement.prototype.getContext = function () { return null; };",
     "This browser cannot draw the game: it gives the page no 2D canvas."]])
    test(`a browser without ${Lacking}: the page says why`, Play({ Before, Started: false }, async Game => {
      await WaitFor(() => Game.Message(), 20, "a line in the page");
      await Sleep(500);
      assert.equal(await Game.Message(), Line);
      assert.equal(await Game.WindowShown(), false);
      const Errors = await Game.Page.ConsoleErrors();
      assert.ok(Errors.some(E => E.includes(Line)), "on the console: " + Line);
      Game.Page.Errors = [];  // said on purpose
      if (Engine === "webkit")
        await Game.Script("ZarnokErrors.length = 0");
    }));
}
