"""The agreement rule and the exit confirmation seen from outside: the setup
program under Wine on a virtual display, driven with the mouse and keyboard,
each case in a Wine session of its own. Pictures of the confirmation box go
to $ARTIFACTS_DIR/e2e/."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "harness"))

from harness import (BOX_BUTTON_CLASS, BOX_CLASS, CLOSE_CONTROL_CLASS, CLOSE_CONTROL_ID,  # noqa: E402
                     FRAME_CLASS, WineTestCase, page_of, wait_until)
from wizard import (DIRECTORY_FIELD, EXIT_BUTTON, NEXT_BUTTON, TICK_BOX, answer, append_to_directory,  # noqa: E402
                    artifact, drag_by, open_page, press, to_directory)

EXIT_TITLE = "退出"
EXIT_BUTTONS = ["确定", "取消"]
TYPED_SUFFIX = "_v3"


def centred(screen, rect):
    """The corner that centres `rect` on the screen, with C's division."""
    return int((screen[0] - rect.width) / 2), int((screen[1] - rect.height) / 2)


class LicenseExitCase(WineTestCase):
    def tick(self, wine, license_page, ticked):
        """Clicks the agreement box and waits until it shows `ticked`."""
        press(wine, license_page, TICK_BOX)
        return wine.wait_for_frame(lambda f: page_of(f) == "license" and f.control(name=TICK_BOX).checked == ticked,
                                   what=f"the agreement box to read {ticked}")

    def assert_agreement(self, license_page, ticked):
        self.assertEqual(license_page.control(name=TICK_BOX).checked, ticked)
        self.assertEqual(license_page.control(name=NEXT_BUTTON).enabled, ticked == 1)

    def open_exit_box(self, wine, frame):
        press(wine, frame, EXIT_BUTTON)
        return wine.wait_for_window(BOX_CLASS)

    def boxes(self, wine):
        return [w for w in wine.inspect("setup.exe") if w.cls == BOX_CLASS]

    def assert_exit_box(self, wine, box):
        self.assertEqual(box.text, EXIT_TITLE)
        self.assertEqual([b.text for b in sorted(box.find(cls=BOX_BUTTON_CLASS), key=lambda b: b.id)], EXIT_BUTTONS)
        self.assertEqual(len(box.find(cls=CLOSE_CONTROL_CLASS, id=CLOSE_CONTROL_ID)), 1)
        self.assertEqual((box.rect.left, box.rect.top), centred(wine.screen, box.rect))
        frames = [w for w in wine.inspect("setup.exe") if w.cls == FRAME_CLASS and w.visible]
        self.assertEqual(len(frames), 1)
        self.assertFalse(frames[0].enabled, "the wizard window takes input while the box is open")


class AgreementTest(LicenseExitCase):
    def test_tick_untick_tick_again_and_go_on(self):
        wine = self.open_session()
        _, license_page = open_page(wine, "license")
        self.assert_agreement(license_page, 0)
        for ticked in (1, 0, 1):
            with self.subTest(ticked=ticked):
                license_page = self.tick(wine, license_page, ticked)
                self.assert_agreement(license_page, ticked)
        press(wine, license_page, NEXT_BUTTON)
        wine.wait_for_page("directory")


class ExitTest(LicenseExitCase):
    def test_exit_not_confirmed_leaves_the_page_as_it_was(self):
        """取消 and the box's close control, on a license page dragged away
        from the centre (the box opens centred all the same) and on a
        directory page with a typed directory."""
        for page in ("license", "directory"):
            with self.subTest(page=page), self.new_session() as wine:
                _, frame = open_page(wine, "license")
                if page == "license":
                    frame = self.tick(wine, frame, 1)
                    before = drag_by(wine, frame, start=(300, 20), delta=(-120, -90))
                    check = lambda f: self.assert_agreement(f, 1)  # noqa: E731
                else:
                    frame = to_directory(wine, frame)
                    typed = append_to_directory(wine, frame, TYPED_SUFFIX)
                    before = wine.wait_for_page("directory")
                    check = lambda f: self.assertEqual(f.control(name=DIRECTORY_FIELD).text, typed)  # noqa: E731
                for how in ("取消", "close control"):
                    with self.subTest(answer=how):
                        box = self.open_exit_box(wine, before)
                        self.assert_exit_box(wine, box)
                        wine.screenshot_titled(artifact(f"exit-box-{page}"), EXIT_TITLE)
                        answer(wine, box, how)
                        wait_until(lambda: not self.boxes(wine), what="the box to close")
                        after = wine.wait_for_page(page)
                        self.assertTrue(after.enabled)
                        self.assertTrue(after.foreground, "the wizard window did not get the keyboard back")
                        self.assertEqual(after.rect, before.rect)
                        check(after)

    def test_exit_confirmed_ends_the_program_with_nothing_installed(self):
        for page in ("license", "directory"):
            with self.subTest(page=page), self.new_session() as wine:
                drive = wine.add_drive("D")
                setup, frame = open_page(wine, "license")
                if page == "directory":
                    frame = to_directory(wine, frame)
                box = self.open_exit_box(wine, frame)
                answer(wine, box, "确定")
                self.assertEqual(wine.exit_code(setup), 0)
                self.assertEqual([w for w in wine.inspect() if w.cls in (FRAME_CLASS, BOX_CLASS)], [])
                self.assertEqual(list(drive.iterdir()), [])


if __name__ == "__main__":
    unittest.main()
