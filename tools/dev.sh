#!/usr/bin/env bash
# Installs what Corvanta needs from the distribution, builds it, and then
# either starts the program (run) or runs the test suite (test).
#   tools/dev.sh run      build and start Corvanta
#   tools/dev.sh test     build and run every test
#   tools/dev.sh bench    build and run every benchmark
#   tools/dev.sh install  build the Debian package and install it with apt-get
#   tools/dev.sh check-html   check the HTML5 output with the Nu HTML checker
#                         and axe-core (installed into the build folder)
# BUILD_DIR (default: build) chooses the build folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build}
mode=${1:-}

# qt6-webengine-dev: the live preview plays the HTML5 fragments in Qt
# WebEngine, built as a module the program loads at the first preview (the
# program builds and runs without it; the preview then opens the browser).
# qt6-l10n-tools and qt6-tools-dev: lupdate and lrelease, and the CMake
# functions that run them, compile the translations (translations/) that the
# program loads for the user's language. qt6-translations-l10n: Qt's own
# translations of the standard buttons and dialogs, which the program loads
# beside its own where they are installed. qt6-image-formats-plugins: Publish
# encodes the pictures of a published folder as WebP through Qt's image
# format plugin, loaded at run time.
packages=(cmake make g++ qt6-base-dev qt6-webengine-dev qt6-l10n-tools qt6-tools-dev
          qt6-translations-l10n qt6-image-formats-plugins libgl-dev libfontconfig-dev
          fonts-dejavu-core)
# Only the tests need these: Chromium plays the HTML5 fragments headless;
# the install test checks the desktop entry, the AppStream metainfo and the
# file type with the desktop's own tools; the exit test runs the program on
# a virtual X server (xvfb) and closes its window through the X protocol
# (libxcb1-dev).
# bench_publish compares the published pictures with cwebp (webp) and
# measures their quality with butteraugli and pyssim (python3-pyssim).
test_packages=(chromium desktop-file-utils appstream shared-mime-info xvfb libxcb1-dev webp butteraugli python3-pyssim)
# Building the Debian package: dpkg-shlibdeps finds its dependencies.
install_packages=(dpkg-dev)
# Only check-html needs these: Java runs the Nu HTML checker, and npm
# fetches it and axe-core (into the build folder, for checks only). npm is
# installed only where no npm is on the PATH yet, since a Node.js from
# elsewhere brings its own.
checker_packages=(default-jre-headless)
checker_npm_packages=(vnu-jar axe-core)

# shellcheck source=packages.sh
source "$here/tools/packages.sh"

build() {
    cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$build_dir" -j "$(nproc)"
}

case "$mode" in
run)
    install_missing "${packages[@]}"
    build -DCORVANTA_BUILD_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF
    exec "$build_dir/src/app/corvanta"
    ;;
test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    build -DCORVANTA_BUILD_TESTS=ON
    cd "$build_dir"
    ctest --output-on-failure -j "$(nproc)" --timeout 600
    ;;
bench)
    # bench_html5 plays the HTML5 fragment in Chromium; ImageMagick makes
    # the camera pictures that Lighthouse's published sample shows.
    install_missing "${packages[@]}" "${test_packages[@]}" imagemagick
    build -DCORVANTA_BUILD_BENCH=ON -DCORVANTA_BUILD_TESTS=OFF
    # The window benchmarks want a display: a virtual X server when xvfb-run
    # is installed, otherwise Qt's offscreen platform.
    display=()
    if command -v xvfb-run >/dev/null; then
        display=(xvfb-run -a)
    else
        export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
    fi
    cd "$build_dir/bench"
    echo "== bench_core"
    ./bench_core
    echo "== bench_listops"
    "${display[@]}" ./bench_listops
    echo "== bench_longnames"
    "${display[@]}" ./bench_longnames
    echo "== bench_bigfolder"
    "${display[@]}" ./bench_bigfolder
    echo "== bench_pictures"
    "${display[@]}" ./bench_pictures
    echo "== bench_startup"
    "${display[@]}" ./bench_startup
    echo "== bench_typewriter"
    "${display[@]}" ./bench_typewriter
    echo "== bench_history"
    QT_QPA_PLATFORM=offscreen ./bench_history
    echo "== bench_recovery"
    QT_QPA_PLATFORM=offscreen ./bench_recovery
    echo "== bench_bigrecords"
    ./bench_bigrecords
    echo "== bench_html5"
    ./bench_html5
    echo "== bench_publish"
    ./bench_publish
    # Lighthouse on the published page of 1,000 camera pictures: publishing
    # them takes about a minute, too long for the tests.
    echo "== Lighthouse on a published page of 1,000 pictures"
    sample=$(mktemp -d)
    bash "$here/tools/publish-sample.sh" 1000 "$sample/site"
    LIGHTHOUSE_RUNS=3 bash "$here/tools/lighthouse.sh" "$sample/site"
    rm -rf "$sample"
    ;;
check-html)
    install_missing "${packages[@]}" "${test_packages[@]}" "${checker_packages[@]}"
    command -v npm >/dev/null || install_missing npm
    build -DCORVANTA_BUILD_TESTS=ON
    mkdir -p "$build_dir/checkers"
    # --ignore-scripts: vnu-jar ships its checker and runs on Debian's Java;
    # its install script would fetch a Java runtime of its own.
    npm install --prefix "$build_dir/checkers" --no-audit --no-fund --ignore-scripts \
        "${checker_npm_packages[@]}"
    cd "$build_dir"
    CORVANTA_REQUIRE_CHECKERS=1 ctest --output-on-failure -R '^tst_webpagevalid$' --timeout 600
    ;;
install)
    install_missing "${packages[@]}" "${install_packages[@]}"
    build -DCORVANTA_BUILD_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF
    (cd "$build_dir" && cpack -G DEB)
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
    deb=$(ls "$build_dir"/corvanta_"$version"_*.deb)
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # apt-get rather than dpkg -i, so that the package's dependencies come
    # along; `apt-get remove corvanta` takes it away again.
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "$deb"
    echo "Corvanta is installed: start it from the desktop's menu, or run corvanta [FILE.kva]"
    ;;
*)
    echo "usage: $0 run|test|bench|install" >&2
    echo "usage: $0 run|test|bench|check-html" >&2
    exit 2
    ;;
esac
