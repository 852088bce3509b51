"""The directory page seen from outside: the drive test, the reinstall box
and the removal of an old installation, the missing-drive box, the folder
dialog, and Back from the installation page. The setup program runs under
Wine on a virtual display, driven with the mouse and keyboard, each case in a
Wine session of its own. Pictures of the boxes go to $ARTIFACTS_DIR/e2e/."""

import getpass
import os
import shutil
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "harness"))

from harness import (BOX_BUTTON_CLASS, BOX_CLASS, CLOSE_CONTROL_CLASS, CLOSE_CONTROL_ID, WineTestCase,  # noqa: E402
                     wait_until)
from wizard import (BACK_BUTTON, BROWSE_BUTTON, DEFAULT_DIRECTORY, DEFAULT_FOLDER, DIRECTORY_FIELD,  # noqa: E402
                    NEXT_BUTTON, answer, artifact, open_page, press, type_directory)

WARNING_TITLE = "告警 :"
REINSTALL_BUTTONS = ["重新安装", "取消"]
DIALOG_CLASS = "#32770"
TREE_CLASS = "SysTreeView32"
BROWSE_TITLE = "浏览安装目录"

# An earlier installation as the archive lays it out, and what removing it
# must leave: the uninstaller, a file of the user's and the directory itself.
OLD_INSTALLATION = ["anmoyu.exe", "QRCodeWin32.dll", "Uninstall.exe", "my notes.txt", "anmoyu/config.ini",
                    "anmoyu/Restore.ini", "anmoyu/img/1.jpg", "anmoyu/sound/bg.mp3"]
LEFT_BY_REMOVAL = ["Uninstall.exe", "my notes.txt"]


def sample_application():
    """The sample application that the x86_64 build packs into its archive."""
    return Path(os.environ["TESTS_BUILD_DIR"]).parent / "payload" / "programs" / "anmoyu.exe"


def lay_out(folder, files):
    for name in files:
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(name.encode())


def tree(folder):
    """Every file and folder below `folder`, as sorted relative paths."""
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*"))


class DirectoryPageCase(WineTestCase):
    def to_directory_page(self, wine, typed=None):
        """The directory page, with `typed` in its field when it is given."""
        return open_page(wine, "directory", typed)[1]

    def boxes(self, wine):
        return [w for w in wine.inspect("setup.exe") if w.cls == BOX_CLASS and w.visible]

    def next_to_box(self, wine, frame):
        press(wine, frame, NEXT_BUTTON)
        return wine.wait_for_window(BOX_CLASS)

    def answer(self, wine, box, how):
        answer(wine, box, how)
        wait_until(lambda: not self.boxes(wine), what="the box to close")

    def assert_box(self, box, buttons):
        self.assertEqual(box.text, WARNING_TITLE)
        self.assertEqual([b.text for b in sorted(box.find(cls=BOX_BUTTON_CLASS), key=lambda b: b.id)], buttons)
        self.assertEqual(len(box.find(cls=CLOSE_CONTROL_CLASS, id=CLOSE_CONTROL_ID)), 1)


class DriveTest(DirectoryPageCase):
    def test_default_directory_with_a_drive_d_goes_on_and_back_shows_it_again(self):
        """No box for a directory that does not exist yet; nothing is made
        on the disk before Install. Back from the installation page shows
        the design directory, not the one typed."""
        wine = self.open_session()
        drive = wine.add_drive("D")
        directory = self.to_directory_page(wine)
        press(wine, directory, NEXT_BUTTON)
        install = wine.wait_for_page("install")
        self.assertEqual(self.boxes(wine), [])
        self.assertEqual(tree(drive), [])

        press(wine, install, BACK_BUTTON)
        directory = type_directory(wine, wine.wait_for_page("directory"), "d:\\apps")
        press(wine, directory, NEXT_BUTTON)
        install = wine.wait_for_page("install")
        press(wine, install, BACK_BUTTON)
        directory = wine.wait_for_page("directory")
        self.assertEqual(directory.control(name=DIRECTORY_FIELD).text, DEFAULT_DIRECTORY)

    def test_missing_drive_shows_a_box_without_buttons_and_the_page_stays(self):
        for typed in (None, "\\\\server\\share\\draw", ""):
            with self.subTest(directory=typed), self.new_session() as wine:
                directory = self.to_directory_page(wine, typed)
                field = directory.control(name=DIRECTORY_FIELD).text
                box = self.next_to_box(wine, directory)
                self.assert_box(box, [])
                wine.screenshot_titled(artifact("missing-drive-box"), WARNING_TITLE)
                self.answer(wine, box, "close control")
                directory = wine.wait_for_page("directory")
                self.assertTrue(directory.enabled)
                self.assertEqual(directory.control(name=DIRECTORY_FIELD).text, field)


