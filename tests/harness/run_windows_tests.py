"""Runs the Windows test program under Wine in a session of its own (own
prefix, HOME and 1024 x 768 display) and ends with its exit code:

    run_windows_tests.py <windows_tests.exe> [gtest options...]

The program's output goes through as it comes. When the run fails, its log,
a picture of the screen and the display's log stay in $ARTIFACTS_DIR (see
WineSession.keep_evidence); without ARTIFACTS_DIR nothing is kept.
"""

import os
import shutil
import sys
import time
from pathlib import Path

from harness import WineSession

# Below ctest's own limit, so that a hanging test still ends in a clean-up
# of the session's display and Wine processes.
TIMEOUT = 1200
FOLLOW_INTERVAL = 0.2


def follow(process, timeout):
    """Copies the process's log to our output while it runs; gives its exit
    code, or None when it did not end in time (it is killed then)."""
    deadline = time.monotonic() + timeout
    with open(process.log_path, "rb") as log:
        while True:
            code = process.poll()
            sys.stdout.buffer.write(log.read())
            sys.stdout.flush()
            if code is not None:
                return code
            if time.monotonic() >= deadline:
                process.kill()
                process.wait()
                return None
            time.sleep(FOLLOW_INTERVAL)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = Path(sys.argv[1]).resolve()
    evidence = os.environ.get("ARTIFACTS_DIR")
    if evidence:
        shutil.rmtree(evidence, ignore_errors=True)
    with WineSession(screen=(1024, 768), evidence=evidence) as wine:
        # A log file rather than a pipe: the first program of a prefix starts
        # Wine's system processes, which would hold a pipe open.
        code = follow(wine.start(program, *sys.argv[2:], cwd=program.parent), TIMEOUT)
        if code != 0:
            wine.keep_evidence(f"{program.name} ended with {code}" if code is not None
                               else f"{program.name} did not end within {TIMEOUT} s")
    if code is None:
        sys.exit(f"run_windows_tests: {program.name} did not end within {TIMEOUT} s")
    sys.exit(code)


if __name__ == "__main__":
    main()
