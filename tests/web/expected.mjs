// What the tests expect of the game, each number once: the values the page
// must show, stated here to check it, not copies the page reads.

// The game's client area, in the game's pixels (CSS pixels at scale 1).
export const Client = { Width: 856, Height: 574 };
// The window the page draws around it: the frame, the caption, the border.
export const PageWindow = { Width: 862, Height: 602 };
// The alien's pace, px/s, and the player's step for a key press.
export const AlienPace = 256;
export const Step = 10;
// A held key, direction or button repeats: first after half a second, then
// about 30 times a second.
export const HeldRepeat = { DelayMs: 500, IntervalMs: 33 };
// The repeats a press held Ms gives beyond those of one held AsAsked, as the
// game times them; none for a press that did not reach its first repeat.
export const ExtraRepeats = (Ms, AsAsked) => {
  const Repeats = Held => Held < HeldRepeat.DelayMs ? 0 : 1 + Math.floor((Held - HeldRepeat.DelayMs) / HeldRepeat.IntervalMs);
  return Repeats(Ms) - Repeats(AsAsked);
};
// The buttons of the Gamepad API's standard layout the game takes: what a
// real pad sends, stated here, not the page's own numbers read back.
export const PadButtons = { South: 0, East: 1, Start: 9, Right: 15 };
