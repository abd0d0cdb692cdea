"""A gamepad on the page, through the Gamepad API's own interface: the test's
navigator.getGamepads gives one standard-layout pad whose buttons the test
sets, installed before the page's script, and a gamepadconnected event."""

import time

from test_page import TPageCase

# The standard layout's buttons.
SOUTH, EAST, START, RIGHT = 0, 1, 9, 15

PAD = """
(function () {
  var Buttons = [];
  for (var I = 0; I < 17; I++)
    Buttons.push({pressed: false, touched: false, value: 0});
  var Pad = {id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
             timestamp: 0, axes: [0, 0, 0, 0], buttons: Buttons};
  window.TestPad = {
    Reads: 0,
    Set: function (Index, Down) {
      Buttons[Index] = {pressed: Down, touched: Down, value: Down ? 1 : 0};
      Pad.timestamp = performance.now();
    },
    // Held for Ms by the page's own clock: a script the test runs may be late.
    Hold: function (Index, Ms) {
      window.TestPad.Set(Index, true);
      setTimeout(function () { window.TestPad.Set(Index, false); }, Ms);
    },
    Stick: function (X) { Pad.axes[0] = X; Pad.timestamp = performance.now(); },
    Connect: function () {
      var Connected = new Event("gamepadconnected");
      Connected.gamepad = Pad;
      window.dispatchEvent(Connected);
    },
  };
  Object.defineProperty(navigator, "getGamepads", {configurable: true, value: function () {
    window.TestPad.Reads++;
    return [Pad, null, null, null];
  }});
})();
"""


class TGamepadNotYetConnected(TPageCase):
    Viewport = {"before": PAD}

    def test_nothing_read_before_a_pad_is_connected(self):
        time.sleep(0.5)
        self.assertEqual(self.Page.Script("return TestPad.Reads"), 0)
        self.Page.Script("TestPad.Connect()")
        # Then once a round of the loop, 64 a second.
        time.sleep(1)
        self.assertGreater(self.Page.Script("return TestPad.Reads"), 30)


class TGamepad(TPageCase):
    Viewport = {"before": PAD}

    def setUp(self):
        super().setUp()
        self.Page.Script("TestPad.Connect()")

    def Press(self, button, hold=0.1):
        self.Page.Script("TestPad.Hold(arguments[0], arguments[1])", button, int(hold * 1000))
        time.sleep(hold + 0.05)

    def test_d_pad_right_moves_ten_pixels_and_held_it_repeats(self):
        start = self.SteadyPlayer()["left"]
        self.Press(RIGHT, hold=0.3)
        self.assertEqual(self.SteadyPlayer()["left"], start + 10)
        # Held a second: the first repeat after half of it, then about 30 a second.
        self.Press(RIGHT, hold=1.0)
        moved = self.SteadyPlayer()["left"] - start - 10
        self.assertGreater(moved, 10 + 10 * 10, "repeats")
        self.assertLess(moved, 10 + 10 * 20, "repeats")

    def test_stick_past_half_moves_the_ship(self):
        start = self.SteadyPlayer()["left"]
        self.Page.Script("TestPad.Stick(0.4); setTimeout(function () { TestPad.Stick(0.9); }, 100);"
                         "setTimeout(function () { TestPad.Stick(0); }, 300);")
        time.sleep(0.4)
        self.assertEqual(self.SteadyPlayer()["left"], start + 10)

    def test_a_fires(self):
        self.assertIsNone(self.Page.Shots()["box"])
        self.Press(SOUTH)
        self.Page.WaitFor(lambda: self.Page.Shots()["box"], 1, "shot")

    def test_start_asks_b_answers_no_a_answers_yes(self):
        self.Press(START, hold=0.6)  # held: no repeat opens another box
        boxes = self.Page.WaitFor(self.Page.Boxes, 1, "box")
        self.assertEqual([box["title"] for box in boxes], ["Exit?"])
        self.AssertStill(0.3)
        self.Press(EAST)
        self.Page.WaitFor(lambda: self.Page.Boxes() == [], 1, "box gone")
        self.assertTrue(self.Page.WindowShown())
        self.Press(START)
        self.Page.WaitFor(self.Page.Boxes, 1, "box")
        self.Press(SOUTH)
        self.Page.WaitFor(lambda: not self.Page.WindowShown(), 1, "window gone")

    def test_a_held_as_the_box_comes_up_answers_nothing_until_released(self):
        self.Page.Script("TestPad.Set(arguments[0], true)", SOUTH)
        self.Press(START)
        self.Page.WaitFor(self.Page.Boxes, 1, "box")
        time.sleep(0.7)  # past A's first repeat
        self.assertEqual(len(self.Page.Boxes()), 1)
        self.Page.Script("TestPad.Set(arguments[0], false)", SOUTH)
        time.sleep(0.1)
        self.assertEqual(len(self.Page.Boxes()), 1)
        self.Press(RIGHT)  # the focus to No
        self.Page.WaitFor(lambda: self.Page.Boxes()[0]["focused"] == "No", 1, "focus on No")
        self.Press(SOUTH)
        self.Page.WaitFor(lambda: self.Page.Boxes() == [], 1, "box gone")
        self.assertTrue(self.Page.WindowShown())
