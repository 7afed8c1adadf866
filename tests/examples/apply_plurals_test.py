#!/usr/bin/env python3
"""examples/large/apply_plurals.py on small dictionaries made for the purpose:
it writes sg= into the plural's line and nowhere else, keeps the other
columns (a rank= last, where set_ranks.py keeps it) and the line ends, leaves lines that have sg= and plurals it cannot
place, honours --from-line, and writes nothing when the list is damaged.

usage: apply_plurals_test.py EXAMPLES_DIR"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(sys.argv[1], "large"))
import apply_plurals  # noqa: E402

FAILURES = []


def check(what, got, want):
    if got != want:
        FAILURES.append("%s:\n  got  %r\n  want %r" % (what, got, want))


DICT = (
    "# head\n"
    "رجل\tn\tмужчина\n"
    "رجال\tn\tмужчины\tvoc=رِجَال\trank=2\n"  # gets sg=, before rank= (set_ranks.py keeps it last)
    "كتاب\tn\tкнига\n"
    "كتب\tn\tкниги\tsg=كتاب\n"             # already has one
    "كتب\tv\tписать\n"                     # a verb line of the same letters: untouched
    "أقلام\tn\tперья\r\n"                  # CR LF kept; found through the folding
    "علوم\tn\tнауки\tvoc=عُلُوم\n"
    "علوم\tn\tизвестные\tvoc=عَلُوم\n"     # two lines of class n: left alone
)
PLURALS = "# list\nرجال\tرجل\nكتب\tكتاب\nاقلام\tقلم\nعلوم\tعلم\nكتاب\tكاتب\nدروس\tدرس\n"


def run(dictionary, plurals, *options):
    with tempfile.TemporaryDirectory() as tmp:
        d = os.path.join(tmp, "d.txt")
        p = os.path.join(tmp, "p.txt")
        with open(d, "w", encoding="utf-8", newline="") as f:
            f.write(dictionary)
        with open(p, "w", encoding="utf-8", newline="") as f:
            f.write(plurals)
        code = apply_plurals.main(["--dictionary", d, "--plurals", p] + list(options))
        with open(d, encoding="utf-8", newline="") as f:
            return code, f.read()


def main():
    code, text = run(DICT, PLURALS)
    check("exit code", code, 0)
    want = DICT.replace("мужчины\tvoc=رِجَال\trank=2\n", "мужчины\tvoc=رِجَال\tsg=رجل\trank=2\n").replace(
        "перья\r\n", "перья\tsg=قلم\r\n")
    check("the dictionary after the run", text, want)
    # A second run changes nothing.
    check("a second run", run(want, PLURALS)[1], want)
    # Lines before --from-line keep what they have.
    from_line = DICT.splitlines().index("أقلام\tn\tперья") + 1
    check("--from-line", run(DICT, PLURALS, "--from-line", str(from_line))[1],
          DICT.replace("перья\r\n", "перья\tsg=قلم\r\n"))
    check("--dry-run", run(DICT, PLURALS, "--dry-run")[1], DICT)
    # A damaged list writes nothing.
    code, text = run(DICT, PLURALS + "رجال\n")
    check("a damaged list: exit code", code, 1)
    check("a damaged list: the dictionary", text, DICT)
    # The plural of two singulars is left alone.
    check("two singulars", run(DICT, "رجال\tرجل\nرجال\tراجل\n")[1], DICT)
    if FAILURES:
        print("\n".join(FAILURES))
        print("0 passed, %d failed" % len(FAILURES))
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
