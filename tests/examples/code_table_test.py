#!/usr/bin/env python3
"""The shipped code table, read as the translator reads it, against what the
rules and the page need of it:
- every Arabic letter, diacritic and tatweel of windows-1256 lands in the
  working alphabet (the page can show it, the rules can name it);
- the 28 letters of the alphabet stay 28 distinct letters, and ta marbuta,
  alef maksura and hamza stay apart from them;
- no diacritic or tatweel shares its byte with a letter, so a rule can drop
  one at the end of a word without eating a letter;
- every other byte keeps its own value.

usage: code_table_test.py EXAMPLES_DIR"""

import os
import sys
import unicodedata

sys.path.insert(0, sys.argv[1])
import build_slovarh  # noqa: E402  (reads the table with the translator's line rules)

ALPHABET = "ابتثجحخدذرزسشصضطظعغفقكلمنهوي"
OWN_LETTERS = "ةىء"
MARKS = "\u064b\u064c\u064d\u064e\u064f\u0650\u0651\u0652\u0640"


def byte_of(ch):
    return ch.encode("cp1256")[0]


def main():
    table = build_slovarh.load_code_table(sys.argv[1])
    working = set(build_slovarh.TRANSLIT)
    faults = []

    arabic = {}
    for b in range(256):
        ch = bytes([b]).decode("cp1256", errors="replace")
        if ch != "\ufffd" and "\u0600" <= ch <= "\u06ff" and unicodedata.category(ch) in ("Lo", "Lm", "Mn"):
            arabic[b] = ch
    for b, ch in sorted(arabic.items()):
        if table[b] not in working:
            faults.append(f"{ch} ({b:02X}) maps to {table[b]:02X}, outside the working alphabet")
    for b in range(256):
        if b not in arabic and table[b] != b:
            faults.append(f"the byte {b:02X} is no Arabic letter but maps to {table[b]:02X}")

    letters = [table[byte_of(ch)] for ch in ALPHABET + OWN_LETTERS]
    if len(set(letters)) != len(letters):
        faults.append("two letters of the alphabet share a byte: "
                      + build_slovarh.translit(bytes(letters)))
    letter_bytes = {table[b] for b, ch in arabic.items() if unicodedata.category(ch) == "Lo"}
    for ch in MARKS:
        if table[byte_of(ch)] in letter_bytes:
            faults.append(f"the mark {unicodedata.name(ch)} shares its byte with a letter")

    for f in faults:
        print(f)
    if not faults:
        print(f"code table: {len(arabic)} Arabic bytes in the working alphabet, the rest unchanged")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
