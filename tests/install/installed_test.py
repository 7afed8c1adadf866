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
- dictcheck on the installed data and dictionaries, and on broken ones made
  here: every line it prints is one its man page lists, word for word;
- the installed man pages pass the man page check, gzipped without a name
  or a time; the copyright file holds the licence and the data's terms, the
  changelog's first entry is this version.

usage: installed_test.py CMAKE BUILD_DIR BUILT_TRANSLATOR VERSION MAN_CHECK
                         BINDIR LIBEXEC_DIR DATA_DIR MAN1_DIR DOC_DIR BUILT_GLOSS"""

import gzip
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile

DATA = ("arab0.r", "arab1.r", "slovarh.txt", "pravila.txt")
TABLES = ("utf8-1256.zam", "1256-utf8.zam", "1256-strip.zam")
TEXT = "kindi_first_philosophy_ar.txt"
PROGRAMS = ("gloss", "dictcheck", "translator", "replacer", "htmlenc")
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


# The man page's placeholders: what the program prints in their place.
PLACEHOLDER = re.compile(r"(?<![\w+])(?:FILE|LINE2?|REASON|TEXT|TABLE|ENCODING|MESSAGE|HEADWORD|CODED|OTHER|"
                         r"OPTION|VALUE|NAME|SCOPE|REGISTER|CLASS|PLURAL|SINGULAR|[NMCWTPERSUDIFQL])(?![\w+])")


def message_pattern(template):
    """A message of the man page as a regular expression for a line the
    program prints: each placeholder stands for some text, the rest is exact."""
    if " TAB " in template:
        # A listing line: every field is the program's, only their number is the page's.
        return re.compile("\t".join("[^\t]*" for _ in template.split(" TAB ")))
    parts = []
    for piece in re.split(r"(\+XXXX|" + PLACEHOLDER.pattern + ")", template):
        if piece == "+XXXX":
            parts.append(r"\+[0-9A-F]{4,6}")
        elif PLACEHOLDER.fullmatch(piece):
            parts.append(".+?")
        else:
            parts.append(re.escape(piece))
    return re.compile("".join(parts))


def dictcheck_cases(share, bad_data):
    """name, arguments, exit status, lines of standard output and of standard
    error: each line (template, printed), template a message of the man page
    (two joined: "FILE:LINE: REASON" with its reason), printed what the program
    must print; rules is filled in with the installed rule count."""
    large = os.path.join(share, "slovarh-large.txt")
    text = os.path.join(share, TEXT)
    strip = os.path.join(share, "1256-strip.zam")
    data = ["--data", share]
    at = "FILE:LINE: REASON"
    summary = ("dictcheck: E entries, R rules; S never found behind an entry of the same headword and class, "
               "U of a class no rule chain reaches, D damaged lines, I lines not valid UTF-8")
    unread = summary + ", F files unreadable"
    plural_summary = summary + ", L problems of the plural lists"
    said = lambda e, c, u, d, i: (f"dictcheck: {e} entries, {{rules}} rules; {c} never found behind an entry of the "
                                  f"same headword and class, {u} of a class no rule chain reaches, {d} damaged lines, "
                                  f"{i} lines not valid UTF-8")
    shortfall = "TEXT: W words, T translated (P%); ENCODING, stripped with TABLE"
    usage = [("dictcheck: no dictionary given", "dictcheck: no dictionary given")]
    figures = ("SCOPE: W words, D with the lemma in the dictionary; first reading right: R (P% of all, "
               "Q% of those in the dictionary); right among the readings: N (S%)")
    by_class = ("SCOPE: CLASS: W words, D with the lemma in the dictionary; first reading right: R (P% of all, "
                "Q% of those in the dictionary); right among the readings: N (S%)")
    measured = ("2 words, 1 with the lemma in the dictionary; first reading right: 1 (50.00% of all, 100.00% of "
                "those in the dictionary); right among the readings: 1 (50.00%)")
    # An entry is a headword and class after the code table's folding (the
    # alef forms into alef, hamza on waw or yeh into hamza): the homograph
    # lines of one entry, each with its own vocalisation, count once.
    fold = str.maketrans({"\u0623": "\u0627", "\u0625": "\u0627", "\u0622": "\u0627", "\u0624": "\u0621",
                          "\u0626": "\u0621"})
    with open(large, encoding="utf-8") as lines:
        entries = len({(f[0].translate(fold), f[1])
                       for f in (line.split("\t") for line in lines if line.strip() and not line.startswith("#"))})
    return [
        ("the large dictionary on the example text", data + ["--strip", strip, "--text", text,
                                                          "--min-coverage", "85", large], 0,
         [(shortfall, re.compile(re.escape(text) + r": 12559 words, \d+ translated \(\d+\.\d\d%\); windows-1256, "
                                 "stripped with " + re.escape(strip))),
          (summary, said(entries, 0, 0, 0, 0))], []),
        ("a share under --min-coverage", data + ["--strip", strip, "--text", text, "--min-coverage", "99.9", large], 1,
         [(shortfall, re.compile(re.escape(text) + r": 12559 words, .+"))], []),
        ("a UTF-8 text, not stripped, with --glosses", data + ["--glosses", "--text", "utf8.txt", large], 0,
         [("TEXT TAB N TAB word TAB headword TAB class TAB translation", re.compile("utf8.txt\t1\tكتاب\tكتاب\tn\t.+")),
          ("TEXT: W words, T translated (P%); ENCODING, not stripped of marks",
           "utf8.txt: 1 words, 1 translated (100.00%); UTF-8, not stripped of marks")], []),
        ("damaged lines of a readable dictionary", data + ["broken.txt"], 1,
         [(at, "broken.txt:4: 'a' (U+0061) in the headword is not an Arabic letter",
           "'C' (U+XXXX) in the headword is not an Arabic letter"),
          (at, "broken.txt:5: the translation is empty", "the translation is empty"),
          (at, "broken.txt:6: blanks around the translation", "blanks around the translation"),
          (at, "broken.txt:7: an entry is arabic<TAB>class<TAB>Russian; the line has 2 fields",
           "an entry is arabic<TAB>class<TAB>Russian; the line has N fields"),
          (at, "broken.txt:8: not valid UTF-8 (byte 1)", "not valid UTF-8 (byte N)"),
          (at, "broken.txt:9: the headword is empty", "the headword is empty"),
          (at, "broken.txt:10: the headword has 32 letters; at most 25 can be looked up",
           "the headword has N letters; at most M can be looked up"),
          ("FILE:LINE: warning: HEADWORD (CODED) with class C is also the entry of OTHER:LINE2, "
           "the one the lookup finds; this one is never found",
           "broken.txt:2: warning: كتاب (ktab) with class n is also the entry of broken.txt:1, "
           "the one the lookup finds; this one is never found"),
          ("FILE:LINE: unreachable: HEADWORD with class C: no chain of rules gives a word of the text the class C",
           "broken.txt:3: unreachable: كتاب with class z: no chain of rules gives a word of the text the class z"),
          (summary, said(3, 1, 1, 6, 1))], []),
        ("a slovarh.txt line of two fields", data + ["--translator-format", "short.txt"], 1,
         [(at, "short.txt:2: an entry has three fields (headword, class, translation); this line has fewer",
           "an entry has three fields (headword, class, translation); this line has fewer"),
          (summary, said(1, 0, 0, 1, 0))], []),
        ("files that are missing", data + ["--text", "missing.txt", large, "missing.txt"], 1,
         [("FILE: no such file", "missing.txt: no such file"),
          (unread, said(entries, 0, 0, 0, 0) + ", 1 files unreadable")], []),
        ("a strip table that is missing", data + ["--strip", "missing.zam", "--text", text, large], 1,
         [("TABLE: the strip table cannot be read (code N)", "missing.zam: the strip table cannot be read (code 2)")],
         []),
        ("a strip table that does not load", data + ["--strip", "broken.txt", "--text", text, large], 1,
         [("TABLE: the strip table does not load: MESSAGE",
           re.compile(r"broken\.txt: the strip table does not load: .+"))], []),
        ("rules that do not load", ["--data", bad_data, large], 1,
         [('FILE: no line follows a line "^$^" (the end of the head)',
           os.path.join(bad_data, "arab0.r") + ': no line follows a line "^$^" (the end of the head)'),
          (at, os.path.join(bad_data, "pravila.txt") + ":3: a rule has five fields "
           "(condition, pattern, new tags, template, procedure)",
           "a rule has five fields (condition, pattern, new tags, template, procedure)"),
          (at, os.path.join(bad_data, "pravila.txt") + ":4: suspicious rule: the procedure '9' is neither '.' "
           "nor a name that begins with a letter",
           "suspicious rule: the procedure 'NAME' is neither '.' nor a name that begins with a letter"),
          ("dictcheck: the code table or the rules do not load; nothing checked",
           "dictcheck: the code table or the rules do not load; nothing checked")], []),
        ("a data folder without the data", ["--data", "empty", large], 1,
         [("FILE: no such file", "empty/arab0.r: no such file"),
          ("FILE: no such file", "empty/pravila.txt: no such file"),
          ("dictcheck: the code table or the rules do not load; nothing checked",
           "dictcheck: the code table or the rules do not load; nothing checked")], []),
        ("lemma sets with their misses", data + ["--strip", strip, "--misses", "--lemmas", "lemmas.tsv", large], 0,
         [("FILE: register: REGISTER", "lemmas.tsv: register: fixture prose"),
          (figures, "lemmas.tsv: " + measured),
          (by_class, "lemmas.tsv: noun: " + measured),
          (figures, "all files: " + measured),
          ("FILE TAB LINE TAB form TAB lemma TAB class TAB headword TAB C TAB translation TAB where",
           re.compile("lemmas.tsv\t4\tكتاب\tثثثث\tnoun\tكتاب\tn\t.+\tnot in the dictionary"))], []),
        ("a lemma set with lines that are no word", data + ["--strip", strip, "--lemmas", "badlemmas.tsv", large],
         1,
         [(at, "badlemmas.tsv:1: a word is form<TAB>lemma<TAB>class; the line has 2 fields",
           "a word is form<TAB>lemma<TAB>class; the line has N fields"),
          (at, "badlemmas.tsv:2: the class 'Noun' is none of noun, adjective, verb, particle, pronoun, number, "
           "name", "the class 'VALUE' is none of noun, adjective, verb, particle, pronoun, number, name"),
          (at, "badlemmas.tsv:3: the form is 2 words of a text, not one", "the form is N words of a text, not one"),
          (at, "badlemmas.tsv:4: the lemma is 0 words of a text, not one",
           "the lemma is N words of a text, not one")], []),
        ("a list of plurals", data + ["--plurals", "plurals.txt", large], 1,
         [("FILE:LINE: the plural PLURAL is the headword of no entry",
           "plurals.txt:3: the plural ثثثث is the headword of no entry"),
          (at, "plurals.txt:4: the plural is empty", "the plural is empty"),
          ("FILE:LINE: the singular SINGULAR is the headword of no entry",
           "plurals.txt:5: the singular ثثثث is the headword of no entry"),
          (plural_summary, said(entries, 0, 0, 0, 0) + ", 3 problems of the plural lists")], []),
        ("a lemma set that is missing", data + ["--lemmas", "missing.tsv", large], 1,
         [("FILE: no such file", "missing.tsv: no such file")], []),
        ("no dictionary", data, 2, [], usage),
        ("an option without its value", [large, "--data"], 2, [],
         [("dictcheck: OPTION needs a value", "dictcheck: --data needs a value")]),
        ("an unknown option", ["-q", large], 2, [], [("dictcheck: unknown option OPTION", "dictcheck: unknown option -q")]),
        ("a share out of range", ["--min-coverage", "101", large], 2, [],
         [("dictcheck: --min-coverage takes a percentage from 0 to 100, not 'VALUE'",
           "dictcheck: --min-coverage takes a percentage from 0 to 100, not '101'")]),
    ]


def check_dictcheck(run, work, share, man_check):
    """The installed dictcheck on the cases above; every line of each case
    is a message its man page shows, and the program prints it."""
    found = importlib.util.spec_from_file_location("man_pages", man_check)
    man_pages = importlib.util.module_from_spec(found)
    found.loader.exec_module(man_pages)
    listed = {block[0] for block in man_pages.MESSAGES["dictcheck"] if len(block) == 1}
    folder = os.path.join(work, "dictcheck")
    bad_data = os.path.join(folder, "bad-data")
    os.makedirs(os.path.join(folder, "empty"))
    os.mkdir(bad_data)
    shutil.copy(os.path.join(share, "arab1.r"), bad_data)
    files = {
        "broken.txt": "كتاب\tn\tкнига\nكتاب\tn\tтом\nكتاب\tz\tкнига\nabc\tn\tx\nكتب\tn\t\n"
                      "كتب\tn\t книга\nكتب\tn\n\udcff\tn\tx\n\tn\tпусто\n" + "كتاب" * 8 + "\tn\tкнига\n",
        "short.txt": "ktab n kniga\r\nktb\r\n",
        "utf8.txt": "كتاب\n",
        # One word whose lemma the dictionary has, one whose lemma it has not.
        "lemmas.tsv": "# register: fixture prose (made here)\n\nكتاب\tكتاب\tnoun\nكتاب\tثثثث\tnoun\n",
        "plurals.txt": "# plural<TAB>singular\nرجال\tرجل\nثثثث\tرجل\n\tرجل\nرجال\tثثثث\n",
        "badlemmas.tsv": "كتاب\tكتاب\nكتاب\tكتاب\tNoun\nكتاب،قلم\tكتاب\tnoun\nكتاب\t12\tnoun\n",
        "bad-data/arab0.r": "ZAMENA\r\n^$^\r\n",
        "bad-data/pravila.txt": "; rules\r\n;\r\nx......... ktb\r\nx......... ktb n......... ktb 9\r\n",
    }
    for name, content in files.items():
        open(os.path.join(folder, name), "wb").write(content.encode("utf-8", "surrogateescape"))

    rules = None
    for name, args, want_rc, want_out, want_err in dictcheck_cases(share, bad_data):
        r = run(f"dictcheck, {name}", ["dictcheck"] + args, folder, want_rc)
        for stream, want in (("standard output", want_out), ("standard error", want_err)):
            lines = (r.stdout if stream == "standard output" else r.stderr).decode("utf-8", "replace").splitlines()
            for template, printed, *reason in want:
                template = template.replace("REASON", reason[0]) if reason else template
                run.check(reason[0] in listed if reason else template in listed,
                          f"dictcheck, {name}: {(reason or [template])[0]!r} is no message of its man page")
                if isinstance(printed, str):
                    if rules is None and "{rules}" in printed:
                        m = re.search(r" entries, (\d+) rules;", "\n".join(lines))
                        rules = m[1] if m else "?"
                    printed = printed.replace("{rules}", rules or "?")
                    ok = printed in lines
                    run.check(message_pattern(template).fullmatch(printed),
                              f"dictcheck, {name}: {printed!r} is not the man page's {template!r}")
                else:
                    ok = any(printed.fullmatch(line) and message_pattern(template).fullmatch(line) for line in lines)
                run.check(ok, f"dictcheck, {name}: no {stream} line {getattr(printed, 'pattern', printed)!r} "
                              f"in {lines[-12:]!r}")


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

        check_dictcheck(run, work, share, man_check)

        # The man pages, also as man finds them in the tree.
        man1 = os.path.join(prefix, man1dir)
        r = run("man pages", [sys.executable, man_check, man1, version], work)
        if r.returncode:
            print(r.stdout.decode(errors="replace"), end="")
        for name in PROGRAMS:
            r = run(f"man -w {name}", ["man", "-M", os.path.dirname(man1), "-w", name], work)
            page = os.path.join(man1, name + ".1.gz")
            if run.check(r.stdout.decode().strip() == page, f"man -M does not find {name}.1.gz: {r.stdout!r}"):
                head = open(page, "rb").read(10)
                # No FNAME flag (bit 3) and a zero time: the bytes depend on the page alone.
                run.check(head[:3] == b"\x1f\x8b\x08" and not head[3] & 0x08 and head[4:8] == b"\0\0\0\0",
                          f"{name}.1.gz is not gzipped without a name and a time: {head!r}")

        # What Debian wants beside the README: the terms and the changelog.
        doc = os.path.join(prefix, docdir)
        copyright_ = open(os.path.join(doc, "copyright"), encoding="utf-8").read() \
            if run.check(os.path.isfile(os.path.join(doc, "copyright")), f"no {docdir}/copyright") else ""
        for name in ("LICENSE", "COPYING"):
            terms = open(os.path.join(prefix, docdir, name) if name == "LICENSE" else os.path.join(share, name),
                         encoding="utf-8").read()
            run.check(terms.strip() in copyright_, f"{docdir}/copyright does not hold {name}")
        changelog = os.path.join(doc, "changelog.gz")
        if run.check(os.path.isfile(changelog), f"no {docdir}/changelog.gz"):
            lines = gzip.decompress(open(changelog, "rb").read()).decode("utf-8").splitlines()
            run.check(re.fullmatch(r"arabic-ru-toolkit \(" + re.escape(version) + r"\) \w+; urgency=\w+", lines[0]),
                      f"the changelog begins with {lines[0]!r}, not with version {version}")
            run.check(any(re.fullmatch(r" -- .+ <[^@>\s]+@[^@>\s]+\.[^@>\s]+>  \w{3}, \d\d \w{3} \d{4} "
                                       r"\d\d:\d\d:\d\d [+-]\d{4}", line) for line in lines),
                      "the changelog's entry has no signature line with an address and a date")

    for f in run.faults:
        print(f)
    if not run.faults:
        print("the installed tree works from anywhere")
    return 1 if run.faults else 0


if __name__ == "__main__":
    sys.exit(main())
