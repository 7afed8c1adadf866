#!/usr/bin/env python3
"""gloss against its host, on real files, pipes and descriptors: closed
standard descriptors, a reader that goes away, a full console, pages that are
written whole or not at all (a text that cannot be read, a file past its size
limit, SIGINT and SIGTERM, a folder that may not be written), pages written
in place (devices, FIFOs), the folder of -o made when missing, and control
characters in what it says.

usage: gloss_host_test.py SOURCE_DIR BUILD_DIR [unittest args]"""

import os
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SOURCE, BUILD = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
del sys.argv[1:3]
GLOSS = os.path.join(BUILD, "bin", "gloss")
EXAMPLE = os.path.join(SOURCE, "examples", "kindi_first_philosophy_ar.txt")
# Three words of windows-1256 that the example's dictionary translates.
SHORT = "\u0643\u062a\u0628 \u0628\u064a\u062a \u0643\u062a\u0628\r\n".encode("cp1256")


def example():
    with open(EXAMPLE, "rb") as f:
        return f.read()


def complete(data):
    """Whether data is a whole page: its first line and its last."""
    return data.startswith(b"<!DOCTYPE html>\n") and data.endswith(b"</html>\n")


def as_nobody(argv):
    """The command run as an ordinary user, when the test itself is root."""
    if os.geteuid() != 0:
        return argv
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + argv


class Case(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="gloss-host-")
        os.chmod(self.dir, 0o755)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, *names):
        return os.path.join(self.dir, *names)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_gloss(self, args, **kw):
        kw.setdefault("stdin", subprocess.DEVNULL)
        kw.setdefault("capture_output", "stdout" not in kw and "stderr" not in kw)
        return subprocess.run([GLOSS] + args, cwd=self.dir, timeout=300, **kw)

    def temporaries(self, folder=None):
        folder = folder or self.dir
        return sorted(n for n in os.listdir(folder) if ".gloss-" in n and n.endswith(".tmp"))


def close_fd(fd):
    return lambda: os.close(fd)


class ClosedDescriptors(Case):
    """A descriptor 0, 1 or 2 closed at the start is given /dev/null, so no
    page takes its number and receives console lines."""

    def inputs(self, n=20):
        names = []
        for i in range(n):
            names.append("t%02d.txt" % i)
            self.write(names[-1], SHORT)
        return names

    def test_closed_standard_output_with_many_jobs(self):
        names = self.inputs()
        r = self.run_gloss(["-j", "16"] + names, stdout=None, stderr=subprocess.PIPE, preexec_fn=close_fd(1))
        # The first line of figures fails: nothing more is said, the pages are all made.
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b"")
        for name in names:
            self.assertTrue(complete(self.read(name[:-4] + ".html")), name)

    def test_closed_standard_error_with_many_jobs(self):
        names = self.inputs()
        # The missing file is told while the other pages are being written.
        r = self.run_gloss(["-j", "16", "missing.txt"] + names, stdout=subprocess.PIPE, stderr=None,
                           preexec_fn=close_fd(2))
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout.decode().splitlines(), [n + ": 3 words, 3 translated (100.0%)" for n in names])
        for name in names:
            self.assertTrue(complete(self.read(name[:-4] + ".html")), name)

    def test_a_page_for_a_closed_standard_output(self):
        self.write("t.txt", SHORT)
        r = self.run_gloss(["-o", "-", "t.txt"], stdout=None, stderr=subprocess.PIPE, preexec_fn=close_fd(1))
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b"gloss: t.txt: cannot write the page to standard output: the stream is closed\n")

    def test_closed_standard_input_reads_as_empty(self):
        r = self.run_gloss(["-o", "stdin.html", "-"], stdin=None, preexec_fn=close_fd(0))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, b"-: 0 words, 0 translated (0%)\n")
        self.assertTrue(complete(self.read("stdin.html")))


