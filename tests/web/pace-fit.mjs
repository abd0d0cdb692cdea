// The alien's pace fitted to many reads of its place: each read a time (s),
// the alien's left edge and its top (px). The alien drops at each turn, so a
// top is one sweep in one direction; within it every pair of reads at least
// MinGap apart gives a pace |dx| / dt, and the pace is their median. A read
// late against the canvas (the game's round late, the page busy) spoils only
// the pairs it is in, a small share of them, and moves the median little.

export const MinGap = 1;

const Quantile = (Sorted, Q) => {
  const At = (Sorted.length - 1) * Q, Below = Math.floor(At);
  return Below + 1 < Sorted.length ? Sorted[Below] + (Sorted[Below + 1] - Sorted[Below]) * (At - Below) : Sorted[Below];
};

// Samples: [{ t, x, top }]. Returns the pace (NaN with no pair), the reads,
// their span (s), the rows they fell on, the pairs and the interquartile
// range of the pairs' paces (px/s).
export function FitPace(Samples, Gap = MinGap) {
  const Rows = new Map();
  for (const S of Samples) {
    if (!Rows.has(S.top))
      Rows.set(S.top, []);
    Rows.get(S.top).push(S);
  }
  const Paces = [];
  for (const Row of Rows.values())
    for (let I = 0; I < Row.length; I++)
      for (let J = I + 1; J < Row.length; J++) {
        const Dt = Math.abs(Row[J].t - Row[I].t);
        if (Dt >= Gap)
          Paces.push(Math.abs(Row[J].x - Row[I].x) / Dt);
      }
  Paces.sort((A, B) => A - B);
  const Times = Samples.map(S => S.t);
  return {
    Pace: Paces.length ? Quantile(Paces, 0.5) : NaN,
    Reads: Samples.length,
    Span: Samples.length ? Math.max(...Times) - Math.min(...Times) : 0,
    Rows: Rows.size,
    Pairs: Paces.length,
    Spread: Paces.length ? Quantile(Paces, 0.75) - Quantile(Paces, 0.25) : NaN,
  };
}
