import { OpenPage, CloseBrowsers } from "./engines.mjs";
import { Sleep } from "./game.mjs";
const before = `window.Marks = {}; window.Mark = N => { if (!(N in Marks)) Marks[N] = performance.now(); };
for (const Name of ["drawImage", "fillRect"]) { const Plain = CanvasRenderingContext2D.prototype[Name];
  CanvasRenderingContext2D.prototype[Name] = function () { Mark("draw"); return Plain.apply(this, arguments); }; }
const I = WebAssembly.instantiate; WebAssembly.instantiate = function () { Mark("instantiate"); return I.apply(this, arguments).then(R => { Mark("instantiated"); return R; }); };
document.addEventListener("DOMContentLoaded", () => Mark("dom"));
Object.defineProperty(window, "Module", { configurable: true, set(V) { Mark("module"); const O = V.onRuntimeInitialized; V.onRuntimeInitialized = () => { Mark("runtime"); O && O(); }; Object.defineProperty(window, "Module", { value: V, writable: true }); } });`;
const engine = process.argv[2] || "chromium", file = process.argv[3] || "/work/wt/web/build-web/zarnok.html";
for (let i = 0; i < 3; i++) {
  const p = await OpenPage(engine, "file://" + file, { before: engine === "webkit" ? null : before });
  await Sleep(1500);
  console.log(JSON.stringify(await p.Script("const N = performance.getEntriesByType('navigation')[0]; return [window.Marks, N && [N.responseEnd, N.domInteractive, N.domContentLoadedEventEnd].map(Math.round)]")));
  await p.Close();
}
await CloseBrowsers();