class FailingConsole(Case):
    """A console that fails never touches the pages: each is finished and
    put in place, nothing more is said, and the run ends with 1. A page on
    standard output is the one that may be cut."""

    def texts(self):
        self.write("a.txt", SHORT)
        self.write("b.txt", SHORT * 2)
        self.write("big.txt", example() * 8)
        return ["a.txt", "b.txt", "big.txt"]

    def test_a_reader_that_went_away(self):
        names = self.texts()
        rd, wr = os.pipe()
        os.close(rd)  # as after `| head -c 10`
        try:
            r = self.run_gloss(["-j", "4"] + names, stdout=wr, stderr=subprocess.PIPE, restore_signals=True)
        finally:
            os.close(wr)
        self.assertEqual(r.returncode, 1)  # not killed by SIGPIPE
        self.assertEqual(r.stderr, b"")
        for name in names:
            self.assertTrue(complete(self.read(name[:-4] + ".html")), name)
        self.assertEqual(self.temporaries(), [])

    def test_a_full_console(self):
        names = self.texts()
        with open("/dev/full", "wb") as full:
            r = self.run_gloss(names, stdout=full, stderr=subprocess.PIPE)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b"")
        for name in names:
            self.assertTrue(complete(self.read(name[:-4] + ".html")), name)

    def test_a_page_on_a_reader_that_went_away(self):
        self.texts()
        rd, wr = os.pipe()
        os.close(rd)
        try:
            with open(self.path("big.txt"), "rb") as text:
                r = self.run_gloss(["-"], stdin=text, stdout=wr, stderr=subprocess.PIPE, restore_signals=True)
        finally:
            os.close(wr)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr,
                         b"gloss: -: cannot write the page to standard output: broken pipe: the reader has gone\n")


