#!/usr/bin/env python3
"""Check the format of annotated word sets: form<TAB>lemma<TAB>class, one word a line.

Checks format only: '#' comment lines, blank lines between sentences, three
non-empty TAB-separated fields, a known class, a lemma without marks, and
Arabic letters (and marks, in the form) in the first two fields.
Usage: check_format.py FILE...   Exit status 1 if any line is wrong.
"""
import re
import sys

CLASSES = {"noun", "verb", "adjective", "particle", "pronoun", "number", "name"}
MARKS = re.compile("[\u0610-\u061a\u064b-\u065f\u0670\u06d6-\u06ed\u0640]")
ARABIC_WORD = re.compile("^[\u0621-\u063a\u0641-\u064a\u0671-\u06d3\u0610-\u061a\u064b-\u065f\u0670]+$")


def check(path):
    errors = 0
    words = 0
    marked = 0
    seen_word = False
    with open(path, encoding="utf-8") as f:
        data = f.read()
    if data.startswith("\ufeff"):
        print(f"{path}: byte order mark")
        errors += 1
    lines = data.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    else:
        print(f"{path}: no newline at the end")
        errors += 1
    if not lines or not lines[0].startswith("#"):
        print(f"{path}:1: the file does not start with comment lines")
        errors += 1
    for no, line in enumerate(lines, 1):
        def bad(msg):
            nonlocal errors
            print(f"{path}:{no}: {msg}: {line!r}")
            errors += 1
        if line.startswith("#"):  # a heading of a passage may stand among the words
            continue
        if line == "":
            continue
        if line != line.strip() or "\r" in line:
            bad("blank around the line")
        fields = line.split("\t")
        if len(fields) != 3:
            bad(f"{len(fields)} fields")
            continue
        form, lemma, cls = fields
        if not form or not lemma or not cls:
            bad("empty field")
            continue
        seen_word = True
        words += 1
        if MARKS.search(form):
            marked += 1
        if cls not in CLASSES:
            bad(f"unknown class {cls!r}")
        if MARKS.search(lemma):
            bad("marks in the lemma")
        if not ARABIC_WORD.match(form):
            bad("form is not a run of Arabic letters and marks")
        if not ARABIC_WORD.match(lemma):
            bad("lemma is not a run of Arabic letters")
    for a, b in zip(lines, lines[1:]):
        if a == "" and b == "" and seen_word:
            print(f"{path}: two blank lines in a row")
            errors += 1
            break
    share = marked / words if words else 0.0
    print(f"{path}: {words} words, {marked} with marks ({share:.1%}), {errors} errors")
    return errors


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    total = sum(check(p) for p in sys.argv[1:])
    sys.exit(1 if total else 0)


if __name__ == "__main__":
    main()
