#!/usr/bin/env python3
"""Writes the singulars of plurals.txt into slovarh-large.txt as sg= columns.

For each pair plural<TAB>singular of the list, the plural's line of class n
in the dictionary gets the column sg=SINGULAR after its other columns, which
are kept as they stand, but before its rank= column, which set_ranks.py keeps
last. A line that already has sg= is left as it is. A
plural is left alone, and named on standard error, when the dictionary has
no line of class n for it, or more than one (homographs: which one is the
plural is for a person to say), or when the list gives it two singulars, or
when it is itself the singular of another pair of the list (كتاب, a book,
is also the plural of كاتب: its line is the singular's).

The headword is matched as it is written, or else after folding the alef
forms into alef and hamza on waw or yeh into hamza, as the code table folds
them.

usage: apply_plurals.py [--dictionary FILE] [--plurals FILE] [--from-line N]
                        [--dry-run]

--from-line N   change only lines N and later of the dictionary (the lines
                before it are read, to find homographs, but kept as they are)
--dry-run       report what would change and write nothing

It prints how many lines were given sg=, how many already had one, and the
plurals left alone. Exit status 0, or 1 when a file cannot be read or a line
of the list is no pair (nothing is then written)."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def fold(word):
    for alef in "أإآ":
        word = word.replace(alef, "ا")
    return word.replace("ؤ", "ء").replace("ئ", "ء")


def read_pairs(text):
    """The pairs of a plural list in file order, and its damaged lines."""
    pairs, damaged = [], []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 2 or not fields[0] or not fields[1]:
            damaged.append(number)
            continue
        pairs.append((fields[0], fields[1]))
    return pairs, damaged


def split_line(line):
    """A line without its end, and the end (\\n, \\r\\n or nothing)."""
    if line.endswith("\r\n"):
        return line[:-2], "\r\n"
    if line.endswith("\n"):
        return line[:-1], "\n"
    return line, ""


def is_entry(body):
    return body.strip() != "" and not body.startswith("#") and len(body.split("\t")) >= 3


def apply(lines, pairs, from_line=1):
    """Adds sg= to the lines (a list of strings with their ends) in place.
    Returns (given, already, left), left being (plural, why) pairs."""
    singulars = {}
    for plural, singular in pairs:
        singulars.setdefault(plural, [])
        if singular not in singulars[plural]:
            singulars[plural].append(singular)
    also_singular = {fold(s) for _, s in pairs}

    noun_lines = {}  # folded headword -> line indexes of class n
    exact = {}  # headword as written -> line indexes of class n
    for i, line in enumerate(lines):
        body, _ = split_line(line)
        if not is_entry(body):
            continue
        fields = body.split("\t")
        if fields[1] != "n":
            continue
        noun_lines.setdefault(fold(fields[0]), []).append(i)
        exact.setdefault(fields[0], []).append(i)

    given, already, left = 0, 0, []
    for plural, sgs in singulars.items():
        if len(sgs) > 1:
            left.append((plural, "two singulars in the list: " + ", ".join(sgs)))
            continue
        if fold(plural) in also_singular:
            left.append((plural, "also a singular in the list"))
            continue
        found = exact.get(plural) or noun_lines.get(fold(plural), [])
        if not found:
            left.append((plural, "no line of class n"))
            continue
        if len(found) > 1:
            left.append((plural, "%d lines of class n" % len(found)))
            continue
        i = found[0]
        body, end = split_line(lines[i])
        if any(f.startswith("sg=") for f in body.split("\t")[3:]):
            already += 1
            continue
        if i + 1 < from_line:
            continue
        fields = body.split("\t")
        at = next((k for k in range(3, len(fields)) if fields[k].startswith("rank=")), len(fields))
        lines[i] = "\t".join(fields[:at] + ["sg=" + sgs[0]] + fields[at:]) + end
        given += 1
    return given, already, left


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dictionary", default=os.path.join(HERE, "slovarh-large.txt"))
    parser.add_argument("--plurals", default=os.path.join(HERE, "plurals.txt"))
    parser.add_argument("--from-line", type=int, default=1)
    parser.add_argument("--dry-run", action="store_true")
    args = parser.parse_args(argv)
    try:
        with open(args.plurals, encoding="utf-8", newline="") as f:
            pairs, damaged = read_pairs(f.read())
        with open(args.dictionary, encoding="utf-8", newline="") as f:
            lines = f.readlines()
    except (OSError, UnicodeDecodeError) as e:
        print("apply_plurals: %s" % e, file=sys.stderr)
        return 1
    if damaged:
        for number in damaged:
            print("%s:%d: a pair is plural<TAB>singular" % (args.plurals, number), file=sys.stderr)
        return 1
    given, already, left = apply(lines, pairs, args.from_line)
    for plural, why in left:
        print("left alone: %s (%s)" % (plural, why), file=sys.stderr)
    print("%d lines given sg=, %d already had it, %d plurals left alone" % (given, already, len(left)))
    if not args.dry_run and given:
        with open(args.dictionary, "w", encoding="utf-8", newline="") as f:
            f.writelines(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
