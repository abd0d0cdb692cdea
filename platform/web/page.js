// The page's side of the game's window: it draws the frame, queues the keys,
// close requests and box answers for the game's message loop to take, shows
// the boxes as modal dialogs, and the game's end. The game's code calls these
// functions through platform/web/WebPage.cpp. The build puts it into the
// page before emscripten's script (--pre-js), in the same scope.
var ZarnokPage = (function () {
  "use strict";
  // Numbers the game's loop takes one at a time, oldest first, each followed
  // by when it came, by the page's clock.
  var Events = [];
  var TakenTime = 0; // when the event taken last came
  var Boxes = [];    // the dialogs up, the one answering last
  var Context = null;
  // The scale the page's layout shows the game's window at (1 where it fits).
  var FitScale = 1;
  // The canvas's device pixels in the WebAssembly's memory (WebPage::MakeCanvas).
  var Device = 0, DeviceImage = null;
  var Place = document.getElementById("zarnok-place");
  var GameWindow = document.getElementById("zarnok-window");
  var Canvas = document.getElementById("zarnok-canvas");
  // Where the window's client area is; the canvas is put over it (Align),
  // outside the window, whose transform would put it off the screen's pixels.
  var Client = document.getElementById("zarnok-client");
  // The canvas's backing stretched to the device pixels it is shown over (MakeCanvas).
  var Stretch = "";
  var Stage = document.getElementById("zarnok-stage");
  var Message = document.getElementById("zarnok-message");

  // How the game's code packs the events and reads the frames (WebPage.h),
  // with the rest of its facts the page draws and reads by: it hands the
  // page its numbers as it starts (WebPage::Start).
  var Formats = null;
  // What an event is, in the number the loop takes: the kind above, its value below.
  function Packed(Kind, Value, Shift) {
    return (Kind << Formats.KindShift) | (Shift ? Formats.ShiftFlag : 0) | Value;
  }

  // The keys the game or its boxes take, by the browser's names, as the
  // game's virtual keys (a box's letters go as they are typed); none before
  // the game has said them.
  var VirtualKeys = {};
  // Without a box up only these; the others stay the browser's (F5, Ctrl+W, ...).
  var GameKeys = {};
  function LearnKeys(Keys) {
    VirtualKeys = { ArrowLeft: Keys.Left, ArrowRight: Keys.Right, ArrowUp: Keys.Up, ArrowDown: Keys.Down,
                    Control: Keys.Control, Escape: Keys.Escape, Enter: Keys.Return, " ": Keys.Space, Tab: Keys.Tab };
    [Keys.Left, Keys.Up, Keys.Right, Keys.Down, Keys.Control, Keys.Escape].forEach(function (Key) {
      GameKeys[Key] = true;
    });
  }

  // The game's measures and colours as the styles' custom properties
  // (page.css reads them): the page's window and boxes drawn by the game's
  // own numbers.
  function LearnLook(Facts) {
    var Style = document.documentElement.style, Box = Facts.Box;
    [["--zarnok-frame", Facts.FrameWidth + "px"], ["--zarnok-caption", Facts.CaptionHeight + "px"],
     ["--zarnok-face", Facts.Face], ["--zarnok-box-margin", Box.Margin + "px"],
     ["--zarnok-text-to-buttons", Box.TextToButtons + "px"], ["--zarnok-button-width", Box.ButtonWidth + "px"],
     ["--zarnok-button-height", Box.ButtonHeight + "px"], ["--zarnok-button-gap", Box.ButtonGap + "px"]
    ].forEach(function (Property) { Style.setProperty(Property[0], Property[1]); });
    IconSize = Box.IconSize;
  }
  // The side the error icon is shown at, in the page's pixels.
  var IconSize = 0;

  // What the page's tests and benchmarks read of the game's facts
  // (docs/web-page.md): the key codes, the pad's buttons, the frame and the
  // face once the game has started, the client size once its window is open.
  window.ZarnokFacts = null;

  function Say(Text) {
    Message.textContent = "";
    var Line = document.createElement("p");
    Line.textContent = Text;
    Message.appendChild(Line);
  }

  function Push(Event) { Events.push(Event, performance.now()); }

  // The boxes' captions in the browser's language, from the build's table
  // of po/ (ZarnokWords, by language tags in small letters: Yes, No and
  // OK "|" apart, empty for English's, and a fourth where the language is
  // written right to left): the first of the browser's languages with a
  // catalog, or without its region.
  // (This part is written as ES2015, as its letters and patterns need it.)
  var Captions = "";
  navigator.languages.some(Tag => {
    Tag = Tag.toLowerCase();
    return Captions = ZarnokWords[Tag] || ZarnokWords[Tag.split("-")[0]];
  });
  Captions = Captions ? Captions.split("|") : [];
  // All in English where the fonts cannot draw a letter of a caption (no
  // CJK font for Japanese), as the desktop's boxes are, and mirrored still
  // where the language is written right to left. A letter no font
  // has is drawn as the missing glyph: as wide as U+0378, which is no letter
  // at all, and in the same pixels; but where the engine writes each
  // letter's code into its box (U+0379's pixels then differ from U+0378's:
  // Firefox, in a box large enough) by the width alone, which in Firefox is
  // at least 13 px, wider than any letter of the canvas's 10 px font.
  var Pen = Captions.length && document.createElement("canvas").getContext("2d");
  var Look = (C, WidthAlone) => {
    Pen.canvas.width = 20;
    Pen.fillText(C, 0, 10);
    return Pen.measureText(C).width + (WidthAlone ? "" : Pen.getImageData(0, 0, 20, 20).data);
  };
  if (Pen) {
    var Coded = Look("\u0378") != Look("\u0379"), Missing = Look("\u0378", Coded);
    if ([...Captions.join("")].some(C => Look(C, Coded) == Missing))
      Captions.fill("", 0, 3);
  }

  window.addEventListener("keydown", function (E) {
    // WebKitGTK names Shift+Tab (X's ISO_Left_Tab) no key; its code is still Tab.
    var Key = VirtualKeys[E.key === "Unidentified" ? E.code : E.key];
    var Kind = E.repeat ? Formats.RepeatedKeyEvent : Formats.KeyEvent;
    // A letter typed into a box may be a button's access letter, in whatever
    // script the keyboard types (Y and N too): its character is the event's
    // value, where it fits. A letter held as the box came answers nothing.
    if (Key === undefined && Boxes.length && E.key.length === 1 && !E.repeat && !E.ctrlKey) {
      Key = E.key.charCodeAt(0);
      Kind = Formats.LetterEvent;
    }
    if (Key === undefined || Key >= Formats.ShiftFlag || E.altKey || E.metaKey)
      return;
    if (Boxes.length === 0 && (!GameKeys[Key] || Place.hidden))
      return;
    // No scrolling on the arrows, and the dialog's own Escape and Enter stay out.
    if (Key !== Formats.Keys.Control)
      E.preventDefault();
    Push(Packed(Kind, Key, E.shiftKey));
  }, true);

  // Inside a frame the game takes the keys once it is clicked or tapped.
  Place.addEventListener("pointerdown", function () { Canvas.focus({ preventScroll: true }); });
  document.getElementById("zarnok-close").addEventListener("click", function () { Push(Packed(Formats.CloseEvent, 0)); });
  // The title bar's close button is too small for a finger: the touch pad has its own.
  document.getElementById("zarnok-exit").addEventListener("click", function () {
    if (Boxes.length === 0)
      Push(Packed(Formats.CloseEvent, 0));
  });
  // A long press on the game, its buttons or a box opens no menu.
  document.addEventListener("contextmenu", function (E) {
    if (Stage.contains(E.target) || E.target.closest("dialog"))
      E.preventDefault();
  });

  // A finger on a touch button: the game presses its key and repeats it as
  // a held key, at the pace of a held pad button, until the finger lifts.
  Array.prototype.forEach.call(Stage.querySelectorAll(".zarnok-pad button[data-key]"), function (Button) {
    // The button names its key; its code is the game's.
    var Name = Button.dataset.key, Held = false;
    function Key() { return Formats.Keys[Name]; }
    function Release() {
      if (Held)
        Push(Packed(Formats.TouchUpEvent, Key()));
      Held = false;
      Button.classList.remove("held");
    }
    Button.addEventListener("pointerdown", function (E) {
      E.preventDefault();
      Release();
      if (Boxes.length !== 0)
        return;
      Held = true;
      Button.classList.add("held");
      Push(Packed(Formats.TouchDownEvent, Key()));
    });
    ["pointerup", "pointercancel", "pointerleave"].forEach(function (Name) { Button.addEventListener(Name, Release); });
    // A screen reader or the keyboard presses it without a pointer.
    Button.addEventListener("click", function (E) { if (E.detail === 0 && Boxes.length === 0) Push(Packed(Formats.KeyEvent, Key())); });
  });

  // The pads are read only once the browser has said one is there.
  var PadSeen = false;
  window.addEventListener("gamepadconnected", function () { PadSeen = true; });

  function HasTouch() {
    return navigator.maxTouchPoints > 0 || "ontouchstart" in window;
  }

  // The window at its own size where it fits, else scaled down as a whole.
  // On a touch screen the pads take their room first: under the game or
  // beside it, whichever shows the game larger (a tablet held sideways has
  // the height for the pads under it).
  function Fit() {
    // The window's own size, frame and title bar in, as its styles draw it.
    var W = GameWindow.offsetWidth, H = GameWindow.offsetHeight;
    var Touch = Stage.classList.contains("touch");
    var S = ScaleFor(W, H, Touch, false);
    if (Touch) {
      var Beside = ScaleFor(W, H, true, true);
      // As large either way: beside where the screen is wider than high.
      var Viewport = document.documentElement;
      var PadsBeside = Beside > S || (Beside === S && Viewport.clientWidth > Viewport.clientHeight);
      Stage.classList.toggle("beside", PadsBeside);
      S = PadsBeside ? Beside : S;
    }
    FitScale = S;
    Place.style.width = W * S + "px";
    Place.style.height = H * S + "px";
    Align();
    CentreBoxes();
    // Again once the browser has laid the page out at its new size.
    requestAnimationFrame(function () {
      Align();
      CentreBoxes();
    });
  }
  window.addEventListener("resize", Fit);
  window.addEventListener("orientationchange", Fit);
  // Another screen, or a zoom, without a resize: the canvas is made again at
  // the game's next frame, since the scale it asks for is another.
  function WatchRatio() {
    matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", function () {
      Fit();
      WatchRatio();
    }, { once: true });
  }
  WatchRatio();

  // The window scaled by its fit; the canvas over its client area, its
  // corner moved by less than a device pixel onto one, and by transforms
  // alone from the viewport's corner (a layout's fraction of a pixel under
  // a scaled window is drawn otherwise than measured): the browser then
  // copies the canvas's pixels as they are, none of them stretched or shared.
  function Align() {
    GameWindow.style.transform = FitScale < 1 ? "scale(" + FitScale + ")" : "";
    var Corner = Client.getBoundingClientRect(), Ratio = devicePixelRatio;
    Canvas.style.transform = "translate(" + Math.round(Corner.left * Ratio) / Ratio + "px," +
      Math.round(Corner.top * Ratio) / Ratio + "px)" + Stretch;
  }

  // The scale the window of W x H is shown at with the pads (on a touch
  // screen) beside it or under it, as the styles lay them out.
  function ScaleFor(W, H, Touch, Beside) {
    Stage.classList.toggle("beside", Beside);
    // The layout viewport: a phone may zoom out to the window's width, the page not.
    var Viewport = document.documentElement;
    var Width = Viewport.clientWidth - 16, Height = Viewport.clientHeight - 16;
    if (Touch && Beside)
      Width -= 2 * (Stage.querySelector("#zarnok-steer").offsetWidth + 12);
    else if (Touch)
      Height -= Stage.querySelector("#zarnok-fire-pad").offsetHeight + 12;
    return Math.max(Math.min(1, Width / W, Height / H), 0.1);
  }

  // How far the game's window is off the viewport's middle, in whole pixels
  // (a box's text stays sharp): none on a desktop, where the page centres it.
  function CentreBoxes() {
    var Frame = GameWindow.getBoundingClientRect(), Viewport = document.documentElement;
    Viewport.style.setProperty("--zarnok-box-x", Math.round(Frame.left + Frame.width / 2 - Viewport.clientWidth / 2) + "px");
    Viewport.style.setProperty("--zarnok-box-y", Math.round(Frame.top + Frame.height / 2 - Viewport.clientHeight / 2) + "px");
  }

  return {
    // The game's numbers for its events and frames. This page reads a
    // rectangle's 4 values: a game that packs its frames otherwise is not
    // this page's.
    // Words: where the game keeps the boxes' captions of Yes, No and OK,
    // Size bytes apart, which the page writes as UTF-8 with a null
    // after each; none for English's, nor for one that does not fit.
    Start: function (Facts, Words, Size) {
      if (Facts.PutValues !== 4)
        return false;
      Captions.slice(0, 3).forEach(function (Word, I) {
        var At = Words + I * Size, Slot = HEAPU8.subarray(At, At + Size - 1);
        if (new TextEncoder().encodeInto(Word, Slot).read < Word.length)
          Slot.fill(0);
      });
      Formats = Facts;
      LearnKeys(Facts.Keys);
      LearnLook(Facts);
      window.ZarnokFacts = { Keys: Facts.Keys, Pad: Facts.Pad, FrameWidth: Facts.FrameWidth,
                             CaptionHeight: Facts.CaptionHeight, Face: Facts.Face, ClientWidth: 0, ClientHeight: 0 };
      return true;
    },
    // Says why when the browser cannot run the game; true when it can.
    CanDraw: function () {
      Context = Canvas.getContext("2d", { alpha: false });
      return Context !== null;
    },
    Say: function (Text) {
      Say(Text);
      console.error("zarnok: " + Text);
    },
    HasSaid: function () { return Message.textContent !== ""; },

    // Count pixels of the game's memory from Address, each a word 0xAARRGGBB
    // (or 0xRRGGBB, Opaque), as an image's red, green, blue and alpha bytes.
    Rgba: function (Address, Count, Opaque) {
      var Pixels = new Uint8ClampedArray(Count * 4);
      var Words = HEAPU32.subarray(Address >> 2, (Address >> 2) + Count);
      for (var I = 0; I < Count; I++) {
        var W = Words[I];
        Pixels[I * 4] = (W >>> 16) & 255;
        Pixels[I * 4 + 1] = (W >>> 8) & 255;
        Pixels[I * 4 + 2] = W & 255;
        Pixels[I * 4 + 3] = Opaque ? 255 : W >>> 24;
      }
      return Pixels;
    },

    // The window opens: its caption, its icon as the page's icon too. Its
    // canvas is laid out at the game's size; the game makes its pixels.
    Open: function (Caption, Width, Height, IconPixels, IconWidth, IconHeight) {
      Message.textContent = "";
      ZarnokFacts.ClientWidth = Width;
      ZarnokFacts.ClientHeight = Height;
      Client.style.width = Canvas.style.width = Width + "px";
      Client.style.height = Canvas.style.height = Height + "px";
      if (IconWidth > 0) {
        var Icon = document.getElementById("zarnok-title-icon");
        Icon.width = IconWidth;
        Icon.height = IconHeight;
        Icon.getContext("2d").putImageData(new ImageData(IconPixels, IconWidth, IconHeight), 0, 0);
        // The tab's icon needs a PNG: made once the first frame is shown, not to delay it.
        requestAnimationFrame(function () {
          setTimeout(function () { document.getElementById("zarnok-icon").href = Icon.toDataURL("image/png"); }, 0);
        });
      }
      this.SetCaption(Caption);
      Place.hidden = false;
      Stage.classList.toggle("touch", HasTouch());
      document.documentElement.classList.toggle("zarnok-touch-screen", HasTouch());
      Fit();
      Canvas.focus({ preventScroll: true });
    },
    SetCaption: function (Caption) {
      document.title = Caption;
      document.getElementById("zarnok-caption").textContent = Caption;
    },
    ScreenWidth: function () { return window.screen.width; },
    ScreenHeight: function () { return window.screen.height; },
    // The pads of the standard layout, four numbers each: the index, a bit
    // for each button pressed, the left stick's two axes in thousandths;
    // null before a pad has been connected.
    ReadPads: function (Max) {
      if (!PadSeen || !navigator.getGamepads)
        return null;
      var Read = [];
      Array.prototype.forEach.call(navigator.getGamepads(), function (Pad) {
        if (!Pad || !Pad.connected || Pad.mapping !== "standard" || Read.length >= Max * 4)
          return;
        var Buttons = 0;
        for (var I = 0; I < Pad.buttons.length && I < 31; I++)
          if (Pad.buttons[I].pressed)
            Buttons |= 1 << I;
        Read.push(Pad.index, Buttons, Math.round((Pad.axes[0] || 0) * 1000), Math.round((Pad.axes[1] || 0) * 1000));
      });
      return Read;
    },
    NextEvent: function () {
      if (Events.length === 0)
        return 0;
      var Event = Events.shift();
      TakenTime = Events.shift();
      return Event;
    },
    // How long ago, in whole milliseconds.
    TakenAgo: function () { return performance.now() - TakenTime | 0; },

    // The device pixels a game pixel takes on this screen at this fit.
    DeviceScale: function () { return FitScale * devicePixelRatio; },
    // The canvas made again at Width x Height device pixels: shown over as
    // many, its laid-out size (the game's) scaled to them.
    MakeCanvas: function (DevicePixels, Width, Height, GamePixels) {
      var Shown = FitScale * devicePixelRatio, Ratio = devicePixelRatio;
      Device = DevicePixels;
      DeviceImage = null;
      // For the page's tests: where the game's picture the canvas shows is, in HEAPU8.
      ZarnokFacts.GamePixels = GamePixels;
      Canvas.width = Width;
      Canvas.height = Height;
      // Where the size was rounded, a fiftieth of a device pixel over: a
      // size a hair short leaves the last row or column half over the
      // frame, mixed.
      var Over = Width === ZarnokFacts.ClientWidth * Shown && Height === ZarnokFacts.ClientHeight * Shown ? 0 : 0.02;
      Stretch = " scale(" + (Width + Over) / (ZarnokFacts.ClientWidth * Ratio) + "," +
        (Height + Over) / (ZarnokFacts.ClientHeight * Ratio) + ")";
      Align();
    },
    // A frame: the rectangles of device pixels that changed. The view of the
    // WebAssembly's memory is made again when its memory has grown.
    Put: function (Rectangles) {
      var W = Canvas.width, H = Canvas.height;
      if (!DeviceImage || DeviceImage.data.buffer !== HEAPU8.buffer)
        DeviceImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, Device, W * H * 4), W, H);
      for (var I = 0; I < Rectangles.length; I += Formats.PutValues)
        Context.putImageData(DeviceImage, 0, 0, Rectangles[I], Rectangles[I + 1], Rectangles[I + 2], Rectangles[I + 3]);
    },

    // Icon: the error icon's image, or null for a box without one.
    // ButtonNames: the buttons' captions "|" apart, each with its access
    // mark as the catalogs write it ("&Ja", "\u306f\u3044(&Y)", "&&" an
    // ampersand); the first marked letter underlined.
    ShowBox: function (Text, Caption, ButtonNames, Icon) {
      var Box = document.createElement("dialog");
      Box.className = "zarnok-box";
      // Mirrored as the system's boxes are in the language; the game's
      // English stays in its own order (page.css).
      if (Captions[3])
        Box.dir = "rtl";
      var Title = document.createElement("h2");
      Title.textContent = Caption;
      Title.id = "zarnok-box-title-" + Boxes.length;
      Box.setAttribute("aria-labelledby", Title.id);
      Box.appendChild(Title);
      var Body = document.createElement("div");
      Body.className = "zarnok-body";
      if (Icon) {
        // The game's own picture, at the box's icon size in the page's pixels.
        var Shown = document.createElement("canvas");
        Shown.width = Icon.width;
        Shown.height = Icon.height;
        Shown.style.width = Shown.style.height = IconSize + "px";
        Shown.setAttribute("role", "img");
        Shown.setAttribute("aria-label", "Error");
        Shown.getContext("2d").putImageData(Icon, 0, 0);
        Body.appendChild(Shown);
      }
      var Line = document.createElement("p");
      Line.textContent = Text;
      Body.appendChild(Line);
      Box.appendChild(Body);
      var Row = document.createElement("div");
      Row.className = "zarnok-buttons";
      ButtonNames.split("|").forEach(function (Name, Index) {
        var Button = document.createElement("button");
        Button.type = "button";
        // The marked letter underlined whole, through a descender (the J of
        // Ja) too, as the desktop's boxes draw it (page.css).
        var Marked = 0, Parts = Name.split(/&([^])/u);
        Parts.forEach(function (Part, At) {
          var Letter = At % 2 && Part !== "&" && !Marked++ && document.createElement("u");
          // WebKit shapes each piece alone: a joiner (U+200D) on both sides
          // of each seam keeps the letters of an Arabic word joined.
          if (Part && Captions[3])
            Part = (Parts[At - 1] ? "\u200d" : "") + Part + (Parts[At + 1] ? "\u200d" : "");
          if (Letter)
            Letter.textContent = Part;
          Button.append(Letter || Part);
        });
        Button.addEventListener("click", function () { Push(Packed(Formats.ButtonEvent, Index)); });
        Row.appendChild(Button);
      });
      Box.appendChild(Row);
      // Escape is the game's to answer, as a key of the box.
      Box.addEventListener("cancel", function (E) { E.preventDefault(); });
      document.body.appendChild(Box);
      Boxes.push(Box);
      Box.showModal();
      Row.firstChild.focus();
    },
    FocusButton: function (Index) {
      var Box = Boxes[Boxes.length - 1];
      Box.querySelectorAll(".zarnok-buttons button")[Index].focus();
    },
    CloseBox: function () {
      var Box = Boxes.pop();
      Box.close();
      Box.remove();
      if (Boxes.length === 0)
        Canvas.focus({ preventScroll: true });
    },

    // Where the program would have exited: the window goes, the page says so.
    End: function (Restart) {
      while (Boxes.length !== 0)
        this.CloseBox();
      Events.length = 0;
      Place.hidden = true;
      Stage.classList.remove("touch");
      document.title = "Zarnok";
      Say("The game has ended.");
      var Again = document.createElement("button");
      Again.type = "button";
      Again.textContent = "Start again";
      Again.addEventListener("click", Restart);
      Message.appendChild(Again);
      Again.focus();
    },
  };
})();

