"""Headless Chromium driven over its DevTools protocol on a pipe (Python's
standard library only): open a page, wait for its load event, read values
from its DOM, take screenshots."""

import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


def find_chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class Chromium:
    def __init__(self, chromium, width=1200, height=900):
        self.profile = tempfile.mkdtemp(prefix="gloss-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
                "--window-size=%d,%d" % (width, height)]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start as root without it

        def fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, preexec_fn=fds, pass_fds=(3, 4))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buf = b""
        self._id = 0
        self._events = []
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.call("Page.enable", session=True)
        self.call("Runtime.enable", session=True)

    def _read(self, deadline=None):
        while b"\0" not in self._buf:
            if deadline is not None:
                left = deadline - time.time()
                if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                    raise TimeoutError("Chromium sent nothing in time")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed its pipe")
            self._buf += chunk
        msg, self._buf = self._buf.split(b"\0", 1)
        return json.loads(msg)

    def call(self, method, params=None, session=False):
        self._id += 1
        msg = {"id": self._id, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(msg).encode() + b"\0")
        while True:
            m = self._read()
            if m.get("id") == self._id:
                if "error" in m:
                    raise RuntimeError("%s: %s" % (method, m["error"]))
                return m["result"]
            self._events.append(m)

    def wait_event(self, method, timeout=600):
        end = time.time() + timeout
        while time.time() < end:
            for i, m in enumerate(self._events):
                if m.get("method") == method:
                    del self._events[i]
                    return m
            try:
                self._events.append(self._read(end))
            except TimeoutError:
                break
        raise RuntimeError("no %s within %d s" % (method, timeout))

    def open(self, url):
        """Navigates to url and waits for the load event; returns the seconds
        from the navigation to the load event, as the page itself measured."""
        self._events.clear()
        self.call("Page.navigate", {"url": url}, session=True)
        self.wait_event("Page.loadEventFired")
        return self.evaluate("(performance.timing.loadEventEnd || performance.now()) - "
                             "performance.timing.navigationStart") / 1000.0

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": True}, session=True)
        if "exceptionDetails" in r:
            raise RuntimeError("evaluate: %s" % r["exceptionDetails"])
        return r["result"].get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"}, session=True)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def hover(self, x, y):
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y}, session=True)

    def set_viewport(self, width, height, mobile=False):
        """The page's viewport in CSS pixels; mobile lays it out as a phone
        does (the page's viewport meta taken at its word)."""
        self.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                         "deviceScaleFactor": 1, "mobile": mobile},
                  session=True)

    def press_tab(self):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "key": "Tab", "code": "Tab",
                                                 "windowsVirtualKeyCode": 9}, session=True)

    def tap(self, x, y):
        """A finger's tap at (x, y), with touch emulated (as on a phone)."""
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1}, session=True)
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]},
                  session=True)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}, session=True)

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:  # noqa: BLE001 - it may be gone already
            pass
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


# The words of a gloss page as the DOM holds them: the word, and the first
# gloss of a translated one (null for an untranslated one).
WORDS_JS = """JSON.stringify(Array.from(document.querySelectorAll('main .w, main .u'), e => {
  const g = e.querySelector(':scope > small > em:not([class])');
  const s = e.querySelector(':scope > i');
  const translated = e.classList.contains('w');
  return [e.querySelector(':scope > b').textContent, translated && g ? g.textContent : null,
          translated && s ? s.textContent : null];
}))"""
