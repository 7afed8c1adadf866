#!/usr/bin/env python3
"""Sets the rank column of slovarh-large.txt from ranks.txt beside it.

ranks.txt is the readable list of how common the entries are (see its head
and README.md here). Every line of the dictionary whose headword and class a
line of ranks.txt names gets that rank as its column rank=N, in place of the
one it had; a line that ranks.txt does not name loses its rank column. A
headword written HEADWORD@VOC names only the line of that vocalisation; a
bare headword names every line of the headword and class that no @VOC names.

    python3 examples/large/set_ranks.py           # rewrites slovarh-large.txt
    python3 examples/large/set_ranks.py --check   # exit 1 if it would change

Exit code 2, naming the line, for a line of ranks.txt that is not
"RANK CLASS: HEADWORD...", a headword no line of the dictionary has, or a
headword named twice.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RANKS = os.path.join(HERE, "ranks.txt")
DICTIONARY = os.path.join(HERE, "slovarh-large.txt")


ERRORS = []


def fail(where, message):
    ERRORS.append(f"{where}: {message}")


def stop_on_errors():
    if ERRORS:
        for e in ERRORS:
            print(e, file=sys.stderr)
        sys.exit(2)


def read_ranks(path):
    """{(headword, class, voc or None): rank}"""
    ranks = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            where = f"{os.path.basename(path)}:{number}"
            head, sep, words = line.partition(":")
            parts = head.split()
            if not sep or len(parts) != 2 or parts[0] not in "12345" or len(parts[0]) != 1 or len(parts[1]) != 1:
                fail(where, 'a line is "RANK CLASS: HEADWORD..." with a rank 1 to 5 and a class letter')
                continue
            rank, cls = int(parts[0]), parts[1]
            for word in words.split():
                headword, _, voc = word.partition("@")
                key = (headword, cls, voc or None)
                if key in ranks:
                    fail(where, f"{word} ({cls}) is named twice, first at {ranks[key][1]}")
                    continue
                ranks[key] = (rank, where)
    return ranks


def rank_lines(lines, ranks):
    """The dictionary's lines with their rank columns set; the keys used."""
    used = set()
    out = []
    for line in lines:
        fields = line.split("\t")
        if line.startswith("#") or len(fields) < 3:
            out.append(line)
            continue
        headword, cls = fields[0], fields[1]
        columns = [c for c in fields[3:] if not c.startswith("rank=")]
        voc = next((c[4:] for c in columns if c.startswith("voc=")), None)
        key = (headword, cls, voc) if (headword, cls, voc) in ranks else (headword, cls, None)
        if key in ranks:
            used.add(key)
            columns.append(f"rank={ranks[key][0]}")
        out.append("\t".join(fields[:3] + columns))
    return out, used


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        print("usage: set_ranks.py [--check]", file=sys.stderr)
        sys.exit(2)
    ranks = read_ranks(RANKS)
    stop_on_errors()
    with open(DICTIONARY, encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    out, used = rank_lines(lines, ranks)
    for key, (rank, where) in sorted(ranks.items(), key=lambda kv: kv[1][1]):
        if key not in used:
            word = key[0] + ("@" + key[2] if key[2] else "")
            fail(where, f"no line of {os.path.basename(DICTIONARY)} is {word} of class {key[1]}")
    stop_on_errors()
    new = "\n".join(out)
    if check:
        if new != text:
            print(f"{DICTIONARY}: its rank columns are not those of {RANKS}; run set_ranks.py", file=sys.stderr)
            sys.exit(1)
        return
    if new != text:
        with open(DICTIONARY, "w", encoding="utf-8") as f:
            f.write(new)


if __name__ == "__main__":
    main()
