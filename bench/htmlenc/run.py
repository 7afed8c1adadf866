#!/usr/bin/env python3
"""Speed of htmlenc on a generated mostly-Russian UTF-8 text, side by side with
a plain copy of the file through memory (dd bs=64K, what a filter's floor is)
and iconv -f UTF-8 -t CP866//TRANSLIT (and, with --python, Python's
encode("cp866", "xmlcharrefreplace")), and htmlenc's peak memory.

    bench/htmlenc/run.py [HTMLENC] [--mb 100] [--runs 5] [--cpu N] [--python]

HTMLENC is the built program; by default build/htmlenc/htmlenc in the
repository. Every command runs pinned to one processor (taskset -c N, by
default the last one this process may use); the commands take turns, run
after run, so that a busy moment hits them all alike, and each figure is the
median of the runs. The text is generated in a temporary folder, removed
afterwards.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SYLLABLES = ("ка ло ми ра ст во не при за по ть ен ов ий ая ое ых ше щи жу чо "
             "бы ды гу зя фе хо цу эк юр яс ёж ёл дь нь ск пр тр ол ан ис").split()
LATIN = ("Moscow", "Internet", "online", "page", "Unicode", "café", "naïve", "HTML", "UTF-8")
ARABIC = ("كتاب", "الفلسفة", "العلم", "في", "من", "الله", "قال")


def word(rnd):
    return "".join(rnd.choice(SYLLABLES) for _ in range(rnd.randint(1, 4)))


def sentence(rnd):
    words = [word(rnd) for _ in range(rnd.randint(4, 14))]
    for i in range(len(words)):
        r = rnd.random()
        if r < 0.03:
            words[i] = rnd.choice(LATIN)
        elif r < 0.045:
            words[i] = rnd.choice(ARABIC)
        elif r < 0.07:
            words[i] = "«" + words[i] + "»"
        elif r < 0.08:
            words[i] = "“" + words[i] + "”"
        elif r < 0.10:
            words[i] += ","
        elif r < 0.12:
            words[i] += "\u00a0—"
        elif r < 0.13:
            words[i] = str(rnd.randint(1, 2024)) + "\u00a0г."
        elif r < 0.14:
            words[i] += " –"
    words[0] = words[0][:1].upper() + words[0][1:]
    return " ".join(words) + rnd.choice((".", ".", ".", "!", "?", "…", ";"))


def generate(path, megabytes):
    rnd = random.Random(866)
    # A few megabytes of distinct text, repeated up to the size asked for.
    paragraphs, size = [], 0
    while size < 4 * 1000 * 1000:
        p = (" ".join(sentence(rnd) for _ in range(rnd.randint(2, 8))) + "\r\n").encode("utf-8")
        paragraphs.append(p)
        size += len(p)
    block = b"".join(paragraphs)
    target = megabytes * 1000 * 1000
    with open(path, "wb") as out:
        written = 0
        while written < target:
            piece = block[: target - written]
            if len(piece) < len(block):  # end on a line, never inside a character
                piece = piece[: piece.rfind(b"\n") + 1]
                if not piece:
                    break
            out.write(piece)
            written += len(piece)


PY_ENCODE = r"""
import codecs, sys
dec = codecs.getincrementaldecoder("utf-8")("replace")
with open(sys.argv[1], "rb") as f, open(sys.argv[2], "wb") as out:
    while True:
        chunk = f.read(1 << 20)
        text = dec.decode(chunk, final=not chunk)
        out.write(text.encode("cp866", "xmlcharrefreplace"))
        if not chunk:
            break
