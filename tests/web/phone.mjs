// A phone, through Chromium's touch emulation: the game's window and the
// touch buttons standing and lying, taps and two thumbs, the close control,
// long presses, and the phone turned under a box. Engines that cannot
// emulate touch skip them.

import { test } from "node:test";
import { ExtraRepeats, PageWindow, Step } from "./expected.mjs";
import { Sleep, WaitFor } from "./game.mjs";
import { AssertCanvasAtScreen, AssertCentred, AssertGoesOn, ExitBox } from "./checks.mjs";
import { assert, Cannot, Play } from "./play.mjs";

const Phone = { width: 390, height: 844, scale: 3, touch: true };
const PhoneLying = { width: 844, height: 390, scale: 3, touch: true };
// The least a finger's target may be, CSS px either way.
const Target = 44;

// A finger (or two) through Chromium's touch input, on elements' middles.
async function Middle(Game, Selector) {
  const R = await Game.Rect(Selector);
  assert.ok(R, Selector);
  return { x: R[0] + R[2] / 2, y: R[1] + R[3] / 2 };
}
async function Touches(Page, Points) {
  await Page.Cdp("Input.dispatchTouchEvent", { type: Points.length ? "touchStart" : "touchEnd", touchPoints: Points });
}
async function Tap(Game, Selector, HoldMs = 0) {
  await Touches(Game.Page, [await Middle(Game, Selector)]);
  if (HoldMs)
    await Sleep(HoldMs);
  await Touches(Game.Page, []);
}
const Pad = Name => `#zarnok-${Name.toLowerCase()}`;  // the touch buttons: Left, Right, Fire
const No = "dialog[open] .zarnok-buttons button:nth-child(2)";

// Every target a finger must hit, measured in the page: the pads, the close
// control, and a box's buttons.
async function AssertTargets(Game) {
  const Sizes = {};
  for (const [Name, Selector] of [["Left", Pad("Left")], ["Right", Pad("Right")], ["Fire", Pad("Fire")], ["close", "#zarnok-exit"]])
    Sizes[Name] = (await Game.Rect(Selector)).slice(2);
  await Tap(Game, "#zarnok-exit");
  await Game.WaitForBox();
  Sizes.Yes = (await Game.Rect("dialog[open] .zarnok-buttons button:nth-child(1)")).slice(2);
  Sizes.No = (await Game.Rect(No)).slice(2);
  await Game.Key("Escape");
  await Game.WaitForNoBox();
  Game.Log("targets (CSS px): " + Object.entries(Sizes).map(([N, S]) => `${N} ${S.map(Math.round).join(" x ")}`).join(", "));
  for (const [Name, [W, H]] of Object.entries(Sizes))
    assert.ok(W >= Target && H >= Target, `${Name} is ${W} x ${H}`);
}

