#!/usr/bin/env bash
# Publishes an animation of COUNT camera-sized pictures (4000 x 3000 JPEGs of
# gradients and grain, made with ImageMagick; ten distinct pictures, the
# rest hard links to them) shown at 320 x 200, into OUTDIR, with the
# program in the build folder (BUILD_DIR, default build). The published
# page is what tools/lighthouse.sh scores in the benchmarks.
#   tools/publish-sample.sh COUNT OUTDIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build}
count=${1:?usage: $0 COUNT OUTDIR}
out=${2:?usage: $0 COUNT OUTDIR}

sources=$(mktemp -d)
trap 'rm -rf "$sources"' EXIT
for i in $(seq 0 9); do
    convert -size 4000x3000 "gradient:hsl($((i * 36)),80%,60%)-hsl($((i * 36 + 90)),70%,30%)" \
        -attenuate 0.3 +noise Gaussian -quality 92 "$sources/base$i.jpg"
done
names=() pauses=() nulls=()
for i in $(seq 0 $((count - 1))); do
    name=$(printf 'photo %04d.jpg' "$i")
    ln "$sources/base$((i % 10)).jpg" "$sources/$name"
    names+=("$name") pauses+=(1000) nulls+=(null)
done
join() { local IFS='|'; echo "$*"; }
printf '"320","200","","","0 - Infinite","%s","%s","%s","%s","%s"\r\n' \
    "$(join "${names[@]}")" "$(join "${pauses[@]}")" "$(join "${nulls[@]}")" \
    "$(join "${nulls[@]}")" "$(join "${nulls[@]}")" > "$sources/sample.kva"
"$build_dir/src/app/corvanta" --publish "$sources/sample.kva" -o "$out"
