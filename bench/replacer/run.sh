#!/usr/bin/env bash
# Throughput of replacer with tables of 1, 100 and 600 word pairs on real
# windows-1256 text, side by side with LC_ALL=C sed (one s///g expression per
# pair) and a perl one-liner (a hash of the pairs and one alternation), and
# replacer's peak memory. The three give the same output (checked).
#   bench/replacer/run.sh [BUILD_DIR] [CORPUS] [MEGABYTES]
# CORPUS: windows-1256 text with CR LF line ends (default: the example text);
# it is repeated to MEGABYTES (default 100). sed with 100 and 600 expressions
# runs on the first 10 MB only; compare the MB/s.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
corpus="${2:-$root/examples/kindi_first_philosophy_ar.txt}"
mb="${3:-100}"
replacer="$build/replacer/replacer"
[ -x "$replacer" ] || { echo "build replacer first ($build)"; exit 1; }
[ -f "$corpus" ] || { echo "no corpus at $corpus (give one as the second argument)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/make_inputs.py" "$corpus" "$work" "$mb"
export LC_ALL=C

# name, input, output, command...: prints the line for one run, MB/s of input
measure() {
  local name="$1" input="$2" output="$3"; shift 3
  local size s e sec
  size=$(stat -c %s "$input")
  s=$(date +%s.%N)
  "$@" < /dev/null > "$work/stdout.txt"
  e=$(date +%s.%N)
  sec=$(echo "$e - $s" | bc -l)
  printf '  %-9s %6.1f MB in %6.2f s  %8.1f MB/s\n' "$name" "$(echo "$size/1000000" | bc -l)" "$sec" \
    "$(echo "$size / 1000000 / $sec" | bc -l)"
  echo "$size / 1000000 / $sec" | bc -l > "$work/$name.rate"
  [ -f "$output" ] || { echo "    no output from $name"; exit 1; }
}

perl_replace='BEGIN { open my $t, "<", shift or die; while (<$t>) { chomp; my ($p, $r) = split /\t/; $h{$p} = $r }
  $re = join "|", map quotemeta, sort { length $b <=> length $a } keys %h; $re = qr/($re)/ }
  s/$re/$h{$1}/g'

declare -A rate
for n in 1 100 600; do
  echo "table of $n pairs"
  /usr/bin/time -f %M -o "$work/mem.txt" \
    "$replacer" -nc "$work/pairs$n.zam" "$work/text.txt" "$work/out-replacer.txt" > "$work/stdout.txt" < /dev/null
  mem=$(cat "$work/mem.txt")
  measure replacer "$work/text.txt" "$work/out-replacer.txt" \
    "$replacer" -nc "$work/pairs$n.zam" "$work/text.txt" "$work/out-replacer.txt"
  rate[$n]=$(cat "$work/replacer.rate")
  echo "            peak memory $mem KB"
  measure perl "$work/text.txt" "$work/out-perl.txt" \
    sh -c 'perl -pe "$1" "$2" "$3" > "$4"' perl "$perl_replace" "$work/pairs$n.tsv" "$work/text.txt" "$work/out-perl.txt"
  cmp -s "$work/out-replacer.txt" "$work/out-perl.txt" || echo "    perl's output differs"
  sedin="$work/text.txt"
  [ "$n" = 1 ] || sedin="$work/text10.txt"
  measure sed "$sedin" "$work/out-sed.txt" sh -c 'sed -f "$1" "$2" > "$3"' sed "$work/pairs$n.sed" "$sedin" "$work/out-sed.txt"
  rate_sed=$(cat "$work/sed.rate")
  if [ "$sedin" = "$work/text.txt" ]; then
    cmp -s "$work/out-replacer.txt" "$work/out-sed.txt" || echo "    sed's output differs"
  else
    "$replacer" -nc "$work/pairs$n.zam" "$work/text10.txt" "$work/out-replacer10.txt" > /dev/null < /dev/null
    cmp -s "$work/out-replacer10.txt" "$work/out-sed.txt" || echo "    sed's output differs"
  fi
  printf '            replacer/sed = %.1f\n' "$(echo "${rate[$n]} / $rate_sed" | bc -l)"
  rm -f "$work"/out-*.txt
done
printf 'replacer, 600 pairs against 1 pair: %.2f times the time\n' "$(echo "${rate[1]} / ${rate[600]}" | bc -l)"
