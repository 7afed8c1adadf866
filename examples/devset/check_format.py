#!/usr/bin/env python3
"""Check the format of lemma-set files: form<TAB>lemma<TAB>class, one word a line.

Only the format is checked (three non-empty fields, a known class, a lemma
without marks, a form made of Arabic letters and marks); the annotation itself
is not judged. Prints the word count of each file; exits 1 on any error.
"""
import re
import sys

CLASSES = {"noun", "verb", "adjective", "particle", "pronoun", "number", "name"}
MARKS = re.compile("[\u064B-\u065F\u0670\u0640]")  # harakat, tanween, shadda, sukun, dagger alef, tatweel
ARABIC_WORD = re.compile("^[\u0621-\u063A\u0641-\u064A\u064B-\u065F\u0670]+$")
ARABIC_LEMMA = re.compile("^[\u0621-\u063A\u0641-\u064A]+$")


def check(path):
    errors, words, sentences, in_sentence = [], 0, 0, False
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip("\r")
            if line.startswith("#"):
                continue
            if line == "":
                if in_sentence:
                    sentences += 1
                in_sentence = False
                continue
            fields = line.split("\t")
            where = f"{path}:{n}"
            if len(fields) != 3:
                errors.append(f"{where}: {len(fields)} fields, not 3")
                continue
            form, lemma, cls = fields
            if not form or not lemma or not cls:
                errors.append(f"{where}: empty field")
                continue
            if cls not in CLASSES:
                errors.append(f"{where}: unknown class {cls!r}")
            if MARKS.search(lemma):
                errors.append(f"{where}: lemma {lemma!r} carries marks")
            elif not ARABIC_LEMMA.match(lemma):
                errors.append(f"{where}: lemma {lemma!r} is not Arabic letters")
            if not ARABIC_WORD.match(form):
                errors.append(f"{where}: form {form!r} is not Arabic letters and marks")
            if form != form.strip() or lemma != lemma.strip():
                errors.append(f"{where}: surrounding spaces")
            words += 1
            in_sentence = True
    if in_sentence:
        sentences += 1
    return errors, words, sentences


def main(paths):
    bad = False
    for path in paths:
        errors, words, sentences = check(path)
        for e in errors:
            print(e)
        bad |= bool(errors)
        print(f"{path}: {words} words, {sentences} sentences, {len(errors)} errors")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
