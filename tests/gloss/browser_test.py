#!/usr/bin/env python3
"""gloss pages in real headless Chromium: the example text's page and a
generated page of 160,000 words load; from the browser's DOM every word of
the text is there in order as Unicode Arabic, every translated word has a
short gloss under it, and the first gloss of its details is the Cyrillic of
the first translation translator's page gives it (its 7-bit
transliteration read by the table of the docs). The
details of a word come up on focus and on hover with no script on the page.
Screenshots go to BUILD_DIR/gloss-screenshots/.

usage: browser_test.py SOURCE_DIR BUILD_DIR
Exit code 77 (a skip for CTest) when no Chromium is installed, unless
TOOLKIT_REQUIRE_BROWSERS=1."""

import json
import os
import random
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402
from chromium_pipe import WORDS_JS, Chromium, find_chromium  # noqa: E402
from gloss_pages import data_folder, run, translator_words  # noqa: E402

SOURCE, BUILD = sys.argv[1], sys.argv[2]
GLOSS = os.path.join(BUILD, "bin", "gloss")
TRANSLATOR = os.path.join(BUILD, "translator", "translator")
REPLACER = os.path.join(BUILD, "replacer", "replacer")

SEVEN_BIT = "ABWGDEVZIJKLMNOPRSTUFHC~{}\"YX|:Qabwgdevzijklmnoprstufhc`[]'yx\\;q"
CYRILLIC = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"
CYRILLIC_OF = str.maketrans(SEVEN_BIT, CYRILLIC)
MARKS = re.compile("[\u064b-\u0652\u0640]")


def expected_words(folder, bare_text):
    """(word, first gloss or None) as translator's page gives them."""
    with open(os.path.join(folder, "bare.txt"), "wb") as f:
        f.write(bare_text)
    r = run([TRANSLATOR, "bare.txt", "page.htm"], cwd=folder)
    assert r.returncode == 0, r.stdout[-300:]
    with open(os.path.join(folder, "page.htm"), "rb") as f:
        words = translator_words(f.read())
    return [(w.decode("cp1256"), t[0].decode("cp1256").translate(CYRILLIC_OF) if t else None) for w, t in words]


def check(label, got, expected, strip_marks):
    assert len(got) == len(expected), "%s: %d words on the page, %d in the text" % (label, len(got), len(expected))
    for n, ((word, gloss, short), (want_word, want_gloss)) in enumerate(zip(got, expected)):
        shown = MARKS.sub("", word) if strip_marks else word
        assert shown == want_word, "%s: word %d is %r, not %r" % (label, n + 1, word, want_word)
        assert gloss == want_gloss, "%s: word %d %r has the gloss %r, not %r" % (label, n + 1, word, gloss, want_gloss)
        assert bool(short) == bool(want_gloss), "%s: word %d %r has the short gloss %r" % (label, n + 1, word, short)


def main():
    chromium = find_chromium()
    if chromium is None:
        return browsers.missing("chromium")
    shots = os.path.join(BUILD, "gloss-screenshots")
    os.makedirs(shots, exist_ok=True)
    tmp = tempfile.mkdtemp()
    browser = None
    try:
        folder = data_folder(os.path.join(tmp, "data"), SOURCE)
        example = os.path.join(SOURCE, "examples", "kindi_first_philosophy_ar.txt")
        bare = os.path.join(tmp, "bare-example.txt")
        assert run([REPLACER, "-n", "1256-strip.zam", example, bare]).returncode == 0
        with open(bare, "rb") as f:
            bare_text = f.read()
        want_example = expected_words(folder, bare_text)

        # 160,000 words drawn from the example's, in lines and paragraphs.
        rng = random.Random(14)
        pool = [w for w in re.split(rb"[\x00-\x40\xa1\xba\xbf]+", bare_text) if w]
        parts = []
        for n in range(160000):
            parts.append(rng.choice(pool))
            parts.append(b"\r\n\r\n" if n % 120 == 119 else b"\r\n" if n % 12 == 11 else rng.choice([b" ", b" ", b", "]))
        large_text = b"".join(parts)
        want_large = expected_words(folder, large_text)
        large = os.path.join(tmp, "large.txt")
        with open(large, "wb") as f:
            f.write(large_text)

        pages = {}
        for name, text in (("example", example), ("large", large)):
            page = os.path.join(tmp, name + ".html")
            # The engine's order, whose first gloss is translator's first; the
            # ranking puts another first for many words (ولا, فقلت, كنت).
            r = run([GLOSS, "--data", folder, "--order=rules", "-o", page, text])
            assert r.returncode == 0, r.stderr
            pages[name] = page

        browser = Chromium(chromium)
        for name, want, strip in (("example", want_example, True), ("large", want_large, False)):
            seconds = browser.open("file://" + pages[name])
            got = json.loads(browser.evaluate(WORDS_JS))
            check(name, got, want, strip)
            assert browser.evaluate("document.scripts.length") == 0
            browser.screenshot(os.path.join(shots, name + ".png"))
            print("%s: %d words, loaded in %.2f s" % (name, len(got), seconds))
            if name == "example":
                # Marks stand on the page though the analysis reads the bare words.
                assert any(MARKS.search(w) for w, _g, _s in got)
                assert sum(1 for _w, g, _s in got if g) > 10000

        # The details of a word: hidden, then shown on keyboard focus and on hover.
        browser.open("file://" + pages["example"])
        shown = "getComputedStyle(document.querySelectorAll('main .w')[%d].querySelector('small')).display"
        assert browser.evaluate(shown % 3) == "none"
        browser.evaluate("document.querySelectorAll('main .w')[3].focus()")
        assert browser.evaluate(shown % 3) == "block"
        browser.screenshot(os.path.join(shots, "example-focus.png"))
        browser.evaluate("document.activeElement.blur()")
        box = browser.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                               "(document.querySelectorAll('main .w')[20].getBoundingClientRect())")
        browser.hover(box[0], box[1])
        assert browser.evaluate(shown % 20) == "block"
        browser.screenshot(os.path.join(shots, "example-hover.png"))
        print("screenshots in", shots)
        return 0
    finally:
        if browser is not None:
            browser.close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