class ReinstallTest(DirectoryPageCase):
    def test_declined_reinstall_removes_nothing(self):
        """Any existing path counts as an earlier installation, a file too."""
        for how, typed in (("取消", None), ("close control", DEFAULT_DIRECTORY + "\\my notes.txt")):
            with self.subTest(answer=how, directory=typed), self.new_session() as wine:
                drive = wine.add_drive("D")
                lay_out(drive / DEFAULT_FOLDER, OLD_INSTALLATION)
                before = tree(drive)
                directory = self.to_directory_page(wine, typed)
                box = self.next_to_box(wine, directory)
                self.assert_box(box, REINSTALL_BUTTONS)
                wine.screenshot_titled(artifact("reinstall-box"), WARNING_TITLE)
                self.answer(wine, box, how)
                # No second box follows: the page stays as it was.
                directory = wine.wait_for_page("directory")
                self.assertEqual(self.boxes(wine), [])
                self.assertEqual(directory.control(name=DIRECTORY_FIELD).text, typed or DEFAULT_DIRECTORY)
                self.assertEqual(tree(drive), before)

    def test_confirmed_reinstall_stops_the_application_and_removes_only_its_files(self):
        wine = self.open_session()
        drive = wine.add_drive("D")
        installation = drive / DEFAULT_FOLDER
        lay_out(installation, OLD_INSTALLATION)
        # The running copy stands elsewhere, so that its own file being in
        # use cannot decide what the removal leaves.
        running = drive / "running" / "anmoyu.exe"
        running.parent.mkdir()
        shutil.copy(sample_application(), running)
        directory = self.to_directory_page(wine)
        application = wine.start(running)
        wait_until(lambda: any(w.visible for w in wine.inspect("anmoyu.exe")), what="the sample application")
        directory = wine.wait_for_page("directory")
        box = self.next_to_box(wine, directory)
        self.assertEqual(box.text, WARNING_TITLE)
        self.answer(wine, box, "重新安装")
        wine.wait_for_page("install")
        self.assertEqual(wine.exit_code(application), 0)
        self.assertEqual(tree(installation), LEFT_BY_REMOVAL)

    def test_removal_comes_before_the_drive_test_and_stays(self):
        """The same directory in its long form exists, but its part before
        the first colon names no drive: the old installation is removed all
        the same, then the missing-drive box keeps the page."""
        wine = self.open_session()
        drive = wine.add_drive("D")
        installation = drive / DEFAULT_FOLDER
        lay_out(installation, OLD_INSTALLATION)
        directory = self.to_directory_page(wine, "\\\\?\\" + DEFAULT_DIRECTORY)
        box = self.next_to_box(wine, directory)
        self.assert_box(box, REINSTALL_BUTTONS)
        # The missing-drive box follows at once, so there is no moment without a box.
        wine.click_control(box, box.control(cls=BOX_BUTTON_CLASS, text="重新安装"))
        box = wait_until(lambda: next((b for b in self.boxes(wine) if not b.find(cls=BOX_BUTTON_CLASS)), None),
                         what="the missing-drive box")
        self.assert_box(box, [])
        self.assertEqual(tree(installation), LEFT_BY_REMOVAL)
        self.answer(wine, box, "close control")
        wine.wait_for_page("directory")


class BrowseTest(DirectoryPageCase):
    def open_dialog(self, wine, directory):
        press(wine, directory, BROWSE_BUTTON)
        dialog = wine.wait_for_window(DIALOG_CLASS)
        self.assertEqual(len(dialog.find(cls="Static", text=BROWSE_TITLE)), 1)
        frame = wine.wait_for_frame(what="the wizard window")
        self.assertFalse(frame.enabled, "the wizard window takes input while the folder dialog is open")
        return dialog

    def tree_when(self, wine, accept, what):
        """The folder dialog's tree, once `accept` takes it."""
        def probe():
            dialog = next((w for w in wine.inspect("setup.exe") if w.cls == DIALOG_CLASS and w.visible), None)
            tree_view = dialog.control(cls=TREE_CLASS) if dialog else None
            return tree_view if tree_view and accept(tree_view) else None
        return wait_until(probe, what=what)

    def assert_back_on_the_page(self, wine, text):
        wait_until(lambda: not any(w.cls == DIALOG_CLASS and w.visible for w in wine.inspect("setup.exe")),
                   what="the folder dialog to close")
        directory = wine.wait_for_frame(lambda f: f.enabled and f.foreground, what="the page to take input again")
        self.assertEqual(directory.control(name=DIRECTORY_FIELD).text, text)

    def test_cancelled_dialog_leaves_the_field(self):
        wine = self.open_session()
        directory = self.to_directory_page(wine, "D:\\typed")
        self.open_dialog(wine, directory)
        wine.screenshot(artifact("folder-dialog"))
        wine.key("Escape")
        self.assert_back_on_the_page(wine, "D:\\typed")

    def test_chosen_folder_fills_the_field(self):
        """A folder on the desktop (the session's HOME), picked in the tree
        by typing its name."""
        wine = self.open_session()
        (wine.home / "zzdraw").mkdir()
        directory = self.to_directory_page(wine)
        dialog = self.open_dialog(wine, directory)
        # A click on the tree's empty lower part gives it the keyboard; the
        # point lies inside the tree whatever frame Wine draws around the
        # dialog. Typing picks the folder, Enter presses 确定. Each step waits
        # until the tree shows the one before: a busy machine may still be
        # at the click when the keys come, or at the typing when Enter does.
        tree_view = dialog.control(cls=TREE_CLASS)
        wine.click(dialog, tree_view.rect.left + tree_view.rect.width // 2,
                   tree_view.rect.top + tree_view.rect.height * 3 // 4)
        self.tree_when(wine, lambda tree: tree.focused, "the tree to take the keyboard")
        wine.xdotool("type", "zz")
        self.tree_when(wine, lambda tree: tree.selection == "zzdraw", "the typed folder to be selected")
        wine.key("Return")
        self.assert_back_on_the_page(wine, f"C:\\users\\{getpass.getuser()}\\Desktop\\zzdraw")


if __name__ == "__main__":
    unittest.main()