"""


def timed(cmd, cpu, out, fresh, stdout=False):
    """Wall seconds and peak memory (KB) of one run of cmd pinned to cpu. out is
    the file it writes: with fresh it is removed first, so that the run creates
    it; else the run overwrites the one its own last run left, as a user
    running it again does (the cost of discarding the old file's pages then
    falls on the run)."""
    if fresh and os.path.exists(out):
        os.remove(out)
    with open(out, "wb") if stdout else open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        r = subprocess.run(["/usr/bin/time", "-f", "%M", "taskset", "-c", str(cpu)] + cmd, stdout=sink,
                           stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        seconds = time.perf_counter() - start
    if r.returncode != 0:
        sys.exit(f"{cmd[0]} failed with exit code {r.returncode}: {r.stderr.strip()}")
    return seconds, int(r.stderr.strip().splitlines()[-1])


MODES = (("new output file each run", True), ("output file overwritten", False))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("htmlenc", nargs="?", default=os.path.join(ROOT, "build", "htmlenc", "htmlenc"))
    ap.add_argument("--mb", type=int, default=100)
    ap.add_argument("--runs", type=int, default=5, help="runs of each command in each mode (at least 5)")
    ap.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    ap.add_argument("--python", action="store_true", help="time Python's encoder too (slow)")
    a = ap.parse_args()
    htmlenc = os.path.abspath(a.htmlenc)
    if not os.access(htmlenc, os.X_OK):
        sys.exit(f"no htmlenc at {htmlenc}: build it first or pass its path")
    for tool, package in (("iconv", "libc-bin"), ("dd", "coreutils"), ("taskset", "util-linux"),
                          ("/usr/bin/time", "time")):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing: install the package {package}")
    runs = max(a.runs, 5)

    work = tempfile.mkdtemp(prefix="htmlenc-bench-")
    try:
        text = os.path.join(work, "text.txt")
        generate(text, a.mb)
        size = os.path.getsize(text)

        def peers(fresh):
            # Each command its own output file, so that an overwrite meets the file of its own last run.
            def out(name):
                return os.path.join(work, f"{name}-{int(fresh)}.out")
            p = {
                "htmlenc": lambda: timed([htmlenc, text, out("htmlenc")], a.cpu, out("htmlenc"), fresh),
                "dd": lambda: timed(["dd", f"if={text}", f"of={out('dd')}", "bs=64K", "status=none"], a.cpu,
                                    out("dd"), fresh),
                "iconv": lambda: timed(["iconv", "-f", "UTF-8", "-t", "CP866//TRANSLIT", text], a.cpu,
                                       out("iconv"), fresh, True),
            }
            if a.python:
                p["python"] = lambda: timed([sys.executable, "-c", PY_ENCODE, text, out("python")], a.cpu,
                                            out("python"), fresh)
            return p

        commands = {mode: peers(fresh) for mode, fresh in MODES}
        for group in commands.values():  # once each, untimed: the text is then in the page cache
            for go in group.values():
                go()
        times = {mode: {name: [] for name in group} for mode, group in commands.items()}
        peaks = []
        for _ in range(runs):  # interleaved: every command once per round
            for mode, group in commands.items():
                for name, go in group.items():
                    seconds, peak = go()
                    times[mode][name].append(seconds)
                    if name == "htmlenc":
                        peaks.append(peak)

        print(f"input: {size / 1e6:.1f} MB of mostly Russian UTF-8; pinned to cpu {a.cpu}; "
              f"{runs} interleaved runs of each command; "
              f"median times, and the median of the ratios of each round")
        for mode, _ in MODES:
            t = times[mode]
            median = {name: statistics.median(runs_of) for name, runs_of in t.items()}
            print(f"{mode}:")
            for name in commands[mode]:
                # The ratio of each round's pair of runs, then their median: a slow moment hits both of a pair.
                speed = statistics.median(peer / own for peer, own in zip(t[name], t["htmlenc"]))
                ratio = "" if name == "htmlenc" else f"htmlenc at {speed:5.2f}x its speed"
                print(f"  {name:8} {median[name]:6.3f} s {size / 1e6 / median[name]:8.1f} MB/s  {ratio:27} "
                      f"(runs: {', '.join(f'{t:.3f}' for t in times[mode][name])})")
        small = os.path.join(work, "small.txt")
        with open(text, "rb") as f, open(small, "wb") as s:
            s.write(f.read(1000 * 1000))
        print(f"htmlenc peak memory: {max(peaks)} KB on {size / 1e6:.0f} MB (largest of its runs), "
              f"{timed([htmlenc, small, small + '.out'], a.cpu, small + '.out', True)[1]} KB on 1 MB")
        print("note: iconv turns what CP866 lacks (Arabic, Latin with accents) into \"?\" and so does "
              "less work than htmlenc, which writes numeric character references.")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
