#!/usr/bin/env bash
# Builds the Debian package and checks it as a user's desktop would use it:
# its stated dependencies cover every library the program links and can be
# met from the distribution; its files land where the desktop looks; the
# desktop entry and the AppStream metainfo pass the desktop's validators and
# the file type compiles; lintian, Debian's own check of a package, finds
# no error in it; and the program starts from the installed desktop entry's
# command, with a .kva file to open, on a virtual X server.
#
#   tools/check-install.sh            unpack the package into a scratch root
#   tools/check-install.sh --system   install it with apt-get, as a user
#                                     would, check there, then remove it again
#                                     (when it was not installed before)
# BUILD_DIR (default: build) is the build folder; it is built first, so in
# CI, after `tools/dev.sh test`, only the package is made.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build}
app_id=com.example.Corvanta
mode=${1:-}

# The build's own packages and the checkers: desktop-file-validate,
# appstreamcli, update-mime-database, dpkg-shlibdeps (for CPack),
# xvfb-run, and lintian, which checks the package as Debian checks its own
# (control fields, file permissions, stripped binaries, man page, copyright
# and changelog).
# shellcheck source=packages.sh
source "$here/tools/packages.sh"
install_missing cmake make g++ qt6-base-dev qt6-l10n-tools qt6-tools-dev libgl-dev \
    libfontconfig-dev fonts-dejavu-core \
    desktop-file-utils appstream shared-mime-info dpkg-dev xvfb xauth lintian

fail() {
    echo "check-install: $*" >&2
    exit 1
}

work=$(mktemp -d)
cleanup_system=false
cleanup() {
    if $cleanup_system; then
        echo "== removing the package again"
        "${sudo[@]}" dpkg -r corvanta >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

echo "== building the package"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCORVANTA_BUILD_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF
fi
cmake --build "$build_dir" -j "$(nproc)"
(cd "$build_dir" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
deb=$(ls "$build_dir"/corvanta_"$version"_*.deb)
echo "$deb"

echo "== stated dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# Every library the program itself links must come from a package it
# depends on.
stated=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (:].*//' | sed '/^$/d')
binary=$build_dir/src/app/corvanta
for lib in $(readelf -d "$binary" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    # The dynamic loader shows in ldd by its path alone ("/lib64/ld-linux-...
    # (0x...)"), the others as "name => path (0x...)".
    path=$(ldd "$binary" | awk -v lib="$lib" '$1 == lib { print $3 } $1 ~ ("/" lib "$") { print $1 }')
    [ -n "$path" ] || fail "$lib is not found on this machine"
    owner=""
    for candidate in "$path" "/usr$path" "$(readlink -f "$path")" "/usr$(readlink -f "$path")"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | head -1 | sed 's/:.*//') && [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no Debian package owns $path"
    echo "$stated" | grep -qx "$owner" || fail "$lib comes from $owner, which Depends does not name"
    echo "  $lib: $owner"
done
# apt can meet the dependencies from the distribution.
apt-get install --simulate -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install $deb"; }

echo "== lintian"
# Every finding is shown; an error fails the check.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors in $deb"

if [ "$mode" = --system ]; then
    echo "== installing with apt-get"
    dpkg-query -W -f='${Status}' corvanta 2>/dev/null | grep -q 'install ok installed' || cleanup_system=true
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1 \
        || { cat "$work/apt.log"; fail "installing $deb failed"; }
    root=""
else
    echo "== unpacking into a scratch root"
    root=$work/root
    dpkg-deb -x "$deb" "$root"
fi
share=$root/usr/share

echo "== files in place"
files=(
    "usr/bin/corvanta"
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/mime/packages/$app_id.xml"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    "usr/share/man/man1/corvanta.1.gz"
    "usr/share/doc/corvanta/copyright"
    "usr/share/doc/corvanta/changelog.gz"
)
for size in 16 22 24 32 48 64 128 256; do
    files+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${files[@]}"; do
    [ -f "$root/$f" ] || fail "/$f is missing"
    echo "  /$f"
done
[ -x "$root/usr/bin/corvanta" ] || fail "/usr/bin/corvanta is not executable"
if [ "$mode" = --system ]; then
    # The package's triggers compiled the file type into the system's
    # database.
    grep -q 'application/x-corvanta-animation' /usr/share/mime/types || fail "the file type is not in the system's database"
fi

echo "== desktop-file-validate"
out=$(desktop-file-validate "$share/applications/$app_id.desktop" 2>&1) || true
[ -z "$out" ] || { echo "$out"; fail "the desktop entry does not validate"; }
echo "== appstreamcli validate"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"
if [ -n "$root" ]; then
    # The listing against the installed tree: the entry it launches, the
    # icon it names.
    appstreamcli validate-tree --no-net "$root"
fi
echo "== update-mime-database"
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/$app_id.xml" "$work/mime/packages/"
XDG_DATA_DIRS=$work update-mime-database "$work/mime"
grep -q 'Corvanta animation' "$work/mime/application/x-corvanta-animation.xml" || fail "the file type did not compile"

echo "== starting from the desktop entry"
sample="$work/sample animation.kva"
printf '"320","200","","","0 - Infinite","a.gif|b.gif","250|100","null|null","null|null","null|null"\r\n' >"$sample"
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' "$share/applications/$app_id.desktop")
echo "Exec=$exec_line"
command=()
for word in $exec_line; do
    case "$word" in
    %f) command+=("$sample") ;;
    %*) ;;
    *) command+=("$word") ;;
    esac
done
export PATH=${root:+$root/usr/bin:}$PATH
[ "$(command -v "${command[0]}")" = "$root/usr/bin/corvanta" ] || fail "${command[0]} is not the installed program"
# Still running after four seconds: started and waiting for its user.
status=0
xvfb-run -a timeout 4 "${command[@]}" >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log"; fail "the program ended with status $status instead of running"; }
echo "  ran until stopped"
# And without a display, its export.
env -u DISPLAY -u WAYLAND_DISPLAY corvanta --applet "$sample" | grep -q '<APPLET CODE=AnimatePLUS25' \
    || fail "the installed program's export failed"
echo "  exported without a display"

echo "install check passed: $deb"
