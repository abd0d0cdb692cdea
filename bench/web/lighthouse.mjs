// Lighthouse on the game's page served plain from 127.0.0.1 (no compression,
// as a plain static host): three runs as a phone (Lighthouse's own slow
// network and 4 x slower CPU) and one as a desktop. Says each run's scores,
// first contentful paint and total blocking time, with the machine's load
// average as it started (a loaded machine blocks longer).
//   (cd bench/web/lighthouse && npm ci) && node bench/web/lighthouse.mjs [build-web/zarnok.html]
// CHROME_PATH names the browser (/usr/bin/chromium unless set).

import { execFile } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const Here = path.dirname(fileURLToPath(import.meta.url));
const PagePath = path.resolve(process.argv[2] || "build-web/zarnok.html");
const Cli = path.join(Here, "lighthouse", "node_modules", "lighthouse", "cli", "index.js");
const Page = fs.readFileSync(PagePath);

const Server = http.createServer((Request, Response) => {
  if (Request.url === "/" || Request.url.startsWith("/?")) {
    Response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    Response.end(Page);
  } else {
    Response.writeHead(404);
    Response.end();
  }
});
await new Promise(Done => Server.listen(0, "127.0.0.1", Done));
const Url = `http://127.0.0.1:${Server.address().port}/`;

function Run(Preset) {
  const Out = path.join(os.tmpdir(), `zarnok-lighthouse-${process.pid}.json`);
  const Args = [Cli, Url, "--quiet", "--output=json", `--output-path=${Out}`,
                "--only-categories=performance,accessibility,best-practices,seo",
                "--chrome-flags=--headless=new --no-sandbox", ...(Preset ? [`--preset=${Preset}`] : [])];
  return new Promise((Done, Fail) => execFile(process.execPath, Args,
    { env: { ...process.env, CHROME_PATH: process.env.CHROME_PATH || "/usr/bin/chromium" }, maxBuffer: 1 << 24 },
    Fault => {
      if (Fault)
        return Fail(Fault);
      const Report = JSON.parse(fs.readFileSync(Out, "utf8"));
      fs.rmSync(Out);
      Done(Report);
    }));
}

const Score = (Report, Name) => Report.categories[Name].score;
for (const [Preset, Times] of [[null, 3], ["desktop", 1]]) {
  for (let I = 0; I < Times; I++) {
    const Load = os.loadavg()[0].toFixed(1);
    const Report = await Run(Preset);
    const A = Report.audits;
    console.log(`${Preset || "phone"}: performance ${Score(Report, "performance")}, accessibility ${Score(Report, "accessibility")}, ` +
                `best practices ${Score(Report, "best-practices")}, SEO ${Score(Report, "seo")}; ` +
                `first contentful paint ${A["first-contentful-paint"].displayValue}, total blocking time ` +
                `${A["total-blocking-time"].displayValue}, largest contentful paint ${A["largest-contentful-paint"].displayValue}; ` +
                `load average ${Load}`);
    for (const Audit of Object.values(A))
      if (Audit.score !== null && Audit.score < 0.9 && Audit.scoreDisplayMode !== "informative" && Audit.scoreDisplayMode !== "manual")
        console.log(`    ${Audit.id}: ${Audit.score} ${Audit.displayValue || ""}`);
  }
}
Server.close();