class WholePages(Case):
    """A page that is missing or a regular file is written beside it and
    takes its place only when complete."""

    def test_a_text_that_cannot_be_read_leaves_the_page_before(self):
        self.write("kk.html", b"the page before")
        before = os.stat(self.path("kk.html"))
        r = self.run_gloss(["--encoding=utf-8", "-o", "kk.html", "/proc/self/mem"])
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b"gloss: /proc/self/mem: input/output error\n")
        self.assertEqual(self.read("kk.html"), b"the page before")
        self.assertEqual(os.stat(self.path("kk.html")).st_ino, before.st_ino)
        self.assertEqual(self.temporaries(), [])

    def test_a_page_past_the_size_limit_leaves_the_page_before(self):
        self.write("big.txt", example())
        self.write("big.html", b"the page before")
        limit = 256 * 1024  # the page of the example takes some MB

        def bounded():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        r = self.run_gloss(["big.txt"], preexec_fn=bounded, restore_signals=True)
        self.assertEqual(r.returncode, 1)  # not killed by SIGXFSZ
        self.assertEqual(r.stderr, b"gloss: big.txt: cannot write the page big.html: "
                                   b"the file would pass the size allowed\n")
        self.assertEqual(self.read("big.html"), b"the page before")
        self.assertEqual(self.temporaries(), [])

    def stop_in_the_middle(self, sig):
        """gloss on a.txt, then on a FIFO that gives part of a text and then
        nothing: sig comes while the second page is written."""
        self.write("a.txt", SHORT)
        self.write("b.html", b"the page before")
        os.mkfifo(self.path("b"))
        feed = example() * 3  # more than a pipe holds: gloss is in the middle of it
        fed = threading.Event()

        def writer():
            try:
                with open(self.path("b"), "wb") as f:
                    f.write(feed)
                    fed.wait(120)  # held open: no end of the text comes
            except OSError:
                pass

        t = threading.Thread(target=writer, daemon=True)
        t.start()
        p = subprocess.Popen([GLOSS, "--encoding=windows-1256", "a.txt", "b"], cwd=self.dir,
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 60
        while ".b.html.gloss-2.tmp" not in self.temporaries() and time.monotonic() < deadline \
                and p.poll() is None:
            time.sleep(0.01)
        self.assertEqual(self.temporaries(), [".b.html.gloss-2.tmp"])
        p.send_signal(sig)
        out, err = p.communicate(timeout=60)
        fed.set()
        t.join(10)
        return p.returncode, out, err

    def test_sigint_takes_the_temporary_file_away(self):
        code, _, err = self.stop_in_the_middle(signal.SIGINT)
        self.assertEqual(code, 130)
        self.assertEqual(self.temporaries(), [])
        self.assertEqual(self.read("b.html"), b"the page before")
        self.assertTrue(complete(self.read("a.html")))  # already in place: it stays
        self.assertEqual(err, b"")

    def test_sigterm_takes_the_temporary_file_away(self):
        code, _, _ = self.stop_in_the_middle(signal.SIGTERM)
        self.assertEqual(code, 143)
        self.assertEqual(self.temporaries(), [])
        self.assertEqual(self.read("b.html"), b"the page before")
        self.assertTrue(complete(self.read("a.html")))

    def test_a_symbolic_link_is_followed_to_the_page_it_leads_to(self):
        os.mkdir(self.path("real"))
        self.write("real/target.html", b"the page before")
        os.symlink("real/target.html", self.path("link.html"))
        self.write("t.txt", SHORT)
        r = self.run_gloss(["-o", "link.html", "t.txt"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(os.readlink(self.path("link.html")), "real/target.html")
        self.assertTrue(complete(self.read("real/target.html")))
        self.assertEqual(self.temporaries(), [])
        self.assertEqual(self.temporaries(self.path("real")), [])

    def test_a_page_has_the_mode_of_a_new_file(self):
        self.write("t.txt", SHORT)
        self.write("old.txt", SHORT)
        self.write("old.html", b"the page before")
        os.chmod(self.path("old.html"), 0o600)
        r = self.run_gloss(["t.txt", "old.txt"], preexec_fn=lambda: os.umask(0o027))
        self.assertEqual(r.returncode, 0, r.stderr)
        for name in ("t.html", "old.html"):
            self.assertEqual(stat.S_IMODE(os.stat(self.path(name)).st_mode), 0o640, name)
            self.assertTrue(complete(self.read(name)))

    def test_devices_and_fifos_are_written_in_place(self):
        self.write("t.txt", SHORT)
        r = self.run_gloss(["-o", "/dev/null", "t.txt"])
        self.assertEqual(r.returncode, 0, r.stderr)
        os.mkfifo(self.path("page.fifo"))
        got = []

        def reader():
            with open(self.path("page.fifo"), "rb") as f:
                got.append(f.read())

        t = threading.Thread(target=reader, daemon=True)
        t.start()
        r = self.run_gloss(["-o", "page.fifo", "t.txt"])
        t.join(60)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(got and complete(got[0]))
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.path("page.fifo")).st_mode))
        self.assertEqual(self.temporaries(), [])

    def test_refusals_come_before_any_temporary_file(self):
        self.write("t.txt", SHORT)
        os.symlink("t.txt", self.path("t-link.html"))
        before = sorted(os.listdir(self.dir))
        for args, said in [
            (["-o", "t.txt", "t.txt"], "the page t.txt would overwrite the input t.txt; refused"),
            (["-o", "t-link.html", "t.txt"], "the page t-link.html would overwrite the input t.txt; refused"),
        ]:
            r = self.run_gloss(args)
            self.assertEqual(r.returncode, 1)
            self.assertEqual(r.stderr.decode(), "gloss: t.txt: %s\n" % said)
            self.assertEqual(sorted(os.listdir(self.dir)), before)
        self.assertEqual(self.read("t.txt"), SHORT)

    def test_a_folder_that_may_not_be_written_is_named(self):
        os.mkdir(self.path("d"))
        self.write("d/t.txt", SHORT)
        self.write("d/t.html", b"the page before")
        os.chmod(self.path("d/t.html"), 0o666)  # the page itself may be written, its folder not
        os.chmod(self.path("d"), 0o555)
        try:
            r = subprocess.run(as_nobody([GLOSS, "d/t.txt"]), cwd=self.dir, stdin=subprocess.DEVNULL,
                               capture_output=True, timeout=300)
        finally:
            os.chmod(self.path("d"), 0o755)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b"gloss: d/t.txt: cannot write the page d/t.html: the folder d: access denied\n")
        self.assertEqual(self.read("d/t.html"), b"the page before")

    def test_a_page_in_a_missing_folder_and_a_folder_as_input(self):
        self.write("t.txt", SHORT)
        os.mkdir(self.path("notes"))
        os.mkdir(self.path("x.html"))
        self.write("x.txt", SHORT)
        for args, said in [
            (["-o", "nowhere/t.html", "t.txt"], "gloss: t.txt: cannot write the page nowhere/t.html: "
                                                "the folder nowhere: no such folder\n"),
            (["notes"], "gloss: notes: is a folder\n"),
            (["x.txt"], "gloss: x.txt: cannot write the page x.html: is a folder\n"),
        ]:
            r = self.run_gloss(args)
            self.assertEqual(r.returncode, 1)
            self.assertEqual(r.stderr.decode(), said)
        self.assertFalse(os.path.exists(self.path("nowhere")))


