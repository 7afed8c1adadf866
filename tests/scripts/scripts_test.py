#!/usr/bin/env python3
"""The quick start's scripts as a user meets them: gloss-example.sh and
translate-example.sh with --help, wrong arguments, a missing text, programs
that are not built, runs that fail, and a text given relative to an
unrelated current folder;
ensure-packages.sh with packages there and missing, and the line it prints
to install them as root and as a user who is not root (run through setpriv
or runuser as nobody), with sudo and without, run as printed; and a
configure step for the programs alone that needs neither GoogleTest nor
Python.

usage: scripts_test.py SOURCE_DIR BUILD_DIR CMAKE"""

import os
import re
import shutil
import subprocess
import sys
import tempfile


# Stand-ins for apt-get, sudo and su that log what they are asked to do, with
# the way the command got root (VIA), and run what they are given.
APT_GET = """#!/bin/sh
echo "${VIA:-direct} $*" >> "$APT_LOG"
case "$1" in install) [ "${APT_FAIL:-0}" != 1 ] ;; esac
"""
SUDO = """#!/bin/sh
VIA=sudo exec "$@"
"""
SU = """#!/bin/sh
[ "$1" = -c ] && [ $# -eq 2 ] || { echo "su: takes -c COMMAND here" >&2; exit 1; }
VIA=su exec sh -c "$2"
"""


