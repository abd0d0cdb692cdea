// A gamepad through the Gamepad API's own interface: the test's
// navigator.getGamepads gives one standard-layout pad whose buttons the test
// sets, installed before the page's script, and a gamepadconnected event.

import { test } from "node:test";
import { PadButtons, Step } from "./expected.mjs";
import { Sleep, WaitFor } from "./game.mjs";
import { AssertStill, ExitBox } from "./checks.mjs";
import { assert, Play } from "./play.mjs";

const GamepadScript = `(function () {
  var Buttons = [];
  for (var I = 0; I < 17; I++)
    Buttons.push({pressed: false, touched: false, value: 0});
  var Pad = {id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
             timestamp: 0, axes: [0, 0, 0, 0], buttons: Buttons};
  window.TestPad = {
    Reads: 0,
    Set: function (Index, Down) {
      Buttons[Index] = {pressed: Down, touched: Down, value: Down ? 1 : 0};
      Pad.timestamp = performance.now();
    },
    // Held for Ms by the page's own clock: a script the test runs may be late.
    Hold: function (Index, Ms) {
      TestPad.Set(Index, true);
      setTimeout(function () { TestPad.Set(Index, false); }, Ms);
    },
    Stick: function (X) { Pad.axes[0] = X; Pad.timestamp = performance.now(); },
    Connect: function () {
      var Connected = new Event("gamepadconnected");
      Connected.gamepad = Pad;
      window.dispatchEvent(Connected);
    },
  };
  Object.defineProperty(navigator, "getGamepads", {configurable: true, value: function () {
    TestPad.Reads++;
    return [Pad, null, null, null];
  }});
})();`;

async function PadPress(Game, Button, HoldMs = 100) {
  await Game.Script("TestPad.Hold(arguments[0], arguments[1])", Button, HoldMs);
  await Sleep(HoldMs + 50);
}
// The page with the pad, connected (Connect: false leaves it for the case).
const WithPad = (Body, Connect = true) => Play({ Before: GamepadScript }, async Game => {
  if (Connect)
    await Game.Script("TestPad.Connect()");
  await Body(Game);
});

export function PadCases() {
  test("gamepad: nothing read before it is connected, then once a round", WithPad(async Game => {
    await Sleep(500);
    assert.equal(await Game.Script("return TestPad.Reads"), 0);
    await Game.Script("TestPad.Connect()");
    const Count = () => Game.Script("return [TestPad.Reads, performance.now()]");
    const First = await Count();
    await Sleep(1000);
    const Last = await Count();
    const PerSecond = (Last[0] - First[0]) * 1000 / (Last[1] - First[1]);
    Game.Log(`the pad read ${PerSecond.toFixed(1)} times a second`);
    assert.ok(PerSecond > 40 && PerSecond < 80, PerSecond + " reads a second");
  }, false));

  test("gamepad: D-pad Right moves ten pixels, held it repeats after half a second", WithPad(async Game => {
    const Start = (await Game.SteadyPlayer()).left;
    await PadPress(Game, PadButtons.Right, 300);
    assert.equal((await Game.SteadyPlayer()).left, Start + Step);
    // Held a second: the first repeat after half of it, then about 30 a second.
    await PadPress(Game, PadButtons.Right, 1000);
    const Moved = (await Game.SteadyPlayer()).left - Start - Step;
    Game.Log(`held a second: moved ${Moved} px`);
    assert.ok(Moved > Step * 11 && Moved < Step * 21, Moved + " px");
  }));

  test("gamepad: the stick past half its travel steers", WithPad(async Game => {
    const Start = (await Game.SteadyPlayer()).left;
    await Game.Script(`TestPad.Stick(0.4); setTimeout(function () { TestPad.Stick(0.9); }, 100);
      setTimeout(function () { TestPad.Stick(0); }, 300);`);
    await Sleep(400);
    assert.equal((await Game.SteadyPlayer()).left, Start + Step);
  }));

  test("gamepad: A fires", WithPad(async Game => {
    assert.equal((await Game.Shots()).box, null);
    await PadPress(Game, PadButtons.South);
    await WaitFor(async () => (await Game.Shots()).box, 1, "shot");
  }));

  test("gamepad: Start asks Exit?, B answers No, A answers Yes", WithPad(async Game => {
    await PadPress(Game, PadButtons.Start, 600);  // held: no repeat opens another box
    assert.deepEqual(await Game.WaitForBox(), ExitBox);
    await AssertStill(Game, 300);
    await PadPress(Game, PadButtons.East);
    await Game.WaitForNoBox();
    assert.ok(await Game.WindowShown());
    await PadPress(Game, PadButtons.Start);
    await Game.WaitForBox();
    await PadPress(Game, PadButtons.South);
    await WaitFor(async () => !(await Game.WindowShown()), 1, "window gone");
  }));

  test("gamepad: A held as the box comes up is no answer until released", WithPad(async Game => {
    await Game.Script("TestPad.Set(arguments[0], true)", PadButtons.South);
    await PadPress(Game, PadButtons.Start);
    await Game.WaitForBox();
    await Sleep(700);  // past A's first repeat
    assert.equal((await Game.Boxes()).length, 1);
    await Game.Script("TestPad.Set(arguments[0], false)", PadButtons.South);
    await Sleep(100);
    assert.equal((await Game.Boxes()).length, 1);
    await PadPress(Game, PadButtons.Right);  // the focus to No
    await WaitFor(async () => (await Game.Boxes())[0].focused === "No", 1, "focus on No");
    await PadPress(Game, PadButtons.South);
    await Game.WaitForNoBox();
    assert.ok(await Game.WindowShown());
  }));

  test("a held D-pad direction moves a box's focus on, as on the desktop", WithPad(async Game => {
    await Game.Key("Escape");
    await Game.WaitForBox();
    await Game.Script(`window.FocusMoves = 0; document.addEventListener("focusin", () => FocusMoves++);`);
    // Held a second: the press, and about 15 repeats after the first half.
    await PadPress(Game, PadButtons.Right, 1000);
    const Moves = await Game.Script("return FocusMoves");
    Game.Log(`D-pad Right held a second: the focus moved ${Moves} times`);
    assert.ok(Moves >= 10 && Moves <= 20, Moves + " moves");
    assert.equal((await Game.Boxes()).length, 1, "a direction answers nothing");
    await Game.Key("Escape");
    await Game.WaitForNoBox();
    assert.ok(await Game.WindowShown());
  }));
}
