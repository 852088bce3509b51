"""The installation seen from outside: a whole run into the default
directory on a drive D:, and a directory that cannot be made. The setup
program runs under Wine on a virtual display, driven with the mouse and
keyboard, each case in a Wine session of its own. Pictures of the pause,
the failure display and the finish page go to $ARTIFACTS_DIR/e2e/."""

import os
import sys
import unittest
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "harness"))

from harness import WineTestCase, page_of  # noqa: E402
from wizard import (BACK_BUTTON, CONTACT_LABEL, CONTACT_PICTURE, DEFAULT_FOLDER, EXIT_BUTTON,  # noqa: E402
                    HEADING_LABEL, NEXT_BUTTON, STATUS_LABEL, artifact, open_page, press)

HEADING = "安装信息："
PAUSE_TEXT = "程序配置释放成功，正在进行解压...."
FAILURE_TEXT = ("程序安装失败！请右键点击【以管理员身份运行安装】，或右键点击属性在【兼容性】标签，"
                "勾选【以兼容模式运行这个程序】，或联系技术员解决！")
# Rewritten by the steps after the extraction.
CHANGED_AFTER_EXTRACTION = {"anmoyu/config.ini", "anmoyu/Restore.ini", "anmoyu/minger.edb"}
INSTALL_TIMEOUT = 90


def built_archive():
    """The archive that the x86_64 build carries: the sample's, or a real
    application's when the build was given one."""
    return Path(os.environ["TESTS_BUILD_DIR"]).parent / "payload" / "anmoyu.zip"


def entry_name(info):
    """The entry's name as the setup program sees it: its bytes in code page
    936. zipfile decodes a name without the UTF-8 flag as cp437, which gives
    the bytes back unchanged."""
    return info.filename if info.flag_bits & 0x800 else info.filename.encode("cp437").decode("gbk")


def status(frame):
    return frame.control(name=STATUS_LABEL).text


class InstallCase(WineTestCase):
    def to_install_page(self, wine, directory=None):
        """The installation page, after `directory` was typed into the
        directory field when it is given."""
        return open_page(wine, "install", directory)[1]

    def assert_buttons_after_install(self, frame):
        self.assertFalse(frame.control(name=NEXT_BUTTON).enabled)
        self.assertFalse(frame.control(name=BACK_BUTTON).enabled)
        self.assertTrue(frame.control(name=EXIT_BUTTON).enabled)


class InstallTest(InstallCase):
    def test_default_directory_gets_every_entry_and_the_finish_page(self):
        wine = self.open_session()
        drive = wine.add_drive("D")
        install = self.to_install_page(wine)
        press(wine, install, NEXT_BUTTON)

        pausing = wine.wait_for_frame(lambda f: page_of(f) == "install" and status(f) == PAUSE_TEXT,
                                      what="the pause's status text")
        self.assertEqual(pausing.control(name=HEADING_LABEL).text, HEADING)
        self.assert_buttons_after_install(pausing)
        self.assertTrue((drive / DEFAULT_FOLDER / "anmoyu.zip").is_file())
        wine.screenshot(artifact("install-pause"), pausing)

        finish = wine.wait_for_page("finish", timeout=INSTALL_TIMEOUT)
        wine.screenshot(artifact("install-finish"), finish)

        target = drive / DEFAULT_FOLDER
        # Whatever application the build packed; the sample's own entries
        # are counted by the native tests.
        with zipfile.ZipFile(built_archive()) as archive:
            for info in archive.infolist():
                path = target / entry_name(info)
                with self.subTest(entry=entry_name(info)):
                    if info.is_dir():
                        self.assertTrue(path.is_dir())
                    elif entry_name(info) in CHANGED_AFTER_EXTRACTION:
                        self.assertTrue(path.is_file())
                    else:
                        self.assertEqual(path.read_bytes(), archive.read(info))
        self.assertFalse((target / "anmoyu.zip").exists())

    def test_directory_below_a_file_shows_the_failure_display(self):
        wine = self.open_session()
        drive = wine.add_drive("D")
        (drive / "taken").write_bytes(b"a file where a folder should be")
        install = self.to_install_page(wine, "D:\\taken\\draw")
        self.assertFalse(install.control(name=CONTACT_LABEL).visible)
        press(wine, install, NEXT_BUTTON)

        failed = wine.wait_for_frame(lambda f: page_of(f) == "install" and status(f) == FAILURE_TEXT,
                                     what="the failure text")
        self.assertTrue(failed.control(name=CONTACT_LABEL).visible)
        self.assertTrue(failed.control(name=CONTACT_PICTURE).visible)
        self.assert_buttons_after_install(failed)
        wine.screenshot(artifact("install-failed"), failed)

        # Install is disabled for good: a click does nothing.
        press(wine, failed, NEXT_BUTTON)
        self.assertEqual(status(wine.wait_for_page("install")), FAILURE_TEXT)
        self.assertEqual(sorted(p.name for p in drive.iterdir()), ["taken"])


if __name__ == "__main__":
    unittest.main()
