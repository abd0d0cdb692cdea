// The game as a player sees it, read back from its page in any engine: the
// ships and shots found by colour on the canvas, the boxes, the window, the
// touch buttons; and the waits and pace a test needs.

import { Client } from "./expected.mjs";

export const Blue = [0, 0, 255];     // the ships
export const Grey = [128, 128, 128]; // the shots
export const PlayerRows = [470, Client.Height]; // the player's ship sits at the bottom

export const Sleep = Ms => new Promise(Resolve => setTimeout(Resolve, Ms));

// Reads part of the canvas back in the game's own pixels: the box around the
// pixels of one colour, and the runs of rows that hold it.
const Probe = `
const [Colour, Left, Top, Width, Height, ClientWidth] = arguments;
const Canvas = document.getElementById("zarnok-canvas");
const S = Canvas.width / ClientWidth;
const Data = Canvas.getContext("2d").getImageData(Left * S, Top * S, Width * S, Height * S).data;
let Box = null, Rows = [];
for (let Y = 0; Y < Height; Y++) {
  let InRow = false;
  for (let X = 0; X < Width; X++) {
    const I = (Y * S * Width * S + X * S) * 4;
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
  async SteadyPlayer() { await Sleep(100); return this.Player(); }

  async Started() {
    await WaitFor(async () => (await this.Page.Title()).startsWith("Score: "), 10, "the game's window");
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
  async WaitForBox() { return WaitFor(async () => { const B = await this.Boxes(); return B.length ? B : null; }, 2, "box"); }
  async WaitForNoBox() { await WaitFor(async () => (await this.Boxes()).length === 0, 2, "box gone"); }
  WindowShown() { return this.Script("return !document.getElementById('zarnok-place').hidden"); }
  Message() { return this.Script("return document.getElementById('zarnok-message').textContent"); }
  // An element's box in CSS pixels: left, top, width, height.
  Rect(Selector) {
    return this.Script(`const E = document.querySelector(arguments[0]); if (!E) return null;
      const R = E.getBoundingClientRect(); return [R.left, R.top, R.width, R.height];`, Selector);
  }
  async StartAgain() {
    await WaitFor(async () => !(await this.WindowShown()), 2, "window gone");
    await this.Page.Click("#zarnok-message button");
    await WaitFor(() => this.WindowShown(), 3, "window again");
    await WaitFor(async () => (await this.Page.Title()) === "Score: 0", 3, "new game");
  }

  // The alien's pace in px/s: its left edge in one row of pixels, read twice
  // 1.5 s apart while it stays in one sweep. A read waits for the canvas's
  // drawing and can cost the page a step (in Firefox, reads every 250 ms took
  // 1 to 2 % off the pace they measured), so there are only the two.
  async AlienPace() {
    await this.AlienGoingRightFromLeft();
    const Row = (await this.Alien()).box.top + 13;
    const Read = async () => {
      const [Ms, X] = await this.Script(`const [Row, Width, Colour] = arguments;
        const C = document.getElementById("zarnok-canvas"), S = C.width / Width;
        const D = C.getContext("2d").getImageData(0, Row * S, C.width, 1).data;
        for (let X = 0; X < Width; X++) { const I = Math.floor(X * S) * 4;
          if (D[I] === Colour[0] && D[I + 1] === Colour[1] && D[I + 2] === Colour[2]) return [performance.now(), X]; }
        return [performance.now(), null];`, Row, Client.Width, Blue);
      if (X === null)
        throw new Error("the alien left its row");
      return [Ms / 1000, X];
    };
    const First = await Read();
    await Sleep(1500);
    const Last = await Read();
    return { Pace: (Last[1] - First[1]) / (Last[0] - First[0]), Reads: 2 };
  }
  // Waits until the alien has just turned at the left edge going right, so
  // that a pace read stays in one sweep. Once seen it is looked for in the
  // rows about it only: a read of the whole canvas costs the page more.
  async AlienGoingRightFromLeft() {
    const Band = 80;
    let Top = 0;
    const Look = async () => {
      const Rows = Top === 0 ? PlayerRows[0] - 10 : Band;
      const Box = (await this.Probe(Blue, 0, Top, Client.Width, Rows)).box;
      Top = Box ? Math.max(0, Math.min(Box.top - Band / 4, PlayerRows[0] - 10 - Band)) : 0;
      return Box;
    };
    await WaitFor(async () => {
      const A = await Look();
      if (!A || A.left >= 200)
        return false;
      await Sleep(100);
      const B = await Look();
      return B && B.left > A.left;
    }, 15, "the alien at the left going right", 200);
  }
}
