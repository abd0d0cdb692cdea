// The game as a player sees it, read back from its page in any engine: the
// ships and shots found by colour on the canvas, the boxes, the window, the
// touch buttons; and the waits and pace a test needs.

import { Client } from "./expected.mjs";
import { FitPace } from "./pace-fit.mjs";

export const Blue = [0, 0, 255];     // the ships
export const Grey = [128, 128, 128]; // the shots
export const PlayerRows = [470, Client.Height]; // the player's ship sits at the bottom

// How long and how often the pace is read: more than a sweep (about 2.8 s)
// and a read every 100 ms.
export const PaceSeconds = 4, PaceEveryMs = 100;

export const Sleep = Ms => new Promise(Resolve => setTimeout(Resolve, Ms));

// Rows From to From + Rows of the game's own pixels as the page shows them,
// and where pixel (X, Y) of them is: at a whole scale the canvas's blocks;
// between whole scales a game pixel's edge is two colours mixed on the
// canvas, and its colours are read from the game's picture that the canvas
// shows (which scales.mjs checks it against).
const RowReader = `
const ReadRows = (Canvas, ClientWidth, From, Rows) => {
  const S = Canvas.width / ClientWidth, Line = Canvas.width * 4;
  if (!Number.isInteger(S)) {
    const At = ZarnokFacts.GamePixels + From * ClientWidth * 4;
    return { Data: HEAPU8.subarray(At, At + Rows * ClientWidth * 4), At: (X, Y) => (Y * ClientWidth + X) * 4 };
  }
  return { Data: Canvas.getContext("2d").getImageData(0, From * S, Canvas.width, Rows * S).data,
           At: (X, Y) => Y * S * Line + X * S * 4 };
};`;

// Reads part of the game's pixels back: the box around the pixels of one
// colour, and the runs of rows that hold it.
const Probe = RowReader + `
const [Colour, Left, Top, Width, Height, ClientWidth] = arguments;
const { Data, At } = ReadRows(document.getElementById("zarnok-canvas"), ClientWidth, Top, Height);
let Box = null, Rows = [];
for (let Y = 0; Y < Height; Y++) {
  let InRow = false;
  for (let X = 0; X < Width; X++) {
    const I = At(X + Left, Y);
    if (Data[I] !== Colour[0] || Data[I + 1] !== Colour[1] || Data[I + 2] !== Colour[2]) continue;
    InRow = true;
    if (Box === null) Box = {left: X, top: Y, right: X, bottom: Y};
    Box.left = Math.min(Box.left, X); Box.right = Math.max(Box.right, X); Box.bottom = Y;
  }
  Rows.push(InRow);
}
let Runs = 0;
for (let Y = 0; Y < Rows.length; Y++) if (Rows[Y] && (Y === 0 || !Rows[Y - 1])) Runs++;
return {time: performance.now(), box: Box && {left: Box.left + Left, top: Box.top + Top,
        right: Box.right + Left, bottom: Box.bottom + Top}, runs: Runs};`;

// The alien's place read on the page's own timer, every Every ms for Ms:
// each read stamped as it reads the canvas, which holds the game's last
// drawing (the game draws as it steps), so that no driver's round trip is in
// its time. A read is one band of rows about the alien (its height and a
// turn's drop more either way), the whole sky where it is not found whole in
// the band. Gives [ms, left, top] for each read that found it, and how many
// reads did not.
const Sampler = RowReader + `
const [Colour, Width, Bottom, Every, Ms] = arguments;
const Canvas = document.getElementById("zarnok-canvas");
const Margin = 12;
let Top = null, Height = null;
const Find = (From, Count) => {
  const { Data, At } = ReadRows(Canvas, Width, From, Count);
  let Box = null;
  for (let Y = 0; Y < Count; Y++)
    for (let X = 0; X < Width; X++) {
      const I = At(X, Y);
      if (Data[I] !== Colour[0] || Data[I + 1] !== Colour[1] || Data[I + 2] !== Colour[2])
        continue;
      Box = Box || { left: X, top: Y, bottom: Y };
      Box.left = Math.min(Box.left, X);
      Box.bottom = Y;
      break;
    }
  // Cut: touching an edge of the band, so perhaps not all of it.
  return Box && { left: Box.left, top: Box.top + From, bottom: Box.bottom + From,
                  cut: (Box.top === 0 && From > 0) || Box.bottom === Count - 1 };
};
return new Promise(Done => {
  const Samples = [], Start = performance.now();
  let Misses = 0;
  const Read = () => {
    const At = performance.now();
    let Box = null;
    if (Top !== null) {
      const From = Math.max(0, Top - Margin), Rows = Math.min(Bottom, Top + Height + Margin) - From;
      Box = Find(From, Rows);
      if (Box && Box.cut)
        Box = null;
    }
    Box = Box || Find(0, Bottom);
    if (Box) {
      Top = Box.top;
      Height = Box.bottom - Box.top + 1;
      Samples.push([At, Box.left, Box.top]);
    } else {
      Misses++;
    }
    if (At - Start >= Ms) {
      clearInterval(Timer);
      Done({ Samples, Misses });
    }
  };
  const Timer = setInterval(Read, Every);
  Read();
});`;

