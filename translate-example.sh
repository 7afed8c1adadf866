#!/usr/bin/env bash
# Builds the toolkit and translates the shipped Arabic example text into an
# HTML page with the shipped code table, dictionary and rules.
#   ./translate-example.sh [text.txt]    any windows-1256 text; default the example
set -euo pipefail
cd "$(dirname "$0")"
root="$PWD"
build="${BUILD_DIR:-build}"
text="${1:-examples/kindi_first_philosophy_ar.txt}"
case "$text" in /*) ;; *) text="$root/$text" ;; esac

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target translator replacer >/dev/null

out="$root/$build/example"
mkdir -p "$out"
cp examples/arab0.r examples/arab1.r examples/slovarh.txt examples/pravila.txt "$out/"
name="$(basename "${text%.*}")"

# Diacritics and tatweel first: the rules work on bare letters.
"$root/$build/replacer/replacer" -n 1256-strip.zam "$text" "$out/$name.stripped.txt" >"$out/replacer.log" </dev/null
(cd "$out" && "$root/$build/translator/translator" "$name.stripped.txt" "$name.htm" >translator.log </dev/null)

echo "Page:         $out/$name.htm"
echo "Run log:      $out/protokol.txt"
head -n 1 "$out/protokol.txt"
