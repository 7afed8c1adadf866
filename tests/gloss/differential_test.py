#!/usr/bin/env python3
"""One engine: on data within translator's capacities and a text already
stripped (so both programs read the same bytes), the glosses gloss shows for
every word, in order, are exactly the translations translator's page lists
for it. Over the example text and data, and over generated code tables,
dictionaries (colliding entries among them), rule files and texts.

usage: differential_test.py SOURCE_DIR BUILD_DIR"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gloss_pages import GlossPage, data_folder, run, translator_words  # noqa: E402

SOURCE, BUILD = sys.argv[1], sys.argv[2]
GLOSS = os.path.join(BUILD, "bin", "gloss")
TRANSLATOR = os.path.join(BUILD, "translator", "translator")
REPLACER = os.path.join(BUILD, "replacer", "replacer")

# Bytes the strip table changes: a generated text leaves them out, so it is
# already stripped.
STRIPPED = set(range(0xF0, 0xFB)) | {0xDC, 0xAB, 0xBB, 0x93, 0x94, 0x91, 0x92, 0x96, 0x97, 0x85, 0xA0}


def compare(test, folder, text):
    """Runs both programs on text with the data in folder and compares."""
    with open(os.path.join(folder, "text.txt"), "wb") as f:
        f.write(text)
    t = run([TRANSLATOR, "text.txt", "page.htm"], cwd=folder)
    test.assertEqual(t.returncode, 0, t.stdout[-500:])
    with open(os.path.join(folder, "page.htm"), "rb") as f:
        expected = translator_words(f.read())
    # The engine's order: the ranked page may put another reading first.
    g = run([GLOSS, "--data", folder, "--encoding=windows-1256", "--translit-glosses=no", "--order=rules",
             "-o", os.path.join(folder, "page.html"), os.path.join(folder, "text.txt")])
    test.assertEqual(g.returncode, 0, g.stderr.decode(errors="replace"))
    with open(os.path.join(folder, "page.html"), encoding="utf-8") as f:
        page = GlossPage(f.read())
    test.assertEqual(len(page.words), len(expected))
    for n, (got, (word, translations)) in enumerate(zip(page.words, expected)):
        where = "word %d %r" % (n + 1, word)
        test.assertEqual(got["display"], word.decode("cp1256"), where)
        test.assertEqual(got["glosses"], [t.decode("ascii") for t in translations], where)
        test.assertEqual(got["translated"], bool(translations), where)
    return expected


def generated_case(rng):
    """Code table, dictionary, rules and text of one generated case."""
    letters = "abcdefgh"
    # Capitals and a few windows-1256 letters fold into the working letters.
    source = "ABCDEFGH\xc7\xc8\xca".encode("latin-1")
    target = b"abcdefghabc"
    arab0 = b"code table of a generated case\r\n^$^\r\n" + source + b"\r\n"
    arab1 = b"^$^\r\n" + target + b"\r\n"

    pool = ["one", "two & three", "a <b> c", 'say "so"', "it's", "x>y", "many words here", "end"]
    classes = "xxnnvf"
    entries = []
    for _ in range(rng.randint(3, 40)):
        word = "".join(rng.choice(letters) for _ in range(rng.randint(1, 5)))
        entries.append((word, rng.choice(classes), rng.choice(pool)))
    for _ in range(rng.randint(0, 4)):  # colliding entries: same word, same class
        w, c, _t = rng.choice(entries)
        entries.insert(rng.randrange(len(entries) + 1), (w, c, rng.choice(pool) + " again"))
    lines = [b"; generated"]
    for w, c, t in entries:
        lines.append(("%s %s%s %s" % (w, c, rng.choice(["", "oun", "erb"]), t)).encode())
        if rng.random() < 0.1:
            lines.append(b"")
    slovarh = b"\r\n".join(lines) + b"\r\n"

    conds = ["x.........", "n.........", "..........", "x", "v.........", ".q"]
    patterns = ["*a", "b*", "*", "1*1", "12*", "*ab", "a*b", "*c", "1a*", "*1", "12", "*h*"]
    new_tags = ["n.........", "v.........", "f.........", "x.........", "nq........", "v"]
    templates = ["*", "*a", "a*", "1", "21", "1*", "b*b", "*", "*"]
    # Two rules that lead somewhere, among random ones.
    rules = [b"; generated rules", b"x......... *a n......... * .", b"x......... b* n......... * ."]
    rng.shuffle(rules)
    for _ in range(rng.randint(0, 10)):
        rules.append(("%s %s %s %s ." % (rng.choice(conds), rng.choice(patterns), rng.choice(new_tags),
                                         rng.choice(templates))).encode())
    pravila = b"\r\n".join(rules) + b"\r\n"

    seps = [b" ", b", ", b"\r\n", b" 12 ", b"\r\n\r\n", b"(", b") ", b". ", b" - ", b" <", b"> "]
    words = [w for w, _c, _t in entries]
    text = []
    for _ in range(rng.randint(20, 120)):
        r = rng.random()
        if r < 0.6:
            w = rng.choice(["", "", "b", "a"]) + rng.choice(words) + rng.choice(["", "", "a", "h"])
        elif r < 0.9:
            w = "".join(rng.choice(letters) for _ in range(rng.randint(1, 6)))
        else:
            w = "".join(rng.choice(letters) for _ in range(30))  # longer than a coded word
        word = bytes(b if rng.random() < 0.8 else b - 32 for b in w.encode())
        if rng.random() < 0.1:
            word += rng.choice([b"\xc7", b"\xc8\xca"])
        text.append(word + rng.choice(seps))
    body = b"".join(text)
    assert not any(b in STRIPPED for b in body)
    return arab0, arab1, slovarh, pravila, body


class Differential(unittest.TestCase):
    def test_example_text_and_data(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = data_folder(os.path.join(tmp, "data"), SOURCE)
            bare = os.path.join(tmp, "bare.txt")
            r = run([REPLACER, "-n", "1256-strip.zam",
                     os.path.join(SOURCE, "examples", "kindi_first_philosophy_ar.txt"), bare])
            self.assertEqual(r.returncode, 0, r.stdout)
            with open(bare, "rb") as f:
                expected = compare(self, folder, f.read())
            self.assertEqual(len(expected), 12559)
            self.assertGreater(sum(1 for _w, t in expected if len(t) > 1), 1000)

    def test_generated_tables_rules_and_texts(self):
        collisions = translated = several = 0
        for seed in range(30):
            rng = random.Random(seed)
            arab0, arab1, slovarh, pravila, text = generated_case(rng)
            collisions += slovarh.count(b" again")
            with self.subTest(seed=seed), tempfile.TemporaryDirectory() as tmp:
                for name, data in (("arab0.r", arab0), ("arab1.r", arab1), ("slovarh.txt", slovarh),
                                   ("pravila.txt", pravila)):
                    with open(os.path.join(tmp, name), "wb") as f:
                        f.write(data)
                shutil.copy(os.path.join(SOURCE, "replacer", "tables", "1256-strip.zam"), tmp)
                words = compare(self, tmp, text)
                translated += sum(1 for _w, t in words if t)
                several += sum(1 for _w, t in words if len(t) > 1)
        # The cases reach the dictionary, often through rules and more than once per word.
        self.assertGreater(collisions, 10)
        self.assertGreater(translated, 300)
        self.assertGreater(several, 40)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
