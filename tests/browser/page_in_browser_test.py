#!/usr/bin/env python3
"""Opens the page the example job makes in headless Chromium and checks, from
the browser's own DOM, that the Arabic words arrive as the right Unicode text
and the translation lines as the ASCII text the page holds. Also saves a
screenshot of the first screen for a person to look at.

usage: page_in_browser_test.py SOURCE_DIR BUILD_DIR
Exit code 77 (a skip for CTest) when no Chromium is installed, unless
TOOLKIT_REQUIRE_BROWSERS=1 makes that a failure."""

import html.parser
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def find_chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class PreText(html.parser.HTMLParser):
    """Collects the text inside <pre>, as the DOM holds it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth = 0
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag == "pre":
            self.depth += 1

    def handle_endtag(self, tag):
        if tag == "pre":
            self.depth -= 1

    def handle_data(self, data):
        if self.depth > 0:
            self.text.append(data)


def chromium_args(chromium, profile):
    args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.append("--no-sandbox")  # Chromium refuses to start as root without it
    return args


def main():
    source, build = sys.argv[1], sys.argv[2]
    chromium = find_chromium()
    if chromium is None:
        if os.environ.get("TOOLKIT_REQUIRE_BROWSERS") == "1":
            print("FAILED: no Chromium on PATH, and TOOLKIT_REQUIRE_BROWSERS=1 (install the package chromium)")
            return 1
        print("SKIPPED: no Chromium on PATH (set CHROMIUM to its path); the browser test did not run")
        return SKIP

    out = os.path.join(build, "test-output")
    example = os.path.join(out, "example")
    env = dict(os.environ, NO_BUILD="1", BUILD_DIR=build, OUT_DIR=example)
    subprocess.run([os.path.join(source, "translate-example.sh")], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    page_path = os.path.join(example, "kindi_first_philosophy_ar.htm")
    page = open(page_path, "rb").read()

    with tempfile.TemporaryDirectory() as profile:
        dom = subprocess.run(chromium_args(chromium, profile) + ["--dump-dom", "file://" + page_path],
                             check=True, capture_output=True, timeout=120).stdout.decode("utf-8")
        shot = os.path.join(out, "page.png")
        subprocess.run(chromium_args(chromium, profile) +
                       ["--window-size=1280,900", "--screenshot=" + shot, "file://" + page_path],
                       check=True, capture_output=True, timeout=120)
        if not os.path.exists(shot):
            print("no screenshot was written")
            return 1

    parser = PreText()
    parser.feed(dom)
    got = "".join(parser.text)

    # What the page says, read as the charset it declares. The parser folds
    # CR LF and CR into LF and drops the line end right after <pre>.
    header_end = page.index(b"<pre>\r\n") + len(b"<pre>\r\n")
    want = page[header_end:].decode("cp1256").replace("\r\n", "\n").replace("\r", "\n")
    if got != want:
        for i, (a, b) in enumerate(zip(got, want)):
            if a != b:
                print("DOM and page differ at", i, repr(got[i - 40:i + 40]), repr(want[i - 40:i + 40]))
                break
        else:
            print("DOM and page differ in length", len(got), len(want))
        return 1

    lines = want.split("\n")
    arabic_words = [l.split(" / ")[0].strip() for l in lines if " / " in l and not l.lstrip().startswith("-")]
    hits = [l for l in lines if l.lstrip().startswith("-+++- ")]
    if not arabic_words or not hits:
        print("the page holds no word lines or no translations")
        return 1
    if not all(any("\u0621" <= ch <= "\u064a" for ch in w) for w in arabic_words[:50]):
        print("word lines without Arabic letters:", arabic_words[:5])
        return 1
    if not all(l.isascii() for l in hits):
        print("a translation line is not ASCII")
        return 1
    first_word = page[header_end:].split(b" / ")[0].decode("cp1256").strip()
    if first_word not in got:
        print("the first word is missing from the DOM")
        return 1
    print(f"browser DOM matches the page: {len(arabic_words)} words, {len(hits)} translation lines; "
          f"screenshot {shot}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
