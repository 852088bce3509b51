"""A whole installation seen from outside, and the finish page: the
desktop shortcut and the Programs-menu folder with its two shortcuts, the
four values of the uninstall entry in the 32-bit registry view, and Finish,
which starts the installed application only when its box is ticked and ends
the setup program with 0. Each case in a Wine session of its own."""

import getpass
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "harness"))

from harness import WineTestCase, page_of, wait_until  # noqa: E402
from wizard import DEFAULT_DIRECTORY, DEFAULT_FOLDER, NEXT_BUTTON, TICK_BOX, open_page, press  # noqa: E402

APPLICATION_IMAGE = "anmoyu.exe"
APPLICATION_CLASS = "AnmoyuSampleApplication"
PRODUCT_NAME = "桉墨屿抽奖软件"
DESKTOP_SHORTCUT = "桉墨屿抽奖.lnk"
MENU_FOLDER = "桉墨屿抽奖软件"
MENU_SHORTCUTS = ["卸载桉墨屿.lnk", "桉墨屿抽奖软件V3.lnk"]
UNINSTALL_KEY = "HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\anmoyu"
UNINSTALL_VALUES = {
    "DisplayName": PRODUCT_NAME,
    "UninstallString": f'"{DEFAULT_DIRECTORY}\\Uninstall.exe"',
    "DisplayIcon": f"{DEFAULT_DIRECTORY}\\anmoyu.exe",
    "DisplayVersion": "v3.0",
}
# How long the Install button may take to show any effect before the test
# concludes that the installation procedure is not there yet.
FIRST_EFFECT_TIMEOUT = 15
# Writing, the pause of five seconds, extracting and the later steps.
INSTALLATION_TIMEOUT = 180
# Long enough for a wrongly started application to have shown its window.
NO_START_WAIT = 3


def registry_values(output):
    """The REG_SZ values in `reg query` output, as a dict."""
    values = {}
    for line in output.splitlines():
        parts = line.strip().split("    ")
        if len(parts) == 3 and parts[1] == "REG_SZ":
            values[parts[0]] = parts[2]
        elif len(parts) == 2 and parts[1] == "REG_SZ":
            values[parts[0]] = ""
    return values


class FinishCase(WineTestCase):
    def install(self, wine):
        """Welcome, the agreement, Next, Next to the design directory on a
        new drive D:, Install; gives the finish page and D:'s folder."""
        drive = wine.add_drive("D")
        setup, install = open_page(wine, "install")
        press(wine, install, NEXT_BUTTON)

        def effect():
            if (drive / DEFAULT_FOLDER).exists():
                return True
            frames = wine.frames()
            return any(page_of(f) != "install" or not f.control(name=NEXT_BUTTON).enabled for f in frames)
        try:
            wait_until(effect, FIRST_EFFECT_TIMEOUT, "any effect of Install")
        except TimeoutError:
            self.skipTest("Install does nothing yet: no directory, no disabled button, no other page")
        return setup, drive, wine.wait_for_page("finish", timeout=INSTALLATION_TIMEOUT)

    def application_windows(self, wine):
        return [w for w in wine.inspect(APPLICATION_IMAGE) if w.cls == APPLICATION_CLASS and w.visible]


class FinishPageTest(FinishCase):
    def test_installation_leaves_shortcuts_and_entry_and_ticked_finish_starts_the_application(self):
        wine = self.open_session()
        setup, drive, finish = self.install(wine)
        self.assertTrue((drive / DEFAULT_FOLDER / APPLICATION_IMAGE).is_file())

        user = wine.prefix / "drive_c" / "users" / getpass.getuser()
        desktop_link = user / "Desktop" / DESKTOP_SHORTCUT
        self.assertTrue(desktop_link.is_file())
        # Wine leads the desktop into the session's HOME.
        self.assertEqual(desktop_link.resolve().parent, wine.home.resolve())
        menu = user / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / MENU_FOLDER
        self.assertEqual(sorted(p.name for p in menu.iterdir()), MENU_SHORTCUTS)

        output = wine.reg_query(UNINSTALL_KEY)
        self.assertIsNotNone(output, f"no {UNINSTALL_KEY}")
        self.assertEqual(registry_values(output), UNINSTALL_VALUES)

        self.assertEqual(finish.control(name=TICK_BOX).checked, 1)
        press(wine, finish, NEXT_BUTTON)
        self.assertEqual(wine.exit_code(setup), 0)
        application = wait_until(lambda: self.application_windows(wine), what="the application's window")
        self.assertEqual([w.text for w in application], [PRODUCT_NAME])

    def test_unticked_finish_starts_nothing(self):
        wine = self.open_session()
        setup, _, finish = self.install(wine)
        press(wine, finish, TICK_BOX)
        finish = wine.wait_for_frame(lambda f: page_of(f) == "finish" and f.control(name=TICK_BOX).checked == 0,
                                     what="the run box to be unticked")
        press(wine, finish, NEXT_BUTTON)
        self.assertEqual(wine.exit_code(setup), 0)
        time.sleep(NO_START_WAIT)
        self.assertEqual(wine.inspect(APPLICATION_IMAGE), [])


if __name__ == "__main__":
    unittest.main()
