#!/usr/bin/env bash
# Brings translations/tarnovix_<language>.ts up to date with the texts of the sources: new texts
# are added unfinished, changed ones marked for review, vanished ones kept as "vanished" for
# reference. Run it after changing a text the window shows; then translate the unfinished
# entries (Qt Linguist: linguist translations/tarnovix_de.ts) and run the suite's "translations"
# check. A new language: scripts/update-translations.sh xx creates translations/tarnovix_xx.ts
# (add it to TARNOVIX_TS_FILES in CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-$(command -v lupdate6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
shopt -s nullglob
files=(translations/tarnovix_*.ts)
for language in "$@"; do
  [ -e "translations/tarnovix_${language}.ts" ] || files+=("translations/tarnovix_${language}.ts")
done
"$lupdate" -silent -I . -locations none -extensions cpp,h,ui app core gui -ts "${files[@]}"
