#!/usr/bin/env python3
"""Speed of replacer side by side with the tools a user would otherwise use,
and its peak memory:

  1 pair     replacer with one pair on 100 MB of windows-1256 text, against
             LC_ALL=C sed doing the same replacement (one s///g);
  600 pairs  replacer with a table that fires on most words (the 600 most
             frequent words of the text, each with the blank after it, replaced
             by short codes) against its own 1-pair run on the same text;
  recoding   replacer - utf8-1256.zam on 10 MB of Arabic UTF-8, against
             iconv -f UTF-8 -t CP1256 (same bytes out, checked).

    bench/replacer/run.py [BUILD_DIR] [--against OLD_BUILD] [--corpus FILE] [--mb 100] [--runs 5] [--cpu N]

BUILD_DIR holds the built replacer (default build/ in the repository);
CORPUS is windows-1256 text with CR LF line ends (default the example text).
Every command runs pinned to one processor (taskset -c N, by default the last
one this process may use); the commands take turns, run after run, so that a
busy moment hits them all alike. Each ratio is the median of the ratios of
the runs taken side by side, each time the median of the runs. The outputs are
checked to be the same as the peer's before anything is timed. With
--against, the replacer of a second build runs the three replacer workloads
in the same rounds, and the ratios of this build's times over the other's
are printed (the outputs of the two checked to be the same first).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def need(tool, package):
    if shutil.which(tool) is not None:
        return
    if os.geteuid() == 0 and shutil.which("apt-get"):
        subprocess.run(["apt-get", "install", "-y", "-q", package], stdout=subprocess.DEVNULL, check=False)
    if shutil.which(tool) is None:
        sys.exit(f"{tool} is missing: install the package {package}")


def timed(cmd, cpu, stdout=None, writes=None):
    """Wall seconds and peak memory (KB) of one run of cmd pinned to cpu. The
    file it writes (writes, or stdout) is removed first, so that every command
    creates its output afresh: emptying the old one would be timed for one
    command and not for another."""
    for old in (writes, stdout):
        if old and os.path.exists(old):
            os.remove(old)
    with open(stdout, "wb") if stdout else open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        r = subprocess.run(["/usr/bin/time", "-f", "%M", "taskset", "-c", str(cpu)] + cmd, stdout=sink,
                           stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True,
                           env=dict(os.environ, LC_ALL="C"))
        seconds = time.perf_counter() - start
    if r.returncode != 0:
        sys.exit(f"{cmd[0]} failed with exit code {r.returncode}: {r.stderr.strip()}")
    return seconds, int(r.stderr.strip().splitlines()[-1])


def same(a, b, what):
    with open(a, "rb") as x, open(b, "rb") as y:
        if x.read() != y.read():
            sys.exit(f"{what}: the outputs differ ({a}, {b})")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    ap.add_argument("--against", metavar="OLD_BUILD", help="a second build to compare with, run after run")
    ap.add_argument("--corpus", default=os.path.join(ROOT, "examples", "kindi_first_philosophy_ar.txt"))
    ap.add_argument("--mb", type=int, default=100)
    ap.add_argument("--runs", type=int, default=5, help="runs of each command (at least 5)")
    ap.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    a = ap.parse_args()
    replacer = os.path.join(os.path.abspath(a.build), "replacer", "replacer")
    recode = os.path.join(os.path.abspath(a.build), "replacer", "utf8-1256.zam")
    if not os.access(replacer, os.X_OK) or not os.path.exists(recode):
        sys.exit(f"no replacer or utf8-1256.zam in {a.build}/replacer: build replacer first")
    for tool, package in (("sed", "sed"), ("iconv", "libc-bin"), ("taskset", "util-linux"), ("/usr/bin/time", "time")):
        need(tool, package)
    runs = max(a.runs, 5)

    work = tempfile.mkdtemp(prefix="replacer-bench-")
    try:
        subprocess.run([sys.executable, os.path.join(HERE, "make_inputs.py"), a.corpus, work, str(a.mb)], check=True)
        w = lambda name: os.path.join(work, name)  # noqa: E731
        text, utf8 = w("text.txt"), w("utf8.txt")
        commands = {
            "replacer 1 pair": ([replacer, "-nc", w("pairs1.zam"), text, w("out1.txt")], None, w("out1.txt")),
            "sed 1 pair": (["sed", "-f", w("pairs1.sed"), text], w("sed1.txt"), None),
            "replacer 600 pairs": ([replacer, "-nc", w("pairs600.zam"), text, w("out600.txt")], None,
                                   w("out600.txt")),
            "replacer utf8-1256": ([replacer, "-nc", recode, utf8, w("out1256.txt")], None, w("out1256.txt")),
            "iconv -t CP1256": (["iconv", "-f", "UTF-8", "-t", "CP1256", utf8], w("iconv.txt"), None),
        }
        if a.against:
            old = os.path.join(os.path.abspath(a.against), "replacer", "replacer")
            if not os.access(old, os.X_OK):
                sys.exit(f"no replacer in {a.against}/replacer")
            for name in [n for n in commands if n.startswith("replacer ")]:
                cmd, out, writes = commands[name]
                old_out = writes + ".old"
                commands["old " + name] = ([old] + cmd[1:-1] + [old_out], None, old_out)
        # Once each, untimed: the outputs are checked and the inputs are in the page cache.
        for cmd, out, writes in commands.values():
            timed(cmd, a.cpu, out, writes)
        same(w("out1.txt"), w("sed1.txt"), "1 pair against sed")
        same(w("out1256.txt"), w("iconv.txt"), "utf8-1256.zam against iconv")
        for name in [n for n in commands if n.startswith("old ")]:
            same(commands[name[4:]][2], commands[name][2], name[4:] + " against the other build")
        first = w("text1.txt")
        timed([replacer, "-nc", w("pairs600.zam"), first, w("out600-1.txt")], a.cpu)
        timed(["sed", "-f", w("pairs600.sed"), first], a.cpu, w("sed600-1.txt"))
        same(w("out600-1.txt"), w("sed600-1.txt"), "600 pairs against sed on the first megabyte")
        hits = subprocess.run([replacer, "-nco", w("pairs600.zam"), first, w("out600-1.txt")],
                              capture_output=True, stdin=subprocess.DEVNULL).stdout
        made = sum(int(line.rsplit(b"/", 1)[1]) for line in hits.split(b"Please wait...\r\n", 1)[1].splitlines())
        words = len(open(first, "rb").read().split())

        times = {name: [] for name in commands}
        peaks = {name: [] for name in commands}
        for _ in range(runs):  # interleaved: every command once per round
            for name, (cmd, out, writes) in commands.items():
                seconds, peak = timed(cmd, a.cpu, out, writes)
                times[name].append(seconds)
                peaks[name].append(peak)

        def ratio(slow, fast):
            return statistics.median(s / f for s, f in zip(times[slow], times[fast]))

        print(f"pinned to cpu {a.cpu}; {runs} interleaved runs of each command; median times and the median of "
              f"the ratios of each round; text {os.path.getsize(text) / 1e6:.0f} MB, UTF-8 "
              f"{os.path.getsize(utf8) / 1e6:.0f} MB; the 600 pairs make {made} replacements in the first "
              f"megabyte, which has {words} words")
        for name in commands:
            t = statistics.median(times[name])
            size = os.path.getsize(utf8 if "utf8" in name or "iconv" in name else text)
            print(f"  {name:20} {t:6.3f} s {size / 1e6 / t:8.1f} MB/s  peak {max(peaks[name]):6} KB  "
                  f"(runs: {', '.join(f'{s:.3f}' for s in times[name])})")
        print(f"1 pair: replacer at {ratio('sed 1 pair', 'replacer 1 pair'):.2f}x the speed of sed")
        print(f"600 pairs: {ratio('replacer 600 pairs', 'replacer 1 pair'):.2f}x the time of the 1-pair run")
        print(f"utf8-1256.zam: replacer at {ratio('iconv -t CP1256', 'replacer utf8-1256'):.2f}x the speed of iconv")
        for name in [n for n in commands if n.startswith("old ")]:
            print(f"{name[4:]}: this build at {ratio(name[4:], name):.3f}x the time of {a.against}")
        small = w("small.txt")
        with open(text, "rb") as f, open(small, "wb") as s:
            s.write(f.read(1000 * 1000))
        print(f"replacer peak memory with 600 pairs: {timed([replacer, '-nc', w('pairs600.zam'), small, small + '.out'], a.cpu)[1]} KB "
              f"on 1 MB, {max(peaks['replacer 600 pairs'])} KB on {a.mb} MB")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
