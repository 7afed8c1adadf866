"""The browsers gloss's pages are tried in, behind one small surface: open a
page, size the viewport, evaluate an expression to a JSON value, move the
mouse, press Tab, take a screenshot. A browser that is not installed is a
skip for CTest, unless TOOLKIT_REQUIRE_BROWSERS=1 (as CI sets it) makes it a
failure."""

import os

from chromium_pipe import Chromium, find_chromium
from firefox_marionette import Firefox, find_firefox

SKIP = 77
PACKAGES = {"chromium": "chromium", "firefox": "firefox-esr"}


def find(name):
    return {"chromium": find_chromium, "firefox": find_firefox}[name]()


def start(name, path):
    return Chromium(path) if name == "chromium" else Firefox(path)


def missing(name):
    """The exit code for a browser that is not there, having said so."""
    if os.environ.get("TOOLKIT_REQUIRE_BROWSERS") == "1":
        print("FAILED: no %s, and TOOLKIT_REQUIRE_BROWSERS=1 (install the package %s)" % (name, PACKAGES[name]))
        return 1
    print("SKIPPED: no %s (install the package %s)" % (name, PACKAGES[name]))
    return SKIP
