#!/usr/bin/env bash
# Words per second of translator with the shipped data on the example text
# repeated to 100 MB, side by side with hunspell's stemming (-s, Arabic
# dictionary) and Snowball's Arabic stemmer on the first megabyte of the same
# words, and translator's peak memory.
#   bench/stemmers/run.sh [BUILD_DIR] [MEGABYTES]
# Needs hunspell, hunspell-ar and libstemmer-tools (Debian packages); a missing
# peer is reported and skipped.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
mb="${2:-100}"
translator="$build/translator/translator"
replacer="$build/replacer/replacer"
[ -x "$translator" ] && [ -x "$replacer" ] || { echo "build translator and replacer first ($build)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root"/examples/{arab0.r,arab1.r,slovarh.txt,pravila.txt} "$work/"
"$replacer" -n 1256-strip.zam "$root/examples/kindi_first_philosophy_ar.txt" "$work/one.txt" >/dev/null </dev/null
python3 - "$work/one.txt" "$work/text.txt" "$mb" <<'PY'
import sys
one = open(sys.argv[1], "rb").read()
target = int(sys.argv[3]) * 1000 * 1000
with open(sys.argv[2], "wb") as out:
    written = 0
    while written < target:
        out.write(one)
        written += len(one)
PY
size=$(stat -c %s "$work/text.txt")

# translator: the page goes to a temporary file inside $work
start=$(date +%s.%N)
(cd "$work" && /usr/bin/time -f "%M" -o mem.txt "$translator" text.txt page.htm >/dev/null </dev/null)
end=$(date +%s.%N)
words=$(head -n 1 "$work/protokol.txt" | awk '{print $(NF-2)}')
rm -f "$work/page.htm"
tsec=$(echo "$end - $start" | bc -l)
twps=$(echo "$words / $tsec" | bc -l)
printf 'translator  %10d words in %7.2f s  %10.0f words/s  peak %s KB  (%.1f MB input)\n' \
  "$words" "$tsec" "$twps" "$(cat "$work/mem.txt")" "$(echo "$size/1000000" | bc -l)"

# The peers stem the first megabyte of the same words, one word a line, in UTF-8.
python3 - "$work/one.txt" "$work/words.txt" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("cp1256")
words = [w for w in re.split(r"[^\u0621-\u064a]+", text) if w]
out, size = [], 0
while size < 1000 * 1000:
    for w in words:
        out.append(w)
        size += len(w.encode("utf-8")) + 1
        if size >= 1000 * 1000:
            break
open(sys.argv[2], "w", encoding="utf-8").write("\n".join(out) + "\n")
PY
pwords=$(wc -l < "$work/words.txt")

peer() {  # name, command...
  local name="$1"; shift
  local s e sec wps
  s=$(date +%s.%N)
  "$@" < "$work/words.txt" > /dev/null
  e=$(date +%s.%N)
  sec=$(echo "$e - $s" | bc -l)
  wps=$(echo "$pwords / $sec" | bc -l)
  printf '%-11s %10d words in %7.2f s  %10.0f words/s  translator/peer = %.1f\n' "$name" "$pwords" "$sec" "$wps" \
    "$(echo "$twps / $wps" | bc -l)"
}
if command -v hunspell >/dev/null && [ -f /usr/share/hunspell/ar.dic ]; then
  peer hunspell hunspell -d ar -s -i UTF-8
else
  echo "hunspell     skipped (install hunspell and hunspell-ar)"
fi
if command -v stemwords >/dev/null; then
  peer stemwords stemwords -l arabic
else
  echo "stemwords    skipped (install libstemmer-tools)"
fi
