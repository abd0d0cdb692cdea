// The page's own window with no game in it: what the game's side does to
// open the window and show a first frame (the client filled with its face),
// with the facts the game hands the page given in the address
// (?facts=JSON&width=W&height=H&caption=C, as first-frame.mjs reads them off
// the game's page), and nothing more: no WebAssembly, no emscripten.
(function () {
  var Query = new URLSearchParams(location.search);
  var Facts = JSON.parse(Query.get("facts"));
  var Width = Number(Query.get("width")), Height = Number(Query.get("height"));
  ZarnokPage.Start(Facts);
  ZarnokPage.CanDraw();
  ZarnokPage.Open(Query.get("caption"), Width, Height, new Uint8ClampedArray(0), 0, 0);
  ZarnokPage.PaintFrame(new Int32Array([Facts.FillCommand, 0, 0, Width, Height]), parseInt(Facts.Face.slice(1), 16));
})();
