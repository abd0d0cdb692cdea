// The largest game every screen can show: on a touch screen the pads go
// under the game or beside it, whichever shows it larger. A table of screens
// with the scale the game's window must reach on each (its width shown over
// its own), the whole window on the screen, the pads off the game, and every
// pad and the close control a finger's size.

import { test } from "node:test";
import { PageWindow } from "./expected.mjs";
import { assert, Cannot, Play } from "./play.mjs";

// The least a finger's target may be, CSS px either way.
const Target = 44;
const Screens = [
  { width: 390, height: 844, scale: 0.43, pads: "under" },   // a phone standing
  { width: 844, height: 390, scale: 0.61, pads: "beside" },  // a phone lying
  { width: 768, height: 1024, scale: 0.87, pads: "under" },  // a tablet standing
  { width: 1024, height: 768, scale: 0.95, pads: "under" },  // a tablet lying: the height for the pads under it
  { width: 1000, height: 900, scale: 1, pads: "under" },     // the whole game at its size
  { width: 1280, height: 800, scale: 1, pads: "beside" },
];

const Inside = (R, Width, Height) => R[0] >= 0 && R[1] >= 0 && R[0] + R[2] <= Width + 0.5 && R[1] + R[3] <= Height + 0.5;
const Apart = (A, B) => A[0] + A[2] <= B[0] || B[0] + B[2] <= A[0] || A[1] + A[3] <= B[1] || B[1] + B[3] <= A[1];

export function ScreenCases() {
  for (const Screen of Screens)
    test(`touch screen ${Screen.width} x ${Screen.height}: the game at ${Screen.scale} or more, the pads ${Screen.pads} it`,
         { skip: Cannot("touch") }, Play({ Screen: { width: Screen.width, height: Screen.height, scale: 2, touch: true } },
                                         async (Game, Shots) => {
      await Shots(`screen-${Screen.width}x${Screen.height}`);
      const Frame = await Game.Rect("#zarnok-window");
      const Scale = Frame[2] / PageWindow.Width;
      Game.Log(`${Screen.width} x ${Screen.height}: the game at ${Scale.toFixed(3)}`);
      assert.ok(Scale >= Screen.scale - 0.0005, `the game at ${Scale.toFixed(3)}`);
      assert.ok(Inside(Frame, Screen.width, Screen.height), `the window ${Frame} off the screen`);
      for (const Selector of ["#zarnok-left", "#zarnok-right", "#zarnok-fire", "#zarnok-exit"]) {
        const R = await Game.Rect(Selector);
        assert.ok(R[2] >= Target && R[3] >= Target, `${Selector} is ${R[2]} x ${R[3]}`);
        assert.ok(Inside(R, Screen.width, Screen.height), `${Selector} ${R} off the screen`);
        assert.ok(Apart(R, Frame), `${Selector} ${R} on the game ${Frame}`);
      }
      const Fire = await Game.Rect("#zarnok-fire");
      assert.equal(Fire[1] >= Frame[1] + Frame[3] ? "under" : "beside", Screen.pads);
    }));
}
