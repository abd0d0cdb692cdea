// The game at the screen's own scale: a table of screens, desktops at six
// ratios and phones and tablets standing and lying, on each the canvas
// holding the device pixels it is shown over and each of them the game's
// picture averaged over its area; the ratio changed and the phone turned
// while playing remake the canvas.

import { test } from "node:test";
import { AssertCanvasAtScreen, AssertGoesOn, AssertPictureRule, AssertShownAsIs } from "./checks.mjs";
import { WaitFor } from "./game.mjs";
import { assert, Cannot, Play } from "./play.mjs";

// A desktop's window at 1000 x 900 CSS px shows the game whole (a fit of 1).
const Desktops = [1, 1.25, 1.5, 1.75, 2, 3].map(Ratio => ({ width: 1000, height: 900, scale: Ratio }));
// Phones and tablets, standing and lying: the game fitted to them, so the
// device scale is the ratio times a fit below 1 (360 x 740 at 2: about 0.8).
const Touch = [[390, 844, 3], [412, 915, 2.625], [360, 740, 2], [768, 1024, 2]].flatMap(([W, H, Ratio]) =>
  [{ width: W, height: H, scale: Ratio, touch: true }, { width: H, height: W, scale: Ratio, touch: true }]);

const Named = S => `${S.touch ? "touch " : ""}${S.width} x ${S.height} at ${S.scale}`;
const Needs = S => (S.touch && Cannot("touch")) || (S.scale !== 1 && Cannot("scale")) || false;

export function ScaleCases() {
  for (const Screen of [...Desktops, ...Touch])
    test(`${Named(Screen)}: the canvas at the screen's pixels, each the game's pixels under it averaged`,
         { skip: Needs(Screen) }, Play({ Screen }, async (Game, Shots) => {
      await AssertCanvasAtScreen(Game, Named(Screen));
      assert.ok(await Game.Player(), "the player's ship");
      await AssertPictureRule(Game, Named(Screen));
      await AssertShownAsIs(Game, Named(Screen));
      await Shots(`scale-${Screen.width}x${Screen.height}-${Screen.scale}`);
    }));

  // Another screen's ratio (the window moved to it, or a zoom) while the
  // game plays: the canvas is made again at the new scale and all redrawn.
  test("the ratio changed while playing, 1 to 1.5 to 3 to 1.25: the canvas made again each time",
       { skip: Cannot("cdp") }, Play({ Screen: { width: 1000, height: 900 } }, async Game => {
    for (const Ratio of [1.5, 3, 1.25]) {
      await Game.Page.Cdp("Emulation.setDeviceMetricsOverride", { width: 1000, height: 900, deviceScaleFactor: Ratio, mobile: false });
      await WaitFor(async () => (await Game.Script("return devicePixelRatio")) === Ratio, 10, `the ratio ${Ratio}`);
      await AssertCanvasAtScreen(Game, `now at ${Ratio}`);
      await AssertPictureRule(Game, `now at ${Ratio}`);
    }
    await AssertGoesOn(Game);
  }));

  test("a phone turned while playing: the canvas made again for the new fit", { skip: Cannot("touch") },
       Play({ Screen: { width: 390, height: 844, scale: 3, touch: true } }, async Game => {
    const Standing = await AssertCanvasAtScreen(Game, "standing");
    const Width = () => Game.Script("return document.getElementById('zarnok-window').getBoundingClientRect().width");
    const Before = await Width();
    await Game.Page.Resize(844, 390);
    await WaitFor(async () => (await Width()) !== Before, 10, "the game laid out lying");
    const Lying = await AssertCanvasAtScreen(Game, "lying");
    assert.ok(Lying > Standing, `the game larger lying (${Lying.toFixed(3)}) than standing (${Standing.toFixed(3)})`);
    await AssertPictureRule(Game, "lying");
    await AssertShownAsIs(Game, "lying");
    await AssertGoesOn(Game);
  }));
}
