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
  ZarnokPage.PaintFrame(new Int32Array([Facts.FillCommand, 0, 0, Width, Height]), parseInt(Facts.Face.slice(1), 16));
})();
