#!/usr/bin/env python3
"""The man pages: each renders without a warning (man -l, groff -ww,
mandoc -T lint), names the project's version, writes every character that
roff would change through its escape, and shows every message of its
program exactly as the program prints it.

The pages are also rendered with -, ', `, ^ and ~ mapped to the typographic
glyphs that groff gives them on systems that do not map them back to ASCII,
so a message character written without its escape shows up as a difference.

A page is NAME.1 or, as installed, NAME.1.gz.

usage: man_pages_test.py MAN1_DIR VERSION"""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The words gloss gives a failure of the host, from the host's own error.
GLOSS_REASONS = [
    "no such file",
    "no such folder",
    "a part of the path is not a folder",
    "is a folder",
    "access denied",
    "read-only file system",
    "the file is a program that is running",
    "no space left on the device",
    "disk quota exceeded",
    "the file would pass the size allowed",
    "too many open files",
    "the name is too long",
    "too many symbolic links on the way",
    "input/output error",
    "broken pipe: the reader has gone",
    "the stream is closed",
    "exists already",
    "TEXT (ERRNO)",
    "read error, write error",
]

# What each program prints, written from its format; CAPITALS stand for the
# variable part, which the page shows in italics.
MESSAGES = {
    "gloss": [
        ["NAME: W words, T translated (P%)"],
        ["Try 'gloss --help' for more information."],
        ["unknown option OPTION"],
        ["option NAME needs a value"],
        ["option NAME takes no value"],
        ["unknown encoding 'ENC' (utf-8, windows-1256, utf-16le or utf-16be)"],
        ["--translit-glosses takes yes or no"],
        ["--format takes html or tsv"],
        ["-j takes a number of jobs from 1 to 256"],
        ["no input file"],
        ["standard input (-) can be read only once"],
        ["-o FILE: not a folder, and a page name needs a single input"],
        ["--vocab writes NAME.vocab.tsv beside the page: not for a page on standard output, under /dev/ or under "
         "/proc/"],
        ["NAME: REASON"],
        ["NAME: the page PAGE would overwrite the input OTHER; refused"],
        ["NAME: the page PAGE would overwrite the data file DATA; refused"],
        ["NAME: the page PAGE is also the page of OTHER; refused"],
        ["NAME: the page PAGE is also the vocabulary of OTHER; refused"],
        ["NAME: the vocabulary VOCAB would overwrite the input OTHER; refused"],
        ["NAME: the vocabulary VOCAB would overwrite the data file DATA; refused"],
        ["NAME: the vocabulary VOCAB is also the page of OTHER; refused"],
        ["NAME: the vocabulary VOCAB is also the vocabulary of OTHER; refused"],
        ["NAME: cannot write the vocabulary VOCAB: REASON"],
        ["NAME: not text: WHAT; --encoding=ENC reads it anyway"],
        ["NAME: neither UTF-8 (WHAT) nor windows-1256 (WHAT); --encoding=ENC reads it anyway"],
        ["NAME: damaged UTF-8: WHAT; --encoding=ENC reads it anyway"],
        ["NAME: cannot write the page PAGE: REASON"],
        ["NAME: cannot write the page PAGE: the folder DIR: REASON"],
        ["NAME: cannot write the page to standard output: REASON"],
        ["NAME: warning: N words reached the bounds of a derivation (64 levels, 100000 forms); "
         "their analysis stopped there"],
        ["NAME: warning: N times a rule whose template has neither '*' nor '1' gave its template as it stands"],
        ["NAME: warning: a rule with the procedure 'PROC' fits some word; only '.' is carried out, "
         "so their analysis stopped there"],
        ["-o DIR: not a folder"],
        ["-o DIR: cannot make the folder: REASON"],
        ["NAME: warning: N invalid UTF-8 sequences, each shown as U+FFFD"],
        ["FILE:LINE: REASON"],
        ["FILE:LINE: more than N entries, the table's capacity"],
        ["FILE:LINE: more than N rules, the table's capacity"],
        ["FILE:LINE: more than N expressions, the list's capacity"],
        ["FILE: N more errors and warnings not shown"],
        ["FILE: warning: the dictionary holds no entries; no word is translated"],
        ["FILE: warning: the file holds no rules; words are looked up only as they stand"],
        ["FILE: REASON"],
        ["TABLE: cannot be read: REASON"],
        ["TABLE: not a replacement table: WHAT"],
        ["TABLE: pair N has a pattern of other than one byte"],
        ["the data in DIR does not load; no file translated"],
        ["--known FILE: REASON; no file translated"],
        ["FILE:LINE: warning: not valid UTF-8 (byte N); the line is left out"],
    ] + [[reason] for reason in GLOSS_REASONS],
    "translator": [
        ["Obr.: progr infile outfile [/otlad]."],
        ["Whodnoj i wyhodnoj fajl odin !!!"],
        ["!!!"],
        ["n_slov=N"],
        ["Otsortir. slovarh."],
        ["W dann. wersii treb. ob'ed. w odnu statx; !"],
        ["Prowerili nesowpadenie slow."],
        ["podozr. stroka slowarq: /LINE/ !!!"],
        ["Slowarx perepolnen: bolee 500 statej !!!"],
        ["podozr. prawilo: /LINE/ !!!"],
        ["Prawila perepolneny: bolee 200 prawil !!!"],
        ["n_pravil=N"],
        ["1, 1001, 2001, ..."],
        ["podozr. prawilo !!!"],
        ["apply: neizw. procedura:/NAME/ !!!"],
        ["analyzeForm: predel razbora !!!"],
        ["Runtime error N: NAME"],
        # What the program writes into its files, where the same characters count.
        ["Wsego slow, slow s perew., otno[.: WWWWW TTTTT R.RRRR"],
        ['<meta http-equiv="Content-Type" content="text/html; charset=windows-1256">',
         '<!-- font size=+3 face="Times New Roman" -->',
         "<font size=+3>",
         "<pre>"],
    ],
    "replacer": [
        ["Obr.: progr kl`uchi tablitsa infile outfile [<cr] [>statist] .",
         "  Tablitsa - po tipu:",
         "  ZAMENA [h] CR kommentarii ^$^ CR obrazets1 CR zamena1 CR ...;",
         "  Kl`uchi - po tipu '-', '-hco' i t.p.;",
         "  h - hexadecimal (v strokhakh mozhno $0D$0A i t.p.).",
         "  c - current dir-ry (inache tabl. ishchet v katal., gde ekzeshnik).",
         "  o - output (vyv. statistiku).",
         "  n - ne zanos. zapis` w protokol."],
        ["1-j param. ne nach. s '-'."],
        ["ProgName: s=PATH - !!!"],
        ["1-ja stroka <>'ZAMENA [h]'."],
        ["Ots. ^$^ !!!"],
        ["Slishk. dlinn. stroka:",
         "LINE",
         "Vlazit:",
         "FIRST38",
         "Maks. dlina=38; esli treb. >, nado peretranslir.!!!"],
        ["hexval: c=C H L !!!"],
        ["hexval: c=$ net dwuh cifr !!!"],
        ["Tablica polna: maks. 600 par !!!"],
        ["Please wait..."],
        ["Whodnoj i wyhodnoj fajl odin !!!"],
        ["Konec fajla!!!"],
        ["Runtime error N: NAME"],
        ["2024, 1, 5,  9: 3 / zamena -o utf8-1256.zam in.txt out.txt"],
    ],
    "dictcheck": [
        ["FILE:LINE: REASON"],
        ["an entry is arabic<TAB>class<TAB>Russian; the line has N fields"],
        ["'C' (U+XXXX) in the headword is not an Arabic letter"],
        ["'C' (U+XXXX) has no letter in the code table"],
        ["the headword is empty"],
        ["the headword has N letters; at most M can be looked up"],
        ["the translation is empty"],
        ["blanks around the translation"],
        ["not valid UTF-8 (byte N)"],
        ["more than N entries, the table's capacity"],
        ["unknown column 'KEY' (voc, sg, rank, pos, name)"],
        ["the column KEY is given twice"],
        ["the column KEY has no value"],
        ["rank=VALUE is not 1 to 5"],
        ["voc=VALUE: 'C' (U+XXXX) is not an Arabic letter or vowel mark"],
        ["voc=VALUE has no letter"],
        ["voc=VALUE is not a vocalisation of the headword"],
        ["sg=VALUE: REASON"],
        ["pos=VALUE is none of noun, adjective, participle, masdar, number, name, verb, particle, pronoun, "
         "preposition, conjunction, adverb, interjection"],
        ["name=VALUE is none of person, place, people, organisation"],
        ["FILE:LINE: sg=SINGULAR is the headword of no entry"],
        ["an entry has three fields (headword, class, translation); this line has fewer"],
        ["a rule has five fields (condition, pattern, new tags, template, procedure)"],
        ["suspicious rule: the procedure 'NAME' is neither '.' nor a name that begins with a letter"],
        ["more than N rules, the table's capacity"],
        ["FILE: no such file"],
        ["FILE: no such folder"],
        ["FILE: access denied"],
        ["FILE: is a folder"],
        ["FILE: too many open files"],
        ["FILE: read error"],
        ["FILE: REASON"],
        ['FILE: no line follows a line "^$^" (the end of the head)'],
        ["FILE:LINE: warning: HEADWORD (CODED) with class C is also the entry of OTHER:LINE2, "
         "the one the lookup finds; this one is never found"],
        ["FILE: warning: the dictionary holds no entries; no word is translated"],
        ["FILE: warning: the file holds no rules; words are looked up only as they stand"],
        ["FILE: N more problems not listed"],
        ["FILE:LINE: unreachable: HEADWORD with class C: no chain of rules gives a word of the text the class C"],
        ["dictcheck: the code table or the rules do not load; nothing checked"],
        ["TEXT: W words, T translated (P%); ENCODING, stripped with TABLE"],
        ["TEXT: W words, T translated (P%); ENCODING, not stripped of marks"],
        ["TEXT: N words met a derivation guard"],
        ["TEXT: a rule whose procedure the engine does not carry out fits a word; the translator stops there"],
        ["TABLE: the strip table cannot be read (code N)"],
        ["TABLE: the strip table does not load: MESSAGE"],
        ["TEXT TAB N TAB word TAB headword TAB class TAB translation"],
        ["a word is form<TAB>lemma<TAB>class; the line has N fields"],
        ["the class 'VALUE' is none of noun, adjective, verb, particle, pronoun, number, name"],
        ["the form is N words of a text, not one"],
        ["the lemma is N words of a text, not one"],
        ["FILE: register: REGISTER"],
        ["SCOPE: W words, D with the lemma in the dictionary; first reading right: R (P% of all, "
         "Q% of those in the dictionary); right among the readings: N (S%)"],
        ["SCOPE: CLASS: W words, D with the lemma in the dictionary; first reading right: R (P% of all, "
         "Q% of those in the dictionary); right among the readings: N (S%)"],
        ["FILE TAB LINE TAB form TAB lemma TAB class TAB headword TAB C TAB translation TAB where"],
        ["a plural is plural<TAB>singular; the line has N fields"],
        ["the plural is empty"],
        ["the singular is empty"],
        ["a plural and its singular are one word each; the line has a blank"],
        ["the plural is the same word as its singular"],
        ["the same pair as line N"],
        ["not valid UTF-8"],
        ["FILE:LINE: the plural PLURAL is the headword of no entry"],
        ["FILE:LINE: the singular SINGULAR is the headword of no entry"],
        ["dictcheck: E entries, R rules; S never found behind an entry of the same headword and class, "
         "U of a class no rule chain reaches, D damaged lines, I lines not valid UTF-8"],
        ["dictcheck: E entries, R rules; S never found behind an entry of the same headword and class, "
         "U of a class no rule chain reaches, D damaged lines, I lines not valid UTF-8, F files unreadable"],
        ["dictcheck: E entries, R rules; S never found behind an entry of the same headword and class, "
         "U of a class no rule chain reaches, D damaged lines, I lines not valid UTF-8, G singulars no entry has"],
        ["dictcheck: E entries, R rules; S never found behind an entry of the same headword and class, "
         "U of a class no rule chain reaches, D damaged lines, I lines not valid UTF-8, L problems of the plural lists"],
        ["a line is the expression<TAB>its items<TAB>its gloss, not N fields"],
        ["the expression is empty"],
        ["the items are empty"],
        ["the words of the expression 'TEXT' are not one blank apart"],
        ["the items 'TEXT' are not one blank apart"],
        ["the expression has N words; at most M"],
        ["'C' (U+XXXX) in the expression is not an Arabic letter"],
        ["N items for M words of the expression"],
        ["'P' in the item 'ITEM' is no proclitic (\u0648, \u0641, \u0628, \u0644, \u0643, \u0644\u0644, "
         "\u0627\u0644, \u0633)"],
        ["an empty part in the item 'ITEM'"],
        ["the item 'ITEM' has no letters"],
        ["the item 'ITEM' is a form as written and takes no proclitics"],
        ["'C' (U+XXXX) in the item 'ITEM' is not an Arabic letter"],
        ["the item 'ITEM': REASON"],
        ["the gloss is empty"],
        ["blanks around the gloss"],
        ["the gloss has no Cyrillic letter"],
        ["'C' (U+XXXX) in the gloss is not Cyrillic"],
        ["the line is not valid UTF-8"],
        ["more than N expressions, the list's capacity"],
        ["FILE:LINE: warning: the same items as line N; only the first is used"],
        ["FILE:LINE: warning: the same expression as line N; only the first is used"],
        ["FILE:LINE: the lemma LEMMA of EXPRESSION is the headword of no entry"],
        ["; X expressions, Y lines repeating one, Z of their lemmas no entry's headword"],
        ["dictcheck: OPTION needs a value"],
        ["dictcheck: --min-coverage takes a percentage from 0 to 100, not 'VALUE'"],
        ["dictcheck: unknown option OPTION"],
        ["dictcheck: no dictionary given"],
    ],
    "htmlenc": [
        ["Obr.: progr infile outfile ."],
        ["pos,c,n=PPPPPPPP BB N - !!!"],
        ["Whodnoj i wyhodnoj fajl odin !!!"],
        ["Runtime error N: NAME"],
    ],
}

