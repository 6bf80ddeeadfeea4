#!/usr/bin/env bash
# Peak memory of `kvalitor-cli check` on a text-only exam of 100,000 questions, beside the same
# check on an exam of one question (the bare program): what the large exam adds, over its file
# size.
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

large=$(peak_kb "$dir/large.exm")
bare=$(peak_kb "$dir/bare.exm")
bytes=$(stat -c %s "$dir/large.exm")
awk -v q="$questions" -v l="$large" -v b="$bare" -v s="$bytes" 'BEGIN {
    printf "peak memory of check, %d questions: %.1f MB; one question: %.1f MB; file %.1f MB\n",
        q, l / 1024, b / 1024, s / 1e6
    printf "peak memory over the bare program / file size: %.2f (aim: within 1.5)\n",
        (l - b) * 1024 / s
}'
