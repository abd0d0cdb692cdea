// The programs the page's tests start (Xvfb, WebKit's driver and its
// browser, Chromium, Firefox): each keeps its last lines of output, for the
// message of a limit that strikes; each runs in a process group of its own,
// ended with all it started; and each is written down (ZARNOK_PIDS), so that
// the runner ends what a run that was itself stopped left behind.

import { spawn } from "node:child_process";
import fs from "node:fs";

const Running = new Set();

class TProgram {
  constructor(Name, Process) {
    this.Name = Name;
    this.Process = Process;
    this.Lines = [];
    for (const Stream of [Process.stdout, Process.stderr].filter(Boolean))
      Stream.on("data", Chunk => this.Keep(String(Chunk)));
    Running.add(this);
    Process.once("exit", () => Running.delete(this));
    if (process.env.ZARNOK_PIDS)
      fs.appendFileSync(process.env.ZARNOK_PIDS, `${Process.pid} ${Name}\n`);
  }
  Keep(Text) {
    this.Lines.push(...Text.split("\n").filter(Line => Line.trim()));
    this.Lines.splice(0, this.Lines.length - 12);
  }
  get Ended() { return this.Process.exitCode !== null || this.Process.signalCode !== null; }
  // Its name and its last lines, as a message says them.
  Tail() {
    return `${this.Name} (pid ${this.Process.pid}${this.Ended ? ", ended" : ""}): ` +
           (this.Lines.length ? "its last lines:\n      " + this.Lines.join("\n      ") : "nothing written");
  }
  // The program and all it started, at once.
  Kill() {
    try { process.kill(-this.Process.pid, "SIGKILL"); } catch { /* gone already */ }
    try { this.Process.kill("SIGKILL"); } catch { /* gone already */ }
  }
  // Asked to end, then made to within Seconds.
  async Stop(Seconds = 10) {
    if (this.Ended)
      return;
    const Gone = new Promise(Resolve => this.Process.once("exit", Resolve));
    this.Process.kill("SIGTERM");
    const Timer = setTimeout(() => this.Kill(), Seconds * 1000);
    await Gone;
    clearTimeout(Timer);
  }
}

// A program started in a group of its own, its output kept.
export function Start(Name, Command, Args, Options = {}) {
  return new TProgram(Name, spawn(Command, Args, { ...Options, detached: true, stdio: ["ignore", "pipe", "pipe"] }));
}

// A program another library started (puppeteer's browsers).
export function Watch(Name, Process) {
  return new TProgram(Name, Process);
}

// Promised done within Seconds, or an error that says what took too long and
// what the programs it waited on (a list, or a function giving it then) last
// wrote.
export function Within(Seconds, What, Promised, Programs = []) {
  let Timer;
  const Late = new Promise((_, Reject) => {
    Timer = setTimeout(() => Reject(new Error(`${What} took longer than ${Seconds} s` +
      (typeof Programs === "function" ? Programs() : Programs).map(P => "\n    " + P.Tail()).join(""))), Seconds * 1000);
  });
  return Promise.race([Promised, Late]).finally(() => clearTimeout(Timer));
}

// A run that ends, or is ended, leaves none of them behind.
function KillAll() {
  for (const Program of Running)
    Program.Kill();
}
process.on("exit", KillAll);
for (const Signal of ["SIGTERM", "SIGINT"])
  process.on(Signal, () => { KillAll(); process.exit(1); });
