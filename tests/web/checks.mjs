// Checks the page's cases share: the game stands or goes on, its pace, a
// box centred on the game's window, the Exit? box as the desktop shows it.

import { AlienPace, Client, PageWindow } from "./expected.mjs";
import { Sleep, WaitFor } from "./game.mjs";
import { assert } from "./play.mjs";

export const ExitBox = [{ title: "Exit?", text: "Are you SURE you want to exit?", buttons: ["Yes", "No"], focused: "Yes" }];

// The alien stands for Ms, and through the game's rounds of that time (64 a
// second): on a busy machine fewer rounds pass in Ms, and it is waited for.
export async function AssertStill(Game, Ms = 500) {
  const Before = (await Game.Alien()).box, From = await Game.Rounds();
  await Sleep(Ms);
  await Game.AfterRounds(From, Math.round(Ms * 64 / 1000));
  assert.deepEqual((await Game.Alien()).box, Before, "the alien moved");
}

// The alien moves on: waited for, the limit only bounding a game that stands.
export async function AssertGoesOn(Game, Seconds = 10) {
  const Before = (await Game.Alien()).box;
  const After = await WaitFor(async () => {
    const Box = (await Game.Alien()).box;
    return JSON.stringify(Box) !== JSON.stringify(Before) && { Box };
  }, Seconds, "move").catch(() => null);
  // A page behind another paints nothing: say so.
  assert.ok(After, `the game did not go on in ${Seconds} s (the page ${await Game.Script("return document.visibilityState")})`);
}

// The alien's pace (Game.AlienPace) within a share of the game's own, either
// way. A busy machine can only slow the game (a late timer loses a step), so
// a pace too slow is read again, up to Tries times in all; one too fast fails
// at once. Gives the last read.
export async function AssertPace(Game, Within, Note, Tries = 3) {
  for (let Try = 1; ; Try++) {
    const Read = await Game.AlienPace();
    const Off = (Read.Pace - AlienPace) / AlienPace;
    const Said = `${Read.Pace.toFixed(1)} px/s (${Off >= 0 ? "+" : ""}${(100 * Off).toFixed(2)} %) over ${Read.Reads} reads ` +
      `in ${Read.Span.toFixed(2)} s (${Read.Misses} missed), ${Read.Pairs} pairs on ${Read.Rows} rows, ` +
      `interquartile range ${Read.Spread.toFixed(1)} px/s`;
    Game.Log(`alien pace${Note ? " " + Note : ""}${Try > 1 ? ", try " + Try : ""}: ${Said}`);
    if (Math.abs(Off) < Within || Off > 0 || Number.isNaN(Off) || Try === Tries) {
      assert.ok(Math.abs(Off) < Within, `the pace ${Said}; ${(100 * Within).toFixed(0)} % off ${AlienPace} at most` +
                                        (Try > 1 ? ` (try ${Try} of ${Tries})` : ""));
      return Read;
    }
  }
}

// The box up in the middle of the game's window, to a pixel, once the page
// has laid it out (after a resize, a frame or two: waited for, the limit only
// bounding a box that stays off).
export async function AssertCentred(Game, Where) {
  const Off = async () => {
    const Frame = await Game.Rect("#zarnok-window"), Box = await Game.Rect("dialog[open]");
    return [Box[0] + Box[2] / 2 - (Frame[0] + Frame[2] / 2), Box[1] + Box[3] / 2 - (Frame[1] + Frame[3] / 2)];
  };
  const Centred = O => Math.abs(O[0]) <= 1 && Math.abs(O[1]) <= 1;
  await WaitFor(async () => Centred(await Off()), 10, "the box centred").catch(() => {});
  const Last = await Off();
  assert.ok(Centred(Last), `${Where}: the box ${Last} px off the middle`);
}

