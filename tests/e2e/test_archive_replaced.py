"""The archive file replaced by another program during the pause: the setup
program extracts only the archive it wrote, so the installation ends in the
failure display and nothing of the other archive reaches the disk."""

import os
import sys
import unittest
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "harness"))

from harness import page_of  # noqa: E402
from test_install import FAILURE_TEXT, PAUSE_TEXT, InstallCase, status  # noqa: E402
from wizard import CONTACT_PICTURE, DEFAULT_FOLDER, NEXT_BUTTON, artifact, press  # noqa: E402

# What the other archive would put into the installation directory.
INTRUDER = "anmoyu.exe"
INTRUDER_CONTENT = b"not the application"


class ArchiveReplacedTest(InstallCase):
    def test_archive_replaced_during_the_pause_is_not_extracted(self):
        wine = self.open_session()
        drive = wine.add_drive("D")
        install = self.to_install_page(wine)
        press(wine, install, NEXT_BUTTON)
        wine.wait_for_frame(lambda f: page_of(f) == "install" and status(f) == PAUSE_TEXT,
                            what="the pause's status text")

        # Written beside it and moved over it, as another program would.
        target = drive / DEFAULT_FOLDER
        other = target / "other.zip"
        with zipfile.ZipFile(other, "w") as archive:
            archive.writestr(INTRUDER, INTRUDER_CONTENT)
            archive.writestr("intruder.txt", b"planted")
        os.replace(other, target / "anmoyu.zip")

        failed = wine.wait_for_frame(lambda f: page_of(f) == "install" and status(f) == FAILURE_TEXT,
                                     what="the failure text")
        self.assertTrue(failed.control(name=CONTACT_PICTURE).visible)
        self.assert_buttons_after_install(failed)
        wine.screenshot(artifact("install-archive-replaced"), failed)
        self.assertEqual(sorted(p.name for p in target.iterdir()), ["anmoyu.zip"])


if __name__ == "__main__":
    unittest.main()
