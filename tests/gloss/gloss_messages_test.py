#!/usr/bin/env python3
"""gloss's messages against its man page: gloss is run into each message the
page lists (usage errors, failures of one file, of the folder of -o, of the
data, the warnings, and each failure of the host in its words), and

- every line it prints is one the page lists, word for word where the page
  has no placeholder;
- every message and every reason of the page is printed by some run, but
  for the few that no ordinary host can be made to give, named below.

The page's list is the one that man_pages_test.py checks the rendered page
against.

usage: gloss_messages_test.py SOURCE_DIR BUILD_DIR"""

import importlib.util
import os
import re
import resource
import shutil
import socket
import subprocess
import sys
import tempfile

SOURCE, BUILD = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
GLOSS = os.path.join(BUILD, "bin", "gloss")
SHORT = "\u0643\u062a\u0628 \u0628\u064a\u062a \u0643\u062a\u0628\r\n".encode("cp1256")

found = importlib.util.spec_from_file_location("man_pages", os.path.join(SOURCE, "tests", "install",
                                                                          "man_pages_test.py"))
man_pages = importlib.util.module_from_spec(found)
found.loader.exec_module(man_pages)
REASONS = man_pages.GLOSS_REASONS
TEMPLATES = [block[0] for block in man_pages.MESSAGES["gloss"] if block[0] not in REASONS]

# What an ordinary host cannot be made to give here, and why.
NOT_MADE = {
    "read-only file system": "needs a file system mounted read-only",
    "the file is a program that is running": "a page replaces a running program by a rename, which it allows",
    "disk quota exceeded": "needs quotas on the file system",
    "exists already": "a temporary name that exists is passed over for the next",
    "read error, write error": "every failure of a host call has an error of the host",
}

with open(GLOSS, "rb") as built:
    SANITIZED = b"__asan_init" in built.read()
if SANITIZED:
    # The sanitizers' own runtime needs descriptors of its own, and reports
    # its checks as failed when it has none.
    NOT_MADE["too many open files"] = "a sanitized build cannot run with few descriptors"

PLACEHOLDER = re.compile(r"\b(NAME|W|T|P|OPTION|ENC|FILE|PAGE|VOCAB|OTHER|DATA|DIR|LINE|TABLE|WHAT|N|PROC|REASON)\b"
                         r"|\.\.\.")


def reason_pattern(reason):
    if reason == "TEXT (ERRNO)":
        return r"[a-z][^()]* \(E[A-Z0-9]+\)"
    if reason == "read error, write error":
        return "read error|write error"
    return re.escape(reason)


def template_pattern(template):
    """The template as a regular expression: a REASON is one of the page's
    reasons (but for a damaged line of data, whose reasons are its own),
    every other placeholder some text."""
    parts = []
    pos = 0
    for m in PLACEHOLDER.finditer(template):
        parts.append(re.escape(template[pos:m.start()]))
        if m.group(0) == "REASON" and template != "FILE:LINE: REASON":
            parts.append("(?P<reason>" + "|".join("(?:%s)" % reason_pattern(r) for r in REASONS) + ")")
        else:
            parts.append(".+?")
        pos = m.end()
    parts.append(re.escape(template[pos:]))
    return re.compile("".join(parts))


PATTERNS = [(t, template_pattern(t)) for t in TEMPLATES]


def data_folder(folder, rules=None, slovarh=None, strip=None, expressions=None):
    os.makedirs(folder)
    for name in ("arab0.r", "arab1.r", "pravila.txt", "slovarh.txt"):
        shutil.copy(os.path.join(SOURCE, "examples", name), folder)
    shutil.copy(os.path.join(SOURCE, "replacer", "tables", "1256-strip.zam"), folder)
    for name, data in (("pravila.txt", rules), ("slovarh.txt", slovarh), ("1256-strip.zam", strip),
                       ("expressions.txt", expressions)):
        if data is not None:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    return folder


