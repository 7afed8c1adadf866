#!/usr/bin/env python3
"""gloss as a user runs it: encodings, standard input and output, failures
of single files, damaged data, texts without words or with one endless word,
escaping, the pages it refuses, -j and the data found beside the program.

usage: gloss_e2e_test.py SOURCE_DIR BUILD_DIR"""

import itertools
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gloss_pages import GlossPage, data_folder, run  # noqa: E402

SOURCE, BUILD = sys.argv[1], sys.argv[2]
GLOSS = os.path.join(BUILD, "bin", "gloss")
EXAMPLE = os.path.join(SOURCE, "examples", "kindi_first_philosophy_ar.txt")
# The tags a page may hold: whatever the text or the data, nothing else.
PAGE_TAGS = {"html", "head", "meta", "title", "style", "body", "header", "h1", "h2", "h3", "p", "a", "main",
             "label", "input",
             "section", "span", "b", "i", "small", "em", "cite", "bdi", "br", "table", "thead", "tbody", "tr",
             "th", "td"}


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def example_bytes():
    return read(EXAMPLE, "rb")


class Gloss(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def text_file(self, name):
        f = open(self.path(name), "rb")
        self.addCleanup(f.close)
        return f

    def path(self, *parts):
        return os.path.join(self.tmp, *parts)

    def test_utf8_and_windows_1256_forms_of_a_text_give_the_same_page(self):
        os.makedirs(self.path("a"))
        os.makedirs(self.path("b"))
        text = example_bytes()
        write(self.path("a", "text.txt"), text)
        write(self.path("b", "text.txt"), text.decode("cp1256").encode("utf-8"))
        for d in ("a", "b"):
            r = run([GLOSS, self.path(d, "text.txt")])
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(r.stdout, self.path(d, "text.txt").encode() + b": 12559 words, "
                             + r.stdout.split(b" words, ")[1])
        page = read(self.path("a", "text.html"), "rb")
        self.assertEqual(page, read(self.path("b", "text.html"), "rb"))
        # And the words on it are the text's own, marks included.
        words = GlossPage(page.decode("utf-8")).words
        self.assertEqual(len(words), 12559)
        self.assertIn("\u064b", "".join(w["display"] for w in words))  # a fathatan, shown though not analysed

    def test_standard_input_to_standard_output(self):
        write(self.path("text.txt"), example_bytes())
        whole = run([GLOSS, self.path("text.txt")])
        self.assertEqual(whole.returncode, 0)
        piped = run([GLOSS, "-"], stdin=self.text_file("text.txt"))
        self.assertEqual(piped.returncode, 0, piped.stderr)
        # The figures go to standard error when the page takes standard output.
        self.assertRegex(piped.stderr.decode(), r"^-: 12559 words, \d+ translated \(\d+\.\d%\)\n$")
        page = read(self.path("text.html"))
        self.assertEqual(piped.stdout.decode().split("</header>")[1], page.split("</header>")[1])
        self.assertEqual(GlossPage(piped.stdout.decode()).title, "stdin")

    def test_the_table_of_words_matches_the_page_word_for_word(self):
        write(self.path("text.txt"), example_bytes())
        page_run = run([GLOSS, self.path("text.txt")])
        self.assertEqual(page_run.returncode, 0, page_run.stderr)
        table_run = run([GLOSS, "--format=tsv", self.path("text.txt")])
        self.assertEqual(table_run.returncode, 0, table_run.stderr)
        self.assertEqual(table_run.stdout, page_run.stdout)
        translated = int(page_run.stdout.split(b" words, ")[1].split(b" ")[0])
        words = GlossPage(read(self.path("text.html"))).words
        with open(self.path("text.tsv"), encoding="utf-8", newline="") as f:
            lines = f.read().split("\n")
        self.assertEqual(lines[0], "n\tform\tlemma\tvocalised\tclass\tsegments\tgloss\tknown\tunit\treadings")
        self.assertEqual(lines[-1], "")
        rows = [line.split("\t") for line in lines[1:-1]]
        self.assertEqual(len(rows), 12559)
        classes = {"noun", "verb", "adjective", "particle", "pronoun", "number", "name"}
        for n, (row, word) in enumerate(zip(rows, words), 1):
            self.assertEqual(len(row), 10, row)
            self.assertEqual(row[0], str(n))
            self.assertEqual(row[1], word["display"])
            # The same short gloss on the page and in the table.
            self.assertEqual(row[6], word["short"] or "", row)
            # Without --known no word is known.
            self.assertEqual(row[7], "0", row)
            if word["translated"]:
                self.assertIn(row[4], classes, row)
                self.assertTrue(row[2] and row[5] and row[9], row)
                # The parts are the word's letters, its marks and tatweel taken off.
                self.assertEqual(row[5].replace("+", ""), re.sub("[\u064b-\u0652\u0640]", "", row[1]), row)
            else:
                self.assertEqual(row[2:7] + row[8:], ["", "", "", "", "", "", ""], row)
        self.assertEqual(sum(1 for row in rows if row[2]), translated)

    def test_a_missing_file_among_several_fails_alone(self):
        write(self.path("one.txt"), "\u0643\u062a\u0627\u0628 \u0642\u0644\u0645".encode("utf-8"))
        write(self.path("three.txt"), "\u0628\u064a\u062a".encode("cp1256"))
        r = run([GLOSS, self.path("one.txt"), self.path("two.txt"), self.path("three.txt")])
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.decode(), "gloss: %s: no such file\n" % self.path("two.txt"))
        self.assertEqual(r.stdout.decode().splitlines(), [
            self.path("one.txt") + ": 2 words, 2 translated (100.0%)",
            self.path("three.txt") + ": 1 words, 1 translated (100.0%)"])
        self.assertTrue(os.path.exists(self.path("one.html")))
        self.assertTrue(os.path.exists(self.path("three.html")))
        self.assertFalse(os.path.exists(self.path("two.html")))

    def test_a_damaged_dictionary_line_names_file_and_line(self):
        write(self.path("text.txt"), "\u0643\u062a\u0627\u0628".encode("utf-8"))
        cases = [
            ("slovarh-large.txt", "# readable\n\u0643\u062a\u0627\u0628\tn\t\u043a\u043d\u0438\u0433\u0430\n"
                                  "\u0642\u0644\u0645 n \u043f\u0435\u0440\u043e\n".encode("utf-8"), 3),
            ("slovarh.txt", b"; translator's\r\nabc n book\r\nabd n\r\n", 3),
        ]
        for name, data, line in cases:
            with self.subTest(name):
                folder = data_folder(self.path("data-" + name), SOURCE)
                if name == "slovarh.txt":
                    os.remove(os.path.join(folder, "slovarh.txt"))
                write(os.path.join(folder, name), data)
                r = run([GLOSS, "--data", folder, self.path("text.txt")])
                self.assertEqual(r.returncode, 1)
                first = r.stderr.decode().splitlines()[0]
                self.assertTrue(first.startswith("gloss: %s:%d: " % (os.path.join(folder, name), line)), first)
                self.assertFalse(os.path.exists(self.path("text.html")))

    def test_a_dictionary_past_the_capacity_is_refused_at_that_line(self):
        # A million entries, in either format, after a comment line: the
        # 40001st entry stands on line 40002. Nothing after it is read, so the
        # run fits in an address space that the million entries would not.
        letters = "\u0628\u062a\u062b\u062c\u062d\u062e\u062f\u0630\u0631\u0632"
        ascii_letters = "abcdefghij"
        words = list(itertools.product(range(10), repeat=6))
        readable = "# a large dictionary\n" + "".join(
            "".join(letters[d] for d in w) + "\tn\t\u0441\u043b\u043e\u0432\u043e\n" for w in words)
        slovarh = ";c\r\n" + "".join("".join(ascii_letters[d] for d in w) + " n slowo\r\n" for w in words)
        write(self.path("text.txt"), "\u0643\u062a\u0627\u0628".encode("utf-8"))
        limit = 160 << 20
        with open(GLOSS, "rb") as f:
            sanitized = b"__asan_init" in f.read()

        def bounded():
            if not sanitized:
                resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        for name, data in (("readable.txt", readable.encode("utf-8")), ("slovarh.txt", slovarh.encode("ascii"))):
            with self.subTest(name):
                write(self.path(name), data)
                r = run([GLOSS, "--dict", self.path(name), self.path("text.txt")], preexec_fn=bounded)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertEqual(r.stderr.decode().splitlines()[0],
                                 "gloss: %s:40002: more than 40000 entries, the table's capacity" % self.path(name))
                self.assertFalse(os.path.exists(self.path("text.html")))

    def test_the_errors_and_warnings_of_a_data_file_are_capped(self):
        # 600 lines that are no rule: the first 20 errors, then their count.
        folder = data_folder(self.path("rules"), SOURCE)
        pravila = os.path.join(folder, "pravila.txt")
        write(pravila, b"x\r\n" * 600)
        write(self.path("text.txt"), "\u0643\u062a\u0627\u0628".encode("utf-8"))
        r = run([GLOSS, "--data", folder, self.path("text.txt")])
        self.assertEqual(r.returncode, 1)
        damaged = "a rule has five fields (condition, pattern, new tags, template, procedure)"
        self.assertEqual(r.stderr.decode().splitlines(),
                         ["gloss: %s:%d: %s" % (pravila, n, damaged) for n in range(1, 21)] +
                         ["gloss: %s: 580 more errors and warnings not shown" % pravila,
                          "gloss: the data in %s/ does not load; no file translated" % folder])
        # 30 entries that an earlier one hides: warnings, and the run goes on.
        dictionary = self.path("twice.txt")
        write(dictionary, ("\u0643\u062a\u0627\u0628\tn\t\u043a\u043d\u0438\u0433\u0430\n" * 31).encode("utf-8"))
        r = run([GLOSS, "--data", data_folder(self.path("data"), SOURCE), "--dict", dictionary, self.path("text.txt")])
        self.assertEqual(r.returncode, 0, r.stderr)
        lines = r.stderr.decode().splitlines()
        self.assertEqual(len(lines), 21)
        for n, line in enumerate(lines[:20], 2):
            self.assertTrue(line.startswith("gloss: %s:%d: warning: " % (dictionary, n)), line)
        self.assertEqual(lines[20], "gloss: %s: 10 more errors and warnings not shown" % dictionary)
        self.assertEqual(r.stdout.decode(), self.path("text.txt") + ": 1 words, 1 translated (100.0%)\n")

    def test_an_empty_rule_file_or_dictionary_is_warned_of(self):
        write(self.path("text.txt"), "\u0643\u062a\u0627\u0628".encode("utf-8"))
        no_rules = data_folder(self.path("no-rules"), SOURCE)
        write(os.path.join(no_rules, "pravila.txt"), b"")
        write(self.path("empty.txt"), b"; nothing but a comment\r\n")
        cases = [
            (["--data", no_rules], "%s: warning: the file holds no rules; words are looked up only as they stand"
             % os.path.join(no_rules, "pravila.txt")),
            (["--dict", self.path("empty.txt")], "%s: warning: the dictionary holds no entries; no word is translated"
             % self.path("empty.txt")),
        ]
        for args, warning in cases:
            with self.subTest(args=args):
                r = run([GLOSS] + args + [self.path("text.txt")])
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stderr.decode(), "gloss: " + warning + "\n")
                self.assertRegex(r.stdout.decode(), r": 1 words, \d translated")

    def test_a_file_of_only_separators(self):
        write(self.path("signs.txt"), b"  12, 3.\r\n\r\n(-) 45 ?!\r\n")
        r = run([GLOSS, self.path("signs.txt")])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.decode(), self.path("signs.txt") + ": 0 words, 0 translated (0%)\n")
        page = GlossPage(read(self.path("signs.html")))
        self.assertEqual(page.words, [])
        self.assertIn("Слов: 0, переведено: 0", page.summary)

    def test_ten_megabytes_of_one_endless_word(self):
        write(self.path("word.txt"), "\u0628".encode("utf-8") * (5 * 1024 * 1024))
        # The word is never held whole: the run fits in an address space of
        # 24 MB, which a run that kept its 10 MB would overflow. (A build
        # under AddressSanitizer reserves far more address space for itself.)
        limit = 24 << 20
        with open(GLOSS, "rb") as f:
            sanitized = b"__asan_init" in f.read()

        def bounded():
            if not sanitized:
                resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        r = run([GLOSS, self.path("word.txt")], timeout=120, preexec_fn=bounded)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.decode(), self.path("word.txt") + ": 1 words, 0 translated (0.0%)\n")
        page = GlossPage(read(self.path("word.html")))
        self.assertEqual(len(page.words), 1)
        self.assertTrue(page.words[0]["display"].endswith("\u2026"))
        self.assertLess(os.path.getsize(self.path("word.html")), 64 * 1024)

    def test_markup_in_text_and_dictionary_shows_as_text(self):
        gloss_text = '<script>alert("x")</script> & \'q\' <b>'
        folder = data_folder(self.path("data"), SOURCE)
        os.remove(os.path.join(folder, "slovarh.txt"))
        write(os.path.join(folder, "slovarh-large.txt"),
              ("\u0643\u062a\u0627\u0628\tn\t" + gloss_text + "\n").encode("utf-8"))
        text = '<i>"\u0643\u062a\u0627\u0628"</i> & \'\u0643\u062a\u0627\u0628\' <!-- x --> <![CDATA[ ]]>'
        write(self.path("text.txt"), text.encode("utf-8"))
        r = run([GLOSS, "--data", folder, self.path("text.txt")])
        self.assertEqual(r.returncode, 0, r.stderr)
        raw = read(self.path("text.html"))
        page = GlossPage(raw)
        self.assertLessEqual(page.tags, PAGE_TAGS)
        self.assertNotIn("<!-- x", raw)
        book = [w for w in page.words if w["display"] == "\u0643\u062a\u0627\u0628"]
        self.assertEqual(len(book), 2)
        self.assertEqual(book[0]["glosses"], [gloss_text])
        # With the readable data only Arabic letters make words: the rest is
        # the text as written, markup and all.
        self.assertEqual([w["display"] for w in page.words], ["\u0643\u062a\u0627\u0628", "\u0643\u062a\u0627\u0628"])
        self.assertEqual(page.text.strip(), text)

    def test_pages_that_would_replace_an_input_are_refused(self):
        write(self.path("a.txt"), "\u0643\u062a\u0627\u0628".encode("utf-8"))
        write(self.path("a.md"), "\u0642\u0644\u0645".encode("utf-8"))
        before = read(self.path("a.txt"), "rb")
        r = run([GLOSS, "-o", self.path("a.txt"), self.path("a.txt")])
        self.assertEqual(r.returncode, 1)
        self.assertIn("would overwrite the input", r.stderr.decode())
        self.assertEqual(read(self.path("a.txt"), "rb"), before)
        # Two inputs with one page: the second is refused, the first done.
        r = run([GLOSS, self.path("a.txt"), self.path("a.md")])
        self.assertEqual(r.returncode, 1)
        self.assertIn("a.md: the page %s is also the page of" % self.path("a.html"), r.stderr.decode())
        self.assertIn("a.txt: 1 words", r.stdout.decode())

    def test_output_folder_and_jobs(self):
        names = []
        for k in range(5):
            names.append(self.path("t%d.txt" % k))
            write(names[-1], example_bytes()[k * 9000:(k + 1) * 9000 + 4000])
        os.makedirs(self.path("one"))
        os.makedirs(self.path("many"))
        a = run([GLOSS, "-o", self.path("one")] + names)
        b = run([GLOSS, "-j", "3", "-o", self.path("many")] + names)
        self.assertEqual((a.returncode, b.returncode), (0, 0), b.stderr)
        self.assertEqual(a.stdout, b.stdout)  # in the order of the files
        for k in range(5):
            self.assertEqual(read(self.path("one", "t%d.html" % k), "rb"), read(self.path("many", "t%d.html" % k), "rb"))

    def test_usage(self):
        cases = [([], 2, "no input file"), (["-j", "0", "x"], 2, "-j takes"), (["--encoding=koi8", "x"], 2, "unknown encoding"),
                 (["--frobnicate", "x"], 2, "unknown option"), (["-o", self.path("nope"), "a", "b"], 2, "not a folder"),
                 (["-", "-"], 2, "only once"), (["--dict=", "x"], 2, "option --dict needs a value"),
                 (["--dict", "", "x"], 2, "option --dict needs a value"),
                 (["--data=", "x"], 2, "option --data needs a value"), (["-o", "", "x"], 2, "option -o needs a value")]
        for args, code, message in cases:
            with self.subTest(args=args):
                r = run([GLOSS] + args)
                self.assertEqual(r.returncode, code)
                self.assertIn(message, r.stderr.decode())
                self.assertEqual(r.stdout, b"")
        v = run([GLOSS, "--version"])
        self.assertEqual((v.returncode, v.stdout), (0, b"gloss (arabic-ru-toolkit) 1.0.0\n"))
        h = run([GLOSS, "--help"])
        self.assertEqual(h.returncode, 0)
        self.assertTrue(h.stdout.startswith(b"Usage: gloss [options] FILE..."))

    def test_debug_shows_the_forms_without_an_entry(self):
        write(self.path("t.txt"), "\u0648\u0627\u0644\u0643\u062a\u0627\u0628".encode("utf-8"))
        plain = GlossPage(run([GLOSS, "-", "--data", data_folder(self.path("d"), SOURCE)],
                              stdin=self.text_file("t.txt")).stdout.decode())
        debug = GlossPage(run([GLOSS, "--debug", "-", "--data", self.path("d")],
                              stdin=self.text_file("t.txt")).stdout.decode())
        self.assertEqual(plain.words[0]["glosses"], debug.words[0]["glosses"])
        self.assertEqual(plain.words[0]["trace"], 0)
        self.assertGreater(debug.words[0]["trace"], 3)

    def test_the_data_is_found_beside_the_program_wherever_it_lies(self):
        root = self.path("moved")
        os.makedirs(os.path.join(root, "bin"))
        shutil.copy(GLOSS, os.path.join(root, "bin"))
        shutil.copytree(os.path.join(BUILD, "share"), os.path.join(root, "share"))
        write(self.path("t.txt"), "\u0643\u062a\u0627\u0628".encode("utf-8"))
        r = run([os.path.join(root, "bin", "gloss"), self.path("t.txt")])
        self.assertEqual(r.returncode, 0, r.stderr)
        shutil.rmtree(os.path.join(root, "share"))
        r = run([os.path.join(root, "bin", "gloss"), self.path("t.txt")])
        self.assertEqual(r.returncode, 1)
        self.assertIn(os.path.join(root, "bin", "../share/"), r.stderr.decode())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
