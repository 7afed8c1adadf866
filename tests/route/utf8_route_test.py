#!/usr/bin/env python3
"""The UTF-8 route end to end: a UTF-8 Arabic text through replacer with
utf8-1256.zam, the example job (strip table and translator), and replacer with
1256-utf8.zam into a UTF-8 page. Checks each step against what it must give.

usage: utf8_route_test.py SOURCE_DIR BUILD_DIR"""

import os
import subprocess
import sys
import tempfile


def run(args, cwd):
    subprocess.run(args, cwd=cwd, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)


def main():
    source, build = sys.argv[1], sys.argv[2]
    replacer = os.path.join(build, "replacer", "replacer")
    original = open(os.path.join(source, "examples", "kindi_first_philosophy_ar.txt"), "rb").read()
    with tempfile.TemporaryDirectory() as work:
        utf8_in = os.path.join(work, "text-utf8.txt")
        open(utf8_in, "wb").write(original.decode("cp1256").encode("utf-8"))

        text1256 = os.path.join(work, "text.txt")
        run([replacer, "-n", "utf8-1256.zam", utf8_in, text1256], work)
        if open(text1256, "rb").read() != original:
            print("utf8-1256.zam does not give back the windows-1256 text")
            return 1

        env = dict(os.environ, NO_BUILD="1", BUILD_DIR=build, OUT_DIR=os.path.join(work, "job"))
        subprocess.run([os.path.join(source, "translate-example.sh"), text1256], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        page = open(os.path.join(work, "job", "text.htm"), "rb").read()

        page_utf8 = os.path.join(work, "page-utf8.htm")
        run([replacer, "-n", "1256-utf8.zam", os.path.join(work, "job", "text.htm"), page_utf8], work)
        got = open(page_utf8, "rb").read()

    want = page.decode("cp1256").replace("charset=windows-1256", "charset=utf-8").encode("utf-8")
    if got != want:
        i = next((k for k in range(min(len(got), len(want))) if got[k] != want[k]), min(len(got), len(want)))
        print("UTF-8 page differs at byte", i, got[i - 20:i + 20], want[i - 20:i + 20])
        return 1
    if b"-+++- " not in got:
        print("the UTF-8 page holds no translation")
        return 1
    print("UTF-8 route: text and page round-trip exactly,", len(got), "bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