def as_other_user():
    """How to run a command as a user who is not root: a prefix for the
    command line, or None with the reason when it cannot be done here."""
    if os.geteuid() != 0:
        return [], None
    try:
        import pwd
        nobody = pwd.getpwnam("nobody")
    except (ImportError, KeyError):
        return None, "there is no user nobody"
    if shutil.which("setpriv"):
        return None, "x"
    return [shutil.which("setpriv"), f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"], None
    if shutil.which("runuser"):
        return [shutil.which("runuser"), "-m", "-u", "nobody", "--"], None
    return None, "neither setpriv nor runuser is there"


def install_lines(source):
    """The line ensure-packages.sh prints for what is missing, as root and as
    another user, with and without sudo and apt-get, and as the quick start's
    scripts print it; the line is then run with stand-ins for apt-get, sudo and
    su, which must read the package lists first and install as root."""
    faults = []
    skipped = []
    other, why = as_other_user()
    with tempfile.TemporaryDirectory() as tmp:
        os.chmod(tmp, 0o755)
        # The quick start's scripts as far as they go without cmake: a copy any user can read.
        tree = os.path.join(tmp, "tree")
        for name in ("gloss-example.sh", "translate-example.sh", "test.sh", "scripts/ensure-packages.sh",
                     "examples/kindi_first_philosophy_ar.txt"):
            os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(tree, name))
        for root, dirs, _ in os.walk(tree):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        # A PATH with the tools the scripts need up to their check and nothing
        # else, with or without apt-get and sudo.
        paths = {}
        for label, extra in (("apt", {"apt-get": APT_GET}), ("apt+sudo", {"apt-get": APT_GET, "sudo": SUDO}),
                             ("bare", {})):
            d = os.path.join(tmp, "path-" + label)
            os.mkdir(d)
            os.chmod(d, 0o755)
            for tool in ("bash", "sh", "id", "basename", "dirname"):
                os.symlink(shutil.which(tool), os.path.join(d, tool))
            for tool, body in extra.items():
                open(os.path.join(d, tool), "w").write(body)
                os.chmod(os.path.join(d, tool), 0o755)
            paths[label] = d
        os.mkdir(os.path.join(tmp, "su-dir"))
        open(os.path.join(tmp, "su-dir", "su"), "w").write(SU)
        os.chmod(os.path.join(tmp, "su-dir"), 0o755)
        os.chmod(os.path.join(tmp, "su-dir", "su"), 0o755)
        ensure = os.path.join(tree, "scripts", "ensure-packages.sh")
        need = [ensure, "--for", "./run-me.sh", "coreutils:id", "no-such-pkg:no-such-command-x",
                "no-such-pkg:/no/such/file", "other-pkg:/no/such/path"]
        wanted = "no-such-pkg other-pkg"
        root_line = f"apt-get update && apt-get install {wanted}"
        sudo_line = f"sudo apt-get update && sudo apt-get install {wanted}"
        su_line = f"su -c 'apt-get update && apt-get install {wanted}'"

        def told(script, packages, line):
            return (f"^{re.escape(script)}: missing {re.escape(packages)}; install them with:\n"
                    f"  {re.escape(line)}\nthen run {re.escape(script)} again\.\n$")

        quick = "cmake g++ make"
        su_quick = f"su -c 'apt-get update && apt-get install {quick}'"
        cases = [
            # name, as another user, PATH, environment, command, exit status, stderr,
            # the apt-get calls the printed line makes (None: it is not run)
            ("root, TOOLKIT_NO_INSTALL=1, sudo there", False, "apt+sudo", {"TOOLKIT_NO_INSTALL": "1"}, need, 1,
             told("./run-me.sh", wanted, root_line), ["direct update", f"direct install {wanted}"]),
            ("another user, sudo there", True, "apt+sudo", {}, need, 1,
             told("./run-me.sh", wanted, sudo_line), ["sudo update", f"sudo install {wanted}"]),
            ("another user, no sudo", True, "apt", {"TOOLKIT_NO_INSTALL": "1"}, need, 1,
             told("./run-me.sh", wanted, su_line), ["su update", f"su install {wanted}"]),
            ("no apt-get", False, "bare", {"TOOLKIT_NO_INSTALL": "1"}, need, 1,
             r"^\./run-me\.sh: missing no-such-pkg other-pkg \(the names of Debian's packages\); install them, "
             r"then run \./run-me\.sh again\n$", None),
            ("root installs", False, "apt", {}, need, 0, r"^\./run-me\.sh: installing no-such-pkg other-pkg\n$", None),
            ("root, apt-get fails", False, "apt", {"APT_FAIL": "1"}, need, 1,
             r"^\./run-me\.sh: installing no-such-pkg other-pkg\n"
             r"\./run-me\.sh: apt-get could not install no-such-pkg other-pkg\n$", None),
            ("gloss-example.sh as another user", True, "apt", {}, [os.path.join(tree, "gloss-example.sh")], 1,
             told("gloss-example.sh", quick, su_quick), None),
            ("translate-example.sh as another user", True, "apt", {}, [os.path.join(tree, "translate-example.sh")], 1,
             told("translate-example.sh", quick, su_quick), None),
            ("test.sh as another user", True, "apt", {}, [os.path.join(tree, "test.sh")], 1,
             r"^test\.sh: missing cmake g\+\+ make python3 [^;]*; install them with:\n"
             r"  su -c 'apt-get update && apt-get install cmake g\+\+ make python3 [^']*'\n"
             r"then run test\.sh again\.\n$", None),
        ]
        log = os.path.join(tmp, "apt.log")
        for name, other_user, path, env, cmd, want_rc, want_err, calls in cases:
            if other_user and other is None:
                skipped.append(name)
                continue
            prefix = other if other_user else []
            run_env = {"PATH": paths[path], "APT_LOG": log, "HOME": tmp, **env}
            if os.path.exists(log):
                os.remove(log)
            open(log, "w").close()
            os.chmod(log, 0o666)
            r = subprocess.run(prefix + cmd, cwd=tmp, env=run_env, stdin=subprocess.DEVNULL,
                               capture_output=True, text=True, timeout=60)
            if r.returncode != want_rc or r.stdout or not re.search(want_err, r.stderr):
                faults.append(f"{name}: exit {r.returncode}, {r.stdout!r}, {r.stderr!r}")
                continue
            logged = open(log).read().splitlines()
            if name == "root installs" and logged != ["direct update -q", f"direct install -y -q {wanted}"]:
                faults.append(f"{name}: apt-get was called as {logged}")
            if calls is None:
                continue
            # The printed line, as the user pastes it, with the stand-ins on PATH.
            line = r.stderr.splitlines()[1].strip()
            r = subprocess.run(prefix + [shutil.which("sh"), "-c", line], cwd=tmp, env={**run_env, "PATH": paths["apt+sudo"]
                               if "sudo" in path else paths["apt"] + os.pathsep + os.path.join(tmp, "su-dir")},
                               stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
            logged = open(log).read().splitlines()
            if r.returncode != 0 or logged != calls:
                faults.append(f"{name}: the line {line!r} ran apt-get as {logged} (exit {r.returncode}, "
                              f"{r.stderr.strip()!r}), not as {calls}")
    return faults, skipped, why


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
             r"\n  (sudo apt-get update && sudo apt-get install no-such-pkg other-pkg|"
             r"apt-get update && apt-get install no-such-pkg other-pkg|"
             r"su -c 'apt-get update && apt-get install no-such-pkg other-pkg')\nthen run ensure-packages\.sh again\.\n$"),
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
    lines_faults, skipped, why = install_lines(source)
    faults += lines_faults
    for name in skipped:
        print(f"skipped: {name}: {why}")
    for f in faults:
        print(f)
    if not faults:
        print(f"{len(cases)} script cases, the install lines and two configure steps as expected")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
