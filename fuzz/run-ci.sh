#!/usr/bin/env bash
# Builds the four fuzz targets and runs them side by side on copies of their
# seed corpora; any crash, hang, leak or failed check fails the script.
#   fuzz/run-ci.sh              60 seconds per target, build in build-fuzz-ci/
#   FUZZ_SECONDS=600 BUILD_DIR=dir fuzz/run-ci.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
build="${BUILD_DIR:-build-fuzz-ci}"

missing=()
command -v clang >/dev/null 2>&1 || missing+=(clang)
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
# The runtime that provides -fsanitize=fuzzer.
if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  missing+=(libclang-rt-14-dev)
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "== installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
fi

echo "== building the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOOLKIT_FUZZ=ON \
  -DTOOLKIT_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_htmlenc fuzz_replacer fuzz_translator fuzz_gloss

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pids=()
for target in htmlenc replacer translator gloss; do
  mkdir -p "$work/$target/corpus" "$work/$target/findings"
  cp fuzz/corpus/"$target"/* "$work/$target/corpus/"
  # One word of the translator may cost 100000 derived forms, in both modes;
  # a text of gloss holds thousands of words, each read up to four ways.
  timeout=10
  [ "$target" = translator ] && timeout=30
  [ "$target" = gloss ] && timeout=30
  "$build/fuzz/fuzz_$target" "$work/$target/corpus" -dict="fuzz/$target.dict" -max_total_time="$seconds" \
    -timeout="$timeout" -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$work/$target/findings/" >"$work/$target/log.txt" 2>&1 &
  pids+=($!)
done

failed=0
i=0
for target in htmlenc replacer translator gloss; do
  status=0
  wait "${pids[$i]}" || status=$?
  i=$((i + 1))
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log.txt")"
  findings="$(ls "$work/$target/findings")"
  if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    echo "== fuzz_$target FAILED (exit $status) after ${runs:-?} runs:"
    tail -n 60 "$work/$target/log.txt"
    for f in $findings; do
      echo "-- $f (base64):"
      base64 "$work/$target/findings/$f" | head -c 20000
      echo
    done
    failed=1
  else
    echo "== fuzz_$target: ${runs:-?} runs in ${seconds} s, no finding"
  fi
done
exit "$failed"
