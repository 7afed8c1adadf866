#!/usr/bin/env python3
"""The quick start's scripts as a user meets them: gloss-example.sh and
translate-example.sh with --help, wrong arguments, a missing text, programs
that are not built, runs that fail, and a text given relative to an
unrelated current folder;
ensure-packages.sh with packages there and missing; and a configure step for
the programs alone that needs neither GoogleTest nor Python.

usage: scripts_test.py SOURCE_DIR BUILD_DIR CMAKE"""

import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    source, build, cmake = sys.argv[1:4]
    script = os.path.join(source, "translate-example.sh")
    reader = os.path.join(source, "gloss-example.sh")
    ensure = os.path.join(source, "scripts", "ensure-packages.sh")
    text = os.path.join(source, "examples", "kindi_first_philosophy_ar.txt")
    faults = []
    with tempfile.TemporaryDirectory() as cwd:
        shutil.copy(text, os.path.join(cwd, "t.txt"))
        os.mkdir(os.path.join(cwd, "empty-build"))
        # Outputs that cannot be created: a folder stands where the file would go.
        os.makedirs(os.path.join(cwd, "no-strip", "t.stripped.txt"))
        os.makedirs(os.path.join(cwd, "no-page", "t.htm"))
        os.makedirs(os.path.join(cwd, "no-html", "t.html"))
        built = {"NO_BUILD": "1", "BUILD_DIR": build}
        page = re.escape(os.path.join(cwd, "out", "t.htm"))
        cases = [
            # name, command, environment, exit status, stdout, stderr (regular expressions)
            ("--help", [script, "--help"], {}, 0, r"^usage: translate-example\.sh \[TEXT\]\n", r"^$"),
            ("-h", [script, "-h"], {}, 0, r"^usage: ", r"^$"),
            ("two texts", [script, "a.txt", "b.txt"], {}, 2, r"^$", r"^usage: "),
            ("unknown option", [script, "-x"], {}, 2, r"^$", r"unknown option -x\n"),
            ("missing text, named from the current folder", [script, "missing.txt"], built, 1, r"^$",
             "^translate-example.sh: " + re.escape(os.path.join(cwd, "missing.txt")) + ": no such file\n$"),
            ("a folder as the text", [script, "empty-build"], built, 1, r"^$", r"not a readable file"),
            ("programs not built", [script, "t.txt"], {"NO_BUILD": "1", "BUILD_DIR": "empty-build"}, 1,
             r"^$", r"empty-build/translator/translator: not built"),
            ("replacer cannot write", [script, "t.txt"], {**built, "OUT_DIR": "no-strip"}, 1, r"^$",
             r"Runtime error 5: .*\ntranslate-example\.sh: replacer stopped \(exit status 5\)"),
            ("translator cannot write", [script, "t.txt"], {**built, "OUT_DIR": "no-page"}, 1, r"^$",
             r"Runtime error 5: t\.htm\s*\ntranslate-example\.sh: translator stopped \(exit status 5\)"),
            ("relative text and output folder", [script, "t.txt"], {**built, "OUT_DIR": "out"}, 0,
             "^Page:    " + page + "\nRun log: .*/out/protokol.txt\nWsego slow, slow s perew\\., otno\\[\\.: ", r"^$"),
            ("gloss: --help", [reader, "--help"], {}, 0, r"^usage: gloss-example\.sh \[TEXT\]\n", r"^$"),
            ("gloss: two texts", [reader, "a.txt", "b.txt"], {}, 2, r"^$", r"^usage: "),
            ("gloss: unknown option", [reader, "-x"], {}, 2, r"^$", r"unknown option -x\n"),
            ("gloss: missing text, named from the current folder", [reader, "missing.txt"], built, 1, r"^$",
             "^gloss-example.sh: " + re.escape(os.path.join(cwd, "missing.txt")) + ": no such file\n$"),
            ("gloss: not built", [reader, "t.txt"], {"NO_BUILD": "1", "BUILD_DIR": "empty-build"}, 1,
             r"^$", r"empty-build/bin/gloss: not built"),
            ("gloss: the page cannot be written", [reader, "t.txt"], {**built, "OUT_DIR": "no-html"}, 1, r"^$",
             r"^gloss: .*\ngloss-example\.sh: gloss failed on .*t\.txt"),
            ("gloss: relative text and output folder", [reader, "t.txt"], {**built, "OUT_DIR": "out"}, 0,
             "^Page: " + re.escape(os.path.join(cwd, "out", "t.html")) +
             "\n" + re.escape(os.path.join(cwd, "t.txt")) + r": 12559 words, \d+ translated \(\d+\.\d%\)\n$", r"^$"),
            ("packages there", [ensure, "coreutils:ls", "bash:/bin/ba*"], {}, 0, r"^$", r"^$"),
            ("packages missing, no install", [ensure, "coreutils:ls", "no-such-pkg:no-such-command-x",
                                              "no-such-pkg:/no/such/file", "other-pkg:/no/such/path"],
             {"TOOLKIT_NO_INSTALL": "1"}, 1, r"^$",
             r"\n  (sudo )?apt-get install no-such-pkg other-pkg\n$"),
        ]
        for name, cmd, env, want_rc, want_out, want_err in cases:
            r = subprocess.run(cmd, cwd=cwd, env={**os.environ, **env}, stdin=subprocess.DEVNULL,
                               capture_output=True, text=True, errors="replace", timeout=300)
            if r.returncode != want_rc:
                faults.append(f"{name}: exit status {r.returncode}, not {want_rc}")
            if not re.search(want_out, r.stdout):
                faults.append(f"{name}: standard output {r.stdout[-400:]!r}")
            if not re.search(want_err, r.stderr):
                faults.append(f"{name}: standard error {r.stderr[-400:]!r}")
        if not os.path.exists(os.path.join(cwd, "out", "protokol.txt")):
            faults.append("relative output folder: no out/protokol.txt in the current folder")
        if not os.path.exists(os.path.join(cwd, "out", "t.html")):
            faults.append("gloss, relative output folder: no out/t.html in the current folder")

        # The programs alone configure without GoogleTest and Python; the tests say what they lack.
        hide = ["-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON"]
        for tests, want_rc, want in (("OFF", 0, r"Generating done"), ("ON", 1, r"libgtest-dev")):
            r = subprocess.run([cmake, "-S", source, "-B", os.path.join(cwd, "b" + tests),
                                "-DTOOLKIT_TESTS=" + tests] + hide, capture_output=True, text=True, timeout=300)
            if (r.returncode != 0) != (want_rc != 0) or not re.search(want, r.stdout + r.stderr):
                faults.append(f"configure with TOOLKIT_TESTS={tests} and no GoogleTest: exit {r.returncode}, "
                              f"{(r.stdout + r.stderr)[-400:]!r}")
    for f in faults:
        print(f)
    if not faults:
        print(f"{len(cases)} script cases and two configure steps as expected")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
