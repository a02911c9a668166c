#!/usr/bin/env bash
# How long a rebuild takes after one source file is touched, and how many files it compiles.
#   bench/build/bench_rebuild.sh [build-dir] [rounds] file...
# Each file (relative to the source tree) is touched in turn and the build run again, rounds
# times; prints, per file, the compiled files and min/median/max seconds of the rebuild.
# The build folder must be built first; the machine should be otherwise idle.
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
shift 2 || true
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
jobs=$(nproc)
[ $# -gt 0 ] || set -- gui/dialogs/BurnOptionsDialog.h gui/dialogs/BurnOptionsDialog.cpp
cmake --build "$build" --parallel "$jobs" >/dev/null
for file in "$@"; do
    times=()
    compiled=0
    for _ in $(seq "$rounds"); do
        touch "$source_dir/$file"
        start=$(date +%s.%N)
        out=$(cmake --build "$build" --parallel "$jobs" 2>&1)
        end=$(date +%s.%N)
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
        compiled=$(grep -c "Building CXX object" <<<"$out" || true)
    done
    sorted=$(printf '%s\n' "${times[@]}" | sort -n)
    min=$(head -1 <<<"$sorted"); max=$(tail -1 <<<"$sorted")
    median=$(sed -n "$(( (rounds + 1) / 2 ))p" <<<"$sorted")
    printf '%-45s %4d files compiled   rebuild s: min %.2f  median %.2f  max %.2f\n' "$file" "$compiled" "$min" "$median" "$max"
done
