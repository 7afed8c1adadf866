"""Headless Firefox driven over Marionette (Python's standard library only):
open a page, set the size of its window, run a script that returns JSON,
move the pointer, press keys, take screenshots.

Marionette speaks JSON over TCP, each message framed as its length in
bytes, a colon and the JSON text. The browser first sends a hello; a
command is [0, id, name, parameters] and its answer [1, id, error, result],
error being null on success."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time


def find_firefox():
    for name in (os.environ.get("FIREFOX"), "firefox-esr", "firefox"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# A fresh profile: Marionette on its own port, and nothing that would reach
# the network or open a window of its own.
PROFILE_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "extensions.update.enabled": False,
    "remote.prefs.recommended": True,
    "toolkit.legacyUserProfileCustomizations.stylesheets": True,
}

# The browser's own frame keeps a window at least 500 pixels wide; a
# phone's width needs it to let go.
USER_CHROME = ":root, #main-window, #navigator-toolbox, toolbar, #nav-bar, #urlbar-container " \
    "{ min-width: 0 !important; }\n"


class MarionetteError(RuntimeError):
    pass


class Firefox:
    def __init__(self, firefox, width=1200, height=900, timeout=60):
        self.profile = tempfile.mkdtemp(prefix="gloss-firefox-")
        port = free_port()
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            f.write('user_pref("marionette.port", %d);\n' % port)
            for name, value in PROFILE_PREFS.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        os.makedirs(os.path.join(self.profile, "chrome"))
        with open(os.path.join(self.profile, "chrome", "userChrome.css"), "w") as f:
            f.write(USER_CHROME)
        env = dict(os.environ, MOZ_HEADLESS="1", MOZ_CRASHREPORTER_DISABLE="1")
        self.proc = subprocess.Popen(
            [firefox, "--headless", "--marionette", "--no-remote", "--profile", self.profile,
             "--width", str(width), "--height", str(height), "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        self._id = 0
        self._buf = b""
        self.sock = None
        end = time.time() + timeout
        while self.sock is None:
            if self.proc.poll() is not None:
                raise RuntimeError("Firefox stopped before Marionette listened (exit %d)" % self.proc.returncode)
            try:
                self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
            except OSError:
                if time.time() > end:
                    self.close()
                    raise RuntimeError("Marionette did not listen on port %d within %d s" % (port, timeout))
                time.sleep(0.2)
        self.sock.settimeout(600)
        hello = self._receive()
        if hello.get("marionetteProtocol") != 3:
            raise RuntimeError("unexpected Marionette hello: %r" % hello)
        self.call("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {
            "acceptInsecureCerts": True, "pageLoadStrategy": "normal"}}})

    def _receive(self):
        while b":" not in self._buf:
            self._fill()
        length, rest = self._buf.split(b":", 1)
        size = int(length)
        self._buf = rest
        while len(self._buf) < size:
            self._fill()
        msg, self._buf = self._buf[:size], self._buf[size:]
        return json.loads(msg)

    def _fill(self):
        chunk = self.sock.recv(1 << 20)
        if not chunk:
            raise RuntimeError("Marionette closed its connection")
        self._buf += chunk

    def call(self, name, params=None):
        self._id += 1
        body = json.dumps([0, self._id, name, params or {}]).encode()
        self.sock.sendall(str(len(body)).encode() + b":" + body)
        while True:
            msg = self._receive()
            if msg[0] == 1 and msg[1] == self._id:
                if msg[2] is not None:
                    raise MarionetteError("%s: %s: %s" % (name, msg[2].get("error"), msg[2].get("message")))
                result = msg[3]
                return result.get("value") if isinstance(result, dict) and "value" in result else result

    def open(self, url):
        """Navigates to url and waits for its load; returns the seconds from
        the navigation to the load event, as the page itself measured."""
        self.call("WebDriver:Navigate", {"url": url})
        return self.evaluate("(performance.timing.loadEventEnd || performance.now()) - "
                             "performance.timing.navigationStart") / 1000.0

    def execute(self, body, args=None):
        """Runs body as the body of a function in the page, with args as its
        arguments, and returns what it returns (a promise is awaited)."""
        return self.call("WebDriver:ExecuteScript", {"script": body, "args": args or [],
                                                     "sandbox": None})

    def evaluate(self, expression):
        return self.execute("return (%s);" % expression)

    def set_window(self, width, height):
        self.call("WebDriver:SetWindowRect", {"width": width, "height": height})

    def set_viewport(self, width, height):
        """Sizes the window so that the page's viewport is width x height
        CSS pixels (the window's frame, if any, added)."""
        self.set_window(width, height)
        for _ in range(3):
            inner = self.execute("return [window.innerWidth, window.innerHeight];")
            if inner == [width, height]:
                return
            rect = self.call("WebDriver:GetWindowRect")
            self.set_window(rect["width"] + width - inner[0], rect["height"] + height - inner[1])
        raise RuntimeError("the viewport stays %r, not %dx%d" % (inner, width, height))

    def screenshot(self, path):
        data = self.call("WebDriver:TakeScreenshot", {"full": False, "hash": False})
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def hover(self, x, y):
        """Moves the mouse to (x, y) of the viewport, as a real pointer does."""
        self.call("WebDriver:PerformActions", {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "origin": "viewport",
                         "duration": 0}]}]})

    def press_tab(self):
        self.call("WebDriver:PerformActions", {"actions": [{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": "\ue004"}, {"type": "keyUp", "value": "\ue004"}]}]})
        self.call("WebDriver:ReleaseActions")

    def close(self):
        if self.sock is not None:
            try:
                self.call("Marionette:Quit", {"flags": ["eForceQuit"]})
            except Exception:  # noqa: BLE001 - it may be gone already
                pass
            self.sock.close()
            self.sock = None
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
