#!/usr/bin/env python3
"""A benchmark text of a large vocabulary, the same every time it is made.

Word forms are put together the way the example rules take them apart: a
proclitic (conjunction, preposition, article, future s-, person prefix of a
verb), a headword of the large dictionary and an ending (number and case,
feminine, nisba, person suffix, attached pronoun), each affix taken from the
patterns of examples/pravila-source.txt by the mark its rule needs. The forms
are ranked in a seeded random order and drawn with Zipf's law (the form of
rank r with weight 1 / r), so that a few forms are very common and most come
once or twice, as in prose of a large vocabulary. The text is windows-1256,
twelve words or so a CR LF line, with a full stop or a comma now and then.

    bench/large_vocabulary/make_text.py OUT [--words 160000] [--forms 60000]
                                        [--seed 1256] [--repeat-to BYTES]

The words drawn are at least --words, and the script stops with an error
when they hold fewer than 25,000 distinct forms or fewer than 150,000 words.
With --repeat-to the text is written again after itself until the file has
at least BYTES bytes (whole copies). The counts go to standard output.
"""
import argparse
import bisect
import itertools
import os
import random
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DICTIONARY = os.path.join(ROOT, "examples", "large", "slovarh-large.txt")
RULES = os.path.join(ROOT, "examples", "pravila-source.txt")

MIN_WORDS = 150_000
MIN_DISTINCT = 25_000

# The marks of the rule conditions (positions 2 to 10 of the tags, see the
# head of pravila-source.txt), by the kind of affix a rule with that mark strips.
PROCLITIC_MARKS = {1: "conjunction", 2: "preposition", 3: "article"}
VERB_PREFIX_MARK = 6  # y, on a verb
PRONOUN_MARK = 4  # s
NOUN_ENDING_MARKS = {6: "number", 7: "feminine", 8: "nisba"}  # i, g, q on a noun
VERB_SUFFIX_MARK = 7  # z, on a verb


def affixes():
    """The literal prefixes and suffixes of the example rules, by kind."""
    found = {}
    for line in open(RULES, encoding="utf-8"):
        fields = line.split()
        if len(fields) < 5 or line.startswith("#"):
            continue
        cond, pattern = fields[0], fields[1]
        prefix = re.fullmatch(r"([^*1-4]+)\*", pattern)
        suffix = re.fullmatch(r"\*([^*1-4]+)", pattern)
        if not (prefix or suffix) or cond.startswith("x"):
            continue  # the word as it stands (and its diacritics), or a pattern of letter slots
        marks = [i for i, c in enumerate(cond[:10]) if i > 0 and c != "."]
        if not marks:
            continue
        mark = marks[0]
        noun = cond[0] == "n"
        verb = cond[0] == "v"
        if prefix:
            letters = prefix.group(1)
            if verb and mark == VERB_PREFIX_MARK:
                kind = "verb prefix"
            elif not noun and not verb and mark in PROCLITIC_MARKS:
                kind = "future" if letters == "س" else PROCLITIC_MARKS[mark]
            else:
                continue
        else:
            letters = suffix.group(1)
            if noun and mark in NOUN_ENDING_MARKS:
                kind = NOUN_ENDING_MARKS[mark]
            elif verb and mark == VERB_SUFFIX_MARK:
                kind = "verb suffix"
            elif not noun and not verb and mark == PRONOUN_MARK:
                kind = "pronoun"
            else:
                continue
        found.setdefault(kind, [])
        if letters not in found[kind]:
            found[kind].append(letters)
    found["article"] = [a for a in found.get("article", []) if a == "ال"]
    found["preposition"] = [p for p in found.get("preposition", []) if p != "لل"]  # ل + ال, made below
    return found


