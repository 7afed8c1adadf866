#!/usr/bin/env python3
"""The three programs against what the host can do to them that an in-memory
file system cannot: inputs that are pipes, FIFOs or /proc files, a wait for
Enter while the text itself comes on standard input, outputs that cannot take
a time stamp, closed or broken or non-blocking standard output, a page named
like a missing input, and the shared run log under a lock.

usage: host_test.py HTMLENC REPLACER_TESTLOG TRANSLATOR EXAMPLES_DIR [unittest args]
(REPLACER_TESTLOG is the build of replacer whose run log is runlog/protokol.txt
in the current folder.)"""

import fcntl
import os
import pty
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

HTMLENC = REPLACER = TRANSLATOR = EXAMPLES = ""
SAME_FILE = b"Whodnoj i wyhodnoj fajl odin !!!\r\n"
TABLE = b"ZAMENA\r\n^$^\r\nab\r\nXY\r\n"
OLD = 1_000_000_000  # a time stamp well in the past: 2001-09-09


def cp1256(text):
    return text.encode("cp1256")


# A text in windows-1256 whose first line the dictionary below translates.
TEXT = cp1256("من في\r\nعلى\r\n")


def summary(folder):
    """The figures of the summary line of protokol.txt."""
    line = folder.read("protokol.txt").split(b"\r\n")[0]
    head = b"Wsego slow, slow s perew., otno[.:"
    assert line.startswith(head), line
    return line[len(head):].split()


