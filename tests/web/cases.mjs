// The page's cases, the same in every engine. Each case opens a fresh
// browser at its screen size; Paced marks the cases that time the game (they
// play alone, with no second page beside them); Needs lists what it asks of the engine beyond
// keys, clicks and script (touch, scale, cdp: Chromium's own protocol), and
// an engine without it says so in the output instead of running it. Before
// is a script run in the page before the page's own (a table's rows each
// give their own instead).

import assert from "node:assert/strict";
import { Sleep, WaitFor } from "./game.mjs";

const Phone = { width: 390, height: 844, scale: 3, touch: true };
const PhoneLying = { width: 844, height: 390, scale: 3, touch: true };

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
const Pad = Name => `.zarnok-pad button[data-key="${{ Left: 37, Right: 39, Fire: 38 }[Name]}"]`;

async function AssertStill(Game, Ms = 500) {
  const Before = (await Game.Alien()).box;
  await Sleep(Ms);
  assert.deepEqual((await Game.Alien()).box, Before, "the alien moved");
}
async function AssertGoesOn(Game) {
  const Before = (await Game.Alien()).box;
  await Sleep(300);
  assert.notDeepEqual((await Game.Alien()).box, Before, "the game did not go on");
}
function AssertPace(Game, Read, Within, Note) {
  Game.Log(`    alien pace${Note ? " " + Note : ""}: ${Read.Pace.toFixed(1)} px/s over ${Read.Reads} reads`);
  assert.ok(Math.abs(Read.Pace - 256) / 256 < Within, `${Read.Pace.toFixed(1)} px/s`);
}
// A gamepad through the Gamepad API's own interface: the test's
// navigator.getGamepads gives one standard-layout pad whose buttons the test
// sets, installed before the page's script, and a gamepadconnected event.
const PadSouth = 0, PadEast = 1, PadStart = 9, PadRight = 15;  // the standard layout's buttons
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
// A key held as a keyboard gives it: the press, then Repeats repeats of it
// about 30 a second, then the release.
async function HoldKey(Game, Key, Repeats) {
  await Game.Page.KeyDown(Key);
  for (let I = 0; I < Repeats; I++) {
    await Sleep(33);
    await Game.Page.KeyDown(Key);
  }
  await Game.Page.KeyUp(Key);
}
async function PadPress(Game, Button, HoldMs = 100) {
  await Game.Script("TestPad.Hold(arguments[0], arguments[1])", Button, HoldMs);
  await Sleep(HoldMs + 50);
}
async function Connected(Game) {
  await Game.Script("TestPad.Connect()");
}

const ExitBox = [{ title: "Exit?", text: "Are you SURE you want to exit?", buttons: ["Yes", "No"], focused: "Yes" }];