def headwords():
    """(headword, class) of the large dictionary that windows-1256 can write."""
    out = []
    for line in open(DICTIONARY, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        fields = line.rstrip("\n").split("\t")
        if len(fields) < 3 or fields[1] not in ("n", "v", "f"):
            continue
        word = fields[0].strip()
        if not word or " " in word:
            continue
        try:
            word.encode("cp1256")
        except UnicodeEncodeError:
            continue
        out.append((word, fields[1]))
    return out


def pick(rnd, choices, empty):
    """One of choices, or nothing with probability empty."""
    return "" if rnd.random() < empty else rnd.choice(choices)


def compose(rnd, stem, cls, a):
    """One form of the headword stem of class cls."""
    conj = pick(rnd, a["conjunction"], 0.8)
    if cls == "n":
        prep = pick(rnd, a["preposition"], 0.75)
        article = pick(rnd, a["article"], 0.5)
        ending = pick(rnd, a["number"] + a["feminine"] + a["nisba"], 0.6)
        pronoun = "" if article else pick(rnd, a["pronoun"], 0.75)
        if ending == "ت" and not pronoun:
            ending = "ة"  # the feminine ending is written open only before a pronoun
        if stem.endswith("ة") and ending:
            stem = stem[:-1] + ("ت" if ending in ("ان", "ين") else "")  # -at- before an ending
        if prep == "ل" and article:
            prep, article = "", "لل"  # li- before the article drops its alef
        return conj + prep + article + stem + ending + pronoun
    if cls == "v":
        future = pick(rnd, a["future"], 0.9)
        prefix = pick(rnd, a["verb prefix"], 0.5 if future == "" else 0.0)
        suffix = pick(rnd, a["verb suffix"], 0.5)
        pronoun = pick(rnd, a["pronoun"], 0.8)
        return conj + future + prefix + stem + suffix + pronoun
    return conj + stem + pick(rnd, a["pronoun"], 0.7)


def vocabulary(rnd, words, a, count):
    """count distinct forms in the order of their ranks: the headwords in a
    seeded order, their forms drawn in turn, commoner headwords first."""
    order = list(words)
    rnd.shuffle(order)
    weights = list(itertools.accumulate(1.0 / (r + 1) for r in range(len(order))))
    seen, forms = set(), []
    while len(forms) < count:
        stem, cls = order[bisect.bisect(weights, rnd.random() * weights[-1])]
        form = compose(rnd, stem, cls, a)
        if form not in seen:
            seen.add(form)
            forms.append(form)
    return forms


def text(rnd, forms, count):
    """count words drawn from forms by Zipf's law, as windows-1256 lines."""
    weights = list(itertools.accumulate(1.0 / (r + 1) for r in range(len(forms))))
    out, line, drawn = bytearray(), 0, []
    for i in range(count):
        w = forms[bisect.bisect(weights, rnd.random() * weights[-1])]
        drawn.append(w)
        out += w.encode("cp1256")
        line += 1
        r = rnd.random()
        if r < 0.06:
            out += b"."
        elif r < 0.10:
            out += "،".encode("cp1256")
        if line >= 10 + rnd.randrange(5) or i == count - 1:
            out += b"\r\n"
            line = 0
        else:
            out += b" "
    return bytes(out), drawn


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--words", type=int, default=160_000)
    ap.add_argument("--forms", type=int, default=60_000, help="distinct forms to draw from")
    ap.add_argument("--seed", type=int, default=1256)
    ap.add_argument("--repeat-to", type=int, default=0, metavar="BYTES")
    args = ap.parse_args()
    rnd = random.Random(args.seed)
    a = affixes()
    for kind in ("conjunction", "preposition", "article", "future", "verb prefix", "number", "feminine",
                 "nisba", "verb suffix", "pronoun"):
        if not a.get(kind):
            sys.exit(f"make_text: the example rules gave no {kind}")
    forms = vocabulary(rnd, headwords(), a, args.forms)
    one, drawn = text(rnd, forms, args.words)
    distinct = len(set(drawn))
    if len(drawn) < MIN_WORDS or distinct < MIN_DISTINCT:
        sys.exit(f"make_text: {len(drawn)} words, {distinct} distinct: fewer than "
                 f"{MIN_WORDS} words or {MIN_DISTINCT} distinct forms")
    copies = 1
    with open(args.out, "wb") as f:
        f.write(one)
        while copies * len(one) < args.repeat_to:
            f.write(one)
            copies += 1
    print(f"{args.out}: {len(drawn)} words, {distinct} distinct forms, {len(one)} bytes, {copies} copies")


if __name__ == "__main__":
    main()
