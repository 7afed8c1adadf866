"""What the tests of gloss read from pages: the word blocks of a gloss page
and the word blocks of a translator page, and how to run both programs."""

import html.parser
import os
import re
import shutil
import subprocess


class GlossPage(html.parser.HTMLParser):
    """The word blocks of a gloss page, in order: the word as shown, whether
    it was translated and whether known (--known), its short gloss (under the word, or None) and its
    glosses (in its details); the units of fixed expressions, each with its
    lemma (the title), its gloss and the numbers of its words in words. Also
    every tag name met, and the text outside blocks:
    the text of the page as it reads (words as shown and what stands between
    them, a line end of the markup for each break), its left-to-right runs,
    and the number of words of each section."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.words = []
        self.tags = set()
        self.title = ""
        self.summary = ""
        self.text = ""
        self.ltr = []
        self.sections = []
        self.units = []
        self._unit = None  # the unit open
        self._unit_gloss = False
        self._in = None  # the part of a block being read
        self._word = None
        self._em_gloss = False
        self._where = []
        self._main = False
        self._in_ltr = False
        self.feed(text)
        self.close()

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        a = dict(attrs)
        if self._word is None:
            classes = (a.get("class") or "").split()
            if tag == "span" and classes[:1] in (["w"], ["u"]):
                self._word = {"display": "", "translated": classes[0] == "w", "known": "k" in classes,
                              "short": None, "glosses": [], "trace": 0}
                if self.sections:
                    self.sections[-1] += 1
                if self._unit is not None:
                    self._unit["words"].append(len(self.words))
            elif tag == "span" and a.get("class") == "x":
                self._unit = {"lemma": a.get("title"), "gloss": "", "words": []}
            elif tag == "i" and self._unit is not None:
                self._unit_gloss = True
            elif tag == "span" and a.get("dir") == "ltr":
                self._in_ltr = True
                self.ltr.append("")
            elif tag == "main":
                self._main = True
            elif tag == "section" and a.get("class") == "t":
                self.sections.append(0)
            elif tag in ("title",) or a.get("id") == "summary":
                self._where.append(tag if tag == "title" else "summary")
            return
        if tag == "b":
            self._in = "display"
        elif tag == "i":
            self._in = "short"
            self._word["short"] = ""
        elif tag == "em":
            cls = a.get("class")
            if cls is None:
                self._in = "gloss"
                self._word["glosses"].append("")
            else:
                self._in = None
                if cls in ("a", "m"):
                    self._word["trace"] += 1
        elif tag == "cite":
            self._in = None

    def handle_endtag(self, tag):
        if self._word is not None:
            if tag == "span":
                self.words.append(self._word)
                self.text += self._word["display"]
                self._word = None
            elif tag in ("b", "i", "em"):
                self._in = None
            return
        if tag == "span" and self._unit is not None and not self._in_ltr:
            self.units.append(self._unit)
            self._unit = None
        elif tag == "span":
            self._in_ltr = False
        elif tag == "i":
            self._unit_gloss = False
        elif tag == "main":
            self._main = False
        if tag == "title" and self._where:
            self._where.pop()

    def handle_data(self, data):
        if self._word is not None:
            if self._in == "display":
                self._word["display"] += data
            elif self._in == "short":
                self._word["short"] += data
            elif self._in == "gloss":
                self._word["glosses"][-1] += data
            return
        if self._unit_gloss:
            self._unit["gloss"] += data
            return
        if self._main:
            self.text += data
            if self._in_ltr:
                self.ltr[-1] += data
        if self._where and self._where[-1] == "title":
            self.title += data
        elif self._where and self._where[-1] == "summary":
            self.summary += data


TRANSLATION = re.compile(rb"^ +-\+\+\+- (.{3}) (\S+) (\S+) (.*)$")


def translator_words(page):
    """(word bytes, [translations]) for each word of a translator page."""
    body = page.split(b"\r\n", 5)[5]
    words = []
    for line in body.split(b"\r\n"):
        m = TRANSLATION.match(line)
        if m:
            words[-1][1].append(m.group(4))
        elif any(b >= 65 for b in line):
            word = bytes(b for b in line.split(b" / ")[0] if b >= 65)
            words.append((word, []))
    return words


def run(args, **kw):
    kw.setdefault("stdout", subprocess.PIPE)
    kw.setdefault("stderr", subprocess.PIPE)
    kw.setdefault("stdin", subprocess.DEVNULL)
    kw.setdefault("timeout", 300)
    return subprocess.run(args, **kw)


def data_folder(folder, source, slovarh=None):
    """A data folder of the example's code table, rules and strip table, with
    the example's slovarh.txt or the one given."""
    os.makedirs(folder, exist_ok=True)
    for name in ("arab0.r", "arab1.r", "pravila.txt"):
        shutil.copy(os.path.join(source, "examples", name), folder)
    shutil.copy(os.path.join(source, "replacer", "tables", "1256-strip.zam"), folder)
    if slovarh is None:
        shutil.copy(os.path.join(source, "examples", "slovarh.txt"), folder)
    else:
        with open(os.path.join(folder, "slovarh.txt"), "wb") as f:
            f.write(slovarh)
    return folder
