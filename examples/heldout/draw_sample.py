#!/usr/bin/env python3
"""Draw 100 words of a text's gloss table for judging their short glosses.

Reads the table that `gloss --format=tsv -o - TEXT` writes (the file TSV, or
standard input for -) and draws 100 of its rows, translated or not, with
random.Random(SEED).sample(range(rows), 100), sorted by n. Prints one line a
word, its fields separated by tabs:

    number  n  form  context  segments  gloss

where context is the five words before it, the word in [brackets] and the five
words after it, as the table has them. Runs nothing itself.

    draw_sample.py SEED TSV
"""

import random
import sys

SAMPLE = 100
AROUND = 5
COLUMNS = ["n", "form", "lemma", "vocalised", "class", "segments", "gloss",
           "known", "unit", "readings"]


def read_rows(stream):
    lines = stream.read().split("\n")
    if not lines or lines[0].rstrip("\r").split("\t") != COLUMNS:
        raise SystemExit("draw_sample.py: the input is not a gloss table "
                         "(its header is not: " + " ".join(COLUMNS) + ")")
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        line = line.rstrip("\r")
        if not line:
            continue
        fields = line.split("\t")
        if len(fields) != len(COLUMNS):
            raise SystemExit("draw_sample.py: line %d has %d fields, not %d"
                             % (number, len(fields), len(COLUMNS)))
        rows.append(dict(zip(COLUMNS, fields)))
    return rows


def context(rows, i):
    before = [r["form"] for r in rows[max(0, i - AROUND):i]]
    after = [r["form"] for r in rows[i + 1:i + 1 + AROUND]]
    return " ".join(before + ["[" + rows[i]["form"] + "]"] + after)


def main(argv):
    if len(argv) != 3:
        raise SystemExit("usage: draw_sample.py SEED TSV")
    try:
        seed = int(argv[1])
    except ValueError:
        raise SystemExit("draw_sample.py: the seed must be a whole number")
    sys.stdout.reconfigure(encoding="utf-8")
    if argv[2] == "-":
        sys.stdin.reconfigure(encoding="utf-8")
        rows = read_rows(sys.stdin)
    else:
        with open(argv[2], encoding="utf-8") as f:
            rows = read_rows(f)
    if len(rows) < SAMPLE:
        raise SystemExit("draw_sample.py: the table has %d words, fewer than %d"
                         % (len(rows), SAMPLE))
    drawn = random.Random(seed).sample(range(len(rows)), SAMPLE)
    drawn.sort(key=lambda i: int(rows[i]["n"]))
    for number, i in enumerate(drawn, start=1):
        r = rows[i]
        print("\t".join([str(number), r["n"], r["form"], context(rows, i),
                         r["segments"], r["gloss"]]))


if __name__ == "__main__":
    main(sys.argv)
