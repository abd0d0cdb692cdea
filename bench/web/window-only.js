// The page's own window with no game in it: what the game's side does to
// open the window and show a first frame (the client filled with its face),
// with the facts the game hands the page, which first-frame.mjs reads off
// the game's page and sets as window.ZarnokWindowFacts = { Facts (the JSON
// text), Width, Height, Caption } before this page's script runs (an
// address's query does not reach WebKit's copy of a page), and nothing more:
// no WebAssembly, no emscripten. first-frame.mjs also runs it in the game's
// page as the WebAssembly is ready, in place of the game ("wasm only").
(function () {
  var Given = window.ZarnokWindowFacts;
  var Facts = JSON.parse(Given.Facts), Width = Given.Width, Height = Given.Height;
  ZarnokPage.Start(Facts);
  ZarnokPage.CanDraw();
  ZarnokPage.Open(Given.Caption, Width, Height, new Uint8ClampedArray(0), 0, 0);
  // The first frame as the game's painter hands it over: the device's pixels
  // (here all the face), put on the canvas made for them, from a memory
  // where the page reads the WebAssembly's (HEAPU8; before the WebAssembly
  // is ready, or with none, there is none yet).
  var Scale = ZarnokPage.DeviceScale(), W = Math.round(Width * Scale), H = Math.round(Height * Scale);
  window.HEAPU8 = new Uint8Array(W * H * 4);
  var Face = parseInt(Facts.Face.slice(1), 16);
  new Uint32Array(HEAPU8.buffer).fill((255 << 24 | (Face & 255) << 16 | (Face & 0xFF00) | Face >> 16) >>> 0);
  ZarnokPage.MakeCanvas(0, W, H, 0);
  ZarnokPage.Put(new Int32Array([0, 0, W, H]));
})();
