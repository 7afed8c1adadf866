#!/usr/bin/env python3
"""Throughput of htmlenc on a generated mostly-Russian UTF-8 text, side by side
with iconv -f UTF-8 -t CP866//TRANSLIT and Python's
encode("cp866", "xmlcharrefreplace"), and htmlenc's peak memory.

    bench/htmlenc/run.py [HTMLENC] [--mb 100] [--runs 5]

HTMLENC is the built program; by default build/htmlenc/htmlenc in the
repository. The text is generated in a temporary folder, removed afterwards.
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


def timed(cmd, stdout=None):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=stdout, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    return time.perf_counter() - start


def peak_kb(cmd):
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    return int(r.stderr.strip().splitlines()[-1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("htmlenc", nargs="?", default=os.path.join(ROOT, "build", "htmlenc", "htmlenc"))
    ap.add_argument("--mb", type=int, default=100)
    ap.add_argument("--runs", type=int, default=5)
    a = ap.parse_args()
    htmlenc = os.path.abspath(a.htmlenc)
    if not os.access(htmlenc, os.X_OK):
        sys.exit(f"no htmlenc at {htmlenc}: build it first or pass its path")
    if shutil.which("iconv") is None:
        sys.exit("iconv is missing")

    work = tempfile.mkdtemp(prefix="htmlenc-bench-")
    try:
        text = os.path.join(work, "text.txt")
        out = os.path.join(work, "out.txt")
        generate(text, a.mb)
        size = os.path.getsize(text)
        # The conversions hardly disagree on the letters, so check htmlenc once.
        subprocess.run([htmlenc, text, out], check=True, stdout=subprocess.DEVNULL)

        peers = {
            "htmlenc": lambda: timed([htmlenc, text, out], subprocess.DEVNULL),
            "iconv": lambda: timed(["iconv", "-f", "UTF-8", "-t", "CP866//TRANSLIT", text],
                                   open(out, "wb")),
            "python": lambda: timed([sys.executable, "-c", PY_ENCODE, text, out]),
        }
        times = {name: [] for name in peers}
        for _ in range(a.runs):  # interleaved, so that a busy moment hits every peer alike
            for name, go in peers.items():
                times[name].append(go())

        mbs = {name: size / 1e6 / statistics.median(t) for name, t in times.items()}
        print(f"input: {size / 1e6:.1f} MB of mostly Russian UTF-8, {a.runs} runs each, median")
        for name in peers:
            ratio = "" if name == "htmlenc" else f"htmlenc is {mbs['htmlenc'] / mbs[name]:5.2f}x"
            print(f"  {name:8} {mbs[name]:8.1f} MB/s  {ratio:17}  "
                  f"(runs: {', '.join(f'{t:.2f}s' for t in times[name])})")
        small = os.path.join(work, "small.txt")
        with open(text, "rb") as f, open(small, "wb") as s:
            s.write(f.read(1000 * 1000))
        print(f"htmlenc peak memory: {peak_kb([htmlenc, text, out])} KB on {size / 1e6:.0f} MB, "
              f"{peak_kb([htmlenc, small, out])} KB on 1 MB")
        print("note: iconv turns what CP866 lacks (Arabic, Latin with accents) into \"?\" and so does "
              "less work than htmlenc and Python, which write numeric character references.")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