# Typographic glyphs for the characters that roff text must escape.
STRICT = ".char - \\[u2010]\n.char ' \\[u2019]\n.char ` \\[u2018]\n.char ^ \\[u02C6]\n.char ~ \\[u02DC]\n"
ESCAPE = re.compile(r"\\(\(..|\[[^\]]*\]|f.|[-e&c|^ ])")
NEEDS_ESCAPE = set("-'`^~\\")
APOSTROPHE = re.compile(r"(?<=[a-z])'(?=[a-z])")


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=60, **kw)


def unescaped(source):
    """Lines of the source holding a character that roff would change."""
    faults = []
    for number, line in enumerate(source.splitlines(), 1):
        if line.startswith('.\\"'):
            continue
        text = line[1:] if line.startswith(".") else line
        # An apostrophe inside an English word may well become a typographic one.
        text = APOSTROPHE.sub("", ESCAPE.sub("", text))
        left = set(text) & NEEDS_ESCAPE
        if left:
            faults.append(f"line {number} has {''.join(sorted(left))} without its escape: {line}")
    return faults


def strict_render(source):
    head, _, rest = source.partition("\n")
    run_ = run(["groff", "-man", "-Tutf8", "-P-cbou"], input=f"{head}\n{STRICT}{rest}")
    return run_.stdout.splitlines()


