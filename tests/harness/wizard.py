"""The setup wizard as the end-to-end tests drive it: its control names, its
design texts, a press on a control, the usual walk from the welcome page to
the license, directory or installation page, and an answer to a message box.

Controls are found by their design names (src/wizard/window_designs.h), which the
kit gives every control's window and the window inspector reports; windows
that have the same control use the same name for it.
"""

from pathlib import Path

from harness import BOX_BUTTON_CLASS, CLOSE_CONTROL_CLASS, CLOSE_CONTROL_ID, DEFAULT_TIMEOUT, artifacts_dir, page_of

NEXT_BUTTON = "按钮EX1"  # start, Next, Install, Finish
BACK_BUTTON = "按钮EX2"
EXIT_BUTTON = "按钮EX3"
BROWSE_BUTTON = "按钮EX4"
LONG_TEXT_BOX = "编辑框EX1"  # license, read-me
DIRECTORY_FIELD = "编辑框EX2"
TICK_BOX = "选择框EX1"  # agreement, run box
HEADING_LABEL = "标签EX1"
STATUS_LABEL = "标签EX2"
CONTACT_LABEL = "标签EX3"
CONTACT_PICTURE = "图片框EX2"
PROGRESS_BAR = "进度条EX1"

DEFAULT_DIRECTORY = "D:\\Program Files\\draw"
DEFAULT_FOLDER = Path("Program Files", "draw")  # the same, inside drive D:'s folder

# The pages in the order of the usual walk.
ROAD = ("welcome", "license", "directory", "install")
# The first page waits for a program that may start the prefix's wineserver.
FIRST_PAGE_TIMEOUT = 30


def artifact(name):
    """Where a test's picture goes: $ARTIFACTS_DIR/<name>.png."""
    return artifacts_dir() / f"{name}.png"


def press(wine, frame, control):
    """A left click in the middle of the frame's control with this name."""
    wine.click_control(frame, frame.control(name=control))


def drag_by(wine, frame, start, delta):
    """Drags the frame by its background from `start` (relative to it) by
    `delta`; gives the frame once it stands there. It follows the pointer
    step by step, so a look before the drag is over finds it on its way."""
    wine.drag(frame, start, delta)
    place = (frame.rect.left + delta[0], frame.rect.top + delta[1])
    return wine.wait_for_frame(lambda f: (f.rect.left, f.rect.top) == place, what=f"the window to stand at {place}")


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
    press(wine, welcome, NEXT_BUTTON)
    return wine.wait_for_page("license")


def tick_agreement(wine, license_page, timeout=DEFAULT_TIMEOUT):
    """Ticks the agreement; gives the license page once Next is enabled."""
    press(wine, license_page, TICK_BOX)
    return wine.wait_for_frame(lambda f: page_of(f) == "license" and f.control(name=NEXT_BUTTON).enabled,
                               timeout, "Next to be enabled by the agreement")


def to_directory(wine, license_page):
    """Ticks the agreement and presses Next."""
    license_page = tick_agreement(wine, license_page)
    press(wine, license_page, NEXT_BUTTON)
    return wine.wait_for_page("directory")


def type_directory(wine, directory, text):
    """Replaces the directory field's text by typing; gives the page."""
    press(wine, directory, DIRECTORY_FIELD)
    wine.key("End", "shift+Home", "BackSpace")
    if text:
        wine.xdotool("type", "--delay", "20", text)
    return wine.wait_for_frame(lambda f: page_of(f) == "directory" and f.control(name=DIRECTORY_FIELD).text == text,
                               what=f"the field to read {text!r}")


def append_to_directory(wine, directory, suffix):
    """Types `suffix` at the end of the directory field, which shows the
    default directory; gives the field's new text."""
    typed = DEFAULT_DIRECTORY + suffix
    press(wine, directory, DIRECTORY_FIELD)
    wine.key("End")
    wine.xdotool("type", suffix)
    wine.wait_for_frame(lambda f: f.control(name=DIRECTORY_FIELD).text == typed, what="the typed directory")
    return typed


def to_install(wine, directory):
    press(wine, directory, NEXT_BUTTON)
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
