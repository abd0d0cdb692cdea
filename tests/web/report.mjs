// node:test's reporter for the page's tests: a line for each case as it
// ends (ok, FAIL, or skip with why), what it logged under it, and last the
// engine's counts, also written for the runner to ZARNOK_TALLY. The groups
// that order the cases are not counted; a group that fails on its own (not
// by a case of its) is.

import fs from "node:fs";

const Engine = process.argv[3] || "chromium";
const Filtered = "test name does not match pattern";

function Failure(Error) {
  const Cause = Error && Error.cause ? Error.cause : Error;
  const Text = Cause && Cause.code === "ERR_ASSERTION" ? Cause.message : String((Cause && Cause.stack) || Cause);
  return Text.split("\n").slice(0, 14).map(Line => "    " + Line).join("\n") + "\n";
}

export default async function* Report(Source) {
  const Tally = { Ran: 0, Passed: 0, Failed: 0, Skipped: 0 };
  // Results reported at each depth since the depth above last reported: a
  // result with results under it is a group.
  const Under = [];
  for await (const { type, data } of Source) {
    if (type === "test:diagnostic" && data.nesting > 0) {
      yield data.message.split("\n").map(Line => "    " + Line).join("\n") + "\n";
      continue;
    }
    if (type !== "test:pass" && type !== "test:fail")
      continue;
    const Group = (Under[data.nesting + 1] || 0) > 0;
    Under[data.nesting + 1] = 0;
    Under[data.nesting] = (Under[data.nesting] || 0) + 1;
    const Error = data.details && data.details.error;
    if (data.skip === Filtered || (Group && (type === "test:pass" || (Error && Error.failureType === "subtestsFailed"))))
      continue;
    const Seconds = ((data.details && data.details.duration_ms || 0) / 1000).toFixed(1);
    if (data.skip) {
      Tally.Skipped++;
      yield `skip ${Engine}: ${data.name}: ${data.skip === true ? "skipped" : data.skip}\n`;
    } else if (type === "test:pass") {
      Tally.Ran++;
      Tally.Passed++;
      yield `ok   ${Engine}: ${data.name} (${Seconds} s)\n`;
    } else {
      Tally.Ran++;
      Tally.Failed++;
      yield `FAIL ${Engine}: ${data.name} (${Seconds} s)\n` + Failure(Error);
    }
  }
  if (process.env.ZARNOK_TALLY)
    fs.writeFileSync(process.env.ZARNOK_TALLY, JSON.stringify(Tally));
  yield `${Engine}: ${Tally.Ran} ran, ${Tally.Passed} passed, ${Tally.Failed} failed, ${Tally.Skipped} skipped\n`;
}
