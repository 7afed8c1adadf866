#!/usr/bin/env python3
"""gloss on what its host hands it to read, on real files: texts and
dictionaries that are pipes, /dev/stdin, <(...) or FIFOs; texts in UTF-16,
in damaged UTF-8, or no text at all; the sections of a word list and of
words joined by commas; ligatures of words; Latin words, digits and
addresses among the Arabic; the glosses of a slovarh.txt read as
windows-1256.

usage: gloss_input_test.py SOURCE_DIR BUILD_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gloss_pages import GlossPage, data_folder, run  # noqa: E402

SOURCE, BUILD = sys.argv[1], sys.argv[2]
GLOSS = os.path.join(BUILD, "bin", "gloss")
EXAMPLE = os.path.join(SOURCE, "examples", "kindi_first_philosophy_ar.txt")
LARGE = os.path.join(BUILD, "share", "arabic-ru-toolkit", "slovarh-large.txt")
KITAB = "\u0643\u062a\u0627\u0628"
QALA = "\u0642\u0627\u0644"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def body(page):
    """The page from its text on: what does not depend on the file's name."""
    return page[page.index(b"<main>"):]


def figures(stdout_or_stderr):
    """W words, T translated of the one line of figures."""
    line = stdout_or_stderr.decode().strip().splitlines()[-1]
    return line.split(": ", 1)[1]


def feed_fifo(path, data):
    """Writes data into the FIFO at path once a reader opens it."""
    def writer():
        with open(path, "wb") as f:
            f.write(data)
    t = threading.Thread(target=writer, daemon=True)
    t.start()
    return t


