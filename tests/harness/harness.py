"""Runs Windows programs under Wine on a virtual display of their own and
drives them from outside, for the Windows and end-to-end tests.

A WineSession owns everything it starts: a copy of the template prefix, a
HOME and a directory for the wineserver's socket in a temporary directory,
an Xvfb display, and each Wine process. On exit it ends exactly those (by
process id, and the prefix's own wineserver) and removes the directory, so
sessions can run side by side and share nothing but the template. A session that
ends with an exception first keeps its evidence (a picture of the screen, the
windows, every program's output and the display's log) in a folder of the
test's choosing.

Standard library only; needs Xvfb, xdotool, xwd and ImageMagick's convert.
"""

import contextlib
import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest
from dataclasses import dataclass, field
from pathlib import Path

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
CONVERT = "/usr/bin/convert"
SETUP_IMAGE = "setup.exe"
FRAME_CLASS = "ExFrame"
CLOSE_CONTROL_CLASS = "ExClose"
CLOSE_CONTROL_ID = 0xC105E
BOX_CLASS = "ExMessageBox"
BOX_BUTTON_CLASS = "ExBoxButton"
DEFAULT_TIMEOUT = 20.0
REPOSITORY = Path(__file__).resolve().parent.parent.parent
POLL_INTERVAL = 0.1

# The wizard's pages and the design names of their windows, which the kit
# gives each frame (src/wizard/window_designs.cpp).
PAGES = {
    "welcome": "WelcomeWindow",
    "license": "LicenseWindow",
    "directory": "DirectoryWindow",
    "install": "InstallWindow",
    "finish": "FinishWindow",
}


def _env_path(name):
    """The path in the variable, made absolute: a session compares it with
    the absolute links inside the template (see _copy_prefix)."""
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set (ctest sets it; see tests/CMakeLists.txt)")
    return Path(value).resolve()


def artifacts_dir():
    """Where a test's pictures and evidence go: $ARTIFACTS_DIR (ctest gives
    each test a folder of its own, build/native/artifacts/<test name>), or
    build/native/artifacts/manual for a run by hand without it, so that
    nothing lands in the source tree, whatever the current directory."""
    value = os.environ.get("ARTIFACTS_DIR")
    return Path(value) if value else REPOSITORY / "build" / "native" / "artifacts" / "manual"


def wait_until(probe, timeout=DEFAULT_TIMEOUT, what="condition"):
    """Calls probe() until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


def page_of(frame):
    """The name of the wizard page that a frame shows, or None."""
    return next((page for page, window in PAGES.items() if window == frame.name), None)


@dataclass
class Rect:
    left: int
    top: int
    width: int
    height: int

    @property
    def centre(self):
        return (self.left + self.width // 2, self.top + self.height // 2)


@dataclass
class Window:
    """One window as wintree.exe saw it. A top-level window's rect is in
    screen coordinates; a child's is relative to its parent's client area.
    `name` is the design name of a kit window or control, empty for others;
    `checked` is the BM_GETCHECK answer of a check box, -1 for other kinds;
    `focused` says whether it has its thread's keyboard focus; `selection` is
    the text of a tree view's selected item, empty for other kinds."""

    handle: int
    cls: str
    name: str
    text: str
    enabled: bool
    visible: bool
    checked: int
    focused: bool
    selection: str
    rect: Rect
    id: int = 0
    pid: int = 0
    process: str = ""
    foreground: bool = False
    children: list = field(default_factory=list)

    @classmethod
    def from_json(cls, data):
        return cls(
            handle=data["handle"], cls=data["class"], name=data["name"], text=data["text"], enabled=data["enabled"],
            visible=data["visible"], checked=data["checked"], focused=data["focused"], selection=data["selection"],
            rect=Rect(**data["rect"]), id=data.get("id", 0),
            pid=data.get("pid", 0), process=data.get("process", ""), foreground=data.get("foreground", False),
            children=[cls.from_json(child) for child in data["children"]])

    def descendants(self):
        for child in self.children:
            yield child
            yield from child.descendants()

    def find(self, name=None, cls=None, id=None, text=None):
        """The descendants that match every given attribute."""
        wanted = {"name": name, "cls": cls, "id": id, "text": text}
        return [w for w in self.descendants()
                if all(value is None or getattr(w, key) == value for key, value in wanted.items())]

    def control(self, name=None, cls=None, id=None, text=None):
        """The one descendant that matches; an error when there is not exactly one."""
        found = self.find(name, cls, id, text)
        if len(found) != 1:
            raise LookupError(f"{len(found)} controls named {name!r}, of class {cls!r}, id {id!r}, text {text!r} "
                              f"in {self.name or self.cls!r}")
        return found[0]

    def summary(self):
        """The window's visible controls in a line, for failure messages."""
        return ", ".join(f"{w.name or w.cls}{'' if w.enabled else '(disabled)'} {w.text[:20]!r}"
                         for w in self.descendants() if w.visible)


