"""Runs the Windows test program under Wine in a session of its own (own
prefix, HOME and 1024 x 768 display) and ends with its exit code:

    run_windows_tests.py <windows_tests.exe> [gtest options...]
"""

import subprocess
import sys
from pathlib import Path

from harness import WINE, WineSession

# Below ctest's own limit, so that a hanging test still ends in a clean-up
# of the session's display and Wine processes.
TIMEOUT = 1200


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = Path(sys.argv[1]).resolve()
    with WineSession(screen=(1024, 768)) as wine:
        # Output goes straight through, so a hanging test shows how far it got.
        try:
            result = subprocess.run([WINE, str(program), *sys.argv[2:]], env=wine.env, cwd=program.parent,
                                    stdin=subprocess.DEVNULL, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            sys.exit(f"run_windows_tests: {program.name} did not end within {TIMEOUT} s")
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