def filled(rendered, i, start, message):
    """The rendered text from column start of line i on, with the lines under
    it at the same indent joined by a blank for as long as they go on
    message (a long message is filled over several lines), or None."""
    text = rendered[i][start:]
    while not text.startswith(message) and message.startswith(text + " ") and i + 1 < len(rendered):
        i += 1
        below = rendered[i]
        if below[:start].strip() or below[start:start + 1] in ("", " "):
            return None
        text += " " + below[start:]
    return text if text.startswith(message) else None


def shows(rendered, block):
    """Whether the lines of block stand in the rendered page, one under the
    other at one indent; a one-line message may be a tag followed by its text,
    and may be filled over several lines at one indent."""
    first = block[0]
    for i, line in enumerate(rendered):
        start = len(line) - len(line.lstrip(" "))
        if len(block) == 1:
            text = filled(rendered, i, start, first)
            if text is not None and (text == first or text[len(first):].startswith("  ")):
                return True
            continue
        start = line.find(first)
        if start < 0 or line[:start].strip():
            continue
        below = rendered[i + 1:i + len(block)]
        if [l[start:] for l in below] == block[1:] and all(not l[:start].strip() for l in below):
            return True
    return False


def check_page(path, program, version):
    faults = []
    raw = open(path, "rb").read()
    if path.endswith(".gz"):
        try:
            raw = gzip.decompress(raw)
        except (OSError, EOFError) as e:
            return [f"not gzip: {e}"]
    source = raw.decode("utf-8")
    with tempfile.TemporaryDirectory() as tmp:
        # groff reads no gzip; man and mandoc read the installed file itself.
        plain = os.path.join(tmp, program + ".1")
        open(plain, "wb").write(raw)
        faults += check_source(source, plain, path, program, version)
    return faults


