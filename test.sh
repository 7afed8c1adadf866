#!/usr/bin/env bash
# Builds the toolkit and runs every test.
#   ./test.sh                        Release build in build/
#   BUILD_DIR=dir ./test.sh -DOPT=.. another folder, extra CMake options
# The packages the build and the tests need are installed with apt-get when
# this runs as root; otherwise the line to install them is printed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh --for test.sh cmake:cmake g++:g++ make:make python3:python3 \
  libgtest-dev:/usr/include/gtest/gtest.h chromium:chromium firefox-esr:firefox-esr \
  groff-base:groff mandoc:mandoc man-db:man
build="${BUILD_DIR:-build}"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DTOOLKIT_TESTS=ON "$@" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
