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
"$lupdate" -locations none -no-obsolete \
    -extensions cpp,h -I src/core -I src/document -I src/ui -I src/publish -I src/app \
    src/core src/document src/ui src/publish src/app \
    -ts translations/corvanta_*.ts

for ts in translations/corvanta_*.ts; do
    unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
    [ "$unfinished" -eq 0 ] || echo "$ts: $unfinished text(s) to translate"
done
