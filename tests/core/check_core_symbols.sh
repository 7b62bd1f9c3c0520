#!/usr/bin/env bash
# Fails when the core library's object code refers to a symbol that Qt Gui or
# Qt Widgets defines: the core must build and run with Qt Core alone.
#   check_core_symbols.sh CORE_LIBRARY GUI_LIBRARY WIDGETS_LIBRARY
set -euo pipefail
core=$1
shift

# Strong symbols the given shared libraries define, without their version
# suffix ("@@Qt_6"). Weak template instantiations are left out, since any
# library may carry those.
defined() {
    for lib in "$@"; do
        nm -D -P --defined-only "$lib" | awk '$2 ~ /^[TDBR]$/ {sub(/@.*/, "", $1); print $1}'
    done | sort -u
}

needed=$(nm -P --undefined-only "$core" | awk '$2 == "U" {print $1}' | sort -u)
if [ -z "$needed" ]; then
    echo "no undefined symbols found in $core" >&2
    exit 1
fi
clash=$(comm -12 <(printf '%s\n' "$needed") <(defined "$@"))
if [ -n "$clash" ]; then
    echo "$core refers to Qt Gui or Widgets symbols:" >&2
    printf '%s\n' "$clash" | c++filt >&2
    exit 1
fi
echo "$(printf '%s\n' "$needed" | wc -l) undefined symbols, none from Qt Gui or Widgets"
