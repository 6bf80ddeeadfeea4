#!/usr/bin/env python3
"""Fails when a core file includes a core area above its own, or any Qt header.

The order of core's areas is written in src/core/README.md and kept in AREAS below (lowest
first). Areas on one line of AREAS share a level and may include each other. Includes that
still break the order are listed in KNOWN, each to be removed by moving the code they need;
the check also fails when a listed include is gone, so that the list only ever shrinks.
"""
import pathlib
import re
import sys

AREAS = [
    ["text"],
    ["format"],
    ["shell"],
    ["model"],
    ["interchange"],
    ["settings"],
    ["style"],
    ["session"],
    ["exam"],
    ["report"],
    ["results"],
    ["commands"],
    ["app"],
]

# file -> included area, known to break the order today (none now; an entry may only go).
KNOWN: set = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
QT = re.compile(r"^(Q[A-Za-z]+|Qt[A-Za-z]*/)")


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent / "src" / "core"
    level = {a: i for i, line in enumerate(AREAS) for a in line}
    errors, seen = [], set()
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).as_posix()
        own = rel.split("/")[0]
        if own not in level:
            errors.append(f"src/core/{rel}: area '{own}' has no place in the order")
            continue
        for inc in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if QT.match(inc):
                errors.append(f"src/core/{rel}: includes Qt header <{inc}>")
                continue
            m = re.match(r"core/([^/]+)/", inc)
            if not m:
                continue
            area = m.group(1)
            if area not in level:
                errors.append(f"src/core/{rel}: includes unknown area '{area}'")
            elif level[area] > level[own]:
                if (rel, area) in KNOWN:
                    seen.add((rel, area))
                else:
                    errors.append(f"src/core/{rel}: {own} may not include {inc} ({area} is above)")
    for rel, area in sorted(KNOWN - seen):
        errors.append(f"scripts/check-layers.py: KNOWN lists src/core/{rel} -> {area}, "
                      "which is gone: remove it from the list")
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
