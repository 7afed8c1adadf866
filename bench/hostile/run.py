#!/usr/bin/env python3
"""Peak memory of the three programs on the hostile inputs of tests/hostile,
at two sizes (10 MB and, by default, 100 MB): the peak must not grow with
the input. Each run is timed too, for information only.

    bench/hostile/run.py [--build DIR] [--mb 100] [--only PROGRAM]...

DIR holds the built programs (default: build in the repository). The inputs
are generated in a temporary folder, removed afterwards; standard output of
the programs goes to /dev/null. Needs /usr/bin/time (GNU time).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MB = 1000 * 1000


def write_repeated(path, unit, size, tail=b""):
    """size bytes made of unit over and over (the last copy cut), then tail."""
    block = unit * max(1, (1 << 20) // len(unit))
    with open(path, "wb") as f:
        left = size
        while left > 0:
            chunk = block[:left]
            f.write(chunk)
            left -= len(chunk)
        f.write(tail)


def translator_data(folder, rules=b"; none\r\n", slovarh=b"\xa0\xa1 x dom\r\n"):
    files = {
        "arab0.r": b"^$^\r\nab\xc7\r\n",
        "arab1.r": b"^$^\r\n\xa0\xa1\xa0\r\n",
        "slovarh.txt": slovarh,
        "pravila.txt": rules,
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def replacer_table(folder, pairs):
    with open(os.path.join(folder, "t.zam"), "wb") as f:
        f.write(b"ZAMENA\r\n^$^\r\n")
        for p, r in pairs:
            f.write(p + b"\r\n" + r + b"\r\n")


def pair_name(k):
    return bytes([ord("A") + k // 26, ord("a") + k % 26])


# Each case: (program, what, set-up(folder, size) -> arguments).
def htmlenc_stray(folder, size):
    write_repeated(os.path.join(folder, "in.txt"), b"\x80", size)
    return ["in.txt", "out.htm"]


def htmlenc_swallowing(folder, size):
    write_repeated(os.path.join(folder, "in.txt"), b"\xe2\x80", size, b"\xe2\x80")
    return ["in.txt", "out.htm"]


def htmlenc_long_lines(folder, size):
    write_repeated(os.path.join(folder, "in.txt"), "Ж".encode() * 50000 + b"\r\n", size)
    return ["in.txt", "out.htm"]


def replacer_all_fire(folder, size):
    replacer_table(folder, [(b"a" * (38 - k % 38),) * 2 for k in range(600)])
    write_repeated(os.path.join(folder, "in.txt"), b"a", size)
    return ["-cno", "t.zam", "in.txt", "out.txt"]


def replacer_longest(folder, size):
    pairs = [(b"#" + b"z" * 35 + pair_name(k), b"<" + b"R" * 35 + pair_name(k)) for k in range(600)]
    replacer_table(folder, pairs)
    unit = b"".join(p + b"\r\n" for p, _ in pairs)
    write_repeated(os.path.join(folder, "in.txt"), unit, size)
    return ["-cno", "t.zam", "in.txt", "out.txt"]


def translator_endless_word(folder, size):
    translator_data(folder)
    write_repeated(os.path.join(folder, "text.txt"), b"\xc7", size)
    return ["text.txt", "page.htm"]


def translator_separators(folder, size):
    translator_data(folder)
    write_repeated(os.path.join(folder, "text.txt"), b"12 <>,.\r\n", size)
    return ["text.txt", "page.htm"]


def translator_cyclic(folder, size):
    translator_data(folder, b"x......... * y......... * .\r\ny......... * x......... * .\r\n",
                    b"\xa0\xa1 y dom\r\n")
    # Every word costs a full descent to the depth bound.
    write_repeated(os.path.join(folder, "text.txt"), b"ab" + b" " * 28, size)
    return ["text.txt", "page.htm"]


def translator_exploding(folder, size):
    translator_data(folder, b".......... * .......... *a .\r\n.......... * .......... *b .\r\n",
                    b"\xa0\xa1a . found\r\n")
    # Each word costs the whole budget of forms: a few words, whatever the size.
    with open(os.path.join(folder, "text.txt"), "wb") as f:
        f.write(b"ab ab ab")
    return ["text.txt", "page.htm"]


CASES = [
    ("htmlenc", "0x80 bytes only", htmlenc_stray),
    ("htmlenc", "E2 80 over and over, cut short at the end", htmlenc_swallowing),
    ("htmlenc", "lines of 100000 bytes", htmlenc_long_lines),
    ("replacer", "600 pairs, all matching at every byte", replacer_all_fire),
    ("replacer", "600 pairs of 38 bytes", replacer_longest),
    ("translator", "one endless word", translator_endless_word),
    ("translator", "separators only", translator_separators),
    ("translator", "cyclic rules, a word every 30 bytes", translator_cyclic),
    ("translator", "exploding rules, 3 words", translator_exploding),
]


def measure(program, args, folder):
    start = time.monotonic()
    with open(os.devnull, "wb") as out:
        p = subprocess.run(["/usr/bin/time", "-f", "%M", program] + args, cwd=folder, stdout=out,
                           stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, check=False)
    seconds = time.monotonic() - start
    if p.returncode != 0:
        sys.exit(f"{program} {args} ended with {p.returncode}: {p.stderr.decode(errors='replace')}")
    peak_kb = int(p.stderr.decode().strip().splitlines()[-1])
    return peak_kb, seconds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--mb", type=int, default=100)
    ap.add_argument("--only", choices=["htmlenc", "replacer", "translator"], action="append",
                    help="measure only this program (may be given more than once)")
    opts = ap.parse_args()
    opts.build = os.path.abspath(opts.build)
    if not os.access("/usr/bin/time", os.X_OK):
        sys.exit("needs /usr/bin/time (Debian package time)")
    programs = {
        "htmlenc": os.path.join(opts.build, "htmlenc", "htmlenc"),
        "replacer": os.path.join(opts.build, "replacer", "replacer"),
        "translator": os.path.join(opts.build, "translator", "translator"),
    }
    sizes = [10 * MB, opts.mb * MB]
    print(f"{'program':<11} {'input':<44} " + " ".join(f"{s // MB:>5} MB peak KB / s" for s in sizes))
    worst = {}
    for name, what, set_up in CASES:
        if opts.only and name not in opts.only:
            continue
        results = []
        for size in sizes:
            folder = tempfile.mkdtemp(prefix="hostile-")
            try:
                args = set_up(folder, size)
                results.append(measure(programs[name], args, folder))
            finally:
                shutil.rmtree(folder)
        print(f"{name:<11} {what:<44} " + " ".join(f"{kb:>13} / {s:5.1f}" for kb, s in results))
        worst[name] = max(worst.get(name, 0), *(kb for kb, _ in results))
    print("peak over all cases (KB): " + ", ".join(f"{n} {kb}" for n, kb in worst.items()))


if __name__ == "__main__":
    main()
