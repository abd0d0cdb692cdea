"""The game's page opened from disk in headless Chromium: the window, the
pace, the keys, the boxes, the end, the touch buttons."""

import os
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import GREY, TPage

PAGE_URL = "file://" + os.path.abspath(os.environ.get("ZARNOK_PAGE", "build-web/zarnok.html"))
SHOTS = os.environ.get("ZARNOK_WEB_SHOTS", "build-web/tests/shots")


class TPageCase(unittest.TestCase):
    """Each case on a page of its own; its screenshot kept when it fails,
    and no error may reach the console."""
    Viewport = {}

    def setUp(self):
        self.Page = TPage(PAGE_URL, **self.Viewport)

    def tearDown(self):
        try:
            failed = any(test is self for test, _ in self._outcome.result.failures + self._outcome.result.errors) \
                if hasattr(self._outcome, "result") else False
            errors = self.Page.ConsoleErrors()
            if failed or errors:
                self.Page.SaveScreenshot(os.path.join(SHOTS, self.id().split(".")[-1] + ".png"))
            self.assertEqual(errors, [], "errors on the console")
        finally:
            self.Page.Close()

    def SteadyPlayer(self):
        """The player's ship once it stands where the last key left it."""
        time.sleep(0.1)
        return self.Page.Player()

    def AssertStill(self, seconds=0.5):
        before = self.Page.Alien()["box"]
        time.sleep(seconds)
        self.assertEqual(self.Page.Alien()["box"], before, "the alien moved")