def check_source(source, plain, path, program, version):
    faults = unescaped(source)
    m = re.match(r'\.TH (\S+) 1 "[^"]*" "arabic\\-ru\\-toolkit ([^"]+)"', source)
    if not m or m[1] != program.upper():
        faults.append("no .TH line with the program's name and the project")
    elif m[2] != version:
        faults.append(f"the page says version {m[2]}, the project is {version}")
    groff = run(["groff", "-ww", "-man", "-Tutf8", "-z", plain])
    if groff.returncode or groff.stderr:
        faults.append(f"groff -ww: {groff.stderr.strip() or groff.returncode}")
    mandoc = run(["mandoc", "-T", "lint", path])
    if mandoc.returncode or mandoc.stdout or mandoc.stderr:
        faults.append(f"mandoc -T lint: {(mandoc.stdout + mandoc.stderr).strip() or mandoc.returncode}")
    man = run(["man", "--warnings", "-l", path], env={**os.environ, "MANWIDTH": "80"})
    if man.returncode or man.stderr or not man.stdout:
        faults.append(f"man -l: {man.stderr.strip() or man.returncode}")
    rendered = strict_render(source)
    for block in MESSAGES[program]:
        if not shows(rendered, block):
            faults.append(f"the rendered page does not show {block[0]!r}" +
                          (f" and the {len(block) - 1} lines under it" if len(block) > 1 else ""))
    return faults


def main():
    man1, version = sys.argv[1], sys.argv[2]
    missing = [tool for tool in ("groff", "mandoc", "man") if not shutil.which(tool)]
    if missing:
        print(f"needs {' '.join(missing)} (Debian: apt-get install groff-base mandoc man-db)")
        return 1
    ok = True
    for program in MESSAGES:
        path = os.path.join(man1, program + ".1")
        if not os.path.exists(path):
            path += ".gz"
        faults = check_page(path, program, version) if os.path.exists(path) else ["no page"]
        for f in faults:
            print(f"{program}.1: {f}")
        ok &= not faults
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
