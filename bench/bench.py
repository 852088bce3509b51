#!/usr/bin/python3
"""Runs the benchmark's measurements side by side under Wine and prints the
figures (scripts/bench.sh builds everything first and calls this):

    bench.py --runs N --bench-build DIR --sample-build DIR --release-build DIR --template PREFIX

Each figure is a pair measured back to back, once per run, the order of the
two turning from run to run; what is printed is the smallest, the median and
the largest of the runs' values:

progress_display_ratio       the installation page's extraction, which shows
                             every entry / the same extraction with no
                             progress handler
extraction_over_libzip_loop  the extraction with no handler / a minimal
                             libzip extraction loop
first_window_ratio           start to first painted window: setup.exe with
                             the realistic payload / a minimal window program
                             (the quickest of a few starts of each)
private_memory_difference_mb private memory (what Wine reports: the
                             process's anonymous resident memory and swap) at
                             the installation page: setup.exe with the
                             realistic payload - setup.exe with the sample
beyond_archive_bytes         the i686 setup.exe's size - its archive's size
"""

import argparse
import re
import statistics
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "harness"))

from harness import WineSession  # noqa: E402
import wizard  # noqa: E402

MIN_RUNS = 8
# The machine's other work slows single measurements down at random: each
# run takes the quickest of a few starts of each program, and of a few
# extractions each way (extraction_bench turns their order each time).
TRIES_PER_RUN = 3
START_ATTEMPTS = 3
SETUP = Path("src", "wizard", "setup.exe")
ARCHIVE = Path("payload", "anmoyu.zip")
MEMORY_FIELDS = ("RssAnon", "VmSwap")  # what Wine adds up as a process's private bytes
RUN_LINE = re.compile(r"run (\d+) display_ms=([\d.]+) silent_ms=([\d.]+) libzip_ms=([\d.]+)")
MB = 1_000_000


def windows_path(path):
    """Wine's drive Z: is the root of the Linux file system."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def figure(name, values, digits):
    low, middle, high = min(values), statistics.median(values), max(values)
    return f"{name} min={low:.{digits}f} median={middle:.{digits}f} max={high:.{digits}f}"


def in_turn(run, pair):
    """The pair, in the order for this run."""
    return pair if run % 2 == 0 else pair[::-1]


class Bench:
    def __init__(self, wine, args):
        self.wine = wine
        self.programs = args.bench_build / "bench"
        self.realistic = args.bench_build / SETUP
        self.sample = args.sample_build / SETUP

    def first_window_ms(self, program):
        # A Wine program started just as the prefix's wineserver shuts down
        # (the previous program has ended) can fail to start; the next start
        # brings up a new server.
        for _ in range(START_ATTEMPTS):
            result = self.wine.run(self.programs / "first_window.exe", windows_path(program), timeout=120)
            match = re.search(rb"first_window_ms=([\d.]+)", result.stdout)
            if result.returncode == 0 and match:
                return float(match.group(1))
        raise RuntimeError(f"first_window {program} ended with {result.returncode}: "
                           f"{result.stderr.decode(errors='replace')}")

    def first_window_ratio(self, run):
        minimal = self.programs / "minimal_window.exe"
        times = {self.realistic: [], minimal: []}
        for _ in range(TRIES_PER_RUN):
            for program in in_turn(run, (self.realistic, minimal)):
                times[program].append(self.first_window_ms(program))
        setup_ms, minimal_ms = min(times[self.realistic]), min(times[minimal])
        ratio = setup_ms / minimal_ms
        print(f"run {run}: first window {setup_ms:.1f} ms / minimal window {minimal_ms:.1f} ms = {ratio:.3f}",
              flush=True)
        return ratio

    def private_mb_at_install_page(self, setup):
        process = self.wine.start_setup(setup)
        frame = self.wine.wait_for_page("welcome", timeout=wizard.FIRST_PAGE_TIMEOUT)
        for step in (wizard.to_license, wizard.to_directory, wizard.to_install):
            frame = step(self.wine, frame)
        status = Path(f"/proc/{process.pid}/status").read_text()
        kilobytes = sum(int(re.search(rf"^{field}:\s+(\d+) kB", status, re.M).group(1)) for field in MEMORY_FIELDS)
        process.kill()
        process.wait()
        return kilobytes * 1024 / MB

    def private_memory_difference(self, run):
        sizes = {}
        for setup in in_turn(run, (self.realistic, self.sample)):
            sizes[setup] = self.private_mb_at_install_page(setup)
        difference = sizes[self.realistic] - sizes[self.sample]
        print(f"run {run}: private memory {sizes[self.realistic]:.2f} MB (realistic) - "
              f"{sizes[self.sample]:.2f} MB (sample) = {difference:.2f} MB", flush=True)
        return difference

    def extraction_ratios(self, runs, archive, work):
        result = self.wine.run(self.programs / "extraction_bench.exe", windows_path(archive), windows_path(work),
                               runs * TRIES_PER_RUN, timeout=1800)
        if result.returncode != 0:
            raise RuntimeError(f"extraction_bench: {result.stderr.decode(errors='replace')}")
        lines = (RUN_LINE.fullmatch(line.strip()) for line in result.stdout.decode().splitlines())
        tries = [tuple(map(float, match.groups()[1:])) for match in lines if match]
        if len(tries) != runs * TRIES_PER_RUN:
            raise RuntimeError(f"extraction_bench gave {len(tries)} extractions of {runs * TRIES_PER_RUN}")
        display, over_libzip = [], []
        for run in range(runs):
            shown, silent, loop = (min(column) for column in zip(*tries[run * TRIES_PER_RUN:(run + 1) * TRIES_PER_RUN]))
            display.append(shown / silent)
            over_libzip.append(silent / loop)
            print(f"run {run + 1}: extraction shown {shown:.1f} ms, silent {silent:.1f} ms, "
                  f"libzip loop {loop:.1f} ms", flush=True)
        return display, over_libzip


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=MIN_RUNS)
    parser.add_argument("--bench-build", type=Path, required=True)
    parser.add_argument("--sample-build", type=Path, required=True)
    parser.add_argument("--release-build", type=Path, required=True)
    parser.add_argument("--template", type=Path, required=True)
    args = parser.parse_args()
    if args.runs < MIN_RUNS:
        parser.error(f"at least {MIN_RUNS} paired runs")

    release = args.release_build
    beyond_archive = (release / SETUP).stat().st_size - (release / ARCHIVE).stat().st_size

    with WineSession(template=args.template, tests_build_dir=args.sample_build / "tests") as wine:
        wine.add_drive("D")
        bench = Bench(wine, args)
        # The first start of each program also fills the file cache.
        bench.first_window_ms(bench.realistic)
        bench.first_window_ms(bench.sample)
        first_window = [bench.first_window_ratio(run) for run in range(1, args.runs + 1)]
        memory = [bench.private_memory_difference(run) for run in range(1, args.runs + 1)]
        display, over_libzip = bench.extraction_ratios(args.runs, args.bench_build / ARCHIVE, wine.root / "extract")

    print(figure("progress_display_ratio", display, 3))
    print(figure("extraction_over_libzip_loop", over_libzip, 3))
    print(figure("first_window_ratio", first_window, 3))
    print(figure("private_memory_difference_mb", memory, 2))
    print(figure("beyond_archive_bytes", [beyond_archive], 0))


if __name__ == "__main__":
    main()
