#!/usr/bin/env python3
"""Builds the benchmark inputs and tables for replacer.

   make_inputs.py CORPUS WORKDIR MEGABYTES

CORPUS is windows-1256 text with CR LF line ends. Writes to WORKDIR:
  text.txt            CORPUS repeated to MEGABYTES (whole copies, then whole lines)
  text1.txt           its first megabyte, cut at a line end (for the output checks)
  utf8.txt            10 MB of CORPUS in UTF-8, cut at a line end
  pairsN.zam, .sed    for N = 1 and 600: the N most frequent words of CORPUS,
                      each with the blank after it, replaced by a short code
                      ("<k>"), as a replacement table and as sed expressions
  misses600.zam       the 600 patterns with a byte 255 in front: they end like
                      the words, so the filter and the search do the same work,
                      but they never match, so nothing is replaced

Every pattern is Arabic letters and one blank at its end, so two occurrences
that end at different blanks never overlap, and of two that end at the same
blank (a word and its own end, such as "wa-fi " and "fi ") the pair first in
the table wins, in replacer as in sed's expressions applied one after
another. The codes are ASCII and hold no blank, so they never join a later
match: sed gives the table's output, which the benchmark checks.
"""
import collections
import re
import sys

corpus, work, megabytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
text = open(corpus, "rb").read()


def repeated(target):
    """CORPUS repeated to target bytes, ending at a line end."""
    out, written = [], 0
    while written + len(text) <= target:
        out.append(text)
        written += len(text)
    for line in text.split(b"\r\n"):
        if written + len(line) + 2 > target:
            break
        out.append(line + b"\r\n")
        written += len(line) + 2
    return b"".join(out)


whole = repeated(megabytes * 1000 * 1000)
with open(f"{work}/text.txt", "wb") as out:
    out.write(whole)
with open(f"{work}/text1.txt", "wb") as out:
    out.write(whole[: whole.rfind(b"\n", 0, 1000 * 1000) + 1])
utf8 = repeated(10 * 1000 * 1000).decode("cp1256").encode("utf-8")
with open(f"{work}/utf8.txt", "wb") as out:
    out.write(utf8[: utf8.rfind(b"\n", 0, 10 * 1000 * 1000) + 1])

# Arabic letters of windows-1256 (hamza to yeh, without tatweel and the
# Latin letters that share the upper half).
letters = set(range(0xC1, 0xD7)) | set(range(0xD8, 0xDC)) | set(range(0xDD, 0xE0)) | {0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC, 0xED}
words = re.findall(rb"[" + bytes(sorted(letters)) + rb"]+ ", text)
ranked = [w for w, _ in collections.Counter(words).most_common() if len(w) <= 38]
if len(ranked) < 600:
    sys.exit(f"only {len(ranked)} distinct words in {corpus}")

for n in (1, 600):
    pairs = [(w, b"<%d>" % (k + 1)) for k, w in enumerate(ranked[:n])]
    with open(f"{work}/pairs{n}.zam", "wb") as z:
        z.write(b"ZAMENA\r\nbenchmark table of %d pairs\r\n^$^\r\n" % n)
        for p, r in pairs:
            z.write(p + b"\r\n" + r + b"\r\n")
    with open(f"{work}/pairs{n}.sed", "wb") as s:
        for p, r in pairs:
            s.write(b"s/" + p + b"/" + r + b"/g\n")
with open(f"{work}/misses600.zam", "wb") as z:
    z.write(b"ZAMENA\r\nbenchmark table of 600 pairs that never match\r\n^$^\r\n")
    for k, w in enumerate(ranked[:600]):
        z.write(b"\xff" + w + b"\r\n<%d>\r\n" % (k + 1))
