// Minifies one of the page's scripts for the build, which puts it before
// emscripten's script (--pre-js), in its scope: names the page's scripts and
// emscripten's share at the top stay as they are; only what is inside goes
// short. The source in platform/web/ stays the readable one.
//   node minify.mjs page.js out/page.js
import fs from "node:fs";
import { minify } from "terser";

const [From, To] = process.argv.slice(2);
const Result = await minify(fs.readFileSync(From, "utf8"), { toplevel: false, compress: { passes: 2 }, mangle: true });
fs.writeFileSync(To, Result.code);
