#!/usr/bin/env python3
"""The installed tree: `cmake --install` into a temporary prefix, the tree
moved elsewhere (nothing may depend on where it was installed), then every
installed program run by name through PATH from an unrelated folder on the
shipped example, as a user would:

- replacer finds its tables beside its real file through the link in bin/:
  a UTF-8 text into windows-1256, and the example text through the strip table;
- translator, in a job folder holding the installed data set, on the stripped
  text: the same page and run log as the translator of the build tree;
- replacer carries that page into UTF-8 and htmlenc into code page 866, the
  result worked out here from the format;
- gloss, with the data it finds beside itself, on the example text: the
  same page as the gloss of the build tree;
- the installed man pages pass the man page check.

usage: installed_test.py CMAKE BUILD_DIR BUILT_TRANSLATOR VERSION MAN_CHECK
                         BINDIR LIBEXEC_DIR DATA_DIR MAN1_DIR DOC_DIR BUILT_GLOSS"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

DATA = ("arab0.r", "arab1.r", "slovarh.txt", "pravila.txt")
TABLES = ("utf8-1256.zam", "1256-utf8.zam", "1256-strip.zam")
TEXT = "kindi_first_philosophy_ar.txt"
PROGRAMS = ("gloss", "translator", "replacer", "htmlenc")
# windows-1256 diacritics and tatweel, which the strip table deletes.
MARKS = (0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0xDC)


def htmlenc_expected(data):
    """Code page 866 with character references, from the format's table."""
    out = bytearray()
    for ch in data.decode("utf-8"):
        c = ord(ch)
        if c < 0x80:
            out.append(c)
        elif 0x410 <= c <= 0x44F or c in (0x401, 0x451):
            out += ch.encode("cp866")
        elif c in (0x2014, 0x2013):
            out += b"-"
        elif c in (0xAB, 0xBB, 0x201C, 0x201D):
            out += b'"'
        elif c == 0x2026:
            out += b"..."
        elif c == 0xA0:
            out += b"&nbsp;"
        elif c <= 0xFFFF:
            out += b"&#%d;" % c
        else:
            raise ValueError(f"U+{c:X} takes four bytes; the example has none")
    return bytes(out)


class Run:
    def __init__(self, env):
        self.env = env
        self.faults = []

    def __call__(self, what, cmd, cwd, want_rc=0):
        r = subprocess.run(cmd, cwd=cwd, env=self.env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=300)
        if r.returncode != want_rc:
            self.faults.append(f"{what}: exit {r.returncode}, {r.stdout[-300:]!r} {r.stderr[-300:]!r}")
        return r

    def check(self, ok, fault):
        if not ok:
            self.faults.append(fault)
        return ok


