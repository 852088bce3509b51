"""The wizard's shell seen from outside: the setup program under Wine on a
virtual display, driven with the mouse and keyboard, each case in a Wine
session of its own. Pictures of the pages go to $ARTIFACTS_DIR/e2e/."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "harness"))

from harness import CLOSE_CONTROL_CLASS, CLOSE_CONTROL_ID, FRAME_CLASS, Rect, WineTestCase  # noqa: E402
from wizard import (BACK_BUTTON, DEFAULT_DIRECTORY, DIRECTORY_FIELD, NEXT_BUTTON, ROAD, TICK_BOX,  # noqa: E402
                    append_to_directory, artifact, drag_by, press, to_directory, to_install, to_license)
import wizard  # noqa: E402

WIDTH, HEIGHT = 636, 387
AGREEMENT_CAPTION = "同意用户许可协议"
LICENSE_NEXT_RECT = Rect(424, 328, 88, 32)


def centred(screen):
    """Where the program puts a window: C's integer division, which drops
    the remainder towards zero also for a screen smaller than the window."""
    return int((screen[0] - WIDTH) / 2), int((screen[1] - HEIGHT) / 2)


class WizardCase(WineTestCase):
    def start(self, wine):
        # The design's directory is on D:, which a new prefix has not.
        wine.add_drive("D")
        return wizard.start(wine)

    def open_page(self, wine, page):
        """Starts the program and walks the usual road up to `page`."""
        setup, frame = self.start(wine)
        steps = (to_license, to_directory, to_install)
        for step in steps[:ROAD.index(page)]:
            frame = step(wine, frame)
        return setup, frame

    def assert_centred(self, wine, frame):
        left, top = centred(wine.screen)
        self.assertEqual((frame.rect.left, frame.rect.top, frame.rect.width, frame.rect.height),
                         (left, top, WIDTH, HEIGHT))

    def assert_ended(self, wine, setup):
        self.assertEqual(wine.exit_code(setup), 0)
        self.assertEqual([w for w in wine.inspect() if w.cls == FRAME_CLASS], [])


class WelcomeWindowTest(WizardCase):
    def test_appears_once_centred_on_the_screen(self):
        for screen in [(1024, 768), (800, 600), (600, 360)]:
            with self.subTest(screen=screen):
                with self.new_session(screen) as wine:
                    _, welcome = self.start(wine)
                    frames = [w for w in wine.inspect("setup.exe") if w.cls == FRAME_CLASS]
                    self.assertEqual(len(frames), 1)
                    self.assertEqual(welcome.text, "")
                    self.assert_centred(wine, welcome)
                    start = welcome.control(name=NEXT_BUTTON)
                    self.assertTrue(start.enabled and start.visible)
                    self.assertTrue(welcome.control(cls=CLOSE_CONTROL_CLASS, id=CLOSE_CONTROL_ID).visible)
                    wine.screenshot(artifact(f"welcome-{screen[0]}x{screen[1]}"), welcome)


class PageChangeTest(WizardCase):
    def test_start_back_and_the_disabled_next(self):
        wine = self.open_session()
        _, welcome = self.start(wine)
        wine.screenshot(artifact("welcome"), welcome)

        license_page = to_license(wine, welcome)
        self.assert_centred(wine, license_page)
        self.assertEqual(license_page.control(name=TICK_BOX).text, AGREEMENT_CAPTION)
        self.assertEqual(license_page.control(name=TICK_BOX).checked, 0)
        next_button = license_page.control(name=NEXT_BUTTON)
        self.assertFalse(next_button.enabled)
        self.assertEqual(next_button.rect, LICENSE_NEXT_RECT)
        wine.screenshot(artifact("license"), license_page)

        # Had the disabled Next led on, Back would meet the directory page
        # and bring the license page again instead of the welcome page.
        press(wine, license_page, NEXT_BUTTON)
        press(wine, license_page, BACK_BUTTON)
        welcome = wine.wait_for_page("welcome")
        self.assert_centred(wine, welcome)

        # A license page loaded again shows its design state, whatever the
        # one before showed.
        license_page = to_license(wine, welcome)
        press(wine, license_page, TICK_BOX)
        wine.wait_for_frame(lambda f: f.control(name=TICK_BOX).checked == 1, what="the agreement ticked")
        press(wine, license_page, BACK_BUTTON)
        license_page = to_license(wine, wine.wait_for_page("welcome"))
        self.assertEqual(license_page.control(name=TICK_BOX).checked, 0)
        self.assertFalse(license_page.control(name=NEXT_BUTTON).enabled)

    def test_directory_and_install_pages_and_back(self):
        wine = self.open_session()
        _, directory = self.open_page(wine, "directory")
        self.assert_centred(wine, directory)
        wine.screenshot(artifact("directory"), directory)

        append_to_directory(wine, directory, "_typed")
        install = to_install(wine, directory)
        self.assert_centred(wine, install)
        wine.screenshot(artifact("install"), install)

        # Back from the installation page brings the directory page in its
        # design state, not what was typed.
        press(wine, install, BACK_BUTTON)
        directory = wine.wait_for_page("directory")
        self.assertEqual(directory.control(name=DIRECTORY_FIELD).text, DEFAULT_DIRECTORY)

        press(wine, directory, BACK_BUTTON)
        license_page = wine.wait_for_page("license")
        self.assertEqual(license_page.control(name=TICK_BOX).checked, 1)
        self.assertTrue(license_page.control(name=NEXT_BUTTON).enabled)


class CloseTest(WizardCase):
    """Esc and the frame's close control end the program at once, on every
    page, with nothing asked."""

    def close(self, wine, frame, how):
        if how == "Escape":
            wine.key("Escape")
        else:
            wine.click_control(frame, frame.control(cls=CLOSE_CONTROL_CLASS, id=CLOSE_CONTROL_ID))

    def test_esc_and_close_control_end_the_program(self):
        for page in ROAD:
            for how in ("Escape", "close control"):
                with self.subTest(page=page, how=how):
                    with self.new_session() as wine:
                        setup, frame = self.open_page(wine, page)
                        self.close(wine, frame, how)
                        self.assert_ended(wine, setup)


class DragTest(WizardCase):
    def test_dragged_window_moves_and_the_next_page_opens_centred(self):
        wine = self.open_session()
        _, welcome = self.start(wine)
        moved = drag_by(wine, welcome, start=(300, 20), delta=(100, 50))

        license_page = to_license(wine, moved)
        self.assert_centred(wine, license_page)


if __name__ == "__main__":
    unittest.main()
