#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts of the sources (Qt's lupdate): new texts are
# added unfinished, texts gone from the sources are dropped. Core marks its texts with
# KVALITOR_TRANSLATE_NOOP, which lupdate reads as QT_TRANSLATE_NOOP. The build compiles the
# catalogs with lrelease; the translation test fails on an unfinished or empty entry.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=$(command -v lupdate6 || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
if [ ! -x "$lupdate" ]; then
    echo "lupdate not found: install qt6-l10n-tools (scripts/install-deps.sh)" >&2
    exit 1
fi

# The CLI speaks English to scripts; the screenshot tour is not part of the program.
mapfile -t sources < <(find src/core src/platform src/gui \( -name '*.cpp' -o -name '*.h' \) \
    ! -name 'ScreenshotTour.*' | sort)
for ts in translations/kvalitor_*.ts; do
    "$lupdate" -silent -no-obsolete -locations none \
        -tr-function-alias QT_TRANSLATE_NOOP+=KVALITOR_TRANSLATE_NOOP -I src \
        "${sources[@]}" -ts "$ts"
done