def main():
    (cmake, build, built_translator, version, man_check,
     bindir, libexecdir, datadir, man1dir, docdir, built_gloss) = sys.argv[1:12]
    with tempfile.TemporaryDirectory() as tmp:
        first = os.path.join(tmp, "first-prefix")
        inst = subprocess.run([cmake, "--install", build, "--prefix", first],
                              capture_output=True, text=True, timeout=300)
        if inst.returncode:
            print("cmake --install failed:", inst.stdout[-2000:], inst.stderr[-2000:])
            return 1
        prefix = os.path.join(tmp, "moved", "elsewhere")
        os.makedirs(os.path.dirname(prefix))
        shutil.move(first, prefix)
        bin_ = os.path.join(prefix, bindir)
        share = os.path.join(prefix, datadir)
        env = {**os.environ, "PATH": bin_ + os.pathsep + "/usr/bin:/bin"}
        run = Run(env)

        for name in PROGRAMS:
            run.check(os.access(os.path.join(bin_, name), os.X_OK), f"no program {bindir}/{name}")
        link = os.path.join(bin_, "replacer")
        if run.check(os.path.islink(link), f"{bindir}/replacer is no symbolic link"):
            target = os.readlink(link)
            run.check(not os.path.isabs(target), f"{bindir}/replacer links to the absolute {target}")
            run.check(os.path.realpath(link) == os.path.join(prefix, libexecdir, "replacer"),
                      f"{bindir}/replacer leads to {os.path.realpath(link)}")
        for name in TABLES:
            run.check(os.path.isfile(os.path.join(prefix, libexecdir, name)), f"no {libexecdir}/{name}")
            run.check(not os.path.exists(os.path.join(bin_, name)), f"{name} stands in {bindir}/")
        for name in DATA + (TEXT, "1256-strip.zam", "slovarh-large.txt", "COPYING"):
            run.check(os.path.isfile(os.path.join(share, name)), f"no {datadir}/{name}")
        readme = os.path.join(prefix, docdir, "README.md")
        if run.check(os.path.isfile(readme), f"no {docdir}/README.md"):
            # The README's links into docs/ (its picture among them) lead to installed files.
            for link in re.findall(r"\]\((docs/[^)#]+)", open(readme, encoding="utf-8").read()):
                run.check(os.path.isfile(os.path.join(prefix, docdir, link)), f"README links to {link}, not installed")

        work = os.path.join(tmp, "unrelated")
        os.mkdir(work)

        # A UTF-8 text into windows-1256 with the table found from anywhere.
        words = "السلام عليكم، يا صديقي؟\r\n"
        open(os.path.join(work, "utf8.txt"), "w", encoding="utf-8", newline="").write(words)
        r = run("replacer utf8-1256.zam", ["replacer", "-n", "utf8-1256.zam", "utf8.txt", "1256.txt"], work)
        if run.check(os.path.exists(os.path.join(work, "1256.txt")), f"utf8-1256.zam: no output; {r.stdout!r}"):
            run.check(open(os.path.join(work, "1256.txt"), "rb").read() == words.encode("cp1256"),
                      "utf8-1256.zam: the output is not the text in windows-1256")

        r = run("replacer 1256-strip.zam",
                ["replacer", "-n", "1256-strip.zam", os.path.join(share, TEXT), "stripped.txt"], work)
        stripped = open(os.path.join(work, "stripped.txt"), "rb").read() if r.returncode == 0 else b""
        run.check(len(stripped) > 10000 and not any(b in MARKS for b in stripped),
                  f"the strip table left marks in {len(stripped)} bytes")

        # The installed translator and the built one on the same job.
        pages = {}
        for label, translator in (("installed", "translator"), ("built", built_translator)):
            job = os.path.join(work, label)
            os.mkdir(job)
            for name in DATA:
                shutil.copy(os.path.join(share, name), job)
            shutil.copy(os.path.join(work, "stripped.txt"), job)
            run(f"{label} translator", [translator, "stripped.txt", "page.htm"], job)
            pages[label] = [open(os.path.join(job, f), "rb").read() if os.path.exists(os.path.join(job, f))
                            else None for f in ("page.htm", "protokol.txt")]
        page, protokol = pages["installed"]
        if run.check(page is not None and protokol is not None, "the installed translator wrote no page or log"):
            run.check(page.startswith(b'<meta http-equiv="Content-Type" content="text/html; charset=windows-1256">\r\n'),
                      "the page does not begin with its header")
            summary = protokol.split(b"\r\n")[0].decode("ascii", "replace")
            m = re.fullmatch(r"Wsego slow, slow s perew\., otno\[\.: +(\d+) +(\d+) +(\d\.\d{4})", summary)
            run.check(m and int(m[1]) > 10000 and float(m[3]) >= 0.6, f"summary line {summary!r}")
            run.check(pages["installed"] == pages["built"],
                      "the installed translator's page or log differs from the built one's")

        # The page into UTF-8, then into code page 866 with references.
        installed_job = os.path.join(work, "installed")
        run("replacer 1256-utf8.zam", ["replacer", "-n", "1256-utf8.zam", "page.htm", "page-utf8.htm"], installed_job)
        run("htmlenc", ["htmlenc", "page-utf8.htm", "page-866.htm"], installed_job)
        try:
            utf8 = open(os.path.join(installed_job, "page-utf8.htm"), "rb").read()
            run.check(b"charset=utf-8" in utf8.split(b"\r\n")[0], "1256-utf8.zam left the charset as it was")
            got = open(os.path.join(installed_job, "page-866.htm"), "rb").read()
            run.check(got == htmlenc_expected(utf8), "htmlenc: the page in code page 866 is not as expected")
        except (OSError, ValueError) as e:
            run.check(False, f"htmlenc: {e}")

        # gloss finds its data beside itself, installed as built: the same page.
        glossed = {}
        for label, gloss in (("installed", "gloss"), ("built", built_gloss)):
            out = os.path.join(work, "gloss-" + label)
            os.mkdir(out)
            r = run(f"{label} gloss", [gloss, "-o", out, os.path.join(share, TEXT)], work)
            page = os.path.join(out, TEXT[:-len(".txt")] + ".html")
            glossed[label] = open(page, "rb").read() if os.path.exists(page) else None
            run.check(re.fullmatch(rb".*: 12559 words, \d+ translated \(\d+\.\d%\)\n", r.stdout or b""),
                      f"{label} gloss said {r.stdout!r}")
        if run.check(glossed["installed"] is not None, "the installed gloss wrote no page"):
            run.check(glossed["installed"].startswith(b"<!DOCTYPE html>"), "the gloss page is no HTML5 page")
            run.check(glossed["installed"] == glossed["built"],
                      "the installed gloss's page differs from the built one's")

        # The man pages, also as man finds them in the tree.
        man1 = os.path.join(prefix, man1dir)
        r = run("man pages", [sys.executable, man_check, man1, version], work)
        if r.returncode:
            print(r.stdout.decode(errors="replace"), end="")
        for name in PROGRAMS:
            r = run(f"man -w {name}", ["man", "-M", os.path.dirname(man1), "-w", name], work)
            run.check(r.stdout.decode().strip() == os.path.join(man1, name + ".1"),
                      f"man -M does not find {name}: {r.stdout!r}")

    for f in run.faults:
        print(f)
    if not run.faults:
        print("the installed tree works from anywhere")
    return 1 if run.faults else 0


if __name__ == "__main__":
    sys.exit(main())
