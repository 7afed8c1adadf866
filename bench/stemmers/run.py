#!/usr/bin/env python3
"""Words per second of translator with the shipped data, side by side with
Snowball's Arabic stemmer (stemwords -l arabic) on the same words, and the
peak memory of both, on three texts of about 10 MB each:

  distinct  words that never repeat (random stems of three to six Arabic
            letters with the commonest prefixes and suffixes), so that no
            cache of whole words helps: the cost of the analysis itself;
  prose     the held-out texts of examples/heldout/, which the example data
            was not made from, repeated: prose as a reader's text has it;
  large     the text of a large vocabulary that
            bench/large_vocabulary/make_text.py makes (160,000 words, about
            28,000 distinct forms of the large dictionary's headwords),
            repeated: prose whose words come back, but seldom within a page.

    bench/stemmers/run.py [BUILD_DIR] [--mb 10] [--runs 5] [--cpu N]

BUILD_DIR holds the built translator and replacer (default: build/ of the
repository). Every command runs pinned to one processor (taskset -c N, by
default the last one this process may use); translator and stemwords take
turns, run after run, and each figure is the median of the runs, the ratio
the median of each round's ratio. stemwords gets the words one a line in
UTF-8, as it reads them; translator the windows-1256 text, diacritics
stripped by replacer as the quick start does. The words are cut as
translator cuts them, so both count the same words.
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

LETTERS = "ابتثجحخدذرزسشصضطظعغفقكلمنهوي"
PREFIXES = ["", "", "", "ال", "ال", "و", "وال", "ب", "بال", "ل", "لل", "ف", "فال", "كال", "س"]
SUFFIXES = ["", "", "", "ة", "ات", "ون", "ين", "ها", "هم", "ه", "ي", "ك", "نا", "ان", "كم", "تم"]


def distinct_words(path, size):
    """Words that never repeat, twelve to a CR LF line, in windows-1256."""
    rnd = random.Random(1256)
    seen, out, n = set(), bytearray(), 0
    while len(out) < size:
        stem = "".join(rnd.choice(LETTERS) for _ in range(rnd.randint(3, 6)))
        w = rnd.choice(PREFIXES) + stem + rnd.choice(SUFFIXES)
        if w in seen:
            continue
        seen.add(w)
        out += w.encode("cp1256")
        n += 1
        out += b"\r\n" if n % 12 == 0 else b" "
    with open(path, "wb") as f:
        f.write(out)


def repeated(path, pieces, size):
    one = b"".join(pieces)
    with open(path, "wb") as f:
        written = 0
        while written < size:
            f.write(one)
            written += len(one)


def words_for_peer(text_path, words_path):
    """The words of the text one a line in UTF-8, cut as translator cuts them:
    a word is a run of bytes of 65 or more, after the Arabic comma, semicolon
    and question mark have become ASCII."""
    data = open(text_path, "rb").read().translate(bytes.maketrans(b"\xa1\xba\xbf", b",;?"))
    words = re.findall(rb"[\x41-\xff]+", data)
    with open(words_path, "w", encoding="utf-8") as f:
        for w in words:
            f.write(w.decode("cp1256", errors="replace"))
            f.write("\n")
    return len(words)


def timed(cmd, cpu, cwd):
    """Wall seconds and peak memory (KB) of one run of cmd pinned to cpu."""
    start = time.perf_counter()
    r = subprocess.run(["/usr/bin/time", "-f", "%M", "taskset", "-c", str(cpu)] + cmd, cwd=cwd,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    seconds = time.perf_counter() - start
    if r.returncode != 0:
        sys.exit(f"{cmd[0]} failed with exit code {r.returncode}: {r.stderr.strip()}")
    return seconds, int(r.stderr.strip().splitlines()[-1])


def translated_words(job):
    line = open(os.path.join(job, "protokol.txt"), "rb").readline().split()
    return int(line[-3])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    ap.add_argument("--mb", type=int, default=10)
    ap.add_argument("--runs", type=int, default=5, help="runs of each command (at least 5)")
    ap.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    ap.add_argument("--texts", default="distinct,prose,large", help="which texts, comma-separated")
    a = ap.parse_args()
    translator = os.path.abspath(os.path.join(a.build, "translator", "translator"))
    replacer = os.path.abspath(os.path.join(a.build, "replacer", "replacer"))
    for program in (translator, replacer):
        if not os.access(program, os.X_OK):
            sys.exit(f"no {program}: build translator and replacer first, or pass the build folder")
    # stemwords is the peer; installed when missing and this runs as root.
    need = subprocess.run([os.path.join(ROOT, "scripts", "ensure-packages.sh"), "libstemmer-tools:stemwords",
                           "time:/usr/bin/time", "util-linux:taskset"])
    if need.returncode != 0:
        sys.exit("install the packages named above (Debian: libstemmer-tools, time, util-linux)")
    runs = max(a.runs, 5)
    size = a.mb * 1000 * 1000

    work = tempfile.mkdtemp(prefix="stemmers-bench-")
    try:
        for data in ("arab0.r", "arab1.r", "slovarh.txt", "pravila.txt"):
            shutil.copy(os.path.join(ROOT, "examples", data), work)
        heldout = []
        for name in ("narrative_ar.txt", "expository_ar.txt"):
            bare = os.path.join(work, name + ".bare")
            subprocess.run([replacer, "-n", "1256-strip.zam", os.path.join(ROOT, "examples", "heldout", name), bare],
                           stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL, check=True)
            heldout.append(open(bare, "rb").read())
        texts = {"distinct": os.path.join(work, "distinct.txt"), "prose": os.path.join(work, "prose.txt"),
                 "large": os.path.join(work, "large.txt")}
        distinct_words(texts["distinct"], size)
        repeated(texts["prose"], heldout, size)
        subprocess.run([sys.executable, os.path.join(ROOT, "bench", "large_vocabulary", "make_text.py"),
                        texts["large"], "--repeat-to", str(size)], stdout=subprocess.DEVNULL, check=True)

        print(f"pinned to cpu {a.cpu}; {runs} interleaved runs of each command; medians")
        print(f"{'text':9} {'MB':>5} {'words':>9}  {'translator w/s':>14} {'peak KB':>8}  "
              f"{'stemwords w/s':>13} {'peak KB':>8}  {'translator/stemwords':>20}")
        for name, text in texts.items():
            if name not in a.texts.split(","):
                continue
            words_path = text + ".words"
            words = words_for_peer(text, words_path)
            own_cmd = [translator, os.path.basename(text), "page.htm"]
            peer_cmd = ["stemwords", "-l", "arabic", "-i", words_path, "-o", os.devnull]
            timed(own_cmd, a.cpu, work)  # once each, untimed: the files are then in the page cache
            timed(peer_cmd, a.cpu, work)
            if translated_words(work) != words:
                sys.exit(f"translator counted {translated_words(work)} words, the peer's list has {words}")
            own, peer, ratios, own_peak, peer_peak = [], [], [], 0, 0
            for _ in range(runs):
                s, m = timed(own_cmd, a.cpu, work)
                own.append(s)
                own_peak = max(own_peak, m)
                t, m = timed(peer_cmd, a.cpu, work)
                peer.append(t)
                peer_peak = max(peer_peak, m)
                ratios.append(t / s)
            print(f"{name:9} {os.path.getsize(text) / 1e6:5.1f} {words:9d}  "
                  f"{words / statistics.median(own):14.0f} {own_peak:8d}  "
                  f"{words / statistics.median(peer):13.0f} {peer_peak:8d}  {statistics.median(ratios):19.2f}x")
        small = os.path.join(work, "small.txt")
        with open(texts["distinct"], "rb") as f, open(small, "wb") as s:
            s.write(f.read(size // 10))
        print(f"translator peak memory on a tenth of the distinct words: "
              f"{timed([translator, 'small.txt', 'page.htm'], a.cpu, work)[1]} KB")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