class WineSession:
    """A Wine prefix, a HOME and an X display of one test's own.

        with WineSession(screen=(800, 600)) as wine:
            setup = wine.start_setup()
            frame = wine.wait_for_frame()
    """

    def __init__(self, screen=(1024, 768), template=None, tests_build_dir=None, evidence=None):
        self.screen = screen
        self.evidence = Path(evidence) if evidence else None
        self.template = Path(template).resolve() if template else _env_path("WINE_TEMPLATE")
        self._tests_build_dir = Path(tests_build_dir).resolve() if tests_build_dir else None
        self.root = None
        self.processes = []
        self._xvfb = None

    # ---- life -------------------------------------------------------------

    def __enter__(self):
        self.root = Path(tempfile.mkdtemp(prefix="wine-session-"))
        self.prefix = self.root / "prefix"
        self.home = self.root / "home"
        self.server_root = self.root / "tmp"
        try:
            self.home.mkdir()
            self.server_root.mkdir(mode=0o700)
            self._copy_prefix()
            self.display = self._start_xvfb()
            self.env = self._environment()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, exc_type, exc, traceback):
        if self.root is None:
            return
        if exc_type is not None:
            self.keep_evidence(exc)
        for process in self.processes:
            if process.poll() is None:
                process.kill()
        if self.prefix.exists():
            server_env = {"PATH": os.environ.get("PATH", ""), "WINEPREFIX": str(self.prefix),
                          "TMPDIR": str(self.server_root)}
            subprocess.run([WINESERVER, "-k"], env=server_env, stderr=subprocess.DEVNULL, timeout=30)
            subprocess.run([WINESERVER, "-w"], env=server_env, timeout=30)
        for process in self.processes:
            process.wait(timeout=30)
        if self._xvfb is not None:
            self._xvfb.terminate()
            self._xvfb.wait(timeout=30)
        shutil.rmtree(self.root, ignore_errors=True)
        self.root = None

    def keep_evidence(self, reason=None):
        """Saves what shows how the session stands into the evidence folder
        (a new one, made empty): screen.png, windows.json (the inspector's
        view), processes.txt (each program and its state), reason.txt, each
        program's output (<program>-<n>.log) and xvfb.log. Every piece that
        cannot be had is named in missing.txt instead."""
        if self.evidence is None or self.root is None:
            return
        shutil.rmtree(self.evidence, ignore_errors=True)
        self.evidence.mkdir(parents=True)
        missing = []

        def save(name, make):
            try:
                make(self.evidence / name)
            except Exception as error:  # noqa: BLE001 - evidence is gathered as far as it goes
                missing.append(f"{name}: {error!r}")
        save("screen.png", self.screenshot)
        save("windows.json", lambda path: path.write_text(self.run(self.tests_build_dir / "wintree.exe", timeout=30)
                                                          .stdout.decode("utf-8", errors="replace")))
        save("processes.txt", lambda path: path.write_text(self._process_states().replace(", ", "\n") + "\n"))
        if reason is not None:
            save("reason.txt", lambda path: path.write_text(f"{reason}\n"))
        for log in sorted(self.root.glob("*.log")):
            save(log.name, lambda path, log=log: shutil.copyfile(log, path))
        if missing:
            (self.evidence / "missing.txt").write_text("\n".join(missing) + "\n")

    def _copy_prefix(self):
        # make-prefix.sh holds this lock while it (re)makes the template.
        with open(f"{self.template}.lock", "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_SH)
            if not (self.template / ".prefix-complete").exists():
                raise RuntimeError(f"no complete Wine prefix at {self.template} (tests/harness/make-prefix.sh)")
            subprocess.run(["cp", "-a", str(self.template), str(self.prefix)], check=True)
        # The user's shell folders (Desktop, Documents, ...) are links into
        # the HOME that booted the template; they must lead into ours.
        template_home = str(self.template / "home")
        for link in (self.prefix / "drive_c" / "users").rglob("*"):
            if link.is_symlink():
                target = os.readlink(link)
                if target == template_home or target.startswith(template_home + "/"):
                    link.unlink()
                    link.symlink_to(str(self.home) + target[len(template_home):])

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        try:
            width, height = self.screen
            command = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                       "-nolisten", "tcp"]
            with open(self.root / "xvfb.log", "wb") as log:
                self._xvfb = subprocess.Popen(command, pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log)
            os.close(write_end)
            write_end = None
            number = self._read_display_number(read_end)
            if not number:
                raise RuntimeError(f"Xvfb did not start: {(self.root / 'xvfb.log').read_text(errors='replace')}")
            return f":{number}"
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    @staticmethod
    def _read_display_number(read_end):
        # Xvfb writes the number and its line end separately, and dies when
        # the second write finds the pipe closed: read up to the line end.
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        text = b""
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(deadline - time.monotonic(), 0))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                return ""
            text += chunk
        return text.decode().strip()

    def _environment(self):
        # Debian's Wine puts the wineserver's socket below TMPDIR, in a
        # directory named in the prefix, which every copy of the template
        # names alike: with a TMPDIR of the session's own, no two sessions
        # ever meet in one directory, and nothing of a session outlives it.
        env = {key: value for key, value in os.environ.items() if not key.startswith(("WINE", "LC_", "DISPLAY"))}
        env.update(DISPLAY=self.display, WINEPREFIX=str(self.prefix), HOME=str(self.home),
                   TMPDIR=str(self.server_root), LANG="zh_CN.UTF-8", LC_ALL="zh_CN.UTF-8", WINEDEBUG="-all",
                   WINEDLLOVERRIDES="winemenubuilder.exe=d")
        return env

    # ---- programs ---------------------------------------------------------

    def start(self, exe, *args, cwd=None):
        """Starts a Windows program; its output goes to <session>/<name>.log."""
        with open(self.root / f"{Path(exe).stem}-{len(self.processes)}.log", "wb") as log:
            process = subprocess.Popen([WINE, str(exe), *map(str, args)], env=self.env, cwd=cwd,
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        process.log_path = Path(log.name)
        self.processes.append(process)
        return process

    def run(self, exe, *args, timeout=60, cwd=None):
        """Runs a Windows program to its end; gives the CompletedProcess.

        Its output goes through files, not pipes: the first program of a
        prefix starts the wineserver and Wine's system processes, which
        inherit its output handles and keep a pipe open long after it."""
        command = [WINE, str(exe), *map(str, args)]
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            process = subprocess.Popen(command, env=self.env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=err)
            try:
                code = process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
                raise
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(command, code, out.read(), err.read())

    def start_setup(self, exe=None):
        return self.start(exe or _env_path("SETUP_EXE"))

    @staticmethod
    def exit_code(process, timeout=DEFAULT_TIMEOUT):
        """The program's exit code: Wine's loader ends with the Windows exit
        code, cut to 8 bits by the system (-1 arrives as 255)."""
        return process.wait(timeout=timeout)

    # ---- looking at windows -----------------------------------------------

    @property
    def tests_build_dir(self):
        return self._tests_build_dir or _env_path("TESTS_BUILD_DIR")

    def inspect(self, *images):
        """The top-level windows (shown or hidden) of the given processes
        (image names), or of every process; a list of Window."""
        # A Wine program started just as the prefix's wineserver shuts down
        # (the last program of the session has ended) can fail to start; the
        # next start brings up a new server.
        for _ in range(3):
            result = self.run(self.tests_build_dir / "wintree.exe", *images, timeout=30)
            if result.returncode == 0:
                break
        else:
            raise RuntimeError(f"wintree failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
        return [Window.from_json(w) for w in json.loads(result.stdout.decode("utf-8"))["windows"]]

    def frames(self, image=SETUP_IMAGE):
        """The visible skinned frames of the setup program."""
        return [w for w in self.inspect(image) if w.cls == FRAME_CLASS and w.visible]

    def wait_for_frame(self, accept=lambda frame: True, timeout=DEFAULT_TIMEOUT, what="the wizard window"):
        """Waits until exactly one frame is shown and `accept` takes it; fails
        at once, with what it wrote, when the setup program has ended."""
        seen = []

        def probe():
            seen[:] = self.frames()
            if seen or not self._setup_ended():
                return seen[0] if len(seen) == 1 and accept(seen[0]) else None
            ended = self._setup_ended()
            output = ended.log_path.read_text(errors="replace").strip() or "nothing"
            raise RuntimeError(f"waiting for {what}: setup.exe ended with {ended.returncode}; it wrote: {output}")
        try:
            return wait_until(probe, timeout, what)
        except TimeoutError as error:
            shown = "; ".join(f"{frame.rect}: {frame.summary()}" for frame in seen) or "no frame"
            raise TimeoutError(f"{error}; shown: {shown}; {self._process_states()}") from None

    def _setup_ended(self):
        """The setup program started last, when it has ended; else None. One
        that ended earlier in the session (closed or killed) says nothing of
        the one being waited for."""
        setups = [p for p in self.processes if Path(p.args[1]).name == SETUP_IMAGE]
        return setups[-1] if setups and setups[-1].poll() is not None else None

    def _process_states(self):
        return ", ".join(f"{Path(p.args[1]).name} " + ("running" if p.poll() is None else f"ended with {p.returncode}")
                         for p in self.processes)

    def wait_for_page(self, page, timeout=DEFAULT_TIMEOUT):
        """Waits until the one frame shown is the named wizard page."""
        return self.wait_for_frame(lambda frame: page_of(frame) == page, timeout, f"the {page} page")

    def wait_for_window(self, cls, image=SETUP_IMAGE, timeout=DEFAULT_TIMEOUT):
        """Waits for a visible top-level window of the given class."""
        def probe():
            return next((w for w in self.inspect(image) if w.cls == cls and w.visible), None)
        return wait_until(probe, timeout, f"a window of class {cls}")

    # ---- mouse and keyboard ---------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True, timeout=30)

    def _screen_point(self, window, x, y):
        return window.rect.left + x, window.rect.top + y

    def _pointer_to(self, x, y):
        # `mousemove --sync` waits for the pointer to move, which it never
        # does when it is at the target already.
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env, capture_output=True,
                               text=True, check=True, timeout=30).stdout.split()
        if f"X={x}" not in where or f"Y={y}" not in where:
            self.xdotool("mousemove", "--sync", x, y)

    def move_mouse(self, window, x, y):
        self._pointer_to(*self._screen_point(window, x, y))

    def click(self, window, x, y):
        """A left click at (x, y) relative to the top-level window's corner."""
        self.move_mouse(window, x, y)
        self.xdotool("click", "1")

    def click_control(self, window, control):
        """A left click in the middle of a control placed directly on the window."""
        self.click(window, *control.rect.centre)

    def key(self, *names):
        """Presses keys (xdotool names, such as Escape); they go to the
        window that has the keyboard focus."""
        self.xdotool("key", *names)

    def drag(self, window, start, delta, steps=10):
        """Presses the left button at `start` (window-relative), moves the
        pointer by `delta` in steps and releases it."""
        x, y = self._screen_point(window, *start)
        self._pointer_to(x, y)
        self.xdotool("mousedown", "1")
        for step in range(1, steps + 1):
            self._pointer_to(x + delta[0] * step // steps, y + delta[1] * step // steps)
            time.sleep(0.02)
        self.xdotool("mouseup", "1")

    # ---- pictures ---------------------------------------------------------

    def screenshot(self, path, window=None):
        """Saves the screen, or the part of it that the top-level window
        covers, as a PNG file."""
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        crop = []
        if window is not None:
            r = window.rect
            left, top = max(r.left, 0), max(r.top, 0)
            right, bottom = min(r.left + r.width, self.screen[0]), min(r.top + r.height, self.screen[1])
            crop = ["-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage"]
        shot = subprocess.run(["xwd", "-root", "-silent", "-display", self.display], capture_output=True, check=True,
                              timeout=30).stdout
        subprocess.run([CONVERT, "xwd:-", *crop, f"png:{path}"], input=shot, check=True, timeout=30)
        return path

    def screenshot_titled(self, path, title):
        """Saves the X window of the program's top-level window with this
        title as a PNG file. Without a window manager the virtual display
        keeps a newly opened box's X window under the wizard's (Wine still
        gives the box the input), so a picture of the screen would show a
        black hole where the box stands."""
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        found = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], env=self.env, capture_output=True,
                               text=True, check=True, timeout=30).stdout.split()
        shot = subprocess.run(["xwd", "-id", found[0], "-silent", "-display", self.display], capture_output=True,
                              check=True, timeout=30).stdout
        subprocess.run([CONVERT, "xwd:-", f"png:{path}"], input=shot, check=True, timeout=30)
        return path

    # ---- drives and registry ----------------------------------------------

    def add_drive(self, letter, target=None):
        """Adds a fixed drive (e.g. "D") that leads to `target`, by default
        a new empty directory of the session; gives the directory."""
        target = Path(target) if target else self.root / f"drive_{letter.lower()}"
        target.mkdir(parents=True, exist_ok=True)
        (self.prefix / "dosdevices" / f"{letter.lower()}:").symlink_to(target)
        return target

    def reg_query(self, key, value=None):
        """`reg query` of a key (or one value of it) in the live registry;
        gives its output, or None when the key or value is not there."""
        args = ["reg", "query", key] + (["/v", value] if value is not None else [])
        result = self.run(*args, timeout=60)
        # reg.exe writes in the code page of the prefix's locale, 936.
        return result.stdout.decode("gbk", errors="replace") if result.returncode == 0 else None

    def registry_file(self, hive="system"):
        """The text of system.reg or user.reg, as Wine saved it last. Wine
        writes it when the prefix's wineserver ends, so this waits for that
        (every program of the prefix must have ended)."""
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=60)
        return (self.prefix / f"{hive}.reg").read_text(encoding="utf-8", errors="replace")


