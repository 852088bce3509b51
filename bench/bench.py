#!/usr/bin/python3
"""Runs the benchmark's measurements side by side under Wine and prints the
figures (scripts/bench.sh builds everything first and calls this):

    bench.py --runs N --bench-build DIR --sample-build DIR --release-build DIR --small-files ZIP --template PREFIX

Each figure is a pair measured back to back, once per run, the order of the
two turning from run to run; what is printed is the smallest, the median and
the largest of the runs' values, and the goal that the median is held to
(the benchmark reports a missed goal; it does not fail on it):

progress_display_ratio           the installation page's extraction of the
                                 realistic archive, which shows every entry /
                                 the same extraction with no progress handler
extraction_over_libzip_loop      the extraction of the realistic archive with
                                 no handler / a minimal libzip extraction loop
extraction_over_libzip_loop_1500 the same on an archive of 1,500 small files
first_window_ratio               start to first painted window: setup.exe with
                                 the realistic payload / a minimal window
                                 program; beside it the difference in ms
private_memory_difference_mb     peak private memory (what Wine reports: the
                                 process's anonymous resident memory and swap,
                                 sampled every millisecond) from the start to
                                 the finish page of a whole installation:
                                 setup.exe with the realistic payload -
                                 setup.exe with the sample
beyond_archive_bytes             the i686 setup.exe's size - its archive's size
"""

import argparse
import operator
import re
import shutil
import statistics
import sys
import threading
import time
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "harness"))

from harness import WineSession  # noqa: E402
import wizard  # noqa: E402

MIN_RUNS = 8
# The machine's other work slows single measurements down at random: each
# run takes the quickest of a few extractions each way (extraction_bench
# turns their order each time) and of more starts of each program, since a
# start waits on Wine's server many times over and each wait varies.
TRIES_PER_RUN = 5
STARTS_PER_RUN = 10
START_ATTEMPTS = 3
SETUP = Path("src", "wizard", "setup.exe")
ARCHIVE = Path("payload", "anmoyu.zip")
MEMORY_FIELDS = ("RssAnon", "VmSwap")  # what Wine adds up as a process's private bytes
MEMORY_SAMPLE_INTERVAL = 0.001  # seconds
# Writing, the pause of five seconds, extracting and the later steps.
INSTALLATION_TIMEOUT = 180
EXTRACTION_TIMEOUT = 3600
RUN_LINE = re.compile(r"run (\d+)((?: \w+_ms=[\d.]+)+)")
TIME_FIELD = re.compile(r"(\w+)_ms=([\d.]+)")
MB = 1_000_000

# What each figure's median is held to.
AT_MOST, BELOW = (operator.le, "<="), (operator.lt, "<")
GOALS = {
    "progress_display_ratio": (AT_MOST, 1.25),
    "extraction_over_libzip_loop": (AT_MOST, 1.35),
    "extraction_over_libzip_loop_1500": (AT_MOST, 1.5),
    "first_window_ratio": (AT_MOST, 1.15),
    "private_memory_difference_mb": (BELOW, 2),
    "beyond_archive_bytes": (AT_MOST, 1_048_576),
}


def windows_path(path):
    """Wine's drive Z: is the root of the Linux file system."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def spread(values, digits):
    low, middle, high = min(values), statistics.median(values), max(values)
    return f"min={low:.{digits}f} median={middle:.{digits}f} max={high:.{digits}f}"


def figure(name, values, digits, beside=""):
    (holds, sign), goal = GOALS[name]
    verdict = "met" if holds(statistics.median(values), goal) else "missed"
    return f"{name} {spread(values, digits)}{beside} goal{sign}{goal} {verdict}"


def in_turn(run, pair):
    """The pair, in the order for this run."""
    return pair if run % 2 == 0 else pair[::-1]


def private_kb(pid):
    """The process's private memory now, in kB; None once it has ended."""
    try:
        status = Path(f"/proc/{pid}/status").read_text()
    except OSError:
        return None
    fields = (re.search(rf"^{field}:\s+(\d+) kB", status, re.M) for field in MEMORY_FIELDS)
    return sum(int(match.group(1)) for match in fields if match)


class PeakPrivateMemory:
    """The largest private memory of a process, sampled in the background
    from now until stop(): Linux keeps no peak of the anonymous memory alone."""

    def __init__(self, pid):
        self.pid = pid
        self.peak_kb = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._sample_until_stopped, daemon=True)
        self._thread.start()

    def _sample(self):
        kb = private_kb(self.pid)
        if kb is not None:
            self.peak_kb = max(self.peak_kb, kb)

    def _sample_until_stopped(self):
        while not self._stop.is_set():
            self._sample()
            time.sleep(MEMORY_SAMPLE_INTERVAL)

    def stop(self):
        self._stop.set()
        self._thread.join()
        self._sample()
        return self.peak_kb


