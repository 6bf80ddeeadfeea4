#!/usr/bin/env bash
# `kvalitor-cli score-paper` of a class sheet as a whole process: its peak memory for a sheet of
# ROWS papers against one of a tenth as many. The sheet is read a row at a time and each record
# written as it is scored, so the two should differ by little.
#   bench/paper_memory.sh PROGRAM [ROWS]
set -euo pipefail
program=$1 rows=${2:-20000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# A key of one variant "1-1" of five questions of three answers, the first one true.
{
    printf '{"format": "kvalitor-paper-key", "version": 1, "examId": "B-1", "examName": "Bench",\n'
    printf ' "fingerprint": "f00d", "passMark": 50, "grades": [{"from": 0, "grade": "Any"}],\n'
    printf ' "variants": [{"code": "1-1", "questions": ['
    for q in 1 2 3 4 5; do
        [ "$q" = 1 ] || printf ','
        printf '{"key": "k%s", "text": "Question %s", "several": false, "answers": [' "$q" "$q"
        printf '{"text": "a", "isTrue": true}, {"text": "b", "isTrue": false}, '
        printf '{"text": "c", "isTrue": false}]}'
    done
    printf ']}]}\n'
} >"$dir/key.json"

# The peak resident set of scoring a sheet of $1 rows, in kilobytes.
peak_kb() {
    awk -v n="$1" 'BEGIN { print "name,group,variant,1,2,3,4,5"
        for (i = 1; i <= n; i++) printf "Pupil %d,G%d,1-1,A,B,A,C,A\n", i, i % 30 }' >"$dir/sheet.csv"
    rm -rf "$dir/Results"
    /usr/bin/time -f %M -o "$dir/peak" "$program" score-paper "$dir/key.json" "$dir/sheet.csv" \
        --record "$dir/Results" >/dev/null 2>&1 || true
    tail -n 1 "$dir/peak"
}

small=$(peak_kb $((rows / 10)))
large=$(peak_kb "$rows")
awk -v r="$rows" -v s="$small" -v l="$large" 'BEGIN {
    printf "peak memory of score-paper, %d rows: %.1f MB; %d rows: %.1f MB\n", r, l / 1024, r / 10, s / 1024
    printf "peak memory, ten times the rows / the rows: %.2f (aim: within 1.2)\n", l / s
}'
