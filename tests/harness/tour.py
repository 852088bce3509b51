"""Walks the setup program through its pages on a virtual display and saves
a picture of each one, for a machine without a display:

    tour.py <setup.exe> <wintree dir> <wine template> <picture dir>

It goes as far as the program lets it: the welcome page, its button, the
license page, the agreement ticked, Next, the directory page, Next (drive
D: exists), the installation page, Install, the finish page. Where a page
does not come, the tour says so and ends there.
"""

import sys
from pathlib import Path

from harness import WineSession, page_of
from wizard import CONTACT_LABEL, NEXT_BUTTON, TICK_BOX

PAGE_TIMEOUT = 10
INSTALL_TIMEOUT = 300


def state_of(frame):
    """What a page shows, control by control, to see whether it changed."""
    return [(c.name, c.text, c.enabled, c.visible, c.checked) for c in frame.descendants()], page_of(frame)


class Tour:
    def __init__(self, wine, setup, pictures):
        self.wine = wine
        self.setup = setup
        self.pictures = pictures
        self.saved = []

    def save(self, name, frame):
        path = self.pictures / f"{len(self.saved) + 1:02d}-{name}.png"
        self.saved.append(self.wine.screenshot(path, frame))

    def press(self, frame, control):
        self.wine.click_control(frame, frame.control(name=control))

    def next_page(self, page, timeout=PAGE_TIMEOUT):
        try:
            return self.wine.wait_for_page(page, timeout)
        except TimeoutError:
            frames = self.wine.frames()
            shown = ", ".join(f"{page_of(f) or 'an unknown page'} ({f.summary()})" for f in frames) or "no window"
            print(f"tour: the {page} page did not come; the program shows {shown}")
            for frame in frames:
                self.save("stopped", frame)
            return None

    def run(self):
        wine = self.wine
        wine.start_setup(self.setup)
        welcome = self.next_page("welcome", timeout=30)
        if not welcome:
            return
        self.save("welcome", welcome)

        self.press(welcome, NEXT_BUTTON)
        terms = self.next_page("license")
        if not terms:
            return
        self.save("license", terms)

        self.press(terms, TICK_BOX)
        try:
            terms = wine.wait_for_frame(lambda f: page_of(f) == "license" and f.control(name=NEXT_BUTTON).enabled,
                                        PAGE_TIMEOUT, "Next to be enabled")
        except TimeoutError:
            print("tour: Next stays disabled after ticking the agreement; the tour ends at the license page")
            return
        self.save("license-agreed", terms)

        self.press(terms, NEXT_BUTTON)
        directory = self.next_page("directory")
        if not directory:
            return
        self.save("directory", directory)

        self.press(directory, NEXT_BUTTON)
        install = self.next_page("install")
        if not install:
            return
        self.save("install", install)

        self.press(install, NEXT_BUTTON)
        try:
            wine.wait_for_frame(lambda f: state_of(f) != state_of(install), PAGE_TIMEOUT, "the installation to start")
        except TimeoutError:
            print("tour: Install changes nothing on the page; the tour ends at the installation page")
            return
        # The installation ends on the finish page, or stays on its page with
        # the contact label shown when it fails.
        done = wine.wait_for_frame(
            lambda f: page_of(f) == "finish" or (page_of(f) == "install" and f.control(name=CONTACT_LABEL).visible),
            INSTALL_TIMEOUT, "the installation to end")
        self.save(page_of(done) if page_of(done) == "finish" else "install-failed", done)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    setup, inspector_dir, template, pictures = map(Path, sys.argv[1:])
    pictures.mkdir(parents=True, exist_ok=True)
    for old in pictures.glob("[0-9][0-9]-*.png"):
        old.unlink()
    with WineSession(screen=(1024, 768), template=template, tests_build_dir=inspector_dir) as wine:
        # The design's installation directory is on D:.
        wine.add_drive("D")
        tour = Tour(wine, setup, pictures)
        tour.run()
    print(f"tour: {len(tour.saved)} pictures of the pages in {pictures}:")
    for path in tour.saved:
        print(f"  {path}")


if __name__ == "__main__":
    main()
