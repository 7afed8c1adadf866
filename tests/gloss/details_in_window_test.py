#!/usr/bin/env python3
"""A word's details stay inside the window, in a real browser: on a page
whose long lines and many lines put words at every edge of the window, the
words at the four edges and corners open their details on keyboard focus
and under a real mouse pointer, at 1280x800 and at a phone's 390x800, and
the details lie inside the viewport without covering their word, and so
do those of every word on the screen given the focus in turn; Tab from
the last word on the screen brings the next one into view with its details;
in Chromium with touch emulated a tap opens them. The same with the page's
style as a browser without anchor positioning takes it: the details stand
inside the window there too. The page has no script. Screenshots go to
BUILD_DIR/tests/screens/.

usage: details_in_window_test.py SOURCE_DIR BUILD_DIR chromium|firefox
Exit code 77 (a skip for CTest) when the browser is not installed, unless
TOOLKIT_REQUIRE_BROWSERS=1."""

import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402
from gloss_pages import run  # noqa: E402

SOURCE, BUILD, BROWSER = sys.argv[1], sys.argv[2], sys.argv[3]
GLOSS = os.path.join(BUILD, "bin", "gloss")
WINDOWS = ((1280, 800), (390, 800))

WORDS = "document.querySelectorAll('main .w, main .u')"
SETTLE = "new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))"

# The words on the screen that stand at its edges: the first and last of
# the top and the bottom row, and the words furthest left and right. Also
# the text column's box, the viewport, and the last word on the screen in
# the order of the text.
EDGES_JS = """(() => {
  const W = document.documentElement.clientWidth, H = document.documentElement.clientHeight;
  const boxes = Array.from(%s, e => e.getBoundingClientRect());
  const seen = boxes.map((b, i) => i).filter(i => boxes[i].top >= 0 && boxes[i].bottom <= H &&
                                                  boxes[i].left >= 0 && boxes[i].right <= W);
  const least = (f, rows) => rows.reduce((a, b) => f(b) < f(a) ? b : a);
  const top = Math.min(...seen.map(i => boxes[i].top)), bottom = Math.max(...seen.map(i => boxes[i].bottom));
  const topRow = seen.filter(i => boxes[i].top < top + 4), bottomRow = seen.filter(i => boxes[i].bottom > bottom - 4);
  const main = document.querySelector('main').getBoundingClientRect();
  return {view: [W, H], column: [main.left, main.right], last: Math.max(...seen),
    picks: {'top-right': least(i => -boxes[i].right, topRow), 'top-left': least(i => boxes[i].left, topRow),
      'right': least(i => -boxes[i].right, seen), 'left': least(i => boxes[i].left, seen),
      'bottom-right': least(i => -boxes[i].right, bottomRow), 'bottom-left': least(i => boxes[i].left, bottomRow)},
    boxes: Object.fromEntries(seen.map(i => [i, [boxes[i].left, boxes[i].top, boxes[i].right, boxes[i].bottom]]))};
})()""" % WORDS

# The n-th word's details as they stand: shown or not, their box and the
# word's, whether the word has the focus, and the viewport.
DETAILS_JS = """(n => {
  const e = %s[n], s = e.querySelector(':scope > small');
  const box = r => [r.left, r.top, r.right, r.bottom];
  return {shown: getComputedStyle(s).display, details: box(s.getBoundingClientRect()),
          word: box(e.getBoundingClientRect()), focused: document.activeElement === e,
          view: [document.documentElement.clientWidth, document.documentElement.clientHeight]};
})(%%d)""" % WORDS


# Every word wholly on the screen, given the focus in turn: the number of
# them, and those whose details are not shown, stand outside the viewport or
# (where anchor positioning places them) cover their word, or which moved.
SWEEP_JS = """(async anchored => {
  const W = document.documentElement.clientWidth, H = document.documentElement.clientHeight;
  const frame = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
  const box = r => [Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom)];
  let seen = 0;
  const wrong = [];
  for (const [n, e] of Array.from(%s).entries()) {
    const w = e.getBoundingClientRect();
    if (w.top < 0 || w.bottom > H || w.left < 0 || w.right > W) continue;
    e.focus({preventScroll: true});
    await frame();
    ++seen;
    const s = e.querySelector(':scope > small'), d = s.getBoundingClientRect(), now = e.getBoundingClientRect();
    const moved = Math.abs(now.left - w.left) > 0.5 || Math.abs(now.top - w.top) > 0.5;
    const covers = d.left < w.right - 1 && w.left < d.right - 1 && d.top < w.bottom - 1 && w.top < d.bottom - 1;
    if (getComputedStyle(s).display !== 'block' || d.left < -0.5 || d.top < -0.5 || d.right > W + 0.5 ||
        d.bottom > H + 0.5 || (anchored && covers) || moved)
      wrong.push({word: n, at: box(w), now: box(now), details: box(d)});
  }
  document.activeElement.blur();
  return {seen, wrong};
})(%%s)""" % WORDS


