#!/usr/bin/env python3
"""gloss beside the route a user has without it, on this machine:

- speed: gloss against the strip table through replacer followed by
  translator, on the same text with the same data (the example's code
  table, rules and dictionary), on the example text, a 160,000-word text
  made of its words, the example text repeated to 10 MB and the held-out
  texts repeated to 10 MB; the example text in UTF-8 repeated to 10 MB
  against replacer -n utf8-1256.zam, then the strip table, then
  translator; gloss with its default data (the large
  dictionary) beside them. Each command pinned to one processor, the two
  run in turn, the median of several runs, every page written anew (the
  page of the run before is removed first, outside the time), and the peak
  resident size of each; the ratio is gloss's time over the route's;
- the page: the load time in headless Chromium of gloss's page of 160,000
  words against translator's page of the same text (given up after a
  limit; that page is one preformatted block);
- start-up: the wall time of a one-word text, median of STARTUP_RUNS runs
  in turn: gloss with its default data (the large dictionary), gloss with
  the example data, translator with the example data (and, beside it,
  translator on the example text); with --against, the other build's gloss
  with its default data too;
- memory: the peak resident size of a -j 1 run with the default data on a
  text of many distinct words (random letter strings between words of the
  example text, from a seeded generator) at 1 MB and at 100 MB, the page
  written to /dev/null; the two must lie within 1 MB of each other.
  --memory-only measures this alone, and --startup-only the start-up.

With --against OLD_BUILD, the gloss of a second build runs beside this one
on the same texts with both data sets, in turn, run after run, and the
median of the ratios of this build's time over the other's is printed, with
both peaks; the pages of the two are checked to be the same first unless
--pages-may-differ is given. --against-only skips the rest.

usage: bench/gloss/run.py [BUILD_DIR] [--against OLD_BUILD [--against-only] [--pages-may-differ]]
                          [--memory-only] [--startup-only]
       (default BUILD_DIR: build)"""

import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tests", "gloss"))
from chromium_pipe import Chromium, find_chromium  # noqa: E402

ARGS = sys.argv[1:]


def option(name, value=False):
    """Takes --name (and its value) out of ARGS."""
    if name not in ARGS:
        return None
    i = ARGS.index(name)
    if value:
        if i + 1 >= len(ARGS):
            raise SystemExit("%s needs a value" % name)
        v = ARGS[i + 1]
        del ARGS[i:i + 2]
        return v
    del ARGS[i]
    return True


AGAINST = option("--against", value=True)
AGAINST_ONLY = option("--against-only")
PAGES_MAY_DIFFER = option("--pages-may-differ")
MEMORY_ONLY = option("--memory-only")
STARTUP_ONLY = option("--startup-only")
BUILD = os.path.abspath(ARGS[0] if ARGS else os.path.join(SOURCE, "build"))
OLD_GLOSS = os.path.join(os.path.abspath(AGAINST), "bin", "gloss") if AGAINST else None
GLOSS = os.path.join(BUILD, "bin", "gloss")
TRANSLATOR = os.path.join(BUILD, "translator", "translator")
REPLACER = os.path.join(BUILD, "replacer", "replacer")
EXAMPLE = os.path.join(SOURCE, "examples", "kindi_first_philosophy_ar.txt")
HELDOUT = [os.path.join(SOURCE, "examples", "heldout", n) for n in ("narrative_ar.txt", "expository_ar.txt")]
RUNS = 7
STARTUP_RUNS = 15
TEN_MB = 10 * 1000 * 1000
MB = 1000 * 1000
# How far apart the peaks at 1 MB and at 100 MB of distinct words may lie.
PEAK_SPREAD_KB = 1024
OLD_PAGE_LIMIT = 120  # seconds

# One processor for every timed run, the last this process may use.
PIN = ["taskset", "-c", str(max(os.sched_getaffinity(0)))] if shutil.which("taskset") else []


