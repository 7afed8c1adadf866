#!/usr/bin/env bash
# Words per second and peak memory of translator's rule engine on a generated
# job: a text of BYTES bytes (1 MB by default), 200 rules in four tiers chained
# by their class letters, 500 dictionary entries. Best of RUNS runs.
#   bench/translator/run.sh [BUILD_DIR] [BYTES] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
bytes="${2:-1000000}"
runs="${3:-3}"
translator="$build/translator/translator"
[ -x "$translator" ] || { echo "build translator first ($build)"; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -I"$root" -o "$work/make_corpus" "$root/bench/translator/make_corpus.cpp"
mkdir "$work/job"
"$work/make_corpus" "$work/job" "$bytes" >/dev/null

best=""
peak=0
for _ in $(seq "$runs"); do
  start=$(date +%s.%N)
  (cd "$work/job" && /usr/bin/time -f "%M" -o mem.txt "$translator" text.txt page.htm >/dev/null </dev/null)
  end=$(date +%s.%N)
  sec=$(echo "$end - $start" | bc -l)
  if [ -z "$best" ] || [ "$(echo "$sec < $best" | bc -l)" = 1 ]; then best=$sec; fi
  mem=$(cat "$work/job/mem.txt")
  [ "$mem" -gt "$peak" ] && peak=$mem
done

read -r words translated < <(head -n 1 "$work/job/protokol.txt" | awk '{print $(NF-2), $(NF-1)}')
forms=$(cd "$work/job" && "$translator" text.txt debug.htm /otlad >/dev/null </dev/null &&
  grep -c -a -E $'^ +(-----|-\\+\\+\\+-|-\\*\\*\\*-) ' debug.htm || true)
# A word that comes back is written again from the engine's cache of whole
# analyses; the words of this job are mostly new ones, so the figure is that
# of the analysis itself.
distinct=$(LC_ALL=C tr -s ' \r\n' '\n' < "$work/job/text.txt" | LC_ALL=C sort -u | wc -l)
printf 'translator rules  %d bytes, %d words (%d distinct, %d translated), %d forms analysed\n' \
  "$(stat -c %s "$work/job/text.txt")" "$words" "$distinct" "$translated" "$forms"
printf '  best of %d: %.3f s  %.0f words/s  %.0f forms/s  peak %d KB\n' \
  "$runs" "$best" "$(echo "$words / $best" | bc -l)" "$(echo "$forms / $best" | bc -l)" "$peak"