def lay_out(work):
    """The files the runs below need."""
    def put(name, data):
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)

    put("t.txt", SHORT)
    put("t.md", SHORT)
    put("x.txt", SHORT)
    os.mkdir(os.path.join(work, "x.html"))
    os.mkdir(os.path.join(work, "notes"))
    os.symlink("loop-b", os.path.join(work, "loop-a"))
    os.symlink("loop-a", os.path.join(work, "loop-b"))
    put("secret.txt", SHORT)
    os.chmod(os.path.join(work, "secret.txt"), 0o000)  # root reads it still: run as nobody
    data_folder(os.path.join(work, "ok"))
    data_folder(os.path.join(work, "cyclic"), rules=b"x......... * y......... * .\r\ny......... * x......... * .\r\n")
    data_folder(os.path.join(work, "literal"), rules=b"x......... * y......... abc .\r\n")
    data_folder(os.path.join(work, "proc"), rules=b"x......... * y......... * proc\r\n")
    with open(os.path.join(SOURCE, "examples", "slovarh.txt"), "rb") as f:
        first = [line for line in f.read().split(b"\r\n") if line and not line.startswith(b";")][0]
    data_folder(os.path.join(work, "collide"), slovarh=b"\r\n".join([first] * 22) + b"\r\n")
    data_folder(os.path.join(work, "damaged"), slovarh="\u0643\u062a\u0627\u0628\tn\n".encode("utf-8"))
    data_folder(os.path.join(work, "many-entries"), slovarh=b"".join(b"k%d n x\r\n" % i for i in range(40001)))
    letters = [chr(c) for c in range(0x0628, 0x063B) if c != 0x0629]
    words = [a + b for a in letters for b in letters]
    data_folder(os.path.join(work, "many-expressions"), expressions="".join(
        "%s %s\t%s %s\t\u0441\n" % (a, b, a, b) for a in words[:30] for b in words[:300]).encode("utf-8"))
    data_folder(os.path.join(work, "many-rules"), rules=b"x......... * y......... * .\r\n" * 501)
    data_folder(os.path.join(work, "no-rules"), rules=b"")
    data_folder(os.path.join(work, "no-entries"), slovarh=b"")
    os.remove(data_folder(os.path.join(work, "no-code"), ) + "/arab0.r")
    data_folder(os.path.join(work, "strip-head"), strip=b"ZAMINA\r\n^$^\r\na\r\nb\r\n")
    data_folder(os.path.join(work, "strip-pair"), strip=b"ZAMENA\r\n^$^\r\nab\r\nc\r\n")
    os.remove(data_folder(os.path.join(work, "strip-folder")) + "/1256-strip.zam")
    os.mkdir(os.path.join(work, "strip-folder", "1256-strip.zam"))
    put("file", b"")
    # For --known and --vocab: a vocabulary that is an input, a list of known
    # words that would be a vocabulary, two vocabularies that are one file, a
    # folder where a vocabulary would go, a list with a line not UTF-8.
    for name in ("v.txt", "v.vocab.tsv", "t.vocab.txt", "list.txt", "h1.txt", "h2.txt", "f.txt"):
        put(name, SHORT)
    put("list.vocab.tsv", "\u0643\u062a\u0628\n".encode("utf-8"))
    put("bad-list.txt", "\u0643\u062a\u0628\n".encode("utf-8") + b"\xff\n")
    put("h1.vocab.tsv", b"")
    os.link(os.path.join(work, "h1.vocab.tsv"), os.path.join(work, "h2.vocab.tsv"))
    os.mkdir(os.path.join(work, "f.vocab.tsv"))
    # Texts whose encoding fits none, and a UTF-8 text of 2,000 characters
    # with two invalid bytes.
    arabic = "\u0643\u062a\u0628 \u0628\u064a\u062a\r\n".encode("utf-8")
    put("nul.bin", SHORT + b"\x00")
    put("latin1.txt", "caf\u00e9 cr\u00e8me\r\n".encode("latin-1"))
    put("damaged8.txt", (arabic + b"\xff") * 3)
    put("bad8.txt", arabic * 100 + b"\xff" + arabic * 100 + b"\xff")
    os.chmod(work, 0o755)


def closed_stdout():
    os.close(1)


def few_descriptors():
    resource.setrlimit(resource.RLIMIT_NOFILE, (4, 4))


def size_limit():
    resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))


def as_nobody(argv):
    if os.geteuid() != 0:
        return argv
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + argv