class GlossInput(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def path(self, *parts):
        return os.path.join(self.tmp, *parts)

    def gloss(self, args, **kw):
        kw.setdefault("timeout", 120)
        return run([GLOSS] + args, **kw)

    def test_a_text_that_is_a_pipe_or_a_fifo_is_read_whole(self):
        # 1.3 MB of windows-1256, and its UTF-8 form.
        text = read(EXAMPLE) * 20
        for name, data in (("1256.txt", text), ("utf8.txt", text.decode("cp1256").encode("utf-8"))):
            big = self.path(name)
            write(big, data)
            ref = self.gloss(["-o", self.path("ref.html"), big])
            self.assertEqual(ref.returncode, 0, ref.stderr)
            self.assertIn(b": 251180 words, ", ref.stdout)
            want = body(read(self.path("ref.html")))
            fifo = self.path("fifo")
            os.mkfifo(fifo)
            cases = [
                ("a pipe as /dev/stdin", "cat %s | %s -o %s /dev/stdin"),
                ("a pipe as <(...)", "%s -o %s <(cat %s)"),
                ("a FIFO", None),
            ]
            for label, shell in cases:
                with self.subTest(name + ", " + label):
                    page = self.path("page.html")
                    if shell is None:
                        feed_fifo(fifo, data)
                        r = self.gloss(["-o", page, fifo], timeout=60)
                    elif shell.startswith("cat"):
                        r = run(["bash", "-c", shell % (big, GLOSS, page)])
                    else:
                        r = run(["bash", "-c", shell % (GLOSS, page, big)])
                    self.assertEqual(r.returncode, 0, r.stderr)
                    self.assertEqual(figures(r.stdout), figures(ref.stdout))
                    self.assertEqual(body(read(page)), want)
            os.remove(fifo)

    def test_a_dictionary_that_is_a_pipe_or_a_fifo_is_read_whole(self):
        write(self.path("t.txt"), read(EXAMPLE))
        ref = self.gloss(["--dict", LARGE, "-o", self.path("ref.html"), self.path("t.txt")])
        self.assertEqual(ref.returncode, 0, ref.stderr)
        fifo = self.path("dict-fifo")
        os.mkfifo(fifo)
        feed_fifo(fifo, read(LARGE))
        r = self.gloss(["--dict", fifo, "-o", self.path("fifo.html"), self.path("t.txt")], timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        s = run(["bash", "-c", "%s --dict <(cat %s) -o %s %s" % (GLOSS, LARGE, self.path("sub.html"),
                                                                 self.path("t.txt"))])
        self.assertEqual(s.returncode, 0, s.stderr)
        want = body(read(self.path("ref.html")))
        for page, out in (("fifo.html", r.stdout), ("sub.html", s.stdout)):
            self.assertEqual(figures(out), figures(ref.stdout))
            self.assertEqual(body(read(self.path(page))), want)
        # A dictionary in slovarh.txt's format through a pipe too.
        folder = data_folder(self.path("data"), SOURCE)
        ref = self.gloss(["--data", folder, "-o", self.path("ref.html"), self.path("t.txt")])
        s = run(["bash", "-c", "%s --data %s --dict <(cat %s/slovarh.txt) -o %s %s" % (
            GLOSS, folder, folder, self.path("sub.html"), self.path("t.txt"))])
        self.assertEqual((ref.returncode, s.returncode), (0, 0), s.stderr)
        self.assertEqual(figures(s.stdout), figures(ref.stdout))
        self.assertNotIn(" 0 translated", figures(s.stdout))

    def test_utf16_with_or_without_a_mark_reads_as_its_utf8_form(self):
        text = (KITAB + " " + QALA + " \u0627\u0644\u0643\u062a\u0627\u0628\u060c ok\r\n") * 50
        write(self.path("utf8.txt"), text.encode("utf-8"))
        ref = self.gloss(["-o", self.path("ref.html"), self.path("utf8.txt")])
        self.assertEqual(ref.returncode, 0, ref.stderr)
        want = body(read(self.path("ref.html")))
        forms = [
            ("LE with its mark", "utf-16", []),  # Python writes the mark, little-endian here
            ("BE with its mark", None, []),
            ("LE without a mark", "utf-16-le", []),
            ("BE without a mark", "utf-16-be", []),
            ("LE given", "utf-16-le", ["--encoding=utf-16le"]),
            ("BE given", "utf-16-be", ["--encoding=utf-16be"]),
        ]
        for label, codec, options in forms:
            with self.subTest(label):
                data = b"\xfe\xff" + text.encode("utf-16-be") if codec is None else text.encode(codec)
                write(self.path("t16.txt"), data)
                r = self.gloss(options + ["-o", self.path("t16.html"), self.path("t16.txt")])
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stderr, b"")
                self.assertEqual(figures(r.stdout), figures(ref.stdout))
                self.assertEqual(body(read(self.path("t16.html"))), want)

    def test_a_damaged_utf8_text_is_read_as_utf8_with_its_invalid_sequences_counted(self):
        clean = ((KITAB + " " + QALA + "\r\n") * 400).encode("utf-8")
        # One invalid byte in the first 64 KB, three more further on.
        damaged = clean + b"\xff " + clean * 40 + b" \xc0\xaf \xe2\x80"
        write(self.path("d.txt"), damaged)
        write(self.path("c.txt"), clean + b" " + clean * 40 + b"   ")
        r = self.gloss(["-o", self.path("d.html"), self.path("d.txt")])
        c = self.gloss(["-o", self.path("c.html"), self.path("c.txt")])
        self.assertEqual((r.returncode, c.returncode), (0, 0), r.stderr)
        self.assertEqual(r.stderr.decode(), "gloss: %s: warning: 4 invalid UTF-8 sequences, each shown as U+FFFD\n"
                         % self.path("d.txt"))
        self.assertEqual(figures(r.stdout), figures(c.stdout))
        page = read(self.path("d.html")).decode("utf-8")
        self.assertEqual(page.count("\ufffd"), 4)
        self.assertNotIn("\u0637", GlossPage(page).text)  # no lead byte read as a windows-1256 letter

    def test_what_fits_no_encoding_is_refused_with_no_page_unless_an_encoding_is_given(self):
        cases = [
            ("latin1.txt", "caf\u00e9 cr\u00e8me br\u00fbl\u00e9e\r\n".encode("latin-1"),
             "neither UTF-8 (4 invalid sequences in 19 characters) nor windows-1256 (0 of the 4 bytes above "
             "127 are Arabic letters or marks); --encoding=windows-1256 reads it anyway", "windows-1256"),
            ("nul.bin", KITAB.encode("cp1256") + b"\x00\x01\x02" + bytes(range(256)) * 4,
             "not text: a NUL byte at byte 5; --encoding=windows-1256 reads it anyway", "windows-1256"),
            ("controls.txt", b"\x1b[1mbold\x1b[0m " + KITAB.encode("utf-8"),
             "not text: 2 control characters in 21 bytes; --encoding=windows-1256 reads it anyway", "windows-1256"),
            ("damaged.txt", (KITAB.encode("utf-8") + b"\xff\xfe ") * 3,
             "damaged UTF-8: 6 invalid sequences in 21 characters, more than one in 1,000; --encoding=utf-8 "
             "reads it anyway", "utf-8"),
        ]
        for name, data, message, encoding in cases:
            with self.subTest(name):
                write(self.path(name), data)
                page = self.path(name + ".html")
                r = self.gloss(["-o", page, self.path(name)])
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stderr.decode(), "gloss: %s: %s\n" % (self.path(name), message))
                self.assertEqual(r.stdout, b"")
                self.assertFalse(os.path.exists(page))
                forced = self.gloss(["--encoding=" + encoding, "-o", page, self.path(name)])
                self.assertEqual(forced.returncode, 0, forced.stderr)
                self.assertTrue(read(page).endswith(b"</html>\n"))

    def test_a_word_list_and_words_joined_by_commas_are_cut_into_sections(self):
        words = [w for w in read(EXAMPLE).decode("cp1256").split() if w.isalpha()][:4000]
        for label, sep, most in (("one word a line", "\r\n", 200), ("joined by commas", "\u060c", 500)):
            with self.subTest(label):
                text = sep.join(words[n % len(words)] for n in range(160000))
                write(self.path("list.txt"), text.encode("utf-8"))
                r = self.gloss(["-o", self.path("list.html"), self.path("list.txt")])
                self.assertEqual(r.returncode, 0, r.stderr)
                page = read(self.path("list.html"))
                # The words of each section, counted in the markup (a parser
                # takes a minute over a page of this size).
                parts = page.split(b'<section class="t">')[1:]
                sections = [p.count(b"<span class=w ") + p.count(b"<span class=u ") for p in parts]
                self.assertEqual(sum(sections), 160000)
                self.assertEqual(max(sections), most)
                self.assertEqual(len(sections), 160000 // most)
                # The sections after the first go on its one paragraph.
                self.assertTrue(all(p.startswith(b'<p class="c">') for p in parts[1:]))

    def test_a_ligature_of_words_is_one_word(self):
        text = QALA + " \ufdfa " + KITAB + " \ufdfb."
        write(self.path("l.txt"), text.encode("utf-8"))
        r = self.gloss(["-o", self.path("l.html"), self.path("l.txt")])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn(": 4 words, ", r.stdout.decode())
        page = GlossPage(read(self.path("l.html")).decode("utf-8"))
        self.assertEqual([w["display"] for w in page.words], [QALA, "\ufdfa", KITAB, "\ufdfb"])
        self.assertEqual(page.text.strip(), text)

    def test_latin_words_digits_and_addresses_are_text_with_the_readable_data(self):
        phrase = "see the page https://example.org/a_b?c=1&d in 2024 (v2.0)"
        text = QALA + " " + KITAB + ": " + phrase + ". " + KITAB + "\r\n"
        write(self.path("m.txt"), text.encode("utf-8"))
        r = self.gloss(["-o", self.path("m.html"), self.path("m.txt")])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn(": 3 words, ", r.stdout.decode())
        raw = read(self.path("m.html")).decode("utf-8")
        page = GlossPage(raw)
        self.assertEqual([w["display"] for w in page.words], [QALA, KITAB, KITAB])
        # Shown as written, in one left-to-right run; not in the summary's list.
        self.assertEqual(page.ltr, [phrase])
        self.assertEqual(page.text.strip(), text.strip())
        self.assertNotIn("example", page.summary)
        self.assertNotIn("see", page.summary)
        # With data in the translator's format a word is what translator reads:
        # the Latin words are words, so the counts differ.
        folder = data_folder(self.path("data"), SOURCE)
        t = self.gloss(["--data", folder, "-o", self.path("t.html"), self.path("m.txt")])
        self.assertEqual(t.returncode, 0, t.stderr)
        shown = [w["display"] for w in GlossPage(read(self.path("t.html")).decode("utf-8")).words]
        self.assertEqual(shown, [QALA, KITAB, "see", "the", "page", "https", "example", "org", "a_b", "c", "d",
                                 "in", "v", KITAB])

    def test_a_slovarh_gloss_shown_as_it_is_reads_its_bytes_as_windows_1256(self):
        # كتاب in the working alphabet, its gloss with Arabic and guillemets in windows-1256.
        slovarh = b"\xaa\xe2\xa0\xa1\tn\tkniga \xab" + "\u0627\u0644\u0643\u062a\u0627\u0628".encode("cp1256") \
            + b"\xbb\r\n"
        folder = data_folder(self.path("data"), SOURCE, slovarh)
        write(self.path("k.txt"), KITAB.encode("utf-8"))
        for option, gloss in (("--translit-glosses=no", "kniga"), ("--translit-glosses=yes", "\u043a\u043d\u0438\u0433\u0430")):
            with self.subTest(option):
                r = self.gloss(["--data", folder, option, "-o", self.path("k.html"), self.path("k.txt")])
                self.assertEqual(r.returncode, 0, r.stderr)
                page = GlossPage(read(self.path("k.html")).decode("utf-8"))
                self.assertEqual(page.words[0]["glosses"], [gloss + " \u00ab\u0627\u0644\u0643\u062a\u0627\u0628\u00bb"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
