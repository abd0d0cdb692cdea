// Runs the page's tests (suite.mjs, on node:test) in Chromium, Firefox and
// WebKit, one engine at a time, each in a program of its own with a time
// limit, after the pace's fit on reads made up (pace-fit.test.mjs, no
// browser); then says per row how many cases ran, passed, failed and were
// skipped, and last, for all:  N passed, N failed, N skipped
//   node tests/web/run.mjs build-web/zarnok.html [chromium] [firefox] [webkit] [-- node:test's options]
// e.g. -- --test-name-pattern=phone runs only the cases whose names match.
// Screenshots go to build-web/tests/shots/ (a failed case's too).

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const Here = path.dirname(fileURLToPath(import.meta.url));
const Known = ["chromium", "firefox", "webkit"];
// An engine's whole row takes about 10 minutes (WebKit's 15): one that takes
// this long hangs.
const Minutes = 30;

const Args = process.argv.slice(2);
const Dash = Args.indexOf("--");
const Ours = Dash < 0 ? Args : Args.slice(0, Dash), TestOptions = Dash < 0 ? [] : Args.slice(Dash + 1);
const Page = path.resolve(Ours[0] || "build-web/zarnok.html");
const Chosen = Ours.slice(1).length ? Ours.slice(1) : Known;
const Unknown = Chosen.filter(Engine => !Known.includes(Engine));
if (Unknown.length || !fs.existsSync(Page)) {
  console.error(Unknown.length ? `no engine ${Unknown.map(E => JSON.stringify(E)).join(" or ")}: choose from ${Known.join(", ")}`
                               : `no page ${Page}: bash scripts/build-web.sh builds it`);
  console.error("usage: node tests/web/run.mjs build-web/zarnok.html [chromium] [firefox] [webkit] [-- node:test's options]");
  process.exit(2);
}
const ShotDir = path.join(path.dirname(Page), "tests", "shots");
fs.rmSync(ShotDir, { recursive: true, force: true });
const Work = fs.mkdtempSync(path.join(os.tmpdir(), "zarnok-web-tests-"));

// What a run left behind (written down as each program started): ended, by
// its pid, where it still runs as the program written down.
function EndLeftBehind(PidFile) {
  const Ended = [];
  for (const Line of fs.existsSync(PidFile) ? fs.readFileSync(PidFile, "utf8").split("\n").filter(Boolean) : []) {
    const [Pid, Name] = [Number(Line.split(" ")[0]), Line.slice(Line.indexOf(" ") + 1)];
    let Command = "";
    try { Command = fs.readFileSync(`/proc/${Pid}/cmdline`, "utf8"); } catch { continue; }
    if (!Command.includes(Name === "Chromium" ? "chromium" : Name === "Firefox" ? "firefox" : Name))
      continue;
    try { process.kill(-Pid, "SIGKILL"); } catch { /* not a group's leader */ }
    try { process.kill(Pid, "SIGKILL"); } catch { /* gone */ }
    Ended.push(`${Name} (pid ${Pid})`);
  }
  return Ended;
}

// One engine's row (or the fit's, File for suite.mjs), its output passed on
// as it comes and its last lines kept.
function RunEngine(Engine, File = "suite.mjs") {
  const Tally = path.join(Work, Engine + ".json"), Pids = path.join(Work, Engine + ".pids");
  const Child = spawn(process.execPath, [`--test-reporter=${path.join(Here, "report.mjs")}`, "--test-reporter-destination=stdout",
                                         ...TestOptions, path.join(Here, File), Page, Engine],
                      { stdio: ["ignore", "pipe", "pipe"], env: { ...process.env, ZARNOK_TALLY: Tally, ZARNOK_PIDS: Pids } });
  const Last = [];
  for (const [Stream, Out] of [[Child.stdout, process.stdout], [Child.stderr, process.stderr]])
    Stream.on("data", Chunk => {
      Out.write(Chunk);
      Last.push(...String(Chunk).split("\n").filter(Line => Line.trim()));
      Last.splice(0, Last.length - 12);
    });
  return new Promise(Resolve => {
    let Late = false;
    const Timer = setTimeout(() => {
      Late = true;
      Child.kill("SIGTERM");
      setTimeout(() => Child.kill("SIGKILL"), 10000).unref();
    }, Minutes * 60 * 1000);
    Child.on("close", Code => {
      clearTimeout(Timer);
      const Ended = EndLeftBehind(Pids);
      let Counts = fs.existsSync(Tally) ? JSON.parse(fs.readFileSync(Tally, "utf8")) : null;
      const Said = [], Lines = Last.length ? "their last lines:\n    " + Last.join("\n    ") : "they wrote nothing";
      if (Late)
        Said.push(`${Engine}: the page's tests (node, pid ${Child.pid}) took longer than ${Minutes} minutes; ${Lines}`);
      else if (!Counts || (Code !== 0 && Counts.Failed === 0))
        Said.push(`${Engine}: the page's tests (node, pid ${Child.pid}) stopped (exit ${Code}) before their end; ${Lines}`);
      if (Ended.length)
        Said.push(`${Engine}: left behind and ended: ${Ended.join(", ")}`);
      // A run that did not end as it should fails, whatever it counted.
      Counts = Counts || { Ran: 0, Passed: 0, Failed: 0, Skipped: 0 };
      if (Said.length)
        Counts.Failed++;
      for (const Line of Said)
        console.log(Line);
      Resolve({ Engine, ...Counts });
    });
  });
}

const Started = Date.now();
const Rows = [await RunEngine("fit", "pace-fit.test.mjs")];
for (const Engine of Chosen)
  Rows.push(await RunEngine(Engine));
fs.rmSync(Work, { recursive: true, force: true });
const Sum = Key => Rows.reduce((Total, Row) => Total + Row[Key], 0);
console.log(`the page's tests, ${((Date.now() - Started) / 1000).toFixed(0)} s in all:`);
for (const Row of Rows)
  console.log(`  ${Row.Engine}: ${Row.Ran} ran, ${Row.Passed} passed, ${Row.Failed} failed, ${Row.Skipped} skipped`);
console.log(`${Sum("Passed")} passed, ${Sum("Failed")} failed, ${Sum("Skipped")} skipped`);
process.exit(Sum("Failed") || Sum("Passed") === 0 ? 1 : 0);
