#!/usr/bin/env bash
# Builds the toolkit and runs every test.
#   ./test.sh                        Release build in build/
#   BUILD_DIR=dir ./test.sh -DOPT=.. another folder, extra CMake options
set -euo pipefail
cd "$(dirname "$0")"
build="${BUILD_DIR:-build}"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