def edges_text(source):
    """60 lines of 40 words each, the words of the example text in their order."""
    with open(os.path.join(source, "examples", "kindi_first_philosophy_ar.txt"), "rb") as f:
        words = [w for w in re.split("[^\u0621-\u0652]+", f.read().decode("cp1256")) if w]
    return "".join(" ".join(words[n * 40:(n + 1) * 40]) + "\n" for n in range(60))


def without_anchoring(page):
    """The page's style as a browser without anchor positioning reads it:
    the rules kept for anchoring dropped, those kept for its absence taken."""
    for condition in ("@supports not ((anchor-name:--a)", "@supports (anchor-name:--a)"):
        assert page.count(condition) == 1, "the page's style has no rule %r" % condition
    return (page.replace("@supports not ((anchor-name:--a)", "@supports not ((no-such-property:none)")
                .replace("@supports (anchor-name:--a)", "@supports (no-such-property:none)"))


def overlap(a, b):
    return a[0] < b[2] - 1 and b[0] < a[2] - 1 and a[1] < b[3] - 1 and b[1] < a[3] - 1


class Run:
    def __init__(self, browser, shots, label):
        self.b, self.shots, self.label = browser, shots, label
        self.checked = 0

    def details(self, n):
        self.b.evaluate(SETTLE)
        return self.b.evaluate(DETAILS_JS % n)

    def check(self, what, d, anchored, before=None):
        W, H = d["view"]
        if before is not None:
            # The section taken out of its containment while it is read
            # moves nothing.
            assert all(abs(a - b) < 0.5 for a, b in zip(d["word"], before)), \
                "%s, %s: the word moved from %r to %r" % (self.label, what, before, d["word"])
        left, top, right, bottom = d["details"]
        where = "%s, %s: details at (%.0f, %.0f)-(%.0f, %.0f) of the word at (%.0f, %.0f)-(%.0f, %.0f)" % (
            self.label, what, left, top, right, bottom, *d["word"])
        assert d["shown"] == "block", "%s: not shown (display %s)" % (where, d["shown"])
        assert right - left > 100 and bottom - top > 15, "%s: no room for the text" % where
        assert left >= -0.5 and top >= -0.5 and right <= W + 0.5 and bottom <= H + 0.5, \
            "%s: not inside the viewport of %dx%d" % (where, W, H)
        if anchored:
            assert not overlap(d["word"], d["details"]), "%s: the details cover their word" % where
        self.b.screenshot(os.path.join(self.shots, "%s-%s.png" % (self.label, what)))
        self.checked += 1

    def scroll_to_middle(self):
        # Sections take their own height as they are laid out, so the middle
        # word is brought to the middle until it stays there.
        middle = "(e => { e.scrollIntoView({block: 'center'}); return e.getBoundingClientRect().top; })" \
                 "(%s[Math.floor(%s.length / 2)])" % (WORDS, WORDS)
        where = None
        for _ in range(10):
            self.b.evaluate(middle)
            self.b.evaluate(SETTLE)
            now = self.b.evaluate("[scrollY, %s[Math.floor(%s.length / 2)].getBoundingClientRect().top]"
                                  % (WORDS, WORDS))
            if now == where:
                break
            where = now
        else:
            raise AssertionError("%s: the page does not settle: %r" % (self.label, where))
        self.settle()
        e = self.b.evaluate(EDGES_JS)
        W, H = e["view"]
        boxes, picks = e["boxes"], e["picks"]
        left, right = e["column"]
        # The fixture puts words at every edge: rows at the top and the bottom
        # of the window, lines that reach both sides of the text column.
        assert boxes[str(picks["top-left"])][1] < 0.15 * H, (self.label, boxes[str(picks["top-left"])])
        assert boxes[str(picks["bottom-left"])][3] > 0.85 * H, (self.label, boxes[str(picks["bottom-left"])])
        assert boxes[str(picks["left"])][0] < left + 0.25 * (right - left), (self.label, boxes[str(picks["left"])])
        assert boxes[str(picks["right"])][2] > right - 0.1 * (right - left), (self.label, boxes[str(picks["right"])])
        return e

    def settle(self):
        """Waits until the sections near the screen have taken their height."""
        last = None
        for _ in range(20):
            self.b.evaluate(SETTLE)
            now = self.b.evaluate("[scrollY, document.documentElement.scrollHeight]")
            if now == last:
                return
            last = now
        raise AssertionError("%s: the page does not settle: %r" % (self.label, last))

    def sweep(self, anchored, screens=5):
        """Every word on the screen, on several screens a third of the
        window apart, so that words stand at every height and place in
        their line."""
        for k in range(screens):
            if k:
                self.b.evaluate("window.scrollBy(0, document.documentElement.clientHeight / 3)")
                self.settle()
            r = self.b.evaluate(SWEEP_JS % ("true" if anchored else "false"))
            assert r["seen"] >= 10, "%s: only %d words on the screen" % (self.label, r["seen"])
            assert not r["wrong"], "%s, screen %d: of %d words, details outside the window or over " \
                "their word: %r" % (self.label, k + 1, r["seen"], r["wrong"])
            self.checked += r["seen"]

    def focus_each(self, e, anchored):
        for edge, n in e["picks"].items():
            self.b.evaluate("%s[%d].focus({preventScroll: true})" % (WORDS, n))
            d = self.details(n)
            assert d["focused"], "%s: the %s word did not take the focus" % (self.label, edge)
            self.check("focus-" + edge, d, anchored, e["boxes"][str(n)])
        self.b.evaluate("document.activeElement.blur()")

    def hover_each(self, e, anchored):
        W, H = e["view"]
        corners = ((2, 2), (W - 2, 2), (2, H - 2), (W - 2, H - 2))
        shown = None
        for edge, n in e["picks"].items():
            # Away first, to a point no open details cover, so the move onto
            # the word is a move from outside it.
            away = next(p for p in corners if shown is None or not overlap(
                [p[0] - 2, p[1] - 2, p[0] + 2, p[1] + 2], shown))
            self.b.hover(*away)
            left, top, right, bottom = e["boxes"][str(n)]
            self.b.hover((left + right) / 2, (top + bottom) / 2)
            d = self.details(n)
            assert not d["focused"]
            self.check("hover-" + edge, d, anchored, e["boxes"][str(n)])
            shown = d["details"]
        self.b.hover(2, 2)

    def tab_from_last(self, e, anchored):
        n = e["last"]
        self.b.evaluate("%s[%d].focus({preventScroll: true})" % (WORDS, n))
        self.b.press_tab()
        d = self.details(n + 1)
        assert d["focused"], "%s: Tab from word %d did not reach the next word" % (self.label, n)
        self.check("tab", d, anchored)
        self.b.evaluate("document.activeElement.blur()")


