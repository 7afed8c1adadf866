#!/usr/bin/env python3
"""Builds the translator's dictionary slovarh.txt and rule file pravila.txt
from their readable sources, slovarh-source.txt and pravila-source.txt.

The headwords and the letters of the rule patterns are written in the sources
as Arabic (UTF-8); they become windows-1256 bytes and then go through the code
table that arab0.r and arab1.r define, read from those very files, so the
built data always agrees with the table the translator loads. The Russian
translations are written in Cyrillic and become the toolkit's 7-bit
transliteration, letter for letter.

usage: build_slovarh.py [--check] [--dir DIR]
  (no option)  write slovarh.txt and pravila.txt into DIR
  --check      build in memory and compare with the files in DIR; exit 1 on a difference
  --dir DIR    folder of the sources, the code table and the built files
               (default: the folder of this script)
Exit code 2 with a message naming file and line when a source is wrong."""

import os
import sys
import unicodedata

MAX_ENTRIES = 500
MAX_RULES = 200
WORD_WIDTH = 25
TRANSLATION_WIDTH = 25
TAGS_WIDTH = 10

# The display transliteration of the working alphabet: four runs of code page
# 866 Cyrillic letters, one 7-bit character each.
TRANSLIT_ROWS = ((0x80, "ABWGDEVZIJKLMNOP"), (0x90, 'RSTUFHC~{}"YX|:Q'),
                 (0xA0, "abwgdevzijklmnop"), (0xE0, "rstufhc`[]'yx\\;q"))
TRANSLIT = {base + i: ch for base, row in TRANSLIT_ROWS for i, ch in enumerate(row)}

# ASCII that may stand in a translation beside the Cyrillic letters: nothing
# that the transliteration uses for a letter, so the text maps back to
# Cyrillic one to one.
TRANSLATION_ASCII = set(" ,.-()/!?0123456789")


class SourceError(Exception):
    pass


def text_lines(data):
    """The lines of a text file as the translator reads them: a line ends at
    CR, LF or CR LF, only its first 255 bytes count, and a byte 26 where a
    line would begin ends the file."""
    lines, i, n = [], 0, len(data)
    while i < n and data[i] != 26:
        j = i
        while j < n and data[j] not in (10, 13):
            j += 1
        lines.append(data[i:j][:255])
        if j < n and data[j] == 13 and j + 1 < n and data[j + 1] == 10:
            j += 1
        i = j + 1
    return lines


def after_marker(path):
    lines = text_lines(open(path, "rb").read())
    for k, line in enumerate(lines):
        if line == b"^$^":
            if k + 1 == len(lines):
                break
            return lines[k + 1:]
    raise SourceError(f"{path}: no line follows a line '^$^'")


def load_code_table(folder):
    """The 256-byte code table, built as the translator builds it: identity
    first, then each byte of a source line of arab0.r set to the byte at the
    same place of the paired line of arab1.r."""
    table = list(range(256))
    sources = after_marker(os.path.join(folder, "arab0.r"))
    targets = after_marker(os.path.join(folder, "arab1.r"))
    for k, source in enumerate(sources):
        target = targets[k] if k < len(targets) else b""
        for i, byte in enumerate(source[:len(target)]):
            table[byte] = target[i]
    return table


def translit(data):
    return "".join(TRANSLIT.get(b, chr(b) if b < 128 else "?") for b in data)


