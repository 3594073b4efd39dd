#!/usr/bin/env bash
# Instructions a resume under callgrind, for bench_routine_floor's 10,000 routines: the scheduler's
# pass with the routines' own steps (Routines::Resume, inclusive, over the steps it resumes) against
# the minimal coroutine (its resume function over its resumes, plus the 4 instructions a turn of the
# benchmark's loop around it costs).
#
#   bench/routine_floor_instructions.sh [build/bin/bench_routine_floor]
set -euo pipefail
bench=${1:-build/bin/bench_routine_floor}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$bench" \
  --benchmark_filter='BM_RoutinesOverMinimal/10000/' >/dev/null 2>&1
callgrind_annotate --inclusive=yes --tree=calling "$out/cg" 2>/dev/null | python3 -c '
import re, sys
def number(text): return int(text.replace(",", ""))
resume, steps, minimal, turns = 0, 0, 0, 0
for line in sys.stdin:
    cost = re.match(r"\s*([\d,]+)", line)
    if not cost: continue
    # The function as a whole, not the parts inlined from other files, which are listed apart.
    if "*" in line.split(")")[1][:4] and "engine::Routines::Resume(bool)" in line:
        resume = max(resume, number(cost.group(1)))
    called = re.search(r"\(([\d,]+)x\)", line)
    if not called or ">" not in line[:40]: continue
    if re.search(r"Forever.*actor\]", line): steps = max(steps, number(called.group(1)))
    if re.search(r"Count.*actor\]", line) and number(called.group(1)) > turns:
        turns, minimal = number(called.group(1)), number(cost.group(1))
routines, floor = resume / steps, minimal / turns + 4
print(f"routines {routines:.1f}, minimal {floor:.1f} instructions a resume: {routines / floor:.2f}x")
'
