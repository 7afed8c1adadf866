#!/usr/bin/env bash
# Words per second and peak memory of translator's rule engine on a generated
# job: a text of BYTES bytes (1 MB by default), 200 rules in four tiers chained
# by their class letters, 500 dictionary entries. Median of RUNS runs.
#   bench/translator/run.sh [--against OLD_BUILD] [BUILD_DIR] [BYTES] [RUNS]
# With --against, the translator of a second build runs the same job in turn
# with this one, run after run (both pinned to one processor when taskset is
# there), its pages checked to be the same, and the median of the ratios of
# this build's time over the other's is printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
against=""
if [ "${1-}" = "--against" ]; then
  against="$(cd "$2" && pwd)/translator/translator"
  [ -x "$against" ] || { echo "no translator in $2/translator"; exit 1; }
  shift 2
fi
build="$(cd "${1:-$root/build}" && pwd)"
bytes="${2:-1000000}"
runs="${3:-5}"
translator="$build/translator/translator"
[ -x "$translator" ] || { echo "build translator first ($build)"; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)"; exit 1; }
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$(($(nproc) - 1))"); fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -I"$root" -o "$work/make_corpus" "$root/bench/translator/make_corpus.cpp"
mkdir "$work/job"
"$work/make_corpus" "$work/job" "$bytes" >/dev/null

# One timed run of translator $1 writing page $2: seconds on stdout, peak KB in mem.txt.
one() {
  rm -f "$work/job/$2"
  local start end
  start=$(date +%s.%N)
  (cd "$work/job" && /usr/bin/time -f "%M" -o mem.txt "${pin[@]}" "$1" text.txt "$2" >/dev/null </dev/null)
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: >"$work/new.txt"
: >"$work/old.txt"
: >"$work/ratio.txt"
peak=0
for _ in $(seq "$runs"); do
  sec=$(one "$translator" page.htm)
  echo "$sec" >>"$work/new.txt"
  mem=$(cat "$work/job/mem.txt")
  [ "$mem" -gt "$peak" ] && peak=$mem
  if [ -n "$against" ]; then
    old=$(one "$against" old.htm)
    echo "$old" >>"$work/old.txt"
    echo "$sec / $old" | bc -l >>"$work/ratio.txt"
  fi
done
best=$(median <"$work/new.txt")

read -r words translated < <(head -n 1 "$work/job/protokol.txt" | awk '{print $(NF-2), $(NF-1)}')
forms=$(cd "$work/job" && "$translator" text.txt debug.htm /otlad >/dev/null </dev/null &&
  grep -c -a -E $'^ +(-----|-\\+\\+\\+-|-\\*\\*\\*-) ' debug.htm || true)
# A word that comes back is written again from the engine's cache of whole
# analyses; the words of this job are mostly new ones, so the figure is that
# of the analysis itself.
distinct=$(LC_ALL=C tr -s ' \r\n' '\n' < "$work/job/text.txt" | LC_ALL=C sort -u | wc -l)
printf 'translator rules  %d bytes, %d words (%d distinct, %d translated), %d forms analysed\n' \
  "$(stat -c %s "$work/job/text.txt")" "$words" "$distinct" "$translated" "$forms"
printf '  median of %d: %.3f s  %.0f words/s  %.0f forms/s  peak %d KB\n' \
  "$runs" "$best" "$(echo "$words / $best" | bc -l)" "$(echo "$forms / $best" | bc -l)" "$peak"
if [ -n "$against" ]; then
  cmp -s "$work/job/page.htm" "$work/job/old.htm" || { echo "the two builds' pages differ"; exit 1; }
  printf '  %s: median %.3f s; this build at %.3fx its time (median of the ratios of %d runs in turn)\n' \
    "$against" "$(median <"$work/old.txt")" "$(median <"$work/ratio.txt")" "$runs"
fi
