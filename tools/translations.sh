#!/usr/bin/env bash
# Brings the translation files (translations/corvanta_*.ts) up to date with
# the texts in src/: new texts are added, unfinished, for a translator to
# fill in (Qt Linguist, or any editor); texts no longer in the program are
# dropped. Lists what is still unfinished at the end; the build compiles the
# files as they are, and tst_translation fails while any text is unfinished.
#   tools/translations.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
[ -x "$lupdate" ] || { echo "translations: lupdate not found (Debian: qt6-l10n-tools)" >&2; exit 1; }

cd "$here"
# The same as the build's lupdate target: no line numbers, so that an edit
# elsewhere in a file does not change the translations.
# The folders whose texts are translated, as the top CMakeLists.txt lists them.
read -r -a folders <<<"$(sed -n 's/^set(CORVANTA_TRANSLATED_FOLDERS \(.*\))$/\1/p' CMakeLists.txt)"
[ ${#folders[@]} -gt 0 ] || { echo "translations: no CORVANTA_TRANSLATED_FOLDERS in CMakeLists.txt" >&2; exit 1; }
includes=() sources=()
for folder in "${folders[@]}"; do
    includes+=(-I "src/$folder")
    sources+=("src/$folder")
done
"$lupdate" -locations none -no-obsolete -extensions cpp,h "${includes[@]}" "${sources[@]}" \
    -ts translations/corvanta_*.ts

for ts in translations/corvanta_*.ts; do
    unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
    [ "$unfinished" -eq 0 ] || echo "$ts: $unfinished text(s) to translate"
done
