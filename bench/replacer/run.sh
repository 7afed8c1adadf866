#!/usr/bin/env bash
# Throughput of replacer with tables of 1, 100 and 600 word pairs on real
# windows-1256 text, side by side with LC_ALL=C sed (one s///g expression per
# pair) and a perl one-liner (a hash of the pairs and one alternation), and
# replacer's peak memory. The three give the same output (checked).
#   bench/replacer/run.sh [BUILD_DIR] [CORPUS] [MEGABYTES]
# CORPUS: windows-1256 text with CR LF line ends (default: the example text);
# it is repeated to MEGABYTES (default 100). sed with 100 and 600 expressions
# runs on the first 10 MB only; compare the MB/s. Each time is the best of
# REPEAT runs (default 3), as other work on the machine only slows runs down.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
corpus="${2:-$root/examples/kindi_first_philosophy_ar.txt}"
mb="${3:-100}"
repeat="${REPEAT:-3}"
replacer="$build/replacer/replacer"
[ -x "$replacer" ] || { echo "build replacer first ($build)"; exit 1; }
[ -f "$corpus" ] || { echo "no corpus at $corpus (give one as the second argument)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/make_inputs.py" "$corpus" "$work" "$mb"
export LC_ALL=C

# rate NAME INPUT COMMAND...: runs the command REPEAT times and prints its
# best time and the MB/s of INPUT; leaves the MB/s in $rate.
rate=0
measure() {
  local name="$1" input="$2"; shift 2
  local size best=999999 s e sec
  size=$(stat -c %s "$input")
  for _ in $(seq "$repeat"); do
    s=$(date +%s.%N)
    "$@" < /dev/null > /dev/null
    e=$(date +%s.%N)
    sec=$(echo "$e - $s" | bc -l)
    best=$(echo "if ($sec < $best) $sec else $best" | bc -l)
  done
  rate=$(echo "$size / 1000000 / $best" | bc -l)
  printf '  %-9s %6.1f MB in %6.2f s  %8.1f MB/s\n' "$name" "$(echo "$size/1000000" | bc -l)" "$best" "$rate"
}

perl_replace='BEGIN { open my $t, "<", shift or die; while (<$t>) { chomp; my ($p, $r) = split /\t/; $h{$p} = $r }
  $re = join "|", map quotemeta, sort { length $b <=> length $a } keys %h; $re = qr/($re)/ }
  s/$re/$h{$1}/g'
text="$work/text.txt"
ten="$work/text10.txt"

declare -A replacer_rate
for n in 1 100 600; do
  table="$work/pairs$n.zam"
  hits=$("$replacer" -nco "$table" "$ten" "$work/out10.txt" < /dev/null | awk -F'/ ' 'f { s += $2 } /^Please wait/ { f = 1 } END { print s }')
  echo "$n pair(s): $hits replacements in the first 10 MB"
  measure replacer "$text" "$replacer" -nc "$table" "$text" "$work/out.txt"
  replacer_rate[$n]=$rate
  /usr/bin/time -f %M -o "$work/mem.txt" "$replacer" -nc "$table" "$text" "$work/out.txt" > /dev/null < /dev/null
  echo "            peak memory $(cat "$work/mem.txt") KB"

  measure perl "$text" sh -c 'perl -pe "$1" "$2" "$3" > "$4"' perl "$perl_replace" "$work/pairs$n.tsv" "$text" "$work/out-perl.txt"
  printf '            replacer/perl = %.1f\n' "$(echo "${replacer_rate[$n]} / $rate" | bc -l)"
  cmp -s "$work/out.txt" "$work/out-perl.txt" || echo "            perl's output differs!"
  rm -f "$work/out-perl.txt"

  if [ "$n" = 1 ]; then sedin="$text"; sedref="$work/out.txt"; else sedin="$ten"; sedref="$work/out10.txt"; fi
  measure sed "$sedin" sh -c 'sed -f "$1" "$2" > "$3"' sed "$work/pairs$n.sed" "$sedin" "$work/out-sed.txt"
  printf '            replacer/sed = %.1f\n' "$(echo "${replacer_rate[$n]} / $rate" | bc -l)"
  cmp -s "$sedref" "$work/out-sed.txt" || echo "            sed's output differs!"
  rm -f "$work/out-sed.txt" "$work/out.txt"
done
printf 'replacer with 600 pairs takes %.2f times as long as with 1 pair, with 100 pairs %.2f times\n' \
  "$(echo "${replacer_rate[1]} / ${replacer_rate[600]}" | bc -l)" "$(echo "${replacer_rate[1]} / ${replacer_rate[100]}" | bc -l)"

# The same search without the replacements: 600 patterns that end like the
# words but never match.
echo "600 pairs that end like the words but never match:"
measure replacer "$text" "$replacer" -nc "$work/misses600.zam" "$text" "$work/out.txt"
printf '            %.2f times as long as with 1 pair\n' "$(echo "${replacer_rate[1]} / $rate" | bc -l)"
cmp -s "$text" "$work/out.txt" || echo "            the output differs from the input!"
rm -f "$work/out.txt"

# The most memory a table can take: 600 distinct patterns of 38 bytes.
python3 - "$work/long.zam" <<'PY'
import random, sys
random.seed(38)
bytes_ = [b for b in range(256) if b not in (13, 26)]
with open(sys.argv[1], "wb") as z:
    z.write(b"ZAMENA\r\n^$^\r\n")
    for _ in range(600):
        z.write(bytes(random.choice(bytes_) for _ in range(38)) + b"\r\n" + b"r" * 38 + b"\r\n")
PY
/usr/bin/time -f %M -o "$work/mem.txt" "$replacer" -nc "$work/long.zam" "$text" "$work/out.txt" > /dev/null < /dev/null
echo "table of 600 patterns of 38 bytes: peak memory $(cat "$work/mem.txt") KB"