class TWindow(TPageCase):
    def test_title_canvas_and_icon(self):
        self.assertEqual(self.Page.Browser.title, "Score: 0")
        canvas = self.Page.Script("const C = document.getElementById('zarnok-canvas');"
                                  "const R = C.getBoundingClientRect(); return [C.width, C.height, R.width, R.height];")
        self.assertEqual(canvas, [856, 574, 856, 574])
        self.assertEqual(self.Page.Script("return document.getElementById('zarnok-caption').textContent"), "Score: 0")
        icon = self.Page.Script("return document.getElementById('zarnok-icon').href")
        self.assertTrue(icon.startswith("data:image/png;base64,"), icon)
        # No touch screen, no touch buttons.
        self.assertFalse(self.Page.TouchButton("Fire").is_displayed())

    def test_alien_pace(self):
        # The alien starts at the left going right; from a moment after the
        # page's start, over a second and a half, it stays in its first sweep.
        time.sleep(0.8)
        samples = []
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            probe = self.Page.Alien(rows=40)
            samples.append((probe["time"] / 1000.0, probe["box"]["left"]))
            time.sleep(0.1)
        n = len(samples)
        mean_t = sum(t for t, _ in samples) / n
        mean_x = sum(x for _, x in samples) / n
        slope = sum((t - mean_t) * (x - mean_x) for t, x in samples) / sum((t - mean_t) ** 2 for t, _ in samples)
        print("alien pace in headless Chromium: %.1f px/s over %d readings" % (slope, n))
        self.assertLess(abs(slope - 256) / 256, 0.05, "%.1f px/s" % slope)

    def test_right_moves_ten_pixels_a_press(self):
        start = self.SteadyPlayer()["left"]
        for presses in (1, 2, 3):
            self.Page.Key(Keys.ARROW_RIGHT)
            self.assertEqual(self.SteadyPlayer()["left"], start + 10 * presses)
        self.Page.Key(Keys.ARROW_LEFT)
        self.assertEqual(self.SteadyPlayer()["left"], start + 20)
        # The arrows do not scroll the page.
        self.assertEqual(self.Page.Script("return [window.scrollX, window.scrollY]"), [0, 0])

    def test_up_fires_a_shot_that_climbs(self):
        self.assertIsNone(self.Page.Shots()["box"])
        self.Page.Key(Keys.ARROW_UP)
        first = self.Page.WaitFor(lambda: self.Page.Shots()["box"], 1, "shot")
        time.sleep(0.2)
        later = self.Page.Shots()["box"]
        self.assertIsNotNone(later)
        self.assertLess(later["top"], first["top"] - 20)
        self.assertEqual(later["left"], first["left"])

    def test_escape_asks_and_no_goes_on(self):
        self.Page.Key(Keys.ESCAPE)
        boxes = self.Page.WaitFor(self.Page.Boxes, 1, "box")
        self.assertEqual(boxes, [{"title": "Exit?", "text": "Are you SURE you want to exit?",
                                  "buttons": ["Yes", "No"], "focused": "Yes"}])
        self.Page.SaveScreenshot(os.path.join(SHOTS, "exit.png"))
        self.AssertStill()
        # The game takes no key while the box is up; Tab moves the focus.
        player = self.Page.Player()
        for key, focused in ((Keys.ARROW_RIGHT, "No"), (Keys.TAB, "Yes"), (Keys.ARROW_LEFT, "No")):
            self.Page.Key(key)
            self.Page.WaitFor(lambda: self.Page.Boxes()[0]["focused"] == focused, 1, "focus on " + focused)
        self.assertEqual(self.SteadyPlayer(), player)
        self.Page.Key(Keys.ESCAPE)
        self.Page.WaitFor(lambda: self.Page.Boxes() == [], 1, "box gone")
        before = self.Page.Alien()["box"]
        time.sleep(0.3)
        self.assertNotEqual(self.Page.Alien()["box"], before, "the game did not go on")
        self.assertTrue(self.Page.WindowShown())

    def test_box_keys_answer_as_on_the_desktop(self):
        cases = [("n", [], "No"), ("N", [], "No"), ("y", [], "Yes"), (Keys.SPACE, [], "Yes"),
                 (Keys.RETURN, [Keys.ARROW_RIGHT], "No"), (Keys.SPACE, [Keys.TAB, Keys.SHIFT + Keys.TAB], "Yes"),
                 ("x", [], None)]
        for answer_key, moves, answer in cases:
            with self.subTest(key=answer_key, moves=moves):
                self.Page.Key(Keys.ESCAPE)
                self.Page.WaitFor(self.Page.Boxes, 1, "box")
                for move in moves:
                    ActionChains(self.Page.Browser).send_keys(move).perform()
                ActionChains(self.Page.Browser).send_keys(answer_key).perform()
                time.sleep(0.2)
                if answer is None:  # answers nothing
                    self.assertEqual(len(self.Page.Boxes()), 1)
                    self.Page.Key(Keys.ESCAPE)
                elif answer == "Yes":
                    self.Page.WaitFor(lambda: not self.Page.WindowShown(), 1, "window gone")
                    self.Page.Browser.find_element("xpath", "//button[normalize-space()='Start again']").click()
                    self.Page.WaitFor(self.Page.WindowShown, 2, "window again")
                self.Page.WaitFor(lambda: self.Page.Boxes() == [], 1, "box gone")
                self.assertTrue(self.Page.WindowShown())

    def test_held_keys_repeat_in_the_game_and_answer_no_box(self):
        start = self.SteadyPlayer()["left"]
        self.Page.HoldKey("ArrowRight", 39, repeats=5)
        self.assertEqual(self.SteadyPlayer()["left"], start + 60)
        # Escape held: its repeats neither answer the box nor open another.
        self.Page.Script("const Show = ZarnokPage.ShowBox; window.BoxesShown = 0;"
                         "ZarnokPage.ShowBox = function () { BoxesShown++; return Show.apply(this, arguments); };")
        self.Page.HoldKey("Escape", 27, repeats=20)
        time.sleep(0.2)
        self.assertEqual([box["title"] for box in self.Page.Boxes()], ["Exit?"])
        self.assertEqual(self.Page.Script("return BoxesShown"), 1)

    def test_return_answers_yes_and_the_game_ends(self):
        self.Page.Key(Keys.ESCAPE)
        self.Page.WaitFor(self.Page.Boxes, 1, "box")
        self.Page.Key(Keys.RETURN)
        self.Page.WaitFor(lambda: not self.Page.WindowShown(), 1, "window gone")
        self.assertEqual(self.Page.Boxes(), [])
        self.assertIn("The game has ended.", self.Page.Message())
        self.Page.SaveScreenshot(os.path.join(SHOTS, "ended.png"))
        # Its button starts a new game.
        again = self.Page.Browser.find_element("xpath", "//button[normalize-space()='Start again']")
        again.click()
        self.Page.WaitFor(self.Page.WindowShown, 2, "window again")
        self.Page.WaitFor(lambda: self.Page.Browser.title == "Score: 0", 2, "new game")
        before = self.Page.Alien()["box"]
        time.sleep(0.3)
        self.assertNotEqual(self.Page.Alien()["box"], before)

    def test_close_button_asks(self):
        self.Page.Browser.find_element("id", "zarnok-close").click()
        boxes = self.Page.WaitFor(self.Page.Boxes, 1, "box")
        self.assertEqual(boxes[0]["title"], "Exit?")
        # A click on No answers it.
        self.Page.Browser.find_element("xpath", "//dialog//button[.='No']").click()
        self.Page.WaitFor(lambda: self.Page.Boxes() == [], 1, "box gone")
        self.assertTrue(self.Page.WindowShown())


