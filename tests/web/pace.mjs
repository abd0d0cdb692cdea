// The cases that time the game: its pace fresh, after 20 new games, after a
// minute hidden, and with the CPU slowed. They play alone (suite.mjs): a
// second page playing beside them takes their pace.

import { test } from "node:test";
import { Sleep, WaitFor } from "./game.mjs";
import { AssertPace } from "./checks.mjs";
import { AlienPace } from "./expected.mjs";
import { assert, Cannot, Engine, Play } from "./play.mjs";

export function Pace() {
  test("the alien's pace is 256 px/s", Play(async Game => {
    await AssertPace(Game, 0.02);
  }));

  test("Start again 20 times: one game at a time at its pace, memory flat", Play({ Minutes: 7 }, async Game => {
    const Memory = async () => Game.Script("return HEAP8.length");
    // The JavaScript heap, where the engine tells it (Chromium).
    const Heap = async () => {
      if (Engine !== "chromium")
        return null;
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
    Game.Log(`memory after 2 and 20 new games: WebAssembly ${After2[0]} / ${After20[0]} bytes` +
             (After2[1] === null ? "" : `, JavaScript heap ${After2[1]} / ${After20[1]} bytes`));
    assert.equal(After20[0], After2[0], "the WebAssembly memory grew");
    if (After2[1] !== null)
      assert.ok(After20[1] < After2[1] + 512 * 1024, "the JavaScript heap grew");
    // One loop wakes the page about 64 times a second; two would wake it
    // twice as often. A second by the page's own clock: the test's may run late.
    await Game.Script(`window.Wakes = 0; window.WakesFrom = performance.now(); const Plain = window.setTimeout;
      window.setTimeout = function () { Wakes++; return Plain.apply(this, arguments); };`);
    await Sleep(1000);
    const [Wakes, Ms] = await Game.Script("return [Wakes, performance.now() - WakesFrom]");
    const PerSecond = Wakes * 1000 / Ms;
    Game.Log(`the page's timers after 20 new games: ${Wakes} in ${Ms.toFixed(0)} ms, ${PerSecond.toFixed(1)} a second`);
    assert.ok(Wakes > 0 && PerSecond < 80, `${Wakes} wakes in ${Ms.toFixed(0)} ms`);
    await AssertPace(Game, 0.02, "after 20 new games");
  }));

  test("a page hidden for a minute goes on at its pace when shown, with no burst", { skip: Cannot("hide") },
       Play({ Minutes: 7 }, async Game => {
    const Before = (await Game.Alien()).box;
    await Game.Page.Hide();
    await WaitFor(async () => (await Game.Page.VisibilityOf()) === "hidden", 20, "the page hidden");
    await Sleep(60000);
    await Game.Page.Show();
    await WaitFor(async () => (await Game.Page.VisibilityOf()) === "visible", 20, "the page shown");
    // Two reads of the page's own, 100 ms apart by its timer, stamped by its
    // clock: at most its pace in the time between them and a step and a
    // turn's drop (about 40 px in 100 ms), then its pace again. A timer late
    // on a busy machine lengthens the time, and the move allowed with it.
    const { Samples: [Shown, Soon] } = await Game.AlienSamples(0.1, 100);
    assert.ok(Soon, "the alien not found in two reads");
    const Jump = Math.abs(Soon.x - Shown.x) + Math.abs(Soon.top - Shown.top);
    const Allowed = AlienPace * (Soon.t - Shown.t) + 4 + 10;
    Game.Log(`alien ${JSON.stringify(Before)} hidden, at ${Shown.x}, ${Shown.top} shown, ` +
             `moved ${Jump} px in the next ${(1000 * (Soon.t - Shown.t)).toFixed(0)} ms`);
    assert.ok(Jump <= Allowed, `a burst of steps: ${Jump} px in ${(1000 * (Soon.t - Shown.t)).toFixed(0)} ms`);
    await AssertPace(Game, 0.04, "after being hidden");
  }));

  test("CPU slowed four times: the pace within 4 %", { skip: Cannot("cdp") }, Play(async Game => {
    await Game.Page.Cdp("Emulation.setCPUThrottlingRate", { rate: 4 });
    await Sleep(300);
    await AssertPace(Game, 0.04, "with the CPU slowed 4 x");
  }));
}