def runs(work):
    """name, command line, exit status, keyword arguments of the run."""
    long_name = "n" * 300 + ".txt"
    sock = os.path.join(work, "sock")
    return [
        ("no input", [], 2, {}),
        ("unknown option", ["-q", "t.txt"], 2, {}),
        ("option without its value", ["t.txt", "--dict"], 2, {}),
        ("value for a flag", ["--keep-marks=1", "t.txt"], 2, {}),
        ("unknown encoding", ["--encoding=koi8", "t.txt"], 2, {}),
        ("translit not yes or no", ["--translit-glosses=maybe", "t.txt"], 2, {}),
        ("unknown format", ["--format=pdf", "t.txt"], 2, {}),
        ("jobs out of range", ["-j", "0", "t.txt"], 2, {}),
        ("standard input twice", ["-", "-"], 2, {}),
        ("a page name for two inputs", ["-o", "p.html", "t.txt", "x.txt"], 2, {}),
        ("a vocabulary on standard output", ["--vocab", "-o", "-", "t.txt"], 2, {}),
        ("figures", ["--data", "ok", "t.txt"], 0, {}),
        ("missing input", ["--data", "ok", "missing.txt"], 1, {}),
        ("input through a file", ["--data", "ok", "t.txt/a.txt"], 1, {}),
        ("a folder as input", ["--data", "ok", "notes"], 1, {}),
        ("links in a loop", ["--data", "ok", "loop-a"], 1, {}),
        ("a name too long", ["--data", "ok", long_name], 1, {}),
        ("a socket", ["--data", "ok", sock], 1, {}),
        ("unreadable memory", ["--data", "ok", "--encoding=utf-8", "-o", "mem.html", "/proc/self/mem"], 1, {}),
        ("page is the input", ["--data", "ok", "-o", "t.txt", "t.txt"], 1, {}),
        ("page is a data file", ["--data", "ok", "-o", "ok/slovarh.txt", "t.txt"], 1, {}),
        ("one page for two inputs", ["--data", "ok", "t.txt", "t.md"], 1, {}),
        ("vocabulary is an input", ["--data", "ok", "--vocab", "v.txt", "v.vocab.tsv"], 1, {}),
        ("vocabulary is the known words", ["--data", "ok", "--vocab", "--known", "list.vocab.tsv", "list.txt"], 1, {}),
        ("page is a vocabulary", ["--data", "ok", "--vocab", "--format=tsv", "t.txt", "t.vocab.txt"], 1, {}),
        ("vocabulary is a page", ["--data", "ok", "--vocab", "--format=tsv", "t.vocab.txt", "t.txt"], 1, {}),
        ("one vocabulary for two inputs", ["--data", "ok", "--vocab", "h1.txt", "h2.txt"], 1, {}),
        ("vocabulary is a folder", ["--data", "ok", "--vocab", "f.txt"], 1, {}),
        ("no list of known words", ["--data", "ok", "--known", "missing-list.txt", "t.txt"], 1, {}),
        ("a known line not UTF-8", ["--data", "ok", "--known", "bad-list.txt", "-o", "bad-list.html", "t.txt"], 0, {}),
        ("page is a folder", ["--data", "ok", "x.txt"], 1, {}),
        ("page in a missing folder", ["--data", "ok", "-o", "nowhere/t.html", "t.txt"], 1, {}),
        ("a full page", ["--data", "ok", "-o", "/dev/full", "t.txt"], 1, {}),
        ("page past the size limit", ["--data", "ok", "-o", "big.html", "t.txt"], 1, {"preexec_fn": size_limit}),
        ("a closed standard output", ["--data", "ok", "-o", "-", "t.txt"], 1,
         {"stdout": None, "preexec_fn": closed_stdout}),
        ("a reader that went away", ["--data", "ok", "-o", "-", "t.txt"], 1, {"stdout": "broken"}),
        ("few descriptors", ["--data", "ok", "t.txt"], 1, {"preexec_fn": few_descriptors}),
        ("-o a file/", ["--data", "ok", "-o", "file/", "t.txt"], 1, {}),
        ("-o missing/folder/", ["--data", "ok", "-o", "missing/folder/", "t.txt"], 1, {}),
        ("not text", ["--data", "ok", "nul.bin"], 1, {}),
        ("neither UTF-8 nor windows-1256", ["--data", "ok", "latin1.txt"], 1, {}),
        ("damaged UTF-8", ["--data", "ok", "damaged8.txt"], 1, {}),
        ("an invalid UTF-8 sequence", ["--data", "ok", "bad8.txt"], 0, {}),
        ("cyclic rules", ["--data", "cyclic", "-o", "cyclic.html", "t.txt"], 0, {}),
        ("a literal template", ["--data", "literal", "-o", "literal.html", "t.txt"], 0, {}),
        ("an unknown procedure", ["--data", "proc", "-o", "proc.html", "t.txt"], 0, {}),
        ("colliding entries", ["--data", "collide", "-o", "collide.html", "t.txt"], 0, {}),
        ("a damaged line", ["--data", "damaged", "t.txt"], 1, {}),
        ("entries past the capacity", ["--data", "many-entries", "t.txt"], 1, {}),
        ("expressions past the capacity", ["--data", "many-expressions", "t.txt"], 1, {}),
        ("rules past the capacity", ["--data", "many-rules", "t.txt"], 1, {}),
        ("an empty rule file", ["--data", "no-rules", "-o", "no-rules.html", "t.txt"], 0, {}),
        ("an empty dictionary", ["--data", "no-entries", "-o", "no-entries.html", "t.txt"], 0, {}),
        ("no code table", ["--data", "no-code", "t.txt"], 1, {}),
        ("a strip table without its head", ["--data", "strip-head", "t.txt"], 1, {}),
        ("a strip pattern of two bytes", ["--data", "strip-pair", "t.txt"], 1, {}),
        ("a strip table that is a folder", ["--data", "strip-folder", "t.txt"], 1, {}),
        ("access denied", ["--data", os.path.join(BUILD, "share", "arabic-ru-toolkit"), "secret.txt"], 1,
         {"nobody": True}),
    ]