class Folder:
    """A fresh folder; removed afterwards."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="host-test-")
        os.chmod(self.dir, 0o755)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def translator_data(self, collide=False):
        for name in ("arab0.r", "arab1.r"):
            shutil.copy(os.path.join(EXAMPLES, name), self.dir)
        # Headwords in the working alphabet: من mn, في fy, على `lY.
        lines = [b"\xac\xad\tf\tiz", b"\xe4\xeb\tf\tw", b"\xe7\xab\x9b\tf\tna"]
        if collide:
            lines.append(b"\xac\xad\tf\tot")
        self.write("slovarh.txt", b"\r\n".join(lines) + b"\r\n")
        self.write("pravila.txt", b"x.........\t*\tf.........\t*\t.\r\n")

    def cleanup(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def run(argv, cwd, **kw):
    kw.setdefault("stdin", subprocess.DEVNULL)
    kw.setdefault("capture_output", True)
    return subprocess.run(argv, cwd=cwd, timeout=60, **kw)


def feed_fifo(path, data):
    """Writes data into the FIFO from a thread, as another program would."""

    def writer():
        with open(path, "wb") as f:
            f.write(data)

    t = threading.Thread(target=writer, daemon=True)
    t.start()
    return t


class Case(unittest.TestCase):
    def setUp(self):
        self.f = Folder()
        self.addCleanup(self.f.cleanup)


class NonRegularInputs(Case):
    """An input that is not a regular file, or a regular file whose size
    reads as 0, gives the output the same bytes from it as from a regular file."""

    def programs(self):
        # (name, argv with IN and OUT in place of the files, data of the input)
        self.f.write("t.zam", TABLE)
        self.f.translator_data()
        return [
            ("htmlenc", [HTMLENC, "IN", "OUT"], b"Mir \xd0\x9c\xd0\xb8\xd1\x80\r\nab\r\n"),
            ("replacer", [REPLACER, "-nco", "t.zam", "IN", "OUT"], b"hello ab world\nab\n" * 3000),
            ("translator", [TRANSLATOR, "IN", "OUT"], TEXT),
        ]

    def baseline(self, argv, data):
        self.f.write("regular.txt", data)
        r = run([a.replace("IN", "regular.txt").replace("OUT", "want.out") for a in argv], self.f.dir)
        self.assertEqual(r.returncode, 0)
        return r.stdout, self.f.read("want.out")

    def check(self, name, argv, data, source, **kw):
        out, want = self.baseline(argv, data)
        with self.subTest(program=name, input=source):
            r = run([a.replace("IN", source).replace("OUT", "got.out") for a in argv], self.f.dir, **kw)
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertEqual(self.f.read("got.out"), want)
            if name != "translator":  # the translator's console names no input bytes
                self.assertEqual(r.stdout, out)

    def test_pipe_as_dev_stdin(self):
        for name, argv, data in self.programs():
            self.check(name, argv, data, "/dev/stdin", stdin=None, input=data)

    def test_fifo(self):
        for name, argv, data in self.programs():
            fifo = self.f.path("fifo")
            os.mkfifo(fifo)
            t = feed_fifo(fifo, data)
            self.check(name, argv, data, "fifo")
            t.join(5)
            os.unlink(fifo)

    def test_proc_file_of_size_zero(self):
        proc = "/proc/sys/kernel/ostype"
        self.assertEqual(os.stat(proc).st_size, 0)
        with open(proc, "rb") as f:
            data = f.read()
        self.assertTrue(data)
        for name, argv, _ in self.programs():
            self.check(name, argv, data, proc)

    def test_output_of_a_fifo_keeps_its_own_time(self):
        """A FIFO has no time stamp worth carrying: the output keeps the
        time it was written, even when the FIFO says it is old."""
        for name, argv, data in self.programs():
            if name == "translator":
                continue  # the page never takes the input's time
            fifo = self.f.path("fifo")
            os.mkfifo(fifo)
            os.utime(fifo, (OLD, OLD))
            t = feed_fifo(fifo, data)
            before = time.time() - 5
            r = run([a.replace("IN", "fifo").replace("OUT", "got.out") for a in argv], self.f.dir)
            t.join(5)
            with self.subTest(program=name):
                self.assertEqual(r.returncode, 0)
                self.assertGreater(os.stat(self.f.path("got.out")).st_mtime, before)
            os.unlink(fifo)

    def test_empty_regular_file_still_stamped(self):
        self.f.write("t.zam", TABLE)
        self.f.write("empty.txt", b"")
        os.utime(self.f.path("empty.txt"), ns=(OLD * 10**9 + 123, OLD * 10**9 + 123))
        r = run([REPLACER, "-nc", "t.zam", "empty.txt", "out.txt"], self.f.dir)
        self.assertEqual(r.returncode, 0)
        self.assertEqual(self.f.read("out.txt"), b"")
        self.assertEqual(os.stat(self.f.path("out.txt")).st_mtime_ns, OLD * 10**9 + 123)


class WaitForEnter(Case):
    """A collision report waits for Enter; with the text on a pipe given as
    /dev/stdin, that wait must not eat the text's first line."""

    def test_without_a_terminal_the_run_goes_on(self):
        self.f.translator_data(collide=True)
        self.f.write("regular.txt", TEXT)
        want = run([TRANSLATOR, "regular.txt", "want.htm"], self.f.dir)
        self.assertEqual(want.returncode, 0)
        r = subprocess.run([TRANSLATOR, "/dev/stdin", "page.htm"], cwd=self.f.dir, input=TEXT,
                           capture_output=True, timeout=60, start_new_session=True)
        self.assertEqual(r.returncode, 0)
        self.assertEqual(self.f.read("page.htm"), self.f.read("want.htm"))
        self.assertEqual(summary(self.f), [b"3", b"3", b"1.0000"])

    def test_regular_file_on_standard_input_is_not_the_input(self):
        """The wait still reads standard input when it is not the text: a
        regular file on standard input has an offset of its own."""
        self.f.translator_data(collide=True)
        self.f.write("text.txt", TEXT)
        with open(self.f.path("text.txt"), "rb") as stdin:
            r = run([TRANSLATOR, "/dev/stdin", "page.htm"], self.f.dir, stdin=stdin)
        self.assertEqual(r.returncode, 0)
        self.assertEqual(summary(self.f), [b"3", b"3", b"1.0000"])

    def test_with_a_terminal_the_wait_reads_the_terminal(self):
        self.f.translator_data(collide=True)
        rd, wr = os.pipe()
        pid, master = pty.fork()
        if pid == 0:  # the child: the pty is its controlling terminal, the text comes on a pipe
            os.chdir(self.f.dir)
            os.dup2(rd, 0)
            os.close(rd)
            os.close(wr)
            try:
                os.execv(TRANSLATOR, [TRANSLATOR, "/dev/stdin", "page.htm"])
            finally:
                os._exit(127)
        os.close(rd)
        os.write(wr, TEXT)
        os.close(wr)
        seen = b""
        deadline = time.time() + 20
        while b"odnu statx" not in seen and time.time() < deadline:
            if select.select([master], [], [], 0.5)[0]:
                try:
                    seen += os.read(master, 4096)
                except OSError:
                    break
        self.assertIn(b"odnu statx", seen)
        time.sleep(0.5)
        finished, _ = os.waitpid(pid, os.WNOHANG)
        self.assertEqual(finished, 0, "the run did not wait for Enter on the terminal")
        self.assertFalse(os.path.exists(self.f.path("protokol.txt")))
        os.write(master, b"\r")
        deadline = time.time() + 20
        status = None
        while time.time() < deadline:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                break
            if select.select([master], [], [], 0.2)[0]:
                try:
                    os.read(master, 4096)
                except OSError:
                    pass
        else:
            os.kill(pid, signal.SIGKILL)
            self.fail("the run did not end after Enter")
        os.close(master)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        self.assertEqual(summary(self.f), [b"3", b"3", b"1.0000"])


