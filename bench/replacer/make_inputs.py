#!/usr/bin/env python3
"""Builds the benchmark input and tables for replacer.

   make_inputs.py CORPUS WORKDIR MEGABYTES

CORPUS is windows-1256 text with CR LF line ends. Writes to WORKDIR:
  text.txt            CORPUS repeated to MEGABYTES (whole copies, then whole lines)
  text10.txt          the first 10 MB of text.txt, cut at a line end
  pairsN.zam .sed .tsv  for N = 1, 100 and 600: a replacement table of N
                      pairs, the same substitutions as sed expressions, and
                      as "word TAB replacement" lines
  misses600.zam       the 600 words with a byte 255 in front: they end like
                      the words, so the search does the same work, but they
                      never match, so nothing is replaced

The patterns are distinct whole Arabic words of the text, chosen so that no
pattern holds another and no pattern's end is another's beginning: their
occurrences can then never overlap, and sed's expressions applied one after
another give what the table gives in one pass. The most frequent such words
come first, so the tables make as many replacements as they can. The
replacements are ASCII ("<k>"), so they never join a later match.
"""
import collections
import re
import sys

corpus, work, megabytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
text = open(corpus, "rb").read()

target = megabytes * 1000 * 1000
with open(f"{work}/text.txt", "wb") as out:
    written = 0
    while written + len(text) <= target:
        out.write(text)
        written += len(text)
    for line in text.split(b"\r\n"):
        if written + len(line) + 2 > target:
            break
        out.write(line + b"\r\n")
        written += len(line) + 2
with open(f"{work}/text.txt", "rb") as src, open(f"{work}/text10.txt", "wb") as out:
    ten = src.read(10 * 1000 * 1000)
    out.write(ten[: ten.rfind(b"\n") + 1])

# Arabic letters of windows-1256 (hamza to yeh, without tatweel and the
# Latin letters that share the upper half).
letters = set(range(0xC1, 0xD7)) | set(range(0xD8, 0xDC)) | set(range(0xDD, 0xE0)) | {0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC, 0xED}
words = re.findall(rb"[" + bytes(sorted(letters)) + rb"]{3,}", text)
ranked = [w for w, _ in collections.Counter(words).most_common() if len(w) <= 38]

# Greedy over the ranking, keeping every word that clashes with none kept.
chosen = []
chosenSet, substrings, prefixes, suffixes = set(), set(), set(), set()
for w in ranked:
    proper = range(1, len(w))
    if w in substrings:  # inside a kept word
        continue
    if any(w[i:j] in chosenSet for i in range(len(w)) for j in range(i + 1, len(w) + 1)):
        continue  # holds a kept word
    if any(w[-k:] in prefixes or w[:k] in suffixes or w[-k:] == w[:k] for k in proper):
        continue  # could overlap a kept word or itself
    chosen.append(w)
    chosenSet.add(w)
    substrings.update(w[i:j] for i in range(len(w)) for j in range(i + 1, len(w) + 1))
    prefixes.update(w[:k] for k in proper)
    suffixes.update(w[-k:] for k in proper)
if len(chosen) < 600:
    sys.exit(f"only {len(chosen)} non-overlapping words in {corpus}")

for n in (1, 100, 600):
    pairs = [(w, b"<%d>" % (k + 1)) for k, w in enumerate(chosen[:n])]
    with open(f"{work}/pairs{n}.zam", "wb") as z:
        z.write(b"ZAMENA\r\nbenchmark table of %d pairs\r\n^$^\r\n" % n)
        for p, r in pairs:
            z.write(p + b"\r\n" + r + b"\r\n")
    with open(f"{work}/pairs{n}.sed", "wb") as s:
        for p, r in pairs:
            s.write(b"s/" + p + b"/" + r + b"/g\n")
    with open(f"{work}/pairs{n}.tsv", "wb") as t:
        for p, r in pairs:
            t.write(p + b"\t" + r + b"\n")
with open(f"{work}/misses600.zam", "wb") as z:
    z.write(b"ZAMENA\r\nbenchmark table of 600 pairs that never match\r\n^$^\r\n")
    for k, w in enumerate(chosen[:600]):
        z.write(b"\xff" + w + b"\r\n<%d>\r\n" % (k + 1))