def main():
    path = browsers.find(BROWSER)
    if path is None:
        return browsers.missing(BROWSER)
    shots = os.path.join(BUILD, "tests", "screens")
    os.makedirs(shots, exist_ok=True)
    tmp = tempfile.mkdtemp()
    browser = None
    try:
        text = os.path.join(tmp, "edges.txt")
        with open(text, "w", encoding="utf-8") as f:
            f.write(edges_text(SOURCE))
        page = os.path.join(tmp, "edges.html")
        r = run([GLOSS, "-o", page, text])
        assert r.returncode == 0, r.stderr
        with open(page, encoding="utf-8") as f:
            fallback = without_anchoring(f.read())
        plain = os.path.join(tmp, "edges-plain.html")
        with open(plain, "w", encoding="utf-8") as f:
            f.write(fallback)

        browser = browsers.start(BROWSER, path)
        checked = 0
        for width, height in WINDOWS:
            browser.set_viewport(width, height)
            browser.open("file://" + page)
            assert browser.evaluate("document.scripts.length") == 0
            anchored = browser.evaluate("CSS.supports('anchor-name: --a') && "
                                        "CSS.supports('position-try-fallbacks: flip-block')")
            print("%s at %dx%d: %s" % (BROWSER, width, height,
                                       "anchor positioning" if anchored else "no anchor positioning"))
            shown = "getComputedStyle(%s[0].querySelector('small')).display" % WORDS
            assert browser.evaluate(shown) == "none", "details shown before anything asked for them"
            run_ = Run(browser, shots, "%s-%d" % (BROWSER, width))
            e = run_.scroll_to_middle()
            run_.focus_each(e, anchored)
            run_.hover_each(e, anchored)
            run_.tab_from_last(e, anchored)
            run_.sweep(anchored)

            browser.open("file://" + plain)
            plain_run = Run(browser, shots, "%s-%d-plain" % (BROWSER, width))
            e = plain_run.scroll_to_middle()
            plain_run.focus_each(e, False)
            plain_run.hover_each(e, False)
            plain_run.sweep(False)
            checked += run_.checked + plain_run.checked

        if BROWSER == "chromium":
            # A phone: touch emulated, the page laid out at the device's width.
            browser.set_viewport(390, 800, mobile=True)
            browser.open("file://" + page)
            tap = Run(browser, shots, "chromium-390-touch")
            e = tap.scroll_to_middle()
            for edge in ("bottom-left", "top-right"):
                n = e["picks"][edge]
                left, top, right, bottom = e["boxes"][str(n)]
                browser.tap((left + right) / 2, (top + bottom) / 2)
                d = tap.details(n)
                assert d["focused"], "a tap on the %s word did not give it the focus" % edge
                tap.check("tap-" + edge, d, anchored, e["boxes"][str(n)])
            checked += tap.checked
        print("%s: %d details inside the window; screenshots in %s" % (BROWSER, checked, shots))
        return 0
    finally:
        if browser is not None:
            browser.close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
