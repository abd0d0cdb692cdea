"""The page's CPU at the screen's ratios: two pages (the one before and the
one now, say) each at ratios 1, 1.5 and 3, in a fresh headless Chromium a
round (compare.py's measure: renderer + GPU process CPU over 20 s of the
untouched game), the rounds interleaved so that the machine's other work
weighs on all alike; medians, and each at 1.5 and 3 over itself at 1.
    /usr/bin/python3 bench/web/scale-cpu.py BEFORE.html NOW.html
RATIOS="1" (or any, separated by spaces) measures those alone; ROUNDS,
SECONDS_OF_PLAY and GPU as compare.py's."""

import os
import pathlib
import sys

from compare import DRAWN_BY, ROUNDS, SECONDS, measure

RATIOS = [float(r) for r in os.environ.get("RATIOS", "1 1.5 3").split()]


def main():
    pages = [pathlib.Path(p).resolve() for p in sys.argv[1:]]
    runs = {(page, ratio): [] for page in pages for ratio in RATIOS}
    for _ in range(ROUNDS):
        for ratio in RATIOS:
            for page in pages:
                runs[(page, ratio)].append(measure(page.as_uri(), ratio))

    def median(page, ratio, key="both"):
        values = sorted(run[key] for run in runs[(page, ratio)])
        return values[len(values) // 2]

    print("headless Chromium (%s), renderer + GPU CPU (s) over %g s, %d rounds:" % (DRAWN_BY, SECONDS, ROUNDS))
    for page in pages:
        for ratio in RATIOS:
            print("%-40s ratio %-4g median %.2f  (%s)  renderer %.2f, GPU %.2f  %.2f x its own at the first ratio" % (
                page.name if len(set(p.name for p in pages)) == len(pages) else str(page), ratio,
                median(page, ratio), ", ".join("%.2f" % run["both"] for run in runs[(page, ratio)]),
                median(page, ratio, "renderer"), median(page, ratio, "gpu"),
                median(page, ratio) / max(median(page, RATIOS[0]), 1e-9)))


if __name__ == "__main__":
    main()