def run_one(work, args, kw):
    kw = dict(kw)
    argv = [GLOSS] + args
    if kw.get("preexec_fn") is few_descriptors and SANITIZED:
        return None
    if kw.pop("nobody", False):
        argv = as_nobody(argv)
    broken = kw.get("stdout") == "broken"
    if broken:
        rd, wr = os.pipe()
        os.close(rd)
        kw["stdout"] = wr
    kw.setdefault("stdout", subprocess.PIPE)
    try:
        return subprocess.run(argv, cwd=work, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=300, **kw)
    finally:
        if broken:
            os.close(wr)


def main():
    faults = []
    matched = set()
    reasons = set()
    with tempfile.TemporaryDirectory() as work:
        lay_out(work)
        sock = socket.socket(socket.AF_UNIX)
        sock.bind(os.path.join(work, "sock"))
        for name, args, want, kw in runs(work):
            r = run_one(work, args, kw)
            if r is None:
                print("%s: skipped in a sanitized build" % name)
                continue
            if r.returncode != want:
                faults.append("%s: exit %d, not %d: %r" % (name, r.returncode, want, r.stderr[-300:]))
            printed = (r.stdout or b"").decode("utf-8", "replace").splitlines()
            printed += r.stderr.decode("utf-8", "replace").splitlines()
            if not printed:
                faults.append("%s: said nothing" % name)
            for line in printed:
                if line.startswith("<") or line.startswith("  ") or not line:
                    continue  # a page on standard output
                message = line[len("gloss: "):] if line.startswith("gloss: ") else line
                hits = [(t, p.fullmatch(message)) for t, p in PATTERNS]
                hits = [(t, m) for t, m in hits if m]
                if not hits:
                    faults.append("%s: %r is no message of the man page" % (name, line))
                for t, m in hits:
                    matched.add(t)
                    said = m.groupdict().get("reason")
                    if said is not None:
                        reasons.update(r_ for r_ in REASONS if re.fullmatch(reason_pattern(r_), said))
        sock.close()
    for t in TEMPLATES:
        if t not in matched:
            faults.append("no run printed the man page's %r" % t)
    for reason in REASONS:
        if reason not in reasons and reason not in NOT_MADE:
            faults.append("no run gave the man page's reason %r" % reason)
    for fault in faults:
        print(fault)
    print("%d of %d messages and %d of %d reasons printed; %d faults" %
          (len(matched), len(TEMPLATES), len(reasons), len(REASONS), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
