"""A whole installation seen from outside, and the finish page: the
desktop shortcut and the Programs-menu folder with its two shortcuts, the
four values of the uninstall entry in the 32-bit registry view, and Finish,
which starts the installed application only when its box is ticked and ends
the setup program with 0. Then the support contact after a failed
installation: the contact picture hands the chat link to the program
registered for the "tencent" scheme, once for every press. Each case in a
Wine session of its own."""

import getpass
import os
import shutil
import sys
import time
import unittest
import zipfile
from pathlib import Path, PureWindowsPath

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "harness"))

from harness import BOX_CLASS, WineTestCase, page_of, wait_until  # noqa: E402
from wizard import (CONTACT_LABEL, CONTACT_PICTURE, DEFAULT_DIRECTORY, DEFAULT_FOLDER, EXIT_BUTTON,  # noqa: E402
                    NEXT_BUTTON, TICK_BOX, answer, open_page, press)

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
# Writing, the pause of five seconds, extracting and the later steps.
INSTALLATION_TIMEOUT = 180
# Long enough for a wrongly started application to have shown its window.
NO_START_WAIT = 3

CHAT_LINK = "tencent://message/?uin=2852199837&Site=桉墨屿抽奖&Menu=yes"
# The recording probe stands in for the chat program: each start adds a
# line to chat.exe.txt beside it (tests/windows/probes/record_probe.cpp).
CHAT_PROGRAM = "chat.exe"
CHAT_COMMAND = f'"C:\\{CHAT_PROGRAM}" "%1"'
SCHEME_KEY = "HKCR\\tencent"
EXIT_TITLE = "退出"
# Where a press beside the contact picture lands: right of it on the frame.
BESIDE_THE_PICTURE = 12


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
        if not packs_the_sample():
            self.skipTest("the program carries another application than the sample, whose window this test knows")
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


def packs_the_sample():
    """Whether the program carries the sample application, by its program."""
    payload = Path(os.environ["TESTS_BUILD_DIR"]).parent / "payload"
    with zipfile.ZipFile(payload / "anmoyu.zip") as archive:
        return archive.read(APPLICATION_IMAGE) == (payload / "programs" / APPLICATION_IMAGE).read_bytes()


def register_chat_program(wine):
    """Puts the recording probe at C:\\chat.exe and registers it for the
    "tencent" scheme; gives the file its record goes to."""
    shutil.copy(wine.tests_build_dir / "record_probe.exe", wine.prefix / "drive_c" / CHAT_PROGRAM)
    for key, value, data in ((SCHEME_KEY, None, "URL:tencent"), (SCHEME_KEY, "URL Protocol", ""),
                             (SCHEME_KEY + "\\shell\\open\\command", None, CHAT_COMMAND)):
        name = ["/ve"] if value is None else ["/v", value]
        result = wine.run("reg", "add", key, *name, "/d", data, "/f")
        if result.returncode != 0:
            raise RuntimeError(f"reg add {key} failed: {result.stdout!r} {result.stderr!r}")
    return wine.prefix / "drive_c" / f"{CHAT_PROGRAM}.txt"


def record_of(path):
    """What the probe recorded so far, in code page 936 as it wrote it."""
    return path.read_bytes().decode("gbk") if path.exists() else ""


def setup_folder():
    """The setup program's folder as Windows names it: its current folder."""
    return str(PureWindowsPath("Z:\\", *Path(os.environ["SETUP_EXE"]).resolve().parent.parts[1:]))


class ContactTest(WineTestCase):
    def test_after_a_failed_installation_each_press_on_the_picture_opens_the_chat_link(self):
        """The program is started with the link, in the setup program's
        folder, asked for a normally shown window; a press on the label or
        beside the picture opens nothing; Exit still asks."""
        wine = self.open_session()
        record = register_chat_program(wine)
        drive = wine.add_drive("D")
        (drive / "taken").write_bytes(b"a file where a folder should be")
        _, install = open_page(wine, "install", "D:\\taken\\draw")
        press(wine, install, NEXT_BUTTON)
        failed = wine.wait_for_frame(lambda f: page_of(f) == "install" and f.control(name=CONTACT_PICTURE).visible,
                                     what="the contact picture")

        line = f'"C:\\{CHAT_PROGRAM}" "{CHAT_LINK}"\t{setup_folder()}\t1,1\n'
        for presses in (1, 2):
            press(wine, failed, CONTACT_PICTURE)
            wait_until(lambda: record_of(record).count("\n") == presses, what=f"press {presses} to be recorded")
        self.assertEqual(record_of(record), line * 2)

        press(wine, failed, CONTACT_LABEL)
        picture = failed.control(name=CONTACT_PICTURE)
        wine.click(failed, picture.rect.left + picture.rect.width + BESIDE_THE_PICTURE, picture.rect.centre[1])
        time.sleep(NO_START_WAIT)
        self.assertEqual(record_of(record), line * 2)

        press(wine, failed, EXIT_BUTTON)
        box = wine.wait_for_window(BOX_CLASS)
        self.assertEqual(box.text, EXIT_TITLE)
        answer(wine, box, "取消")
        wait_until(lambda: not [w for w in wine.inspect("setup.exe") if w.cls == BOX_CLASS and w.visible],
                   what="the box to close")
        self.assertTrue(wine.wait_for_page("install").control(name=CONTACT_PICTURE).visible)


if __name__ == "__main__":
    unittest.main()
