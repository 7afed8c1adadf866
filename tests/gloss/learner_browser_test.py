#!/usr/bin/env python3
"""The page's switch for learners in a real browser, with no script
on the page: a checkbox at the top hides the short glosses and shows them
again, each word block keeping its place (no word moves); with the glosses
hidden a word's details still come up on focus and on hover, and so does its
gloss. A known word (--known) has no short gloss and is shown otherwise than
the others. Screenshots go to BUILD_DIR/gloss-screenshots/.

usage: learner_browser_test.py SOURCE_DIR BUILD_DIR chromium|firefox
Exit code 77 (a skip for CTest) when the browser is not installed, unless
TOOLKIT_REQUIRE_BROWSERS=1."""

import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402
from gloss_pages import GlossPage, data_folder, run  # noqa: E402

SOURCE, BUILD, BROWSER = sys.argv[1], sys.argv[2], sys.argv[3]
GLOSS = os.path.join(BUILD, "bin", "gloss")

# Every word block's box, and whether its short gloss is seen.
BLOCKS_JS = """JSON.stringify(Array.from(document.querySelectorAll('main .w, main .u'), e => {
  const r = e.getBoundingClientRect();
  const i = e.querySelector(':scope > i');
  return [Math.round(r.x * 100), Math.round(r.y * 100), Math.round(r.width * 100), Math.round(r.height * 100),
          i ? getComputedStyle(i).visibility : null];
}))"""


def click(browser, selector):
    """A click of the mouse on the middle of the element, as a reader makes it."""
    x, y = browser.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                            "(document.querySelector('%s').getBoundingClientRect())" % selector)
    if BROWSER == "chromium":
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            browser.call("Input.dispatchMouseEvent",
                         {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1}, session=True)
        return
    browser.call("WebDriver:PerformActions", {"actions": [{
        "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
        "actions": [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "origin": "viewport",
                     "duration": 0},
                    {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
    browser.call("WebDriver:ReleaseActions")


def main():
    path = browsers.find(BROWSER)
    if path is None:
        return browsers.missing(BROWSER)
    shots = os.path.join(BUILD, "gloss-screenshots")
    os.makedirs(shots, exist_ok=True)
    tmp = tempfile.mkdtemp()
    browser = None
    try:
        folder = data_folder(os.path.join(tmp, "data"), SOURCE)
        text = os.path.join(SOURCE, "examples", "kindi_first_philosophy_ar.txt")
        known = os.path.join(tmp, "known.txt")
        with open(known, "w", encoding="utf-8") as f:
            f.write("# words of the text a reader knows\nفي\nمن\n")
        page = os.path.join(tmp, "page.html")
        r = run([GLOSS, "--data", folder, "--known", known, "-o", page, text])
        assert r.returncode == 0, r.stderr
        with open(page, encoding="utf-8") as f:
            words = GlossPage(f.read()).words
        known_words = [w for w in words if w["known"]]
        assert known_words and all(w["translated"] and w["short"] is None for w in known_words)

        browser = browsers.start(BROWSER, path)
        browser.open("file://" + page)
        assert browser.evaluate("document.scripts.length") == 0
        assert browser.evaluate("document.querySelector('#hide-glosses').checked") is False
        shown = json.loads(browser.evaluate(BLOCKS_JS))
        assert len(shown) == len(words)
        assert all(b[4] == "visible" for b in shown if b[4] is not None)
        assert sum(1 for b in shown if b[4] is not None) == sum(1 for w in words if w["short"] is not None)
        # A known word's letters have a colour of their own.
        k = browser.evaluate("getComputedStyle(document.querySelector('main .k > b')).color")
        w = browser.evaluate("getComputedStyle(document.querySelector('main .w:not(.k) > b')).color")
        assert k != w, (k, w)

        click(browser, "header label")
        assert browser.evaluate("document.querySelector('#hide-glosses').checked") is True
        hidden = json.loads(browser.evaluate(BLOCKS_JS))
        assert all(b[4] == "hidden" for b in hidden if b[4] is not None)
        moved = [n for n, (a, b) in enumerate(zip(shown, hidden)) if a[:4] != b[:4]]
        assert not moved, "%d word blocks moved, the first the %dth" % (len(moved), moved[0] + 1)
        browser.screenshot(os.path.join(shots, "learner-hidden-%s.png" % BROWSER))

        # Hidden, a word still opens its details and shows its gloss on focus and on hover.
        n = 3  # among the translated words that are not known
        assert browser.evaluate("getComputedStyle(document.querySelectorAll('main .w:not(.k)')[%d]"
                                ".querySelector('small')).display" % n) == "none"
        browser.evaluate("document.querySelectorAll('main .w:not(.k)')[%d].focus()" % n)
        focused = "getComputedStyle(document.activeElement.querySelector('%s')).%s"
        assert browser.evaluate(focused % ("small", "display")) == "block"
        assert browser.evaluate(focused % ("i", "visibility")) == "visible"
        browser.screenshot(os.path.join(shots, "learner-hidden-focus-%s.png" % BROWSER))
        browser.evaluate("document.activeElement.blur()")
        x, y = browser.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                "(document.querySelectorAll('main .w:not(.k)')[20].getBoundingClientRect())")
        browser.hover(x, y)
        hovered = "getComputedStyle(document.querySelectorAll('main .w:not(.k)')[20].querySelector('%s')).%s"
        assert browser.evaluate(hovered % ("small", "display")) == "block"
        assert browser.evaluate(hovered % ("i", "visibility")) == "visible"
        browser.hover(1, 1)
        assert browser.evaluate(hovered % ("i", "visibility")) == "hidden"

        click(browser, "header label")
        again = json.loads(browser.evaluate(BLOCKS_JS))
        assert again == shown
        print("%s: %d words, %d known; the switch hides and shows %d glosses, no block moving" %
              (BROWSER, len(words), len(known_words), sum(1 for b in shown if b[4] is not None)))
        return 0
    finally:
        if browser is not None:
            browser.close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
