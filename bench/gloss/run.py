#!/usr/bin/env python3
"""gloss beside the route a user has without it, on this machine:

- speed: gloss on the example text with its default data (the large
  dictionary) against the strip table through replacer followed by
  translator with the example data, each the median of several runs;
- memory: the peak resident size of gloss on a 160,000-word text;
- the page: the load time in headless Chromium of gloss's page of 160,000
  words against translator's page of the same text (given up after a
  limit; that page is one preformatted block).

usage: bench/gloss/run.py [BUILD_DIR]   (default: build)"""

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

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build"))
GLOSS = os.path.join(BUILD, "bin", "gloss")
TRANSLATOR = os.path.join(BUILD, "translator", "translator")
REPLACER = os.path.join(BUILD, "replacer", "replacer")
EXAMPLE = os.path.join(SOURCE, "examples", "kindi_first_philosophy_ar.txt")
RUNS = 7
OLD_PAGE_LIMIT = 120  # seconds


def timed(args, cwd=None):
    """Wall seconds and peak resident KB of one run."""
    start = time.perf_counter()
    # Without close_fds Python spawns the child without first copying
    # itself, so the peak size is the program's own.
    p = subprocess.Popen(args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, close_fds=False)
    _pid, status, usage = os.wait4(p.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("failed: %s" % " ".join(args))
    return elapsed, usage.ru_maxrss


def median_of(fn):
    return statistics.median(fn() for _ in range(RUNS))


def main():
    tmp = tempfile.mkdtemp(prefix="gloss-bench-")
    try:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        for name in ("arab0.r", "arab1.r", "slovarh.txt", "pravila.txt"):
            shutil.copy(os.path.join(SOURCE, "examples", name), data)
        shutil.copy(os.path.join(SOURCE, "replacer", "tables", "1256-strip.zam"), data)
        shutil.copy(EXAMPLE, os.path.join(tmp, "example.txt"))

        # The same 160,000-word text as the browser test: words of the example.
        bare = os.path.join(tmp, "bare.txt")
        subprocess.run([REPLACER, "-n", "1256-strip.zam", EXAMPLE, bare], check=True, stdout=subprocess.DEVNULL)
        with open(bare, "rb") as f:
            pool = [w for w in re.split(rb"[\x00-\x40\xa1\xba\xbf]+", f.read()) if w]
        rng = random.Random(14)
        parts = []
        for n in range(160000):
            parts.append(rng.choice(pool))
            parts.append(b"\r\n\r\n" if n % 120 == 119 else b"\r\n" if n % 12 == 11 else rng.choice([b" ", b" ", b", "]))
        large = os.path.join(tmp, "large.txt")
        with open(large, "wb") as f:
            f.write(b"".join(parts))

        def route(text, page):
            def go():
                a, _ = timed([REPLACER, "-n", "1256-strip.zam", text, os.path.join(tmp, "stripped.txt")])
                b, _ = timed([TRANSLATOR, os.path.join(tmp, "stripped.txt"), page], cwd=data)
                return a + b
            return go

        print("%-58s %10s" % ("run (median of %d)" % RUNS, "seconds"))
        g = median_of(lambda: timed([GLOSS, "-o", os.path.join(tmp, "g.html"), os.path.join(tmp, "example.txt")])[0])
        e = median_of(lambda: timed([GLOSS, "--data", data, "-o", os.path.join(tmp, "g.html"),
                                     os.path.join(tmp, "example.txt")])[0])
        t = median_of(route(os.path.join(tmp, "example.txt"), os.path.join(tmp, "t.htm")))
        print("%-58s %10.3f" % ("gloss, example text, large dictionary", g))
        print("%-58s %10.3f" % ("gloss, example text, example data", e))
        print("%-58s %10.3f" % ("replacer strip + translator, example text, example data", t))
        g = median_of(lambda: timed([GLOSS, "-o", os.path.join(tmp, "large.html"), large])[0])
        e = median_of(lambda: timed([GLOSS, "--data", data, "-o", os.path.join(tmp, "ex.html"), large])[0])
        t = median_of(route(large, os.path.join(tmp, "large.htm")))
        print("%-58s %10.3f" % ("gloss, 160,000 words, large dictionary", g))
        print("%-58s %10.3f" % ("gloss, 160,000 words, example data", e))
        print("%-58s %10.3f" % ("replacer strip + translator, 160,000 words", t))
        # A child's own peak size: the count of the forked Python is no use.
        if shutil.which("time") or os.path.exists("/usr/bin/time"):
            r = subprocess.run(["/usr/bin/time", "-f", "%M", GLOSS, "-o", os.path.join(tmp, "large.html"), large],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
            peak = int(r.stderr.split()[-1])
            print("%-58s %8.1f MB" % ("gloss peak resident size, 160,000 words", peak / 1024))
        print("%-58s %8.1f MB" % ("gloss page of 160,000 words", os.path.getsize(os.path.join(tmp, "large.html")) / 1e6))

        chromium = find_chromium()
        if chromium is None:
            print("no Chromium: page load times not measured")
            return 0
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
        return 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
