#!/usr/bin/env bash
# Start-up to a visible main window: the program beside a bare Qt main window, each started N
# times in turn under a virtual X server (the first run of each is not counted). Prints the
# median wall and CPU times of both and their ratios, and the shared libraries each has loaded
# once its window shows.
#   bench/startup.sh PROGRAM BARE [N]
set -euo pipefail
program=$1 bare=$2 runs=${3:-15}
display=:$((90 + RANDOM % 100))
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; cat "$home/stderr" >&2 2>/dev/null; rm -rf "$home"' EXIT
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display HOME=$home XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
ticks=$(getconf CLK_TCK)

# One start: "wall_ms cpu_ms libraries" once a viewable window with the title is there.
start_once() {
    local title=$1; shift
    local t0 t1 pid cpu libs
    t0=$(date +%s%N)
    "$@" >/dev/null 2>>"$home/stderr" &
    pid=$!
    until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
        if ! kill -0 "$pid" 2>/dev/null || (($(date +%s%N) - t0 > 30000000000)); then
            echo "no window \"$title\" from $1" >&2
            exit 1
        fi
        sleep 0.005
    done
    t1=$(date +%s%N)
    cpu=$(awk -v t="$ticks" '{print int(($14 + $15) * 1000 / t)}' "/proc/$pid/stat")
    libs=$(awk '$6 ~ /\.so(\.|$)/ {print $6}' "/proc/$pid/maps" | sort -u | wc -l)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "$(((t1 - t0) / 1000000)) $cpu $libs"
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
printf 'start-up, %d runs each (medians)\n' "$runs"
pl=$(cut -d' ' -f3 "$home/p" | median) bl=$(cut -d' ' -f3 "$home/b" | median)
printf '  kvalitor: %s ms wall, %s ms CPU, %s libraries loaded\n' "$pw" "$pc" "$pl"
printf '  bare Qt:  %s ms wall, %s ms CPU, %s libraries loaded\n' "$bw" "$bc" "$bl"
awk -v a="$pw" -v b="$bw" 'BEGIN {printf "start-up wall / bare window: %.2f (aim: within 1.1)\n", a / b}'
awk -v a="$pc" -v b="$bc" 'BEGIN {printf "start-up CPU / bare window:  %.2f\n", a / b}'
