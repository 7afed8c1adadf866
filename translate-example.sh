#!/usr/bin/env bash
# Builds translator and replacer and translates an Arabic text (windows-1256)
# into an HTML page with the shipped code table, dictionary and rules.
usage() {
  cat <<'EOF'
usage: translate-example.sh [TEXT]
Translates TEXT (windows-1256; default: the shipped example text) into an
HTML page with the shipped code table, dictionary and rules: the diacritics
go first (replacer with 1256-strip.zam), then translator runs in the output
folder, which also gets the run log protokol.txt.

Relative paths are taken from the current folder. Environment:
  BUILD_DIR  build folder (default: build/ of the repository)
  OUT_DIR    output folder (default: BUILD_DIR/example)
  NO_BUILD=1 use the programs already built in BUILD_DIR
The build needs cmake, g++ and make; as root they are installed with apt-get
when missing, otherwise the command that installs them is printed.
EOF
}
set -uo pipefail
me="translate-example.sh"
fail() {
  echo "$me: $*" >&2
  exit 1
}

text=""
case "${1-}" in
  -h | --help) usage; exit 0 ;;
  --) shift ;;
  -?*) echo "$me: unknown option $1" >&2; usage >&2; exit 2 ;;
esac
[ $# -le 1 ] || { usage >&2; exit 2; }
text="${1-}"

root="$(cd "$(dirname "$0")" && pwd)" || fail "cannot find the repository"
here="$PWD"
abs() { case "$1" in /*) printf '%s' "$1" ;; *) printf '%s' "$here/$1" ;; esac; }
build="$(abs "${BUILD_DIR:-$root/build}")"
out="$(abs "${OUT_DIR:-$build/example}")"
if [ -z "$text" ]; then text="$root/examples/kindi_first_philosophy_ar.txt"; else text="$(abs "$text")"; fi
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
  cmake --build "$build" -j "$jobs" --target translator replacer >/dev/null ||
    fail "building translator and replacer in $build failed (see above)"
fi
translator="$build/translator/translator"
replacer="$build/replacer/replacer"
for program in "$translator" "$replacer"; do
  [ -x "$program" ] || fail "$program: not built (run without NO_BUILD=1, or set BUILD_DIR)"
done

mkdir -p "$out" || fail "cannot create $out"
for data in arab0.r arab1.r slovarh.txt pravila.txt; do
  cp "$root/examples/$data" "$out/" || fail "cannot copy $data into $out"
done
name="$(basename "${text%.*}")"
stripped="$out/$name.stripped.txt"
rm -f "$stripped" "$out/protokol.txt"

# Diacritics and tatweel go first: the rules work on bare letters. Both
# programs stop on bad data with a message and exit status 0, so what counts
# is whether they wrote their files.
"$replacer" -n 1256-strip.zam "$text" "$stripped" >"$out/replacer.log" </dev/null
status=$?
if [ "$status" != 0 ] || [ ! -f "$stripped" ]; then
  tail -n 5 "$out/replacer.log" >&2
  fail "replacer stopped (exit status $status); its output is in $out/replacer.log"
fi
(cd "$out" && "$translator" "$name.stripped.txt" "$name.htm" >translator.log </dev/null)
status=$?
if [ "$status" != 0 ] || [ ! -f "$out/protokol.txt" ]; then
  tail -n 5 "$out/translator.log" >&2
  fail "translator stopped (exit status $status); its output is in $out/translator.log"
fi

echo "Page:    $out/$name.htm"
echo "Run log: $out/protokol.txt"
head -n 1 "$out/protokol.txt"
