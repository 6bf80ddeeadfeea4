#!/usr/bin/env bash
# `kvalitor-cli check` of a text-only exam of 100,000 questions as a whole process, against the
# limits: its wall time against `cat` of the same file (the median of nine pairs), its peak memory
# against the file's size, and what the large exam adds to the bare program (an exam of one
# question).
#   bench/memory.sh PROGRAM MAKE_TEXT_EXAM [QUESTIONS]
set -euo pipefail
program=$1 maker=$2 questions=${3:-100000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$maker" "$dir/large.exm" "$questions"
"$maker" "$dir/bare.exm" 1

# The peak resident set of one check, in kilobytes; the check's verdict does not matter here.
peak_kb() {
    /usr/bin/time -f %M -o "$dir/peak" "$program" check "$1" >/dev/null 2>&1 || true
    tail -n 1 "$dir/peak"
}

# Wall time of a command in nanoseconds; its output and verdict do not matter here.
wall_ns() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $((end - start))
}

# Nine pairs, each pair run back to back so that a busy moment skews both alike.
cat "$dir/large.exm" >/dev/null # the file in the page cache for both
ratios=()
for _ in 1 2 3 4 5 6 7 8 9; do
    check=$(wall_ns "$program" check "$dir/large.exm")
    plain=$(wall_ns cat "$dir/large.exm")
    ratios+=("$check $plain")
done
# The pair of median ratio.
median=$(printf '%s\n' "${ratios[@]}" | awk '{ printf "%.6f %s %s\n", $1 / $2, $1, $2 }' |
    sort -g | sed -n 5p)
awk -v q="$questions" -v m="$median" 'BEGIN {
    split(m, f, " ")
    printf "check of %d questions, whole process / cat of the file: %.1f (%.0f / %.1f ms; aim: within 5)\n",
        q, f[1], f[2] / 1e6, f[3] / 1e6
}'

large=$(peak_kb "$dir/large.exm")
bare=$(peak_kb "$dir/bare.exm")
bytes=$(stat -c %s "$dir/large.exm")
awk -v q="$questions" -v l="$large" -v b="$bare" -v s="$bytes" 'BEGIN {
    printf "peak memory of check, %d questions: %.1f MB; one question: %.1f MB; file %.1f MB\n",
        q, l / 1024, b / 1024, s / 1e6
    printf "peak memory / file size: %.2f (aim: within 1.3)\n", l * 1024 / s
    printf "peak memory over the bare program / file size: %.2f\n", (l - b) * 1024 / s
}'