class OutputFolder(Case):
    """An -o value that ends in '/' is a folder, made when missing: the
    last folder of its path only, with the mode 0777 less the umask."""

    def test_made_when_missing(self):
        self.write("a.txt", SHORT)
        self.write("b.txt", SHORT)
        for umask, mode in ((0o022, 0o755), (0o077, 0o700)):
            folder = "pages-%o" % umask
            r = self.run_gloss(["-o", folder + "/", "a.txt", "b.txt"], preexec_fn=lambda u=umask: os.umask(u))
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(stat.S_IMODE(os.stat(self.path(folder)).st_mode), mode)
            for name in ("a.html", "b.html"):
                self.assertTrue(complete(self.read(os.path.join(folder, name))))
        # Made once, it is a folder like any other.
        r = self.run_gloss(["-o", "pages-22/", "a.txt", "b.txt"])
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_only_the_last_folder_is_made(self):
        self.write("a.txt", SHORT)
        r = self.run_gloss(["-o", "x/y/", "a.txt"])
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b"gloss: -o x/y/: cannot make the folder: no such folder\n")
        self.assertFalse(os.path.exists(self.path("x")))

    def test_a_file_is_no_folder(self):
        self.write("a.txt", SHORT)
        r = self.run_gloss(["-o", "a.txt/", "a.txt"])
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b"gloss: -o a.txt/: not a folder\n")

    def test_without_the_slash_it_names_the_page(self):
        self.write("a.txt", SHORT)
        r = self.run_gloss(["-o", "pages", "a.txt"])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(complete(self.read("pages")))

    def test_no_folder_for_standard_output(self):
        with open(EXAMPLE, "rb") as text:
            r = self.run_gloss(["-o", "new/", "-"], stdin=text)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(complete(r.stdout))
        self.assertFalse(os.path.exists(self.path("new")))


class ControlCharacters(Case):
    """What file names and data lines carry reaches the terminal as \\xHH."""

    def test_in_a_file_name(self):
        r = self.run_gloss(["a\x1b[31mb\nc.txt"])
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, b"gloss: a\\x1B[31mb\\x0Ac.txt: no such file\n")
        name = b"\xc8\xed\xca.txt"  # windows-1256, no UTF-8
        with open(os.path.join(self.dir.encode(), name), "wb") as f:
            f.write(SHORT)
        r = subprocess.run([GLOSS.encode(), name], cwd=self.dir, capture_output=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, b"\\xC8\\xED\\xCA.txt: 3 words, 3 translated (100.0%)\n")

    def test_in_a_data_line(self):
        folder = self.path("data")
        os.mkdir(folder)
        for name in ("arab0.r", "arab1.r", "pravila.txt"):
            shutil.copy(os.path.join(SOURCE, "examples", name), folder)
        shutil.copy(os.path.join(SOURCE, "replacer", "tables", "1256-strip.zam"), folder)
        self.write("data/slovarh-large.txt", "\u0643\u062a\u0627\u0628\tn\t\u043a\u043d\u0438\u0433\u0430\n"
                                             "\x1b]0;owned\x07\tn\tx\n".encode("utf-8"))
        self.write("t.txt", SHORT)
        r = self.run_gloss(["--data", folder, "t.txt"])
        self.assertEqual(r.returncode, 1)
        line = r.stderr.decode().splitlines()[0]
        self.assertEqual(line, "gloss: %s/slovarh-large.txt:2: '\\x1B' (U+001B) in the headword is not an "
                               "Arabic letter" % folder)
        self.assertNotIn(b"\x1b", r.stderr)
        self.assertNotIn(b"\x07", r.stderr)


class OtherFailures(Case):
    """Failures of the host in words, where a real host can make them."""

    def test_words_of_the_host_errors(self):
        self.write("t.txt", SHORT)
        os.symlink("loop-b", self.path("loop-a"))
        os.symlink("loop-a", self.path("loop-b"))
        sock = socket.socket(socket.AF_UNIX)
        sock.bind(self.path("sock"))
        self.addCleanup(sock.close)
        long_name = "n" * 300 + ".txt"
        for args, said in [
            (["t.txt/x.txt"], "t.txt/x.txt: a part of the path is not a folder"),
            (["loop-a"], "loop-a: too many symbolic links on the way"),
            ([long_name], long_name + ": the name is too long"),
            (["sock"], "sock: no such device or address (ENXIO)"),
            (["-o", "/dev/full", "t.txt"], "t.txt: cannot write the page /dev/full: no space left on the device"),
        ]:
            r = self.run_gloss(args)
            self.assertEqual(r.returncode, 1, args)
            self.assertEqual(r.stderr.decode(), "gloss: %s\n" % said)


if __name__ == "__main__":
    unittest.main()