// The canvas holds the device pixels it is shown over: its backing size is
// its size on the screen times the ratio (to a pixel), and the game's
// client area at the scale the page shows it (the window's width on the
// page over its own, times the ratio), rounded. Waited for: a new ratio
// or fit remakes the canvas at the game's next frame. Gives the scale.
export async function AssertCanvasAtScreen(Game, Where) {
  const Read = () => Game.Script(`const C = document.getElementById("zarnok-canvas"), R = C.getBoundingClientRect();
    // The page lays the window out at its fit (the frame's lines may snap to whole device pixels).
    const Fit = document.getElementById("zarnok-place").getBoundingClientRect().width / arguments[0];
    return { Width: C.width, Height: C.height, Shown: [R.width * devicePixelRatio, R.height * devicePixelRatio],
             Ratio: devicePixelRatio, Scale: Fit * devicePixelRatio };`, PageWindow.Width);
  const Fits = C => Math.abs(C.Width - C.Shown[0]) <= 1 && Math.abs(C.Height - C.Shown[1]) <= 1 &&
    Math.abs(C.Width - Client.Width * C.Scale) <= 1 && Math.abs(C.Height - Client.Height * C.Scale) <= 1;
  await WaitFor(async () => Fits(await Read()), 10, "the canvas made for the screen").catch(() => {});
  const C = await Read();
  Game.Log(`${Where}: ratio ${C.Ratio}, the game at ${C.Scale.toFixed(3)} device pixels a pixel: the canvas ` +
           `${C.Width} x ${C.Height}, shown over ${C.Shown.map(V => V.toFixed(1)).join(" x ")} device pixels`);
  assert.ok(Math.abs(C.Width - C.Shown[0]) <= 1 && Math.abs(C.Height - C.Shown[1]) <= 1,
            `${Where}: the canvas ${C.Width} x ${C.Height} shown over ${C.Shown} device pixels`);
  assert.ok(Math.abs(C.Width - Client.Width * C.Scale) <= 1 && Math.abs(C.Height - Client.Height * C.Scale) <= 1,
            `${Where}: the canvas ${C.Width} x ${C.Height}, not the game at ${C.Scale}`);
  return C.Scale;
}

// Each device pixel of the canvas is the game's picture (its client area as
// composed, which the page keeps for its tests) averaged over the part of it
// that pixel covers: within a third of the contrast (85 of 255) everywhere,
// and at a whole scale exactly (each game pixel a block of its own colour).
// Both read in one task of the page, between two of the game's frames.
const PictureRule = `
const [Width, Height] = arguments;
// The scale the page drew at: the canvas's size is round(856 s), not s.
const C = document.getElementById("zarnok-canvas"), W = C.width, H = C.height, S = ZarnokPage.DeviceScale();
const Game = HEAPU8.subarray(ZarnokFacts.GamePixels, ZarnokFacts.GamePixels + Width * Height * 4);
const Got = C.getContext("2d").getImageData(0, 0, W, H).data;
// Along one axis: each device pixel's game pixels and their shares of it;
// past the picture's edge, the edge's pixel.
const Shares = (Device, Pixels) => Array.from({ length: Device }, (_, D) => {
  const Start = D / S, End = (D + 1) / S, Parts = [];
  for (let G = Math.floor(Start + 1e-9); G < End - 1e-9; G++)
    Parts.push([Math.min(G, Pixels - 1), (Math.min(G + 1, End) - Math.max(G, Start)) * S]);
  return Parts;
});
const Across = Shares(W, Width), Down = Shares(H, Height);
let Worst = { Off: -1 };
for (let Y = 0; Y < H; Y++)
  for (let X = 0; X < W; X++)
    for (let B = 0; B < 3; B++) {
      let Want = 0;
      for (const [GY, HY] of Down[Y]) for (const [GX, HX] of Across[X]) Want += Game[(GY * Width + GX) * 4 + B] * HX * HY;
      const Off = Math.abs(Got[(Y * W + X) * 4 + B] - Want);
      if (Off > Worst.Off) Worst = { Off, X, Y, Byte: B, Got: Got[(Y * W + X) * 4 + B], Want: Math.round(Want * 10) / 10 };
    }
return { Worst, Width: W, Height: H, Whole: Number.isInteger(S) };`;

export async function AssertPictureRule(Game, Where) {
  const { Worst, Width, Height, Whole } = await Game.Script(PictureRule, Client.Width, Client.Height);
  Game.Log(`${Where}: the canvas ${Width} x ${Height} against the game's picture averaged: the worst pixel ` +
           `(${Worst.X}, ${Worst.Y}) byte ${Worst.Byte} ${Worst.Got} for ${Worst.Want}, off ${Worst.Off.toFixed(1)}`);
  assert.ok(Worst.Off <= (Whole ? 0.01 : 85), `${Where}: device pixel (${Worst.X}, ${Worst.Y}) is ${Worst.Got} ` +
            `where the game's pixels under it average ${Worst.Want}`);
}

// A page script's function: the screenshot's pixels (a PNG's base64, the
// viewport's device pixels), RGBA, Across pixels a row.
const ScreenPixels = `
function ScreenPixels(Png) {
  const Shot = new Image();
  Shot.src = "data:image/png;base64," + Png;
  return Shot.decode().then(() => {
    const K = document.createElement("canvas");
    K.width = Shot.width;
    K.height = Shot.height;
    K.getContext("2d").drawImage(Shot, 0, 0);
    return { Seen: K.getContext("2d").getImageData(0, 0, K.width, K.height).data, Across: K.width };
  });
}`;

