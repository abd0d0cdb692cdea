// Starts the game's WebAssembly from the page and says why when it stops.
// The build puts it between the start of emscripten's script, which makes
// Module, and the rest, which reads it (--pre-js).

// The WebAssembly's bytes from the base64 in the page: the browser's own
// decoder where it has one, some 10 ms sooner at the start than the script's.
function WasmBytes() {
  var Comma = wasmBinaryFile.indexOf(",");
  if (typeof Uint8Array.fromBase64 === "function" && /^data:[^,]*;base64,/.test(wasmBinaryFile))
    return Uint8Array.fromBase64(wasmBinaryFile.slice(Comma + 1));
  return tryParseAsDataURI(wasmBinaryFile);
}

Object.assign(Module, {
  // The WebAssembly is in the page: compiled from its bytes at once, not
  // fetched again as a data: address through the browser's network.
  instantiateWasm: function (Imports, Done) {
    WebAssembly.instantiate(WasmBytes(), Imports).then(function (Result) {
      Done(Result.instance, Result.module);
    }, function (Fault) { Module.onAbort(String(Fault)); });
    return {};
  },
  print: function (Text) { console.log(Text); },
  printErr: function (Text) { console.error(Text); },
  // The page says why the game stopped, unless it has said so already.
  onAbort: function (What) {
    if (!ZarnokPage.HasSaid())
      ZarnokPage.Say("The game stopped: " + What);
  },
});
// The game's function a fault stopped in, from the error's stack: named in
// zarnok-checked.html, which keeps the names (where Asyncify's checks stop a
// sleep that would unwind through a function its list left out).
function StoppedIn(Fault) {
  var Frame = /at (.*) \(wasm:/.exec(Fault && Fault.stack || "");
  return Frame ? " in " + Frame[1] : "";
}
// A fault in the page's own script or the game's stops the game's loop: say so.
window.addEventListener("error", function (E) {
  if (!ZarnokPage.HasSaid())
    ZarnokPage.Say("The game stopped: " + E.message + StoppedIn(E.error));
});
if (typeof WebAssembly !== "object")
  ZarnokPage.Say("This browser cannot run the game: it has no WebAssembly.");
