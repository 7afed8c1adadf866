#!/usr/bin/env bash
# Builds the toolkit and translates an Arabic text (windows-1256) into an HTML
# page with the shipped code table, dictionary and rules.
#   ./translate-example.sh [text.txt]   default: the shipped example text
# Environment: BUILD_DIR (default build), OUT_DIR (default BUILD_DIR/example),
# NO_BUILD=1 to use the programs already built there.
set -euo pipefail
cd "$(dirname "$0")"
root="$PWD"
abs() { case "$1" in /*) printf '%s' "$1" ;; *) printf '%s' "$root/$1" ;; esac; }
build="$(abs "${BUILD_DIR:-build}")"
out="$(abs "${OUT_DIR:-$build/example}")"
text="$(abs "${1:-examples/kindi_first_philosophy_ar.txt}")"

if [ "${NO_BUILD:-0}" != 1 ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target translator replacer >/dev/null
fi

mkdir -p "$out"
cp examples/arab0.r examples/arab1.r examples/slovarh.txt examples/pravila.txt "$out/"
name="$(basename "${text%.*}")"

# Diacritics and tatweel go first: the rules work on bare letters.
"$build/replacer/replacer" -n 1256-strip.zam "$text" "$out/$name.stripped.txt" >"$out/replacer.log" </dev/null
(cd "$out" && "$build/translator/translator" "$name.stripped.txt" "$name.htm" >translator.log </dev/null)

echo "Page:    $out/$name.htm"
echo "Run log: $out/protokol.txt"
head -n 1 "$out/protokol.txt"
