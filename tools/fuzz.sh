#!/usr/bin/env bash
# Builds the libFuzzer targets under tests/fuzz with clang (AddressSanitizer
# and UndefinedBehaviorSanitizer on) and runs each for SECONDS (default 15),
# two at a time, at the lowest priority. Run it as long as you like: inputs
# that add coverage collect in BUILD_DIR/fuzz/corpus and the next run goes on
# from there. A failing input lands in BUILD_DIR/fuzz/findings/<check>/;
# copy it to tests/fuzz/regressions/<check>/ so that every build replays it.
#   tools/fuzz.sh [SECONDS]
# BUILD_DIR (default: build-fuzz) chooses the build folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build-fuzz}
seconds=${1:-15}
case "$seconds" in
'' | *[!0-9]*)
    echo "usage: $0 [SECONDS]" >&2
    exit 2
    ;;
esac

# clang-14 with its sanitizer and libFuzzer runtimes; llvm for the symbolizer
# that turns a report's addresses into lines.
packages=(cmake ninja-build clang libclang-rt-14-dev llvm qt6-base-dev libgl-dev libfontconfig-dev)

# shellcheck source=packages.sh
source "$here/tools/packages.sh"

install_missing "${packages[@]}"

# Everything is built with coverage instrumentation, so that the fuzzer sees
# into the core library; only the fuzz targets link libFuzzer's main.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$here" -B "$build_dir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCORVANTA_BUILD_TESTS=ON -DCORVANTA_BUILD_BENCH=OFF \
    -DCORVANTA_FUZZ=ON -DCORVANTA_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build_dir" --target fuzz_targets -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cd "$build_dir"
status=0
ctest -L fuzz --output-on-failure -j "$(nproc)" || status=$?
cat fuzz/logs/*.summary 2>/dev/null || true
exit "$status"