class WineTestCase(unittest.TestCase):
    """A test case whose Wine sessions keep their evidence when the test
    fails, in $ARTIFACTS_DIR/<class>.<method>/session-<n>/ (see
    WineSession.keep_evidence); the folder is emptied when the test starts.

    `open_session()` gives a session for the rest of the test; `new_session()`
    one for a `with` block, which keeps its evidence when the block raises.
    """

    def run(self, result=None):
        if result is None:
            result = self.defaultTestResult()
        problems = len(result.failures) + len(result.errors)
        shutil.rmtree(self._evidence_root(), ignore_errors=True)
        self._session_count = 0
        with contextlib.ExitStack() as self._sessions:
            self._open = []
            outcome = super().run(result)
            failures = result.failures + result.errors
            if len(failures) > problems:
                for wine in self._open:
                    wine.keep_evidence(failures[-1][1])
        return outcome

    def _evidence_root(self):
        return artifacts_dir() / f"{type(self).__name__}.{self._testMethodName}"

    def new_session(self, screen=(1024, 768)):
        self._session_count += 1
        return WineSession(screen, evidence=self._evidence_root() / f"session-{self._session_count}")

    def open_session(self, screen=(1024, 768)):
        wine = self._sessions.enter_context(self.new_session(screen))
        self._open.append(wine)
        return wine