def as_nobody(argv):
    """The command run as an ordinary user, when the test itself is root."""
    if os.geteuid() != 0:
        return argv
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + argv


class TimeStamps(Case):
    """Carrying the input's time stamp onto an output that cannot take it is
    no failure of the conversion once its bytes are complete."""

    def stamping_programs(self):
        self.f.write("t.zam", TABLE)
        self.f.write("in.txt", b"ab cd\r\n")
        os.utime(self.f.path("in.txt"), (OLD, OLD))
        return [("htmlenc", [HTMLENC, "in.txt"]), ("replacer", [REPLACER, "-nc", "t.zam", "in.txt"])]

    def programs_for_nobody(self):
        """Copies of the programs that an ordinary user may run."""
        progs = []
        for name, argv in self.stamping_programs():
            copy = self.f.path(name)
            shutil.copy(argv[0], copy)
            os.chmod(copy, 0o755)
            progs.append((name, [copy] + argv[1:]))
        for name in ("t.zam", "in.txt"):
            os.chmod(self.f.path(name), 0o644)
        return progs

    def test_dev_null(self):
        before = os.stat("/dev/null").st_mtime_ns
        for name, argv in self.programs_for_nobody():
            with self.subTest(program=name):
                r = run(as_nobody(argv + ["/dev/null"]), self.f.dir)
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertNotIn(b"Runtime error", r.stdout)
        self.assertNotEqual(os.stat("/dev/null").st_mtime_ns // 10**9, OLD)
        if os.geteuid() == 0:  # as root nothing but the stamp could have changed it
            self.assertGreaterEqual(os.stat("/dev/null").st_mtime_ns, before)

    def test_dev_null_as_root_is_left_alone(self):
        for name, argv in self.stamping_programs():
            with self.subTest(program=name):
                r = run(argv + ["/dev/null"], self.f.dir)
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertNotEqual(os.stat("/dev/null").st_mtime, OLD)

    def test_fifo_output(self):
        for name, argv in self.programs_for_nobody():
            fifo = self.f.path("out.fifo")
            os.mkfifo(fifo)
            os.chmod(fifo, 0o666)
            got = []

            def reader():
                with open(fifo, "rb") as f:
                    got.append(f.read())

            t = threading.Thread(target=reader, daemon=True)
            t.start()
            r = run(as_nobody(argv + ["out.fifo"]), self.f.dir)
            t.join(10)
            with self.subTest(program=name):
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertNotIn(b"Runtime error", r.stdout)
                self.assertTrue(got and got[0])
            os.unlink(fifo)

    def test_writable_file_of_another_owner(self):
        if os.geteuid() != 0:
            self.skipTest("needs root to make a file that belongs to someone else")
        for name, argv in self.programs_for_nobody():
            out = self.f.path("theirs.out")
            self.f.write("theirs.out", b"old")
            os.chmod(out, 0o666)  # root's file, writable by everyone
            os.chmod(self.f.dir, 0o777)
            r = run(as_nobody(argv + ["theirs.out"]), self.f.dir)
            with self.subTest(program=name):
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertNotIn(b"Runtime error", r.stdout)
                own = run(argv + ["mine.out"], self.f.dir)
                self.assertEqual(self.f.read("theirs.out"), self.f.read("mine.out"), own.stdout)
            os.chmod(self.f.dir, 0o755)


def closed_stdout():
    os.close(1)


class StandardOutput(Case):
    def data_runs(self):
        self.f.write("t.zam", TABLE)
        self.f.write("in.txt", b"ab \x80 cd\r\n" * 100)
        self.f.translator_data(collide=True)  # the collision's wait flushes the console early
        self.f.write("text.txt", TEXT * 100)
        return [
            ("htmlenc", [HTMLENC, "in.txt", "out.txt"]),
            ("replacer", [REPLACER, "-nco", "t.zam", "in.txt", "out.txt"]),
            ("translator", [TRANSLATOR, "text.txt", "out.txt"]),
        ]

    def test_closed_standard_output_is_a_failing_one(self):
        """No console line lands in a data file that took descriptor 1: what
        the run wrote of its outputs is a part of what a normal run writes."""
        for name, argv in self.data_runs():
            with self.subTest(program=name):
                want = run(argv, self.f.dir)
                self.assertEqual(want.returncode, 0)
                outputs = {out: self.f.read(out) for out in ("out.txt", "protokol.txt")
                           if os.path.exists(self.f.path(out))}
                for out in outputs:
                    os.unlink(self.f.path(out))
                r = subprocess.run(argv, cwd=self.f.dir, stdin=subprocess.DEVNULL, stdout=None,
                                   stderr=subprocess.PIPE, preexec_fn=closed_stdout, timeout=60)
                self.assertEqual(r.returncode, 101)
                self.assertEqual(r.stderr, b"")
                for out, data in outputs.items():
                    if os.path.exists(self.f.path(out)):
                        got = self.f.read(out)
                        self.assertEqual(got, data[:len(got)], out)
                        os.unlink(self.f.path(out))

    def test_broken_pipe_is_a_write_fault(self):
        for name, argv in self.data_runs():
            with self.subTest(program=name):
                rd, wr = os.pipe()
                os.close(rd)  # the reader has gone, as after `| head -2`
                r = subprocess.run(argv, cwd=self.f.dir, stdin=subprocess.DEVNULL, stdout=wr,
                                   stderr=subprocess.PIPE, timeout=60, restore_signals=True)
                os.close(wr)
                self.assertEqual(r.returncode, 101)
                self.assertEqual(r.stderr, b"")

    def test_full_non_blocking_standard_output_is_waited_for(self):
        self.f.write("bad.txt", b"\x80" * 20000)  # one console line per byte
        want = run([HTMLENC, "bad.txt", "want.htm"], self.f.dir)
        self.assertEqual(want.returncode, 0)
        self.assertGreater(len(want.stdout), 200000)  # far more than a pipe holds
        rd, wr = os.pipe()
        flags = fcntl.fcntl(wr, fcntl.F_GETFL)
        fcntl.fcntl(wr, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        p = subprocess.Popen([HTMLENC, "bad.txt", "got.htm"], cwd=self.f.dir, stdin=subprocess.DEVNULL,
                             stdout=wr)
        os.close(wr)
        time.sleep(0.5)  # let the pipe fill up
        got = b""
        with os.fdopen(rd, "rb") as f:
            got = f.read()
        self.assertEqual(p.wait(60), 0)
        self.assertEqual(got, want.stdout)
        self.assertEqual(self.f.read("got.htm"), self.f.read("want.htm"))


class PageNamedLikeAMissingInput(Case):
    """The page would become a file the run reads: refused before it is
    created, as when both exist."""

    def test_rows(self):
        rows = [
            ("missing input", ["missing.htm", "missing.htm"], None),
            ("missing input, other spelling", ["missing.htm", "./missing.htm"], None),
            ("missing input through its folder", ["sub/../missing.htm", "missing.htm"], None),
            ("missing dictionary", ["text.txt", "slovarh.txt"], "slovarh.txt"),
            ("missing rules", ["text.txt", "./pravila.txt"], "pravila.txt"),
            ("missing arab0.r", ["text.txt", "arab0.r"], "arab0.r"),
            ("missing arab1.r", ["text.txt", "arab1.r"], "arab1.r"),
        ]
        for what, args, missing in rows:
            with self.subTest(what):
                f = Folder()
                try:
                    f.translator_data()
                    os.mkdir(f.path("sub"))
                    f.write("text.txt", TEXT)
                    if missing:
                        os.unlink(f.path(missing))
                    before = sorted(os.listdir(f.dir))
                    r = run([TRANSLATOR] + args, f.dir)
                    self.assertEqual(r.returncode, 0)
                    self.assertEqual(r.stdout, SAME_FILE)
                    self.assertEqual(sorted(os.listdir(f.dir)), before)
                finally:
                    f.cleanup()

    def test_other_names_still_run(self):
        self.f.translator_data()
        r = run([TRANSLATOR, "missing.htm", "page.htm"], self.f.dir)
        self.assertEqual(r.returncode, 2)
        self.assertTrue(r.stdout.endswith(b"Runtime error 2: missing.htm\r\n"), r.stdout)


class RunLogLock(Case):
    def setUp(self):
        super().setUp()
        self.f.write("t.zam", TABLE)
        self.f.write("in.txt", b"ab\r\n")
        os.mkdir(self.f.path("runlog"))
        self.log = self.f.path("runlog/protokol.txt")

    def lines(self):
        return [l for l in self.f.read("runlog/protokol.txt").split(b"\r\n") if l]

    def test_waits_for_a_held_lock(self):
        self.f.write("runlog/protokol.txt", b"first line\r\n")
        holder = open(self.log, "rb+")
        fcntl.flock(holder, fcntl.LOCK_EX)
        p = subprocess.Popen([REPLACER, "-c", "t.zam", "in.txt", "out.txt"], cwd=self.f.dir,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        time.sleep(1.5)
        self.assertIsNone(p.poll(), "the run did not wait for the lock")
        self.assertEqual(self.f.read("runlog/protokol.txt"), b"first line\r\n")
        fcntl.flock(holder, fcntl.LOCK_UN)
        holder.close()
        self.assertEqual(p.wait(30), 0)
        lines = self.lines()
        self.assertEqual(len(lines), 2)
        self.assertEqual(lines[0], b"first line")

    def test_parallel_runs_lose_no_line(self):
        self.f.write("runlog/protokol.txt", b"first line\r\n" + b"\x1a")
        runs = [subprocess.Popen([REPLACER, "-c", "t.zam", "in.txt", f"out{i}.txt"], cwd=self.f.dir,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL) for i in range(40)]
        for p in runs:
            self.assertEqual(p.wait(60), 0)
        data = self.f.read("runlog/protokol.txt")
        self.assertNotIn(b"\x1a", data)
        self.assertEqual(len(self.lines()), 41)


def main():
    global HTMLENC, REPLACER, TRANSLATOR, EXAMPLES
    HTMLENC, REPLACER, TRANSLATOR, EXAMPLES = (os.path.abspath(a) for a in sys.argv[1:5])
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)


if __name__ == "__main__":
    main()