export function PhoneCases() {
  const Touch = { skip: Cannot("touch") };

  test("phone standing: the game across the width, the pads under it, every target 44 x 44", Touch,
       Play({ Screen: Phone }, async (Game, Shots) => {
    await Shots("phone-portrait");
    const Frame = await Game.Rect("#zarnok-window");
    assert.ok(Frame[0] >= 0 && Frame[0] + Frame[2] <= Phone.width, "the window across the width");
    assert.ok(Math.abs(Frame[2] / Frame[3] - PageWindow.Width / PageWindow.Height) < 0.01, "the window's shape");
    await AssertCanvasAtScreen(Game, "the phone standing");
    const Left = await Game.Rect(Pad("Left")), Right = await Game.Rect(Pad("Right")), Fire = await Game.Rect(Pad("Fire"));
    for (const [Name, R] of [["Left", Left], ["Right", Right], ["Fire", Fire]])
      assert.ok(R[1] >= Frame[1] + Frame[3], Name + " under the game");
    assert.ok(Right[0] + Right[2] < Phone.width / 2 && Fire[0] > Phone.width / 2, "Left and Right on the left half, Fire on the right");
    await AssertTargets(Game);
  }));

  test("phone lying: the pads beside the game, the game at 0.6 of its size or more, every target 44 x 44", Touch,
       Play({ Screen: PhoneLying }, async (Game, Shots) => {
    await Shots("phone-landscape");
    const Frame = await Game.Rect("#zarnok-window");
    const Scale = Frame[2] / PageWindow.Width;
    Game.Log(`the game's window at ${Scale.toFixed(3)} of its size: ${Frame.map(Math.round)}`);
    assert.ok(Scale >= 0.6, "scale " + Scale);
    const Right = await Game.Rect(Pad("Right")), Fire = await Game.Rect(Pad("Fire"));
    assert.ok(Right[0] + Right[2] <= Frame[0] && Fire[0] >= Frame[0] + Frame[2], "the pads beside the game");
    await AssertTargets(Game);
  }));

  test("phone: a tap on Right moves ten pixels, on Left back; held Fire fires again and again", Touch,
       Play({ Screen: Phone }, async Game => {
    const Start = (await Game.SteadyPlayer()).left;
    await Tap(Game, Pad("Right"));
    assert.equal((await Game.SteadyPlayer()).left, Start + Step);
    await Tap(Game, Pad("Left"));
    assert.equal((await Game.SteadyPlayer()).left, Start);
    // Held until a second shot is in flight (the first repeat after half a second).
    await Touches(Game.Page, [await Middle(Game, Pad("Fire"))]);
    const Shots = await WaitFor(async () => { const S = await Game.Shots(); return S.runs > 1 && S; }, 10, "a second shot")
      .catch(() => null);
    await Touches(Game.Page, []);
    assert.ok(Shots, "shots in flight");
  }));

  test("phone: a held Right repeats at a held pad button's pace, and stops as the finger lifts", Touch,
       Play({ Screen: Phone }, async Game => {
    // How long the finger was on the button, by the page's clock: a busy
    // machine's driver may lift it late, past a repeat's time.
    await Game.Script(`window.Touched = []; const Right = document.querySelector(${JSON.stringify(Pad("Right"))});
      for (const Name of ["pointerdown", "pointerup"]) Right.addEventListener(Name, () => Touched.push(performance.now()));`);
    const Hold = async Ms => {
      await Game.Script("Touched.length = 0");
      await Touches(Game.Page, [await Middle(Game, Pad("Right"))]);
      await Sleep(Ms);
      await Touches(Game.Page, []);
      const [Down, Up] = await Game.Script("return Touched");
      return Up - Down;
    };
    const Start = (await Game.SteadyPlayer()).left;
    const Short = await Hold(300);
    assert.equal((await Game.SteadyPlayer()).left, Start + Step * (1 + ExtraRepeats(Short, 300)), `held ${Short} ms`);
    const Before = (await Game.SteadyPlayer()).left;
    // Held a second: the first repeat after half of it, then about 30 a second.
    // A round late by more than an interval has one repeat, not all it missed.
    const Rounds = await Game.Rounds();
    const Held = await Hold(1000), Extra = ExtraRepeats(Held, 1000);
    const Moved = (await Game.SteadyPlayer()).left - Before;
    Game.Log(`Right held ${Held.toFixed(0)} ms: moved ${Moved} px, the game's rounds ${await Game.Rounds() - Rounds} meanwhile`);
    assert.ok(Moved > Step * (11 + Extra) && Moved < Step * (21 + Extra), `${Moved} px in ${Held.toFixed(0)} ms`);
    await Sleep(300);
    assert.equal((await Game.SteadyPlayer()).left, Before + Moved, "it moved on after the finger lifted");
  }));

  test("phone: two thumbs, Right held and Fire tapped, moves and fires", Touch, Play({ Screen: PhoneLying }, async Game => {
    const Start = (await Game.SteadyPlayer()).left;
    const Right = await Middle(Game, Pad("Right")), Fire = await Middle(Game, Pad("Fire"));
    await Touches(Game.Page, [{ ...Right, id: 1 }]);
    await Sleep(300);
    await Touches(Game.Page, [{ ...Right, id: 1 }, { ...Fire, id: 2 }]);
    await Sleep(100);
    // Fire's thumb lifts, Right's stays: Chromium lifts the points a touchEnd
    // names (a point left out of a touchMove stays down).
    await Game.Page.Cdp("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [{ ...Fire, id: 2 }] });
    assert.deepEqual(await Game.Script(`return ${JSON.stringify(["Right", "Fire"].map(Pad))}.map(Selector =>
      document.querySelector(Selector).classList.contains("held"))`), [true, false], "Right held, Fire lifted");
    // Fire's shot, and Right's repeats going on after the tap, each waited
    // for while Right is held (the limits only bound a game that stands).
    const Shot = await WaitFor(async () => (await Game.Shots()).box, 10, "a shot").catch(() => null);
    const Moved = await WaitFor(async () => { const M = (await Game.Player()).left - Start; return M > Step && M; }, 10, "a move")
      .catch(async () => (await Game.Player()).left - Start);
    await Touches(Game.Page, []);
    Game.Log(`Right held with Fire tapped: moved ${Moved} px, a shot ${Shot ? "at " + JSON.stringify(Shot) : "none"}`);
    assert.ok(Moved > Step, "moved on while Fire was tapped: " + Moved);
    assert.ok(Shot, "no shot");
  }));

  test("phone: the close control asks Exit?, its buttons are tapped", Touch, Play({ Screen: Phone }, async Game => {
    await Tap(Game, "#zarnok-exit");
    assert.deepEqual(await Game.WaitForBox(), ExitBox);
    await Tap(Game, No);
    await Game.WaitForNoBox();
    await AssertGoesOn(Game);
  }));

  test("phone: a long press opens no menu and selects nothing", Touch, Play({ Screen: Phone }, async Game => {
    await Game.Script(`window.Menus = []; window.addEventListener("contextmenu", E => Menus.push(E.defaultPrevented));`);
    for (const Selector of [Pad("Left"), "#zarnok-canvas", "#zarnok-exit"])
      await Tap(Game, Selector, 1000);
    assert.deepEqual(await Game.Script("return Menus.filter(Shown => !Shown)"), [], "a menu was let open");
    assert.equal(await Game.Script("return String(getSelection())"), "");
    // No callout where the engine has one (WebKit on a phone).
    assert.deepEqual(await Game.Script(`const S = getComputedStyle(document.querySelector("#zarnok-left"));
      return [CSS.supports("-webkit-touch-callout", "none") ? S.getPropertyValue("-webkit-touch-callout") : "none",
              S.userSelect || S.webkitUserSelect];`), ["none", "none"]);
  }));

  test("phone turned while Exit? is up: the box stays centred on the game's window and a tap answers", Touch,
       Play({ Screen: Phone }, async (Game, Shots) => {
    await Tap(Game, "#zarnok-exit");
    await Game.WaitForBox();
    await Shots("phone-portrait-exit");
    await Game.Page.Resize(PhoneLying.width, PhoneLying.height);
    await AssertCentred(Game, "turned");
    await Shots("phone-landscape-exit");
    await Tap(Game, No);
    await Game.WaitForNoBox();
    await AssertGoesOn(Game);
  }));
}