export const Cases = [
  { Name: "the window: title, canvas, icon, no touch buttons", async Run(Game) {
    assert.equal(await Game.Page.Title(), "Score: 0");
    assert.deepEqual(await Game.Script(`const C = document.getElementById("zarnok-canvas"); const R = C.getBoundingClientRect();
      return [C.width, C.height, R.width, R.height];`), [856, 574, 856, 574]);
    assert.equal(await Game.Script("return document.getElementById('zarnok-caption').textContent"), "Score: 0");
    // The tab's icon comes once the first frame is shown.
    await WaitFor(async () => /^data:image\/png;base64,/.test(await Game.Script("return document.getElementById('zarnok-icon').href")),
                  2, "the icon");
    assert.equal(await Game.Rect(Pad("Fire")).then(R => R[2]), 0, "touch buttons on a screen without touch");
    // The desktop's look: the window at its own size, the close button in the title bar.
    assert.deepEqual((await Game.Rect("#zarnok-window")).slice(2), [862, 602]);
  } },

  { Name: "the alien's pace is 256 px/s", Paced: true, async Run(Game) {
    AssertPace(Game, await Game.AlienPace(), 0.02);
  } },

  { Name: "Right moves ten pixels a press, Left back; the arrows do not scroll", async Run(Game) {
    const Start = (await Game.SteadyPlayer()).left;
    for (const [Key, Moved] of [["Right", 10], ["Right", 20], ["Right", 30], ["Left", 20]]) {
      await Game.Key(Key);
      assert.equal((await Game.SteadyPlayer()).left, Start + Moved, Key);
    }
    assert.deepEqual(await Game.Script("return [scrollX, scrollY]"), [0, 0]);
  } },

  { Name: "Up and Ctrl fire a shot that climbs", async Run(Game) {
    for (const Key of ["Up", "Control"]) {
      await WaitFor(async () => !(await Game.Shots()).box, 6, "no shot in flight");
      await Game.Key(Key);
      const First = await WaitFor(async () => (await Game.Shots()).box, 1, "shot after " + Key);
      await Sleep(200);
      const Later = (await Game.Shots()).box;
      assert.ok(Later && Later.top < First.top - 20 && Later.left === First.left, Key);
    }
  } },

  { Name: "Escape asks Exit?, the game stands, Tab and arrows move the focus, Escape is No", async Run(Game, Shots) {
    await Game.Key("Escape");
    assert.deepEqual(await Game.WaitForBox(), ExitBox);
    await Shots("exit");
    await AssertStill(Game);
    const Player = await Game.Player();
    for (const [Key, Focused] of [["Right", "No"], ["Tab", "Yes"], ["Left", "No"]]) {
      await Game.Key(Key);
      await WaitFor(async () => (await Game.Boxes())[0].focused === Focused, 1, "focus on " + Focused);
    }
    assert.deepEqual(await Game.SteadyPlayer(), Player, "the game took a key under the box");
    await Game.Key("Escape");
    await Game.WaitForNoBox();
    await AssertGoesOn(Game);
  } },

  { Name: "the box's keys answer as on the desktop", async Run(Game) {
    const Table = [["n", [], "No"], ["N", [], "No"], ["y", [], "Yes"], [" ", [], "Yes"], ["Return", ["Right"], "No"],
                   [" ", ["Tab", "Shift+Tab"], "Yes"], ["x", [], null]];
    for (const [Answer, Moves, Expected] of Table) {
      await Game.Key("Escape");
      await Game.WaitForBox();
      for (const Move of Moves) {
        if (Move === "Shift+Tab") {
          await Game.Page.KeyDown("Shift");
          await Game.Key("Tab");
          await Game.Page.KeyUp("Shift");
        } else {
          await Game.Key(Move);
        }
      }
      if (Answer === "Return")
        await Game.Key("Return");
      else
        await Game.Page.Type(Answer);
      await Sleep(200);
      const Case = `${Answer} after [${Moves}]`;
      if (Expected === null) {
        assert.equal((await Game.Boxes()).length, 1, Case + " answered");
        await Game.Key("Escape");
      } else if (Expected === "Yes") {
        await Game.StartAgain();
      }
      await Game.WaitForNoBox();
      assert.ok(await Game.WindowShown(), Case);
      await AssertGoesOn(Game);
    }
  } },

  { Name: "a held key repeats in the game and its repeats answer no box", async Run(Game) {
    await Game.Script(`window.Repeats = []; window.addEventListener("keydown", E => Repeats.push(E.repeat));`);
    const Start = (await Game.SteadyPlayer()).left;
    await HoldKey(Game, "Right", 5);
    const Moved = (await Game.SteadyPlayer()).left - Start;
    if (!(await Game.Script("return Repeats")).some(Repeated => Repeated)) {
      // Said, not failed: the browser never saw a repeat to test.
      Game.Log(`    not tested in ${Game.Page.Engine}: its driver sends no repeats of a held key ` +
               `(the page saw no repeat flag; moved ${Moved} px for 6 downs)`);
      return;
    }
    assert.equal(Moved, 60);
    await Game.Script(`const Show = ZarnokPage.ShowBox; window.BoxesShown = 0;
      ZarnokPage.ShowBox = function () { BoxesShown++; return Show.apply(this, arguments); };`);
    await HoldKey(Game, "Escape", 20);
    await Sleep(200);
    assert.deepEqual((await Game.Boxes()).map(B => B.title), ["Exit?"]);
    assert.equal(await Game.Script("return BoxesShown"), 1);
  } },

  { Name: "Return answers Yes: the game ends, Start again plays a new game", async Run(Game, Shots) {
    await Game.Key("Escape");
    await Game.WaitForBox();
    await Game.Key("Return");
    await WaitFor(async () => !(await Game.WindowShown()), 1, "window gone");
    assert.deepEqual(await Game.Boxes(), []);
    assert.match(await Game.Message(), /The game has ended\./);
    await Shots("ended");
    await Game.StartAgain();
    await AssertGoesOn(Game);
  } },

  { Name: "the title bar's close button asks, a click on No answers", async Run(Game) {
    await Game.Page.Click("#zarnok-close");
    assert.equal((await Game.WaitForBox())[0].title, "Exit?");
    await Game.Page.Click("dialog[open] .zarnok-buttons button:nth-child(2)");
    await Game.WaitForNoBox();
    assert.ok(await Game.WindowShown());
  } },

  { Name: "Start again 20 times: one game at a time at its pace, memory flat", Slow: true, Paced: true, async Run(Game) {
    const Memory = async () => Game.Script("return HEAP8.length");
    const Heap = async () => {
      if (Game.Page.Engine !== "chromium")
        return 0;
      await Game.Page.Cdp("HeapProfiler.collectGarbage");
      return (await Game.Page.Cdp("Runtime.getHeapUsage")).usedSize;
    };
    let After2 = null;
    for (let I = 1; I <= 20; I++) {
      await Game.Key("Escape");
      await Game.WaitForBox();
      await Game.Key("Return");
      await Game.StartAgain();
      if (I === 2)
        After2 = [await Memory(), await Heap()];
    }
    const After20 = [await Memory(), await Heap()];
    Game.Log(`    memory after 2 and 20 new games: WebAssembly ${After2[0]} / ${After20[0]} bytes, ` +
                `JavaScript heap ${After2[1]} / ${After20[1]} bytes` + (Game.Page.Engine === "chromium" ? "" : " (heap: Chromium only)"));
    assert.equal(After20[0], After2[0], "the WebAssembly memory grew");
    assert.ok(After20[1] < After2[1] + 512 * 1024, "the JavaScript heap grew");
    // One loop wakes the page about 64 times a second; two would wake it twice as often.
    await Game.Script(`window.Wakes = 0; const Plain = window.setTimeout;
      window.setTimeout = function () { Wakes++; return Plain.apply(this, arguments); };`);
    await Sleep(1000);
    const Wakes = await Game.Script("return Wakes");
    Game.Log(`    the page's timers after 20 new games: ${Wakes} in a second`);
    assert.ok(Wakes < 80, Wakes + " wakes a second");
    AssertPace(Game, await Game.AlienPace(), 0.02, "after 20 new games");
  } },

  { Name: "a page hidden for a minute goes on at its pace when shown, with no burst", Slow: true, Paced: true, Needs: ["hide"], async Run(Game) {
    const Before = (await Game.Alien()).box;
    await Game.Page.Hide();
    await WaitFor(async () => (await Game.Page.VisibilityOf()) === "hidden", 5, "the page hidden");
    await Sleep(60000);
    await Game.Page.Show();
    await WaitFor(async () => (await Game.Page.VisibilityOf()) === "visible", 5, "the page shown");
    const Shown = (await Game.Alien()).box;
    await Sleep(100);
    const Soon = (await Game.Alien()).box;
    // At most a step or two at once, then its pace again.
    const Jump = Math.abs(Soon.left - Shown.left) + Math.abs(Soon.top - Shown.top);
    Game.Log(`    alien ${JSON.stringify(Before)} hidden, ${JSON.stringify(Shown)} shown, moved ${Jump} px in the next 100 ms`);
    assert.ok(Jump <= 4 * 10, "a burst of steps: " + Jump + " px in 100 ms");
    const Read = await Game.AlienPace();
    AssertPace(Game, Read, 0.05, "after being hidden");
  } },

  { Name: "an untouched game ends after two minutes; its boxes in order; Yes plays again", Slow: true, async Run(Game) {
    const Start = Date.now();
    const Expected = [["Destroyed!", "The aliens have destroyed you!", ["OK"]],
                      ["Final score", "You shot down a total of 0 ships!", ["OK"]],
                      ["Play again?", "Play again?", ["Yes", "No"]]];
    for (const [Title, Text, Buttons] of Expected) {
      // Looked for seldom while the game plays, not to slow it.
      const Boxes = await WaitFor(async () => { const B = await Game.Boxes(); return B.length ? B : null; }, 200, "box " + Title, 500);
      if (Title === "Destroyed!") {
        const Ended = (Date.now() - Start) / 1000;
        Game.Log(`    untouched game over after ${Ended.toFixed(1)} s`);
        assert.ok(Ended > 120, "over after " + Ended + " s");
      }
      assert.deepEqual(Boxes, [{ title: Title, text: Text, buttons: Buttons, focused: Buttons[0] }]);
      await Game.Key("Return");
      await WaitFor(async () => JSON.stringify(await Game.Boxes()) !== JSON.stringify(Boxes), 1, "next box");
    }
    await Game.WaitForNoBox();
    assert.equal(await Game.Page.Title(), "Score: 0");
    assert.ok((await Game.Alien()).box.top < 5, "a new alien at the top");
    await AssertGoesOn(Game);
  } },

  { Name: "a browser without WebAssembly or a canvas: the page says why", Started: false, Table: [
      ["no WebAssembly", "delete window.WebAssembly;", "This browser cannot run the game: it has no WebAssembly."],
      ["no canvas", "HTMLCanvasElement.prototype.getContext = function () { return null; };",
       "This browser cannot draw the game: it gives the page no 2D canvas."]],
    async Run(Game, Shots, [, , Line]) {
      await WaitFor(() => Game.Message(), 5, "a line in the page");
      await Sleep(500);
      assert.equal(await Game.Message(), Line);
      assert.equal(await Game.WindowShown(), false);
      const Errors = await Game.Page.ConsoleErrors();
      assert.ok(Errors.some(E => E.includes(Line)), "on the console: " + Line);
      Game.Page.Errors = [];  // said on purpose
      if (Game.Page.Engine === "webkit")
        await Game.Script("ZarnokErrors.length = 0");
    } },

  { Name: "high density: each game pixel a square of device pixels", Needs: ["scale"], Screen: { width: 1000, height: 900, scale: 2 },
    async Run(Game) {
      assert.deepEqual(await Game.Script(`const C = document.getElementById("zarnok-canvas");
        return [C.width, C.height, C.clientWidth, C.clientHeight];`), [1712, 1148, 856, 574]);
      const Mixed = await Game.Script(`const D = document.getElementById("zarnok-canvas").getContext("2d").getImageData(0, 940, 200, 188).data;
        let Mixed = 0;
        for (let Y = 0; Y < 188; Y += 2) for (let X = 0; X < 200; X += 2) { const I = (Y * 200 + X) * 4;
          for (const J of [I + 4, I + 800, I + 804]) if (D[I] !== D[J] || D[I + 1] !== D[J + 1] || D[I + 2] !== D[J + 2]) Mixed++; }
        return Mixed;`);
      assert.equal(Mixed, 0);
      assert.ok(await Game.Player());
    } },

  { Name: "the window resized while Exit? is up: the box stays centred on the game's window and answers",
    Screen: { width: 1000, height: 900 }, async Run(Game) {
      await Game.Key("Escape");
      await Game.WaitForBox();
      for (const [Width, Height] of [[600, 900], [900, 500], [1000, 900]]) {
        await Game.Page.Resize(Width, Height);
        await WaitFor(async () => (await Game.Script("return innerWidth + ' ' + innerHeight")) === Width + " " + Height, 5,
                      `the page at ${Width} x ${Height}`);
        await Sleep(300);
        const Frame = await Game.Rect("#zarnok-window"), Box = await Game.Rect("dialog[open]");
        const Off = [Box[0] + Box[2] / 2 - (Frame[0] + Frame[2] / 2), Box[1] + Box[3] / 2 - (Frame[1] + Frame[3] / 2)];
        assert.ok(Math.abs(Off[0]) <= 1 && Math.abs(Off[1]) <= 1, `${Width} x ${Height}: the box ${Off} px off the middle`);
      }
      await Game.Key("Escape");
      await Game.WaitForNoBox();
      await AssertGoesOn(Game);
    } },

  // A phone, through Chromium's touch emulation.
  { Name: "phone standing: the game across the width, the pads under it, every target 44 x 44", Needs: ["touch"], Screen: Phone,
    async Run(Game, Shots) {
      await Shots("phone-portrait");
      const Frame = await Game.Rect("#zarnok-window");
      assert.ok(Frame[0] >= 0 && Frame[0] + Frame[2] <= 390, "the window across the width");
      assert.ok(Math.abs(Frame[2] / Frame[3] - 862 / 602) < 0.01, "the window's shape");
      assert.equal(await Game.Script("return document.getElementById('zarnok-canvas').width"), 1712);
      const Left = await Game.Rect(Pad("Left")), Right = await Game.Rect(Pad("Right")), Fire = await Game.Rect(Pad("Fire"));
      for (const [Name, R] of [["Left", Left], ["Right", Right], ["Fire", Fire]])
        assert.ok(R[1] >= Frame[1] + Frame[3], Name + " under the game");
      assert.ok(Right[0] + Right[2] < 195 && Fire[0] > 195, "Left and Right on the left half, Fire on the right");
      await AssertTargets(Game);
    } },

  { Name: "phone lying: the pads beside the game, the game at 0.6 of its size or more, every target 44 x 44", Needs: ["touch"],
    Screen: PhoneLying, async Run(Game, Shots) {
      await Shots("phone-landscape");
      const Frame = await Game.Rect("#zarnok-window");
      const Scale = Frame[2] / 862;
      Game.Log(`    the game's window at ${Scale.toFixed(3)} of its size: ${Frame.map(Math.round)}`);
      assert.ok(Scale >= 0.6, "scale " + Scale);
      const Right = await Game.Rect(Pad("Right")), Fire = await Game.Rect(Pad("Fire"));
      assert.ok(Right[0] + Right[2] <= Frame[0] && Fire[0] >= Frame[0] + Frame[2], "the pads beside the game");
      await AssertTargets(Game);
    } },

  { Name: "phone: a tap on Right moves ten pixels, on Left back; held Fire fires again and again", Needs: ["touch"], Screen: Phone,
    async Run(Game) {
      const Start = (await Game.SteadyPlayer()).left;
      await Tap(Game, Pad("Right"));
      assert.equal((await Game.SteadyPlayer()).left, Start + 10);
      await Tap(Game, Pad("Left"));
      assert.equal((await Game.SteadyPlayer()).left, Start);
      await Tap(Game, Pad("Fire"), 1200);
      assert.ok((await Game.Shots()).runs > 1, "shots in flight");
    } },

  { Name: "phone: two thumbs, Right held and Fire tapped, moves and fires", Needs: ["touch"], Screen: PhoneLying,
    async Run(Game) {
      const Start = (await Game.SteadyPlayer()).left;
      const Right = await Middle(Game, Pad("Right")), Fire = await Middle(Game, Pad("Fire"));
      await Touches(Game.Page, [{ ...Right, id: 1 }]);
      await Sleep(300);
      await Touches(Game.Page, [{ ...Right, id: 1 }, { ...Fire, id: 2 }]);
      await Sleep(100);
      // The points still down: Fire's thumb lifts, Right's stays.
      await Game.Page.Cdp("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ ...Right, id: 1 }] });
      await Sleep(700);
      await Touches(Game.Page, []);
      const Moved = (await Game.SteadyPlayer()).left - Start;
      const Shot = (await Game.Shots()).box;
      Game.Log(`    Right held 1.1 s with Fire tapped: moved ${Moved} px, a shot ${Shot ? "at " + JSON.stringify(Shot) : "none"}`);
      assert.ok(Moved > 10, "moved on while Fire was tapped: " + Moved);
      assert.ok(Shot, "no shot");
    } },

  { Name: "phone: the close control asks Exit?, its buttons are tapped", Needs: ["touch"], Screen: Phone, async Run(Game) {
    await Tap(Game, "#zarnok-exit");
    assert.deepEqual(await Game.WaitForBox(), ExitBox);
    await Tap(Game, "dialog[open] .zarnok-buttons button:nth-child(2)");
    await Game.WaitForNoBox();
    await AssertGoesOn(Game);
  } },

  { Name: "phone: a long press opens no menu and selects nothing", Needs: ["touch"], Screen: Phone, async Run(Game) {
    await Game.Script(`window.Menus = []; window.addEventListener("contextmenu", E => Menus.push(E.defaultPrevented));`);
    for (const Selector of [Pad("Left"), "#zarnok-canvas", "#zarnok-exit"])
      await Tap(Game, Selector, 1000);
    assert.deepEqual(await Game.Script("return Menus.filter(Shown => !Shown)"), [], "a menu was let open");
    assert.equal(await Game.Script("return String(getSelection())"), "");
    // No callout where the engine has one (WebKit on a phone).
    assert.deepEqual(await Game.Script(`const S = getComputedStyle(document.querySelector(".zarnok-pad button"));
      return [CSS.supports("-webkit-touch-callout", "none") ? S.getPropertyValue("-webkit-touch-callout") : "none",
              S.userSelect || S.webkitUserSelect];`), ["none", "none"]);
  } },

  { Name: "phone turned while Exit? is up: the box stays centred on the game's window and a tap answers", Needs: ["touch"],
    Screen: Phone, async Run(Game, Shots) {
      await Tap(Game, "#zarnok-exit");
      await Game.WaitForBox();
      await Shots("phone-portrait-exit");
      await Game.Page.Resize(844, 390);
      await Sleep(300);
      await Shots("phone-landscape-exit");
      const Frame = await Game.Rect("#zarnok-window"), Box = await Game.Rect("dialog[open]");
      const Off = [Box[0] + Box[2] / 2 - (Frame[0] + Frame[2] / 2), Box[1] + Box[3] / 2 - (Frame[1] + Frame[3] / 2)];
      assert.ok(Math.abs(Off[0]) <= 1 && Math.abs(Off[1]) <= 1, `the box ${Off} px off the middle`);
      await Tap(Game, "dialog[open] .zarnok-buttons button:nth-child(2)");
      await Game.WaitForNoBox();
      await AssertGoesOn(Game);
    } },

  { Name: "gamepad: nothing read before it is connected, then once a round", Before: GamepadScript, async Run(Game) {
    await Sleep(500);
    assert.equal(await Game.Script("return TestPad.Reads"), 0);
    await Connected(Game);
    const Count = () => Game.Script("return [TestPad.Reads, performance.now()]");
    const First = await Count();
    await Sleep(1000);
    const Last = await Count();
    const PerSecond = (Last[0] - First[0]) * 1000 / (Last[1] - First[1]);
    Game.Log(`    the pad read ${PerSecond.toFixed(1)} times a second`);
    assert.ok(PerSecond > 40 && PerSecond < 80, PerSecond + " reads a second");
  } },

  { Name: "gamepad: D-pad Right moves ten pixels, held it repeats after half a second", Before: GamepadScript,
    async Run(Game) {
      await Connected(Game);
      const Start = (await Game.SteadyPlayer()).left;
      await PadPress(Game, PadRight, 300);
      assert.equal((await Game.SteadyPlayer()).left, Start + 10);
      // Held a second: the first repeat after half of it, then about 30 a second.
      await PadPress(Game, PadRight, 1000);
      const Moved = (await Game.SteadyPlayer()).left - Start - 10;
      Game.Log(`    held a second: moved ${Moved} px`);
      assert.ok(Moved > 10 + 10 * 10 && Moved < 10 + 10 * 20, Moved + " px");
    } },

  { Name: "gamepad: the stick past half its travel steers", Before: GamepadScript, async Run(Game) {
    await Connected(Game);
    const Start = (await Game.SteadyPlayer()).left;
    await Game.Script(`TestPad.Stick(0.4); setTimeout(function () { TestPad.Stick(0.9); }, 100);
      setTimeout(function () { TestPad.Stick(0); }, 300);`);
    await Sleep(400);
    assert.equal((await Game.SteadyPlayer()).left, Start + 10);
  } },

  { Name: "gamepad: A fires", Before: GamepadScript, async Run(Game) {
    await Connected(Game);
    assert.equal((await Game.Shots()).box, null);
    await PadPress(Game, PadSouth);
    await WaitFor(async () => (await Game.Shots()).box, 1, "shot");
  } },

  { Name: "gamepad: Start asks Exit?, B answers No, A answers Yes", Before: GamepadScript, async Run(Game) {
    await Connected(Game);
    await PadPress(Game, PadStart, 600);  // held: no repeat opens another box
    assert.deepEqual(await Game.WaitForBox(), ExitBox);
    await AssertStill(Game, 300);
    await PadPress(Game, PadEast);
    await Game.WaitForNoBox();
    assert.ok(await Game.WindowShown());
    await PadPress(Game, PadStart);
    await Game.WaitForBox();
    await PadPress(Game, PadSouth);
    await WaitFor(async () => !(await Game.WindowShown()), 1, "window gone");
  } },

  { Name: "gamepad: A held as the box comes up is no answer until released", Before: GamepadScript, async Run(Game) {
    await Connected(Game);
    await Game.Script("TestPad.Set(arguments[0], true)", PadSouth);
    await PadPress(Game, PadStart);
    await Game.WaitForBox();
    await Sleep(700);  // past A's first repeat
    assert.equal((await Game.Boxes()).length, 1);
    await Game.Script("TestPad.Set(arguments[0], false)", PadSouth);
    await Sleep(100);
    assert.equal((await Game.Boxes()).length, 1);
    await PadPress(Game, PadRight);  // the focus to No
    await WaitFor(async () => (await Game.Boxes())[0].focused === "No", 1, "focus on No");
    await PadPress(Game, PadSouth);
    await Game.WaitForNoBox();
    assert.ok(await Game.WindowShown());
  } },

  { Name: "a held direction moves a box's focus on, from a pad and from the keys, as on the desktop",
    Before: GamepadScript, async Run(Game) {
      await Connected(Game);
      await Game.Key("Escape");
      await Game.WaitForBox();
      await Game.Script(`window.FocusMoves = 0; document.addEventListener("focusin", () => FocusMoves++);
        window.Repeats = []; window.addEventListener("keydown", E => Repeats.push(E.repeat));`);
      // Held a second: the press, and about 15 repeats after the first half.
      await PadPress(Game, PadRight, 1000);
      const PadMoves = await Game.Script("return FocusMoves");
      Game.Log(`    D-pad Right held a second: the focus moved ${PadMoves} times`);
      assert.ok(PadMoves >= 10 && PadMoves <= 20, PadMoves + " moves");
      await Game.Script("FocusMoves = 0");
      await HoldKey(Game, "Right", 5);
      await Sleep(100);
      const KeyMoves = await Game.Script("return FocusMoves");
      if (!(await Game.Script("return Repeats")).some(Repeated => Repeated))
        Game.Log(`    the keys not tested in ${Game.Page.Engine}: its driver sends no repeats of a held key ` +
                 `(the focus moved ${KeyMoves} times for 6 downs)`);
      else
        assert.equal(KeyMoves, 6, "Right pressed and repeated 5 times");
      assert.equal((await Game.Boxes()).length, 1, "a direction answers nothing");
      await Game.Key("Escape");
      await Game.WaitForNoBox();
      assert.ok(await Game.WindowShown());
    } },

  { Name: "CPU slowed four times: the pace within 5 %", Paced: true, Needs: ["cdp"], async Run(Game) {
    await Game.Page.Cdp("Emulation.setCPUThrottlingRate", { rate: 4 });
    await Sleep(300);
    AssertPace(Game, await Game.AlienPace(), 0.05, "with the CPU slowed 4 x");
  } },
];

// Every target a finger must hit, measured in the page: the pads, the close
// control, and a box's buttons.
async function AssertTargets(Game) {
  const Sizes = {};
  for (const [Name, Selector] of [["Left", Pad("Left")], ["Right", Pad("Right")], ["Fire", Pad("Fire")], ["close", "#zarnok-exit"]])
    Sizes[Name] = (await Game.Rect(Selector)).slice(2);
  await Tap(Game, "#zarnok-exit");
  await Game.WaitForBox();
  Sizes.Yes = (await Game.Rect("dialog[open] .zarnok-buttons button:nth-child(1)")).slice(2);
  Sizes.No = (await Game.Rect("dialog[open] .zarnok-buttons button:nth-child(2)")).slice(2);
  await Game.Key("Escape");
  await Game.WaitForNoBox();
  Game.Log("    targets (CSS px): " + Object.entries(Sizes).map(([N, S]) => `${N} ${S.map(Math.round).join(" x ")}`).join(", "));
  for (const [Name, [W, H]] of Object.entries(Sizes))
    assert.ok(W >= 44 && H >= 44, `${Name} is ${W} x ${H}`);
}