class Bench:
    def __init__(self, wine, drive, args):
        self.wine = wine
        self.drive = drive
        self.programs = args.bench_build / "bench"
        self.realistic = args.bench_build / SETUP
        self.sample = args.sample_build / SETUP

    # ---- the first window ---------------------------------------------------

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

    def first_window(self, run):
        """The ratio and the difference in ms of this run."""
        minimal = self.programs / "minimal_window.exe"
        times = {self.realistic: [], minimal: []}
        for _ in range(STARTS_PER_RUN):
            for program in in_turn(run, (self.realistic, minimal)):
                times[program].append(self.first_window_ms(program))
        setup_ms, minimal_ms = min(times[self.realistic]), min(times[minimal])
        ratio, gap = setup_ms / minimal_ms, setup_ms - minimal_ms
        print(f"run {run}: first window {setup_ms:.1f} ms / minimal window {minimal_ms:.1f} ms = {ratio:.3f}, "
              f"{gap:.1f} ms more", flush=True)
        return ratio, gap

    # ---- private memory -----------------------------------------------------

    def peak_private_mb(self, setup):
        """Installs into the design directory, on an emptied drive D:, and
        gives the peak private memory from the start to the finish page."""
        shutil.rmtree(self.drive / wizard.DEFAULT_FOLDER, ignore_errors=True)
        process = self.wine.start_setup(setup)
        peak = PeakPrivateMemory(process.pid)
        try:
            frame = self.wine.wait_for_page("welcome", timeout=wizard.FIRST_PAGE_TIMEOUT)
            for step in (wizard.to_license, wizard.to_directory, wizard.to_install):
                frame = step(self.wine, frame)
            wizard.press(self.wine, frame, wizard.NEXT_BUTTON)
            self.wine.wait_for_page("finish", timeout=INSTALLATION_TIMEOUT)
        finally:
            kilobytes = peak.stop()
            process.kill()
            process.wait()
        return kilobytes * 1024 / MB

    def private_memory_difference(self, run):
        sizes = {}
        for setup in in_turn(run, (self.realistic, self.sample)):
            sizes[setup] = self.peak_private_mb(setup)
        difference = sizes[self.realistic] - sizes[self.sample]
        print(f"run {run}: peak private memory {sizes[self.realistic]:.2f} MB (realistic) - "
              f"{sizes[self.sample]:.2f} MB (sample) = {difference:.2f} MB", flush=True)
        return difference

    # ---- extraction ---------------------------------------------------------

    def extraction_ms(self, runs, archive, ways):
        """For each run, the quickest of its tries of each way: a dict of ms by way."""
        tries = runs * TRIES_PER_RUN
        result = self.wine.run(self.programs / "extraction_bench.exe", windows_path(archive),
                               windows_path(self.wine.root / "extract"), tries, *ways, timeout=EXTRACTION_TIMEOUT)
        if result.returncode != 0:
            raise RuntimeError(f"extraction_bench: {result.stderr.decode(errors='replace')}")
        lines = (RUN_LINE.fullmatch(line.strip()) for line in result.stdout.decode().splitlines())
        measured = [{way: float(ms) for way, ms in TIME_FIELD.findall(match.group(2))} for match in lines if match]
        if len(measured) != tries or any(set(m) != set(ways) for m in measured):
            raise RuntimeError(f"extraction_bench gave {len(measured)} extractions of {tries}")
        return [{way: min(m[way] for m in measured[run * TRIES_PER_RUN:(run + 1) * TRIES_PER_RUN]) for way in ways}
                for run in range(runs)]

    def realistic_extraction(self, runs, archive):
        display, over_libzip = [], []
        for run, ms in enumerate(self.extraction_ms(runs, archive, ("display", "silent", "libzip")), start=1):
            display.append(ms["display"] / ms["silent"])
            over_libzip.append(ms["silent"] / ms["libzip"])
            print(f"run {run}: extraction shown {ms['display']:.1f} ms, silent {ms['silent']:.1f} ms, "
                  f"libzip loop {ms['libzip']:.1f} ms", flush=True)
        return display, over_libzip

    def small_files_extraction(self, runs, archive):
        entries = len(zipfile.ZipFile(archive).infolist())
        over_libzip = []
        for run, ms in enumerate(self.extraction_ms(runs, archive, ("silent", "libzip")), start=1):
            over_libzip.append(ms["silent"] / ms["libzip"])
            extra = (ms["silent"] - ms["libzip"]) / entries
            print(f"run {run}: {entries} small entries: extraction {ms['silent']:.1f} ms, "
                  f"libzip loop {ms['libzip']:.1f} ms, {extra:.3f} ms more per entry", flush=True)
        return over_libzip


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=MIN_RUNS)
    parser.add_argument("--bench-build", type=Path, required=True)
    parser.add_argument("--sample-build", type=Path, required=True)
    parser.add_argument("--release-build", type=Path, required=True)
    parser.add_argument("--small-files", type=Path, required=True)
    parser.add_argument("--template", type=Path, required=True)
    args = parser.parse_args()
    if args.runs < MIN_RUNS:
        parser.error(f"at least {MIN_RUNS} paired runs")

    release = args.release_build
    beyond_archive = (release / SETUP).stat().st_size - (release / ARCHIVE).stat().st_size
    runs = range(1, args.runs + 1)

    with WineSession(template=args.template, tests_build_dir=args.sample_build / "tests") as wine:
        bench = Bench(wine, wine.add_drive("D"), args)
        # The first start of each program also fills the file cache.
        bench.first_window_ms(bench.realistic)
        bench.first_window_ms(bench.sample)
        ratios, gaps = zip(*(bench.first_window(run) for run in runs))
        memory = [bench.private_memory_difference(run) for run in runs]
        display, over_libzip = bench.realistic_extraction(args.runs, args.bench_build / ARCHIVE)
        over_libzip_1500 = bench.small_files_extraction(args.runs, args.small_files)

    print(figure("progress_display_ratio", display, 3))
    print(figure("extraction_over_libzip_loop", over_libzip, 3))
    print(figure("extraction_over_libzip_loop_1500", over_libzip_1500, 3))
    print(figure("first_window_ratio", ratios, 3, beside=f" gap_ms {spread(gaps, 1)}"))
    print(figure("private_memory_difference_mb", memory, 2))
    print(figure("beyond_archive_bytes", [beyond_archive], 0))


if __name__ == "__main__":
    main()
