#!/usr/bin/env bash
# Runs the real program under a virtual X server and saves PNG screenshots of its main views
# into docs/screenshots/. KVALITOR_BUILD_DIR picks an existing build directory (default: build).
# `--lang ru` poses the program in Russian and saves into docs/screenshots/ru/.
set -euo pipefail
cd "$(dirname "$0")/.."

lang=
case "${1:-}" in
--lang) lang=${2:?"--lang needs a language (ru or en)"} ;;
--lang=*) lang=${1#--lang=} ;;
"") ;;
*)
    echo "usage: $0 [--lang ru|en]" >&2
    exit 2
    ;;
esac

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is needed (Debian package xvfb)" >&2
    exit 1
fi
if ! command -v pdftoppm >/dev/null 2>&1; then
    echo "pdftoppm is needed (Debian package poppler-utils)" >&2
    exit 1
fi

build=${KVALITOR_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVALITOR_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target kvalitor-tour

out=$PWD/docs/screenshots
language=()
if [ -n "$lang" ]; then
    language=(--lang "$lang")
    [ "$lang" = en ] || out=$out/$lang
fi
# The shipped program has no tour; kvalitor-tour is the same program with it.
program=$(cd "$build" && pwd)/src/gui/kvalitor-tour
mkdir -p "$out"
rm -f "$out"/*.png
# The program never touches the real user's settings while it poses, and its first-run folders
# (exams, styles, working copies) go to a scratch folder, not into the source tree.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/runtime" "$home/work"
chmod 700 "$home/runtime"

(cd "$home/work" &&
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" \
    ASAN_OPTIONS=detect_leaks=0 \
    xvfb-run -a -s "-screen 0 1280x800x24" "$program" "${language[@]}" --screenshot-tour "$out")
# The printed report page, as a picture of the PDF the attempt's end wrote.
pdftoppm -png -r 72 -singlefile "$out/report-page.pdf" "$out/report-page"
rm -f "$out/report-page.pdf"
ls -1 "$out"/*.png
