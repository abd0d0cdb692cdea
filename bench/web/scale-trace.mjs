// Where headless Chromium spends its time showing the untouched game at a
// ratio: a trace of Seconds of play (Chromium's own categories: Blink, cc,
// viz, the GPU's), and each thread's events by their own time (a nested
// event's taken off its parent's), largest first. Run it at 1 and at 3 to
// see which stage grows with the canvas's area.
//   (cd tests/web && npm ci) && node bench/web/scale-trace.mjs build-web/zarnok.html 3 [seconds] [events]
// GPU=swiftshader draws through ANGLE's SwiftShader (compare.py's flags).
// The trace itself is kept as build-web/bench/trace-RATIO.json, for
// chrome://tracing or Perfetto.

import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { pathToFileURL } from "node:url";

const require = createRequire(new URL("../../tests/web/package.json", import.meta.url));
const Puppeteer = require("puppeteer-core");

const Page = path.resolve(process.argv[2] || "build-web/zarnok.html");
const Ratio = Number(process.argv[3] || 1), Seconds = Number(process.argv[4] || 5), Shown = Number(process.argv[5] || 30);
const Drawn = { "": ["--disable-gpu"], swiftshader: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] };
const Categories = ["toplevel", "blink", "cc", "viz", "gpu", "skia", "devtools.timeline",
                    "disabled-by-default-devtools.timeline"];
const Sleep = Ms => new Promise(Done => setTimeout(Done, Ms));

const Out = path.join(path.dirname(Page), "bench", `trace-${Ratio}.json`);
fs.mkdirSync(path.dirname(Out), { recursive: true });
const Browser = await Puppeteer.launch({
  executablePath: "/usr/bin/chromium", headless: true, defaultViewport: null,
  args: ["--no-sandbox", "--window-size=1000,900", `--force-device-scale-factor=${Ratio}`,
         ...Drawn[process.env.GPU || ""]] });
try {
  const Tab = await Browser.newPage();
  await Tab.goto(pathToFileURL(Page).href);
  // Past the start and the WebAssembly's optimised compile.
  await Sleep(3000);
  await Tab.tracing.start({ path: Out, categories: Categories });
  await Sleep(Seconds * 1000);
  await Tab.tracing.stop();
} finally {
  await Browser.close();
}

const Events = JSON.parse(fs.readFileSync(Out, "utf8"));
const List = Array.isArray(Events) ? Events : Events.traceEvents;
const Names = new Map();
for (const E of List)
  if (E.ph === "M" && (E.name === "thread_name" || E.name === "process_name"))
    Names.set(E.name === "thread_name" ? `${E.pid}/${E.tid}` : `${E.pid}`, E.args.name);
// Complete events by thread, in order; each one's own time is its span less
// its children's.
const ByThread = new Map();
for (const E of List.filter(E => E.ph === "X" && E.dur !== undefined)) {
  const Key = `${E.pid}/${E.tid}`;
  if (!ByThread.has(Key))
    ByThread.set(Key, []);
  ByThread.get(Key).push(E);
}
const Own = new Map(), Count = new Map(), Thread = new Map();
for (const [Key, Spans] of ByThread) {
  Spans.sort((A, B) => A.ts - B.ts || B.dur - A.dur);
  const Open = [];
  for (const E of Spans) {
    while (Open.length && Open[Open.length - 1].End <= E.ts)
      Open.pop();
    const Where = `${Names.get(Key.split("/")[0]) || Key} / ${Names.get(Key) || Key}`;
    if (Open.length)
      Open[Open.length - 1].Own.value -= E.dur;
    const Entry = { End: E.ts + E.dur, Own: { value: E.dur, Where, Name: E.name } };
    Open.push(Entry);
    E.Own = Entry.Own;
  }
  for (const E of Spans) {
    const Name = `${E.Own.Where}: ${E.name}`;
    Own.set(Name, (Own.get(Name) || 0) + E.Own.value);
    Count.set(Name, (Count.get(Name) || 0) + 1);
    Thread.set(E.Own.Where, (Thread.get(E.Own.Where) || 0) + E.Own.value);
  }
}
const Largest = M => [...M].sort((A, B) => B[1] - A[1]);
console.log(`headless Chromium (${Drawn[process.env.GPU || ""].join(" ")}) at ${Ratio}, ${Seconds} s traced (${Out}):`);
for (const [Where, Us] of Largest(Thread).slice(0, 8))
  console.log(`${(Us / 1000).toFixed(1).padStart(9)} ms  ${Where}`);
console.log("by event, its own time:");
for (const [Name, Us] of Largest(Own).slice(0, Shown))
  console.log(`${(Us / 1000).toFixed(1).padStart(9)} ms  ${String(Count.get(Name)).padStart(6)} x  ${Name}`);