// The game's rounds as the page sees them: each round the game takes the
// page's queued events (keys, taps, answers) until none is left, under a box
// too, so each time it finds none is a round's events all taken. Counted in
// the page from the first call on; gives the count.
const Rounds = `
if (!window.ZarnokRounds) {
  const Take = ZarnokPage.NextEvent;
  window.ZarnokRounds = 0;
  ZarnokPage.NextEvent = function () { const Event = Take.apply(this, arguments); if (Event === 0) ZarnokRounds++; return Event; };
}
return ZarnokRounds;`;

export async function WaitFor(Condition, Seconds, What, Every = 20) {
  const Deadline = Date.now() + Seconds * 1000;
  for (;;) {
    const Value = await Condition();
    if (Value)
      return Value;
    if (Date.now() > Deadline)
      throw new Error("no " + What + " within " + Seconds + " s");
    await Sleep(Every);
  }
}

export class TGame {
  constructor(Page) { this.Page = Page; }
  Script(Body, ...Args) { return this.Page.Script(Body, ...Args); }
  Probe(Colour, Left = 0, Top = 0, Width = Client.Width, Height = Client.Height) {
    return this.Script(Probe, Colour, Left, Top, Width, Height, Client.Width);
  }
  async Player() { return (await this.Probe(Blue, 0, PlayerRows[0], Client.Width, PlayerRows[1] - PlayerRows[0])).box; }
  // Rows: how far down to look; fewer rows read keep the page's own work light.
  Alien(Rows = PlayerRows[0] - 10) { return this.Probe(Blue, 0, 0, Client.Width, Rows); }
  Shots() { return this.Probe(Grey, 0, 0, Client.Width, PlayerRows[0]); }
  // The player's ship once it stands where the last key left it.
  async SteadyPlayer() { await this.Settled(); return this.Player(); }
  // The game's rounds so far (counted from the first call), and a wait for
  // Count more after From: a round's events are all taken then, and what
  // they did is drawn. A limit only bounds a game that stopped.
  Rounds() { return this.Script(Rounds); }
  async AfterRounds(From, Count) {
    return WaitFor(async () => (await this.Rounds()) >= From + Count, 20, `the game's next ${Count} rounds`);
  }
  // The game has taken all the page has queued so far, and drawn it.
  async Settled() { await this.AfterRounds(await this.Rounds(), 2); }

  async Started() {
    await WaitFor(async () => (await this.Page.Title()).startsWith("Score: "), 30, "the game's window");
  }
  async Key(Name, HoldMs = 0) {
    await this.Page.KeyDown(Name);
    if (HoldMs)
      await Sleep(HoldMs);
    await this.Page.KeyUp(Name);
  }
  // The dialogs up, each as its title, its text, its buttons and which has the focus.
  Boxes() {
    return this.Script(`return Array.from(document.querySelectorAll("dialog[open]")).map(D => ({
      title: D.querySelector("h2").textContent, text: D.querySelector("p").textContent,
      buttons: Array.from(D.querySelectorAll("button")).map(B => B.textContent),
      focused: document.activeElement && D.contains(document.activeElement) ? document.activeElement.textContent : null}));`);
  }
  // The limits of these waits only bound a hang, on a machine four times slower too.
  async WaitForBox() { return WaitFor(async () => { const B = await this.Boxes(); return B.length ? B : null; }, 10, "box"); }
  async WaitForNoBox() { await WaitFor(async () => (await this.Boxes()).length === 0, 10, "box gone"); }
  WindowShown() { return this.Script("return !document.getElementById('zarnok-place').hidden"); }
  Message() { return this.Script("return document.getElementById('zarnok-message').textContent"); }
  // An element's box in CSS pixels: left, top, width, height.
  Rect(Selector) {
    return this.Script(`const E = document.querySelector(arguments[0]); if (!E) return null;
      const R = E.getBoundingClientRect(); return [R.left, R.top, R.width, R.height];`, Selector);
  }
  async StartAgain() {
    await WaitFor(async () => !(await this.WindowShown()), 10, "window gone");
    await this.Page.Click("#zarnok-message button");
    await WaitFor(() => this.WindowShown(), 10, "window again");
    await WaitFor(async () => (await this.Page.Title()) === "Score: 0", 10, "new game");
  }

  // The alien's pace in px/s, fitted to its place read every EveryMs for
  // Seconds (FitPace): more than a sweep's time, so that one read late on a
  // busy machine moves it little. The reads are the page's own (Sampler).
  async AlienPace(Seconds = PaceSeconds, EveryMs = PaceEveryMs) {
    const { Samples, Misses } = await this.AlienSamples(Seconds, EveryMs);
    return { ...FitPace(Samples), Misses, Samples };
  }
  // The alien's place ({ t: s, x: its left, top: px }) read Seconds long,
  // every EveryMs, and how many reads did not find it.
  async AlienSamples(Seconds, EveryMs) {
    const Read = await this.Script(Sampler, Blue, Client.Width, PlayerRows[0] - 10, EveryMs, Seconds * 1000);
    return { Samples: Read.Samples.map(([Ms, X, Top]) => ({ t: Ms / 1000, x: X, top: Top })), Misses: Read.Misses };
  }
}