class Builder:
    def __init__(self, folder):
        self.folder = folder
        self.table = load_code_table(folder)

    def arabic(self, text, where, allow="", marks=False):
        """Arabic letters (and the characters in allow; with marks, also the
        diacritics and tatweel) in the working alphabet."""
        out = bytearray()
        for ch in text:
            if ch in allow:
                out.append(ord(ch))
                continue
            try:
                byte = ch.encode("cp1256")[0]
            except UnicodeEncodeError:
                raise SourceError(f"{where}: {ch!r} has no windows-1256 byte")
            coded = self.table[byte]
            if coded not in TRANSLIT or unicodedata.category(ch) not in (
                    ("Lo", "Lm", "Mn") if marks else ("Lo",)):
                raise SourceError(f"{where}: {ch!r} is not an Arabic letter of the code table")
            out.append(coded)
        return bytes(out)

    @staticmethod
    def russian(text, where):
        out = []
        for ch in text:
            if ch in TRANSLATION_ASCII:
                out.append(ch)
                continue
            try:
                byte = ch.encode("cp866")[0]
            except UnicodeEncodeError:
                byte = None
            if byte not in TRANSLIT:
                raise SourceError(f"{where}: {ch!r} is not a Cyrillic letter of the transliteration")
            out.append(TRANSLIT[byte])
        return "".join(out).encode("ascii")

    def read_source(self, name):
        path = os.path.join(self.folder, name)
        try:
            text = open(path, "rb").read().decode("utf-8")
        except UnicodeDecodeError as e:
            raise SourceError(f"{name}: not UTF-8 ({e})")
        for number, line in enumerate(text.split("\n"), 1):
            yield f"{name}:{number}", line.rstrip("\r")

    @staticmethod
    def comment(text, where):
        body = text[1:].rstrip()
        if not body.isascii():
            raise SourceError(f"{where}: comments are copied into an 8-bit file; keep them ASCII")
        return b";" + body.encode("ascii")

    def rules(self):
        """pravila.txt from pravila-source.txt, and the class letters its rules give."""
        out, classes, comments, count = [], set(), [], 0
        for where, line in self.read_source("pravila-source.txt"):
            if not line.strip():
                out += comments + [b""]
                comments = []
                continue
            if line.startswith("#"):
                comments.append(self.comment(line, where))
                continue
            fields = line.split()
            if len(fields) != 5:
                raise SourceError(f"{where}: a rule has five fields: condition, pattern, new tags, "
                                  "template, procedure")
            cond, pattern, new_tags, template, procedure = fields
            if not comments:
                raise SourceError(f"{where}: every rule needs a comment line above it")
            for tags in (cond, new_tags):
                if len(tags) != TAGS_WIDTH or not tags.isascii():
                    raise SourceError(f"{where}: tags {tags!r} must be {TAGS_WIDTH} ASCII characters")
            if not new_tags[0].isalpha():
                raise SourceError(f"{where}: the new tags must begin with a class letter")
            if procedure != ".":
                raise SourceError(f"{where}: the only procedure the engine carries out is '.'")
            coded_pattern = self.arabic(pattern, where, "*1234", marks=True)
            coded_template = self.arabic(template, where, "*1234", marks=True)
            if "*" not in template and "1" not in template:
                raise SourceError(f"{where}: a template needs a '*' or the digit 1")
            if "*" in template and "*" not in pattern:
                raise SourceError(f"{where}: the template copies a '*' that the pattern does not bind")
            if "*" not in template and not set(template) & set("234") <= set(pattern):
                raise SourceError(f"{where}: the template uses a slot that the pattern does not bind")
            for field, width in ((coded_pattern, WORD_WIDTH), (coded_template, WORD_WIDTH)):
                if len(field) > width:
                    raise SourceError(f"{where}: {translit(field)!r} is longer than {width}")
            count += 1
            if count > MAX_RULES:
                raise SourceError(f"{where}: more than {MAX_RULES} rules")
            classes.add(new_tags[0])
            out += comments
            out.append(b"; %d: %s -> %s" % (count, translit(coded_pattern).encode("ascii"),
                                             translit(coded_template).encode("ascii")))
            out.append(b"\t".join((cond.encode("ascii"), coded_pattern, new_tags.encode("ascii"),
                                   coded_template, b".")))
            comments = []
        out += comments
        while out and out[-1] == b"":
            out.pop()
        return b"".join(line + b"\r\n" for line in out), classes

    def dictionary(self, classes):
        out, seen, count = [], {}, 0
        for where, line in self.read_source("slovarh-source.txt"):
            if not line.strip():
                out.append(b"")
                continue
            if line.startswith("#"):
                out.append(self.comment(line, where))
                continue
            fields = line.split("\t")
            if len(fields) != 3:
                raise SourceError(f"{where}: an entry is arabic<TAB>class<TAB>translation")
            arabic, word_class, translation = fields
            word = self.arabic(arabic, where)
            if not word or len(word) > WORD_WIDTH:
                raise SourceError(f"{where}: a headword has 1 to {WORD_WIDTH} letters")
            if len(word_class) != 1 or word_class not in classes:
                raise SourceError(f"{where}: class {word_class!r} is none that a rule gives "
                                  f"({''.join(sorted(classes))})")
            if translation != translation.strip() or not translation:
                raise SourceError(f"{where}: a translation without blanks around it")
            text = self.russian(translation, where)
            if len(text) > TRANSLATION_WIDTH:
                raise SourceError(f"{where}: translation {text.decode()!r} is longer than "
                                  f"{TRANSLATION_WIDTH}")
            key = (word, word_class)
            if key in seen:
                raise SourceError(f"{where}: {arabic} ({translit(word)}) with class {word_class} "
                                  f"is already the entry of {seen[key]}")
            seen[key] = where
            count += 1
            if count > MAX_ENTRIES:
                raise SourceError(f"{where}: more than {MAX_ENTRIES} entries")
            out.append(b"\t".join((word, word_class.encode("ascii"), text)))
        while out and out[-1] == b"":
            out.pop()
        return b"".join(line + b"\r\n" for line in out)

    def build(self):
        rules, classes = self.rules()
        return {"pravila.txt": rules, "slovarh.txt": self.dictionary(classes)}


def main(argv):
    check = "--check" in argv
    folder = os.path.dirname(os.path.abspath(__file__))
    if "--dir" in argv:
        if argv.index("--dir") + 1 == len(argv):
            print(__doc__)
            return 2
        folder = argv[argv.index("--dir") + 1]
    try:
        built = Builder(folder).build()
    except (SourceError, OSError) as e:
        print(e)
        return 2
    stale = []
    for name, data in built.items():
        path = os.path.join(folder, name)
        if check:
            shipped = open(path, "rb").read() if os.path.exists(path) else None
            if shipped != data:
                stale.append(name)
        else:
            open(path, "wb").write(data)
    if stale:
        print(" and ".join(stale), "differ from what the sources build; run examples/build_slovarh.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
