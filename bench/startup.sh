#!/usr/bin/env bash
# Start-up to a visible main window: the program beside a bare Qt main window, each started N
# times in turn under a virtual X server (the first run of each is not counted). Prints the
# median wall and CPU times of both, their ratios (and the median of the pairs' ratios), and the
# shared libraries each has loaded once its window shows.
#   bench/startup.sh PROGRAM BARE [N]
set -euo pipefail
program=$1 bare=$2 runs=${3:-15}
clock=$(dirname "$bare")/startup_clock
home=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; cat "$home/stderr" >&2 2>/dev/null; rm -rf "$home"' EXIT
# The server picks a free display itself and writes its number once it takes connections
# (-displayfd); -noreset keeps it from resetting, and refusing connections meanwhile, each time
# a program closes its last connection.
mkfifo "$home/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" \
    >"$home/xvfb.log" 2>&1 &
xvfb=$!
if ! read -r -t 30 number <"$home/display"; then
    echo "the virtual X server did not start:" >&2
    cat "$home/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$number HOME=$home XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# One start: "wall_ms cpu_ms libraries" once a window with the title is mapped
# (bench/startup/startup_clock.cpp, built beside the bare window).
start_once() {
    "$clock" "$@" 2>>"$home/stderr"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

start_once "Kvalitor - Untitled" "$program" >/dev/null # first run: folders, settings, samples
start_once "Bare reference window" "$bare" >/dev/null
: >"$home/p" && : >"$home/b"
for _ in $(seq "$runs"); do
    start_once "Kvalitor - Untitled" "$program" >>"$home/p"
    start_once "Bare reference window" "$bare" >>"$home/b"
done
pw=$(cut -d' ' -f1 "$home/p" | median) pc=$(cut -d' ' -f2 "$home/p" | median)
bw=$(cut -d' ' -f1 "$home/b" | median) bc=$(cut -d' ' -f2 "$home/b" | median)
pl=$(cut -d' ' -f3 "$home/p" | median) bl=$(cut -d' ' -f3 "$home/b" | median)
# Each start beside the bare window's started right after it: steadier than the medians' ratio
# when the machine's load changes during the runs.
pairs=$(paste -d' ' "$home/p" "$home/b" | awk '{print $1 / $4}' | median)
printf 'start-up, %d pairs of runs (medians)\n' "$runs"
printf '  kvalitor: %s ms wall, %s ms CPU, %s libraries loaded\n' "$pw" "$pc" "$pl"
printf '  bare Qt:  %s ms wall, %s ms CPU, %s libraries loaded\n' "$bw" "$bc" "$bl"
awk -v a="$pw" -v b="$bw" -v p="$pairs" 'BEGIN {
    printf "start-up to a visible window / bare Qt main window: %.2f (median of the pairs %.2f; aim: within 1.1)\n", a / b, p
}'
awk -v a="$pc" -v b="$bc" 'BEGIN {printf "start-up CPU / bare window: %.2f\n", a / b}'