def timed(args, cwd=None):
    """Wall seconds of one run."""
    start = time.perf_counter()
    # Without close_fds Python can spawn the child without copying itself first.
    p = subprocess.Popen(PIN + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, close_fds=False)
    _pid, status, _usage = os.wait4(p.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("failed: %s" % " ".join(args))
    return elapsed


def peak(args, cwd=None):
    """Peak resident KB of one run, counted by time(1): a child of Python
    would count the Python it was forked from."""
    if not os.path.exists("/usr/bin/time"):
        return 0
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + args, cwd=cwd, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(r.stderr.split()[-1])


def fresh(path):
    if os.path.exists(path):
        os.remove(path)


def rounds(*commands):
    """Runs the commands one after another, RUNS times over; the seconds of
    each run of each."""
    times = [[] for _ in commands]
    for _ in range(RUNS):
        for i, c in enumerate(commands):
            times[i].append(c())
    return times


def in_turn(*commands):
    """The median seconds of each command, run in turn."""
    return [statistics.median(t) for t in rounds(*commands)]


def against(texts, data):
    """This build's gloss beside the other build's, on each text with the
    example data and with the default data."""
    print("This build against %s: median of the ratios of %d runs in turn; peak resident MB." % (AGAINST, RUNS))
    print("%-26s %-8s %9s %9s %7s %8s %8s" % ("text", "data", "this", "other", "ratio", "peak", "other"))
    for name, text in texts:
        for label, extra in (("example", ["--data", data]), ("default", [])):
            new_page, old_page = text + ".new.html", text + ".old.html"

            def run(program, page):
                def go():
                    fresh(page)
                    return timed([program, *extra, "-o", page, text])
                return go

            run(GLOSS, new_page)()
            run(OLD_GLOSS, old_page)()
            if not PAGES_MAY_DIFFER:
                with open(new_page, "rb") as a, open(old_page, "rb") as b:
                    if a.read() != b.read():
                        raise SystemExit("the two builds' pages of %s differ" % name)
            new, old = rounds(run(GLOSS, new_page), run(OLD_GLOSS, old_page))
            ratio = statistics.median(n / o for n, o in zip(new, old))
            print("%-26s %-8s %9.3f %9.3f %7.3f %8.1f %8.1f" %
                  (name, label, statistics.median(new), statistics.median(old), ratio,
                   peak([GLOSS, *extra, "-o", new_page, text]) / 1024,
                   peak([OLD_GLOSS, *extra, "-o", old_page, text]) / 1024))


def startup(tmp, data, stripped_example):
    """The start-up line: wall seconds of a one-word text, medians of runs in turn."""
    one = os.path.join(tmp, "one.txt")
    with open(one, "wb") as f:
        f.write(b"\xda\xe1\xe3\r\n")  # one word of the example text
    shutil.copy(one, os.path.join(data, "one.txt"))
    page = os.path.join(tmp, "one.html")

    def gloss(program, *extra):
        def go():
            fresh(page)
            return timed([program, *extra, "-o", page, one])
        return go

    def translator(text):
        def go():
            fresh(os.path.join(data, "one.htm"))
            return timed([TRANSLATOR, text, "one.htm"], cwd=data)
        return go

    rows = [("gloss, large dictionary", gloss(GLOSS), [GLOSS, "-o", page, one]),
            ("gloss, example data", gloss(GLOSS, "--data", data), [GLOSS, "--data", data, "-o", page, one]),
            ("translator, example data", translator("one.txt"), None),
            ("(translator, the example text)", translator(stripped_example), None)]
    if AGAINST:
        rows.append(("other gloss, large dictionary", gloss(OLD_GLOSS), [OLD_GLOSS, "-o", page, one]))
    times = [[] for _ in rows]
    for _ in range(STARTUP_RUNS):
        for i, row in enumerate(rows):
            times[i].append(row[1]())
    print("Start-up: a one-word text; seconds, medians of %d runs in turn; peak resident MB:" % STARTUP_RUNS)
    for (label, _go, args), t in zip(rows, times):
        print("%-34s %8.4f %8s" % (label, statistics.median(t), "%.1f" % (peak(args) / 1024) if args else ""))


def write_many_distinct_words(path, pool, size, seed=19):
    """size bytes of text: lines of random strings of the letters of
    windows-1256 (a blank about every sixth byte), then 500 words of pool;
    the same seed gives the same text, the shorter a start of the longer."""
    letters = [b for b in range(0xC1, 0xEE) if b not in (0xD7, 0xDC, 0xE0, 0xE2, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB)]
    # Each random byte becomes a letter or a blank.
    table = bytes(letters[b % len(letters)] if b < 6 * len(letters) else 0x20 for b in range(256))
    rng = random.Random(seed)
    written = 0
    with open(path, "wb") as f:
        line = 0
        while written < size:
            block = (rng.randbytes(3000).translate(table) + b" " + b" ".join(rng.choices(pool, k=500)) +
                     (b"\r\n\r\n" if line % 10 == 9 else b"\r\n"))
            block = block[:size - written]
            f.write(block)
            written += len(block)
            line += 1


def distinct_words_memory(tmp, pool):
    """The peaks of -j 1 runs with the default data at 1 MB and 100 MB of
    distinct words; False when they lie too far apart."""
    builds = [("this", GLOSS)] + ([("other", OLD_GLOSS)] if AGAINST else [])
    texts = []
    for mb in (1, 100):
        texts.append(os.path.join(tmp, "distinct-%dmb.txt" % mb))
        write_many_distinct_words(texts[-1], pool, mb * MB)
    print("Peak resident KB, -j 1, default data, a text of many distinct words (page to /dev/null):")
    print("%-8s %10s %10s %10s" % ("build", "1 MB", "100 MB", "growth"))
    within = True
    for label, program in builds:
        small, large = (peak([program, "-j", "1", "-o", "/dev/null", t]) for t in texts)
        print("%-8s %10d %10d %10d" % (label, small, large, large - small))
        if label == "this" and abs(large - small) > PEAK_SPREAD_KB:
            print("the peak at 100 MB lies more than %d KB from the peak at 1 MB" % PEAK_SPREAD_KB)
            within = False
    for t in texts:
        os.remove(t)
    return within


def main():
    tmp = tempfile.mkdtemp(prefix="gloss-bench-")
    try:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        for name in ("arab0.r", "arab1.r", "slovarh.txt", "pravila.txt"):
            shutil.copy(os.path.join(SOURCE, "examples", name), data)
        shutil.copy(os.path.join(SOURCE, "replacer", "tables", "1256-strip.zam"), data)
        shutil.copy(os.path.join(SOURCE, "replacer", "tables", "utf8-1256.zam"), data)
        shutil.copy(EXAMPLE, os.path.join(tmp, "example.txt"))

        # The same 160,000-word text as the browser test: words of the example.
        bare = os.path.join(tmp, "bare.txt")
        subprocess.run([REPLACER, "-n", "1256-strip.zam", EXAMPLE, bare], check=True, stdout=subprocess.DEVNULL)
        with open(bare, "rb") as f:
            pool = [w for w in re.split(rb"[\x00-\x40\xa1\xba\xbf]+", f.read()) if w]
        if MEMORY_ONLY:
            return 0 if distinct_words_memory(tmp, pool) else 1
        # The example text as translator reads it: stripped, in its data folder.
        shutil.copy(bare, os.path.join(data, "example-stripped.txt"))
        startup(tmp, data, "example-stripped.txt")
        if STARTUP_ONLY:
            return 0
        rng = random.Random(14)
        parts = []
        for n in range(160000):
            parts.append(rng.choice(pool))
            parts.append(b"\r\n\r\n" if n % 120 == 119 else b"\r\n" if n % 12 == 11 else rng.choice([b" ", b" ", b", "]))
        large = os.path.join(tmp, "large.txt")
        with open(large, "wb") as f:
            f.write(b"".join(parts))

        ten = os.path.join(tmp, "example-10mb.txt")
        with open(EXAMPLE, "rb") as f:
            text = f.read()
        with open(ten, "wb") as f:
            f.write(text * (TEN_MB // len(text) + 1))
        held = os.path.join(tmp, "heldout-10mb.txt")
        text = b"".join(open(h, "rb").read() + b"\r\n\r\n" for h in HELDOUT)
        with open(held, "wb") as f:
            f.write(text * (TEN_MB // len(text) + 1))
        # The same text as most users have it: in UTF-8.
        ten_utf8 = os.path.join(tmp, "example-utf8-10mb.txt")
        with open(EXAMPLE, "rb") as f:
            text = f.read().decode("cp1256").encode("utf-8")
        with open(ten_utf8, "wb") as f:
            f.write(text * (TEN_MB // len(text) + 1))
        stripped = os.path.join(tmp, "stripped.txt")
        converted = os.path.join(tmp, "converted.txt")
        if AGAINST:
            against((("example text", os.path.join(tmp, "example.txt")), ("160,000 words", large),
                     ("example text, 10 MB", ten), ("held-out texts, 10 MB", held),
                     ("example text, UTF-8, 10 MB", ten_utf8)), data)
            if AGAINST_ONLY:
                return 0

        def gloss(text, page, *data):
            def go():
                fresh(page)
                return timed([GLOSS, *data, "-o", page, text])
            return go

        def route(text, page, utf8=False):
            def go():
                fresh(converted)
                fresh(stripped)
                fresh(page)
                seconds = 0.0
                source = text
                if utf8:
                    seconds += timed([REPLACER, "-n", "utf8-1256.zam", text, converted])
                    source = converted
                return seconds + timed([REPLACER, "-n", "1256-strip.zam", source, stripped]) + timed(
                    [TRANSLATOR, stripped, page], cwd=data)
            return go

        def route_peak(text, page, utf8=False):
            source = text
            peaks = []
            if utf8:
                peaks.append(peak([REPLACER, "-n", "utf8-1256.zam", text, converted]))
                source = converted
            return max(peaks + [peak([REPLACER, "-n", "1256-strip.zam", source, stripped]),
                                peak([TRANSLATOR, stripped, page], cwd=data)])

        print("Seconds: medians of %d runs in turn%s; peak resident MB." %
              (RUNS, ", pinned to processor " + PIN[-1] if PIN else ""))
        print("%-26s %10s %8s %12s %8s %7s %14s %8s" % ("text", "gloss", "peak", "repl.+transl.", "peak", "ratio",
                                                     "gloss, large", "peak"))
        for name, text, page, utf8 in (("example text", os.path.join(tmp, "example.txt"), "ex", False),
                                       ("160,000 words", large, "large", False),
                                       ("example text, 10 MB", ten, "ten", False),
                                       ("held-out texts, 10 MB", held, "held", False),
                                       ("example text, UTF-8, 10 MB", ten_utf8, "utf8", True)):
            g_page = os.path.join(tmp, page + ".html")
            t_page = os.path.join(tmp, page + ".htm")
            g, t, big = in_turn(gloss(text, g_page, "--data", data), route(text, t_page, utf8), gloss(text, g_page))
            gm = peak([GLOSS, "--data", data, "-o", g_page, text])
            bm = peak([GLOSS, "-o", g_page, text])
            tm = route_peak(text, t_page, utf8)
            print("%-26s %10.3f %8.1f %12.3f %8.1f %7.2f %14.3f %8.1f" %
                  (name, g, gm / 1024, t, tm / 1024, g / t, big, bm / 1024))
        # A page written over the one of the run before: the file system
        # frees the old blocks and starts writing the new ones out at close.
        def route_over():
            return timed([REPLACER, "-n", "1256-strip.zam", ten, stripped]) + timed(
                [TRANSLATOR, stripped, os.path.join(tmp, "ten.htm")], cwd=data)

        over_g, over_t = in_turn(lambda: timed([GLOSS, "--data", data, "-o", os.path.join(tmp, "ten.html"), ten]),
                                 route_over)
        print("%-26s %10.3f %8s %12.3f %8s %7.2f" % ("10 MB, over the old page", over_g, "", over_t, "",
                                                   over_g / over_t))

        # Pages of the 160,000 words, gloss's with the large dictionary, for the browser.
        gloss(large, os.path.join(tmp, "large.html"))()
        route(large, os.path.join(tmp, "large.htm"))()
        print("%-58s %8.1f MB" % ("gloss page of 160,000 words (large dictionary)",
                                   os.path.getsize(os.path.join(tmp, "large.html")) / 1e6))
        print("%-58s %8.1f MB" % ("translator page of the same text",
                                   os.path.getsize(os.path.join(tmp, "large.htm")) / 1e6))
        memory_within = distinct_words_memory(tmp, pool)
        chromium = find_chromium()
        if chromium is None:
            print("no Chromium: page load times not measured")
            return 0 if memory_within else 1
        loads = []
        for _ in range(3):
            browser = Chromium(chromium)
            try:
                loads.append(browser.open("file://" + os.path.join(tmp, "large.html")))
            finally:
                browser.close()
        print("%-58s %10.2f" % ("Chromium: load of gloss's page, 160,000 words (median of 3)", statistics.median(loads)))
        browser = Chromium(chromium)
        try:
            start = time.perf_counter()
            browser.call("Page.navigate", {"url": "file://" + os.path.join(tmp, "large.htm")}, session=True)
            try:
                browser.wait_event("Page.loadEventFired", timeout=OLD_PAGE_LIMIT)
                print("%-58s %10.2f" % ("Chromium: load of translator's page, same text", time.perf_counter() - start))
            except RuntimeError:
                print("%-58s %10s" % ("Chromium: load of translator's page, same text", "> %d" % OLD_PAGE_LIMIT))
        finally:
            browser.close()
        return 0 if memory_within else 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
