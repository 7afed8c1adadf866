#!/usr/bin/env python3
"""The translator on the shipped texts with the shipped data, in a fresh
folder: the example text after the strip table when a replacer is given, and
once more as it stands (its diacritics then go by the rules); the held-out
texts after the strip table. Each run must load every data line and every
rule, report no colliding entries, stop on no rule and hit no derivation
guard, write protokol.txt, and translate at least the share of words the data
promises for that text: 0.75 of the example text, 0.65 of unseen narrative
prose.

usage: translate_example_test.py EXAMPLES_DIR TRANSLATOR [REPLACER]"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

DATA = ("arab0.r", "arab1.r", "slovarh.txt", "pravila.txt")
TEXT = "kindi_first_philosophy_ar.txt"
# The held-out texts: (file, at least this many words, ratio floor or None).
HELDOUT = (("heldout/narrative_ar.txt", 3000, 0.65), ("heldout/expository_ar.txt", 3000, None))
# Lines that must never show on standard output with the shipped data.
FORBIDDEN = ("analyzeForm: predel razbora !!!", "podozr. prawilo", "neizw. procedura",
             "W dann. wersii", "!!!")


def data_lines(path):
    """Lines of a data file that its loader counts: not empty, not a comment."""
    lines = open(path, "rb").read().split(b"\r\n")
    return sum(1 for l in lines if l and not l.startswith(b";"))


def translate(examples, translator, text, folder, label, min_words=10000, min_ratio=0.75):
    for name in DATA:
        shutil.copy(os.path.join(examples, name), folder)
    shutil.copy(text, os.path.join(folder, "text.txt"))
    run = subprocess.run([translator, "text.txt", "page.htm"], cwd=folder, stdin=subprocess.DEVNULL,
                         capture_output=True, timeout=300)
    out = run.stdout.decode("latin-1")
    faults = []
    if run.returncode != 0:
        faults.append(f"exit code {run.returncode}")
    for bad in FORBIDDEN:
        if bad in out:
            faults.append(f"standard output holds {bad!r}")
    for key, name in (("n_slov=", "slovarh.txt"), ("n_pravil=", "pravila.txt")):
        want = data_lines(os.path.join(examples, name))
        if f"{key}{want}\r\n" not in out:
            faults.append(f"{name} has {want} data lines, the loader did not say {key}{want}")
    protokol = os.path.join(folder, "protokol.txt")
    ratio = None
    if not os.path.exists(protokol):
        faults.append("no protokol.txt: the run did not end normally")
    else:
        summary = open(protokol, "rb").read().split(b"\r\n")[0].decode("ascii")
        m = re.fullmatch(r"Wsego slow, slow s perew\., otno\[\.: +(\d+) +(\d+) +(\d\.\d{4})", summary)
        if not m:
            faults.append(f"summary line {summary!r}")
        else:
            words, translated, ratio = int(m[1]), int(m[2]), float(m[3])
            if words < min_words:
                faults.append(f"only {words} words read")
            if min_ratio is not None and ratio < min_ratio:
                faults.append(f"ratio {ratio} below {min_ratio}")
    for f in faults:
        print(f"{label}: {f}")
    if not faults:
        print(f"{label}: ratio {ratio}")
    return not faults


def main():
    examples, translator = sys.argv[1], sys.argv[2]
    replacer = sys.argv[3] if len(sys.argv) > 3 else None
    original = os.path.join(examples, TEXT)
    ok = True
    with tempfile.TemporaryDirectory() as work:
        if replacer:
            stripped = os.path.join(work, "stripped.txt")
            subprocess.run([replacer, "-n", "1256-strip.zam", original, stripped], cwd=work,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True, timeout=300)
            text = open(stripped, "rb").read()
            left = [b for b in text if b in (0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0xDC)]
            if left or not text:
                print(f"the strip table left {len(left)} diacritics of {len(text)} bytes")
                ok = False
            os.mkdir(os.path.join(work, "stripped"))
            ok &= translate(examples, translator, stripped, os.path.join(work, "stripped"), "after strip")
            for name, min_words, min_ratio in HELDOUT:
                label = os.path.basename(name)
                folder = os.path.join(work, label + ".d")
                os.mkdir(folder)
                bare = os.path.join(folder, "bare.in")
                subprocess.run([replacer, "-n", "1256-strip.zam", os.path.join(examples, name), bare],
                               cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True,
                               timeout=300)
                ok &= translate(examples, translator, bare, folder, label, min_words, min_ratio)
        else:
            print("no replacer built: the runs after the strip table are skipped")
        os.mkdir(os.path.join(work, "raw"))
        ok &= translate(examples, translator, original, os.path.join(work, "raw"), "as it stands")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