class TUntouchedGame(TPageCase):
    slow = True

    def test_game_over_boxes_in_order_and_yes_plays_again(self):
        start = time.monotonic()
        expected = [("Destroyed!", "The aliens have destroyed you!", ["OK"]),
                    ("Final score", "You shot down a total of 0 ships!", ["OK"]),
                    ("Play again?", "Play again?", ["Yes", "No"])]
        for title, text, buttons in expected:
            # Looked for seldom while the game plays, not to slow it.
            boxes = self.Page.WaitFor(self.Page.Boxes, 200, "box " + title, every=0.5)
            if title == "Destroyed!":
                ended = time.monotonic() - start
                print("untouched game over after %.1f s" % ended)
                self.assertGreater(ended, 120)
            self.assertEqual(boxes, [{"title": title, "text": text, "buttons": buttons, "focused": buttons[0]}])
            self.Page.Key(Keys.RETURN)
            self.Page.WaitFor(lambda: self.Page.Boxes() != boxes, 1, "next box")
        self.Page.WaitFor(lambda: self.Page.Boxes() == [], 1, "box gone")
        self.assertEqual(self.Page.Browser.title, "Score: 0")
        alien = self.Page.Alien()["box"]
        self.assertLess(alien["top"], 5, "a new alien at the top")
        time.sleep(0.3)
        self.assertNotEqual(self.Page.Alien()["box"], alien)


class TFailedStart(unittest.TestCase):
    """A browser that cannot run the game: the page says why in one line, and so does the console."""
    Cases = [("no WebAssembly", "delete window.WebAssembly;",
              "This browser cannot run the game: it has no WebAssembly."),
             ("no canvas", "HTMLCanvasElement.prototype.getContext = function () { return null; };",
              "This browser cannot draw the game: it gives the page no 2D canvas.")]

    def test_says_why(self):
        for name, before, line in self.Cases:
            with self.subTest(name):
                page = TPage(PAGE_URL, before=before, started=False)
                try:
                    page.WaitFor(page.Message, 5, "a line in the page")
                    time.sleep(0.5)
                    self.assertEqual(page.Message(), line)
                    self.assertFalse(page.WindowShown())
                    self.assertTrue(any(line in error for error in page.ConsoleErrors()), line)
                except AssertionError:
                    page.SaveScreenshot(os.path.join(SHOTS, "failed-start-%s.png" % name.replace(" ", "-")))
                    raise
                finally:
                    page.Close()


class TPhone(TPageCase):
    """A phone: 390 x 844 CSS pixels, 3 device pixels to one, a touch screen."""
    Viewport = {"width": 390, "height": 844, "scale": 3, "touch": True}

    def test_layout(self):
        self.Page.SaveScreenshot(os.path.join(SHOTS, "phone.png"))
        frame = self.Page.Script("const R = document.getElementById('zarnok-window').getBoundingClientRect();"
                                 "return [R.left, R.top, R.width, R.height];")
        self.assertLessEqual(frame[0] + frame[2], 390)
        self.assertGreaterEqual(frame[0], 0)
        self.assertAlmostEqual(frame[2] / frame[3], 862 / 600, delta=0.01)
        # Twice the pixels for a high-density screen.
        self.assertEqual(self.Page.Script("return document.getElementById('zarnok-canvas').width"), 1712)
        for name in ("Left", "Right", "Fire"):
            button = self.Page.TouchButton(name)
            self.assertTrue(button.is_displayed())
            self.assertEqual(button.accessible_name, name)
            self.assertGreaterEqual(button.size["height"], 60)

    def test_tap_right_moves_ten_pixels(self):
        start = self.SteadyPlayer()["left"]
        self.Page.Touch(self.Page.TouchButton("Right"))
        self.assertEqual(self.SteadyPlayer()["left"], start + 10)
        self.Page.Touch(self.Page.TouchButton("Left"))
        self.assertEqual(self.SteadyPlayer()["left"], start)

    def test_held_fire_fires_again_and_again(self):
        self.Page.Touch(self.Page.TouchButton("Fire"), hold=1.2)
        shots = self.Page.Shots()
        self.assertGreater(shots["runs"], 1, "shots in flight")

    def test_boxes_are_tapped(self):
        self.Page.Browser.find_element("id", "zarnok-close").click()
        self.Page.WaitFor(self.Page.Boxes, 1, "box")
        self.Page.Touch(self.Page.Browser.find_element("xpath", "//dialog//button[.='No']"))
        self.Page.WaitFor(lambda: self.Page.Boxes() == [], 1, "box gone")


class THighDensity(TPageCase):
    Viewport = {"width": 1000, "height": 900, "scale": 2}

    def test_each_game_pixel_a_square(self):
        self.assertEqual(self.Page.Script("const C = document.getElementById('zarnok-canvas');"
                                          "return [C.width, C.height, C.clientWidth, C.clientHeight];"),
                         [1712, 1148, 856, 574])
        # Every 2 x 2 block of the ship's rows is one colour.
        mixed = self.Page.Script("""
            const C = document.getElementById("zarnok-canvas");
            const D = C.getContext("2d").getImageData(0, 940, 200, 188).data;
            let Mixed = 0;
            for (let Y = 0; Y < 188; Y += 2) for (let X = 0; X < 200; X += 2) {
              const I = (Y * 200 + X) * 4;
              for (const J of [I + 4, I + 800, I + 804])
                if (D[I] !== D[J] || D[I + 1] !== D[J + 1] || D[I + 2] !== D[J + 2]) Mixed++;
            }
            return Mixed;""")
        self.assertEqual(mixed, 0)
        self.assertIsNotNone(self.Page.Player())
