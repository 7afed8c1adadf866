#!/usr/bin/env bash
# Builds gloss and turns an Arabic text into a readable interlinear page with
# the shipped data (the large dictionary, the rules, the code table).
usage() {
  cat <<'EOF'
usage: gloss-example.sh [TEXT]
Builds gloss and translates TEXT (UTF-8 or windows-1256; default: the shipped
example text) into an interlinear HTML page with the shipped data: every word
with its first Russian gloss under it, the other glosses and the analysis on
hover. Prints where the page is and the run's figures.

Relative paths are taken from the current folder. Environment:
  BUILD_DIR  build folder (default: build/ of the repository)
  OUT_DIR    folder of the page (default: BUILD_DIR/example)
  NO_BUILD=1 use the gloss already built in BUILD_DIR
The build needs cmake, g++ and make; as root they are installed with apt-get
when missing, otherwise the command that installs them is printed.
EOF
}
set -uo pipefail
me="gloss-example.sh"
fail() {
  echo "$me: $*" >&2
  exit 1
}

case "${1-}" in
  -h | --help) usage; exit 0 ;;
  --) shift ;;
  -?*) echo "$me: unknown option $1" >&2; usage >&2; exit 2 ;;
esac
[ $# -le 1 ] || { usage >&2; exit 2; }

root="$(cd "$(dirname "$0")" && pwd)" || fail "cannot find the repository"
here="$PWD"
abs() { case "$1" in /*) printf '%s' "$1" ;; *) printf '%s' "$here/$1" ;; esac; }
build="$(abs "${BUILD_DIR:-$root/build}")"
out="$(abs "${OUT_DIR:-$build/example}")"
if [ -z "${1-}" ]; then text="$root/examples/kindi_first_philosophy_ar.txt"; else text="$(abs "$1")"; fi
[ -e "$text" ] || fail "$text: no such file"
[ -f "$text" ] && [ -r "$text" ] || fail "$text: not a readable file"

if [ "${NO_BUILD:-0}" != 1 ]; then
  "$root/scripts/ensure-packages.sh" --for "$me" cmake:cmake g++:g++ make:make || exit 1
  jobs="$(nproc 2>/dev/null || echo 2)"
  # A new build folder builds the programs alone: no GoogleTest, no Python.
  # An existing one keeps the options it was configured with.
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOOLKIT_TESTS=OFF >/dev/null ||
      fail "configuring $build failed (see above)"
  fi
  cmake --build "$build" -j "$jobs" --target gloss >/dev/null || fail "building gloss in $build failed (see above)"
fi
gloss="$build/bin/gloss"
[ -x "$gloss" ] || fail "$gloss: not built (run without NO_BUILD=1, or set BUILD_DIR)"

mkdir -p "$out" || fail "cannot create $out"
name="$(basename "${text%.*}")"
page="$out/$name.html"
# gloss says what went wrong on standard error itself.
figures="$("$gloss" -o "$out" "$text" </dev/null)" || fail "gloss failed on $text (see above)"
echo "Page: $page"
echo "$figures"
