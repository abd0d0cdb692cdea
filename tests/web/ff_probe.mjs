import puppeteer from "puppeteer-core";
import path from "node:path";
const Probe = `window.T = {};
const I = WebAssembly.instantiate;
WebAssembly.instantiate = function () { T.instStart = performance.now(); return I.apply(this, arguments).then(R => { T.instEnd = performance.now(); return R; }); };
for (const Name of ["drawImage", "fillRect", "putImageData"]) {
  const Plain = CanvasRenderingContext2D.prototype[Name];
  CanvasRenderingContext2D.prototype[Name] = function () {
    if (!T[Name]) T[Name] = performance.now();
    if (!T.draw && Name !== "putImageData") { T.draw = performance.now(); requestAnimationFrame(() => { T.frame = performance.now(); }); }
    return Plain.apply(this, arguments);
  };
}
document.addEventListener("DOMContentLoaded", () => { T.dcl = performance.now(); });
`;
const Url = "file://" + path.resolve(process.argv[2]);
const B = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox", "--disable-gpu"] });
for (let R = 0; R < Number(process.argv[3] || 5); R++) {
  const P = await B.newPage();
  await P.evaluateOnNewDocument(Probe);
  await P.goto(Url);
  await new Promise(r => setTimeout(r, 1500));
  const T = await P.evaluate(() => { const N = performance.getEntriesByType("navigation")[0]; return { ...T, respEnd: N.responseEnd, domInt: N.domInteractive }; });
  console.log(Object.entries(T).map(([K, V]) => K + "=" + V.toFixed(0)).join(" "));
  await P.close();
}
await B.close();
