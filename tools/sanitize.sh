#!/usr/bin/env bash
# Builds Corvanta with AddressSanitizer and UndefinedBehaviorSanitizer (gcc)
# in its own folder and runs the whole test suite there. Any sanitizer report
# aborts the test that made it, so the run fails.
#   tools/sanitize.sh [ctest arguments...]
# BUILD_DIR (default: build-asan) chooses the build folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build-asan}

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libfontconfig-dev fonts-dejavu-core)

# shellcheck source=packages.sh
source "$here/tools/packages.sh"

install_missing "${packages[@]}"

sanitize=(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
# -O1 keeps the instrumented tests quick without hiding the line numbers.
cmake -S "$here" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS="${sanitize[*]} -O1" \
    -DCMAKE_EXE_LINKER_FLAGS="${sanitize[*]}" \
    -DCMAKE_SHARED_LINKER_FLAGS="${sanitize[*]}" \
    -DCORVANTA_BUILD_TESTS=ON -DCORVANTA_BUILD_BENCH=OFF
cmake --build "$build_dir" -j "$(nproc)"

# Leak checking is on for every test. The suppressions name only leaks inside
# system libraries that the UI tests load (see the file for whose each is).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0

# Instrumented code runs several times slower. QtTest stops a test function
# after 300 s on its own; the tests that load 50 MB files can come close to
# that on a busy two-core machine, so its limit follows ctest's.
export QTEST_FUNCTION_TIMEOUT=900000

cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@"