// The screen shows the canvas's pixels as they are, none stretched or
// shared: the viewport's device pixels over the canvas equal the canvas's
// own, on the device pixels' grid where the layout puts the canvas (to one
// pixel either way: browsers round a box's corner their own ways), below the
// alien's rows (it moves between the picture and the read); on a phone too,
// where the page shrinks its window to fit. Engines whose screenshots are
// not the viewport's device pixels say so.
const OnScreen = ScreenPixels + `
const [Png, From] = arguments;
const C = document.getElementById("zarnok-canvas"), R = C.getBoundingClientRect(), D = devicePixelRatio;
return ScreenPixels(Png).then(({ Seen, Across }) => {
  const W = C.width, H = C.height, Top = Math.ceil(From * H);
  const Own = C.getContext("2d").getImageData(0, 0, W, H).data;
  let Best = null;
  for (const DY of [0, -1, 1])
    for (const DX of [0, -1, 1]) {
      const Left = Math.round(R.left * D) + DX, Y0 = Math.round(R.top * D) + DY;
      let Off = 0, First = null;
      for (let Y = Top; Y < H; Y++)
        for (let X = 0; X < W; X++) {
          const I = (Y * W + X) * 4, J = ((Y0 + Y) * Across + Left + X) * 4;
          if (Seen[J] !== Own[I] || Seen[J + 1] !== Own[I + 1] || Seen[J + 2] !== Own[I + 2]) {
            Off++;
            First = First || [X, Y];
          }
        }
      if (!Best || Off < Best.Off)
        Best = { Off, First, Left, Top: Y0, Layout: [R.left * D, R.top * D].map(V => Math.round(V * 100) / 100) };
    }
  return Best;
});`;

export async function AssertShownAsIs(Game, Where) {
  const Png = await Game.Page.DevicePicture();
  if (Png === null) {
    Game.Log(`${Where}: this engine's screenshots are not the viewport's device pixels; the canvas alone is read`);
    return;
  }
  // The alien's rows and a turn's drop: the top tenth of the client area.
  const { Off, First, Left, Top, Layout } = await Game.Script(OnScreen, Png, 0.1);
  Game.Log(`${Where}: on the screen at device pixel (${Left}, ${Top}) (the layout's ${Layout}): ${Off} pixels ` +
           `unlike the canvas's` + (First ? `, the first at (${First})` : ""));
  assert.equal(Off, 0, `${Where}: the screen shows ${Off} of the canvas's pixels otherwise, the first at (${First})`);
}

// Each underlined letter of the box up, its line as the screen shows it:
// the longest run of dark pixels across a row of the letter's box, against
// the box's width (a pixel short where the engine rounds the box
// otherwise). A line broken where a descender crosses it (the J of Ja, as
// Chromium and Firefox draw it unless told otherwise) runs far shorter.
const UnderlineRuns = ScreenPixels + `
return ScreenPixels(arguments[0]).then(({ Seen, Across }) => {
  const D = devicePixelRatio;
  return Array.from(document.querySelectorAll("dialog[open] u")).map(U => {
    const R = U.getBoundingClientRect();
    const Left = Math.round(R.left * D), Top = Math.floor(R.top * D);
    const Width = Math.round(R.width * D), Bottom = Math.ceil(R.bottom * D) + 1;
    let Longest = 0;
    for (let Y = Top; Y < Bottom; Y++)
      for (let X = Left, Run = 0; X < Left + Width; X++) {
        const I = (Y * Across + X) * 4;
        Run = Seen[I] + Seen[I + 1] + Seen[I + 2] < 384 ? Run + 1 : 0;
        Longest = Math.max(Longest, Run);
      }
    return { letter: U.textContent.replace(/\u200d/g, ""), longest: Longest, width: Width };
  });
});`;

export async function AssertUnderlinesWhole(Game, Where) {
  const Png = await Game.Page.DevicePicture();
  if (Png === null) {
    Game.Log(`${Where}: this engine's screenshots are not the viewport's device pixels; no line is read`);
    return;
  }
  for (const Line of await Game.Script(UnderlineRuns, Png)) {
    Game.Log(`${Where}: ${Line.letter}'s line: ${Line.longest} of its ${Line.width} device pixels in one run`);
    assert.ok(Line.longest >= Line.width - 1, `${Where}: ${Line.letter}'s line broken: ${Line.longest} of ${Line.width} px in one run`);
  }
}
