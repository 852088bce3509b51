"""The setup wizard as the end-to-end tests drive it: its control IDs, its
design texts, a press on a control, the usual walk from the welcome page to
the license, directory or installation page, and an answer to a message box.

A control's ID is its 1-based index in its window's design list
(src/wizard/window_designs.cpp).
"""

import os
from pathlib import Path

from harness import BOX_BUTTON_CLASS, CLOSE_CONTROL_CLASS, CLOSE_CONTROL_ID, DEFAULT_TIMEOUT, page_of

# Welcome page.
START_ID = 1
# License page.
AGREEMENT_ID, LICENSE_BACK_ID, LICENSE_NEXT_ID, LICENSE_EXIT_ID = 2, 3, 4, 5
# Directory page.
DIRECTORY_FIELD_ID, BROWSE_ID, DIRECTORY_BACK_ID, DIRECTORY_NEXT_ID, DIRECTORY_EXIT_ID = 3, 4, 5, 6, 7
# Installation page.
INSTALL_HEADING_ID, STATUS_ID, CONTACT_LABEL_ID, CONTACT_PICTURE_ID = 2, 3, 4, 5
INSTALL_BACK_ID, INSTALL_NEXT_ID, INSTALL_EXIT_ID = 7, 8, 9
# Finish page.
RUN_BOX_ID, FINISH_ID = 1, 2

DEFAULT_DIRECTORY = "D:\\Program Files\\draw"
DEFAULT_FOLDER = Path("Program Files", "draw")  # the same, inside drive D:'s folder

# The pages in the order of the usual walk.
ROAD = ("welcome", "license", "directory", "install")
# The first page waits for a program that may start the prefix's wineserver.
FIRST_PAGE_TIMEOUT = 30


def artifact(name):
    """Where a test's picture goes: $ARTIFACTS_DIR/e2e/<name>.png."""
    return Path(os.environ.get("ARTIFACTS_DIR", "artifacts")) / "e2e" / f"{name}.png"


def press(wine, frame, control_id):
    """A left click in the middle of the frame's control with this ID."""
    wine.click_control(frame, frame.control(id=control_id))


def answer(wine, box, how):
    """Clicks the box's close control ("close control") or its button with
    the caption `how`."""
    if how == "close control":
        control = box.control(cls=CLOSE_CONTROL_CLASS, id=CLOSE_CONTROL_ID)
    else:
        control = box.control(cls=BOX_BUTTON_CLASS, text=how)
    wine.click_control(box, control)


# ---- the walk ---------------------------------------------------------------

def start(wine):
    """Starts the setup program; gives it and the welcome page."""
    setup = wine.start_setup()
    return setup, wine.wait_for_page("welcome", timeout=FIRST_PAGE_TIMEOUT)


def to_license(wine, welcome):
    press(wine, welcome, START_ID)
    return wine.wait_for_page("license")


def tick_agreement(wine, license_page, timeout=DEFAULT_TIMEOUT):
    """Ticks the agreement; gives the license page once Next is enabled."""
    press(wine, license_page, AGREEMENT_ID)
    return wine.wait_for_frame(lambda f: page_of(f) == "license" and f.control(id=LICENSE_NEXT_ID).enabled,
                               timeout, "Next to be enabled by the agreement")


def to_directory(wine, license_page):
    """Ticks the agreement and presses Next."""
    license_page = tick_agreement(wine, license_page)
    press(wine, license_page, LICENSE_NEXT_ID)
    return wine.wait_for_page("directory")


def type_directory(wine, directory, text):
    """Replaces the directory field's text by typing; gives the page."""
    press(wine, directory, DIRECTORY_FIELD_ID)
    wine.key("End", "shift+Home", "BackSpace")
    if text:
        wine.xdotool("type", "--delay", "20", text)
    return wine.wait_for_frame(lambda f: page_of(f) == "directory" and f.control(id=DIRECTORY_FIELD_ID).text == text,
                               what=f"the field to read {text!r}")


def append_to_directory(wine, directory, suffix):
    """Types `suffix` at the end of the directory field, which shows the
    default directory; gives the field's new text."""
    typed = DEFAULT_DIRECTORY + suffix
    press(wine, directory, DIRECTORY_FIELD_ID)
    wine.key("End")
    wine.xdotool("type", suffix)
    wine.wait_for_frame(lambda f: f.control(id=DIRECTORY_FIELD_ID).text == typed, what="the typed directory")
    return typed


def to_install(wine, directory):
    press(wine, directory, DIRECTORY_NEXT_ID)
    return wine.wait_for_page("install")


def open_page(wine, page, directory=None):
    """Starts the setup program and walks the usual road up to `page` (one
    of ROAD); on the way, types `directory` into the directory field when it
    is given. Gives the program and the page."""
    setup, frame = start(wine)
    steps = (to_license, to_directory, to_install)
    for number, step in enumerate(steps[:ROAD.index(page)], start=1):
        frame = step(wine, frame)
        if ROAD[number] == "directory" and directory is not None:
            frame = type_directory(wine, frame, directory)
    return setup, frame
