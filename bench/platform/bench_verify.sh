#!/usr/bin/env bash
# The cost of verifying a data burn: drutil burn of a folder to a virtual drive (a folder)
# without and with -checksums, and drutil verify of what was burnt, in alternating rounds,
# each after the page cache has written back what came before. Prints figures and the ratio
# of the whole job with verify (burn with checksums, then verify) to the job without; it
# passes or fails nothing.
#
#   bench/platform/bench_verify.sh [build-dir] [work-dir] [rounds] [gigabytes]
#
# The work folder needs about twice the folder's size free; it is removed at the end.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=${2:-${TMPDIR:-/tmp}/tarnovix-bench-verify}
rounds=${3:-3}
gigabytes=${4:-4}
drutil=$build/Resources/drutil
[ -x "$drutil" ] || { echo "build drutil first" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/drive" "$work/source"
trap 'rm -rf "$work"' EXIT
export TARNOVIX_VIRTUAL_DRIVES=$work/drive

# Incompressible files of 256 MB, as a folder of videos would be.
echo "Making a ${gigabytes} GB folder ..."
for ((i = 0; i < gigabytes * 4; i++)); do
    head -c $((256 << 20)) /dev/urandom > "$work/source/file$i.bin"
done

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", b - a}'; }
plain=() hashed=() verify=()
for ((r = 1; r <= rounds; r++)); do
    echo "BD-R blank" > "$work/drive/medium"; rm -f "$work/drive/disc.iso"; sync
    t0=$(now); "$drutil" burn "$work/source" -drive 1 > "$work/burn.log" 2>&1; sync; t1=$(now)
    plain+=("$(seconds "$t0" "$t1")")
    echo "BD-R blank" > "$work/drive/medium"; rm -f "$work/drive/disc.iso"; sync
    t0=$(now); "$drutil" burn -checksums "$work/sums" "$work/source" -drive 1 > "$work/burn.log" 2>&1; sync; t1=$(now)
    hashed+=("$(seconds "$t0" "$t1")")
    t0=$(now); "$drutil" verify -checksums "$work/sums" -drive 1 > "$work/verify.log" 2>&1; t1=$(now)
    verify+=("$(seconds "$t0" "$t1")")
    grep -q "^Verified: " "$work/verify.log" || { cat "$work/verify.log"; exit 1; }
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
p=$(median "${plain[@]}") h=$(median "${hashed[@]}") v=$(median "${verify[@]}")
echo "drutil burn of ${gigabytes} GB:                ${plain[*]} s (median $p)"
echo "drutil burn -checksums:              ${hashed[*]} s (median $h)"
echo "drutil verify -checksums:            ${verify[*]} s (median $v)"
awk -v p="$p" -v h="$h" -v v="$v" \
    'BEGIN {printf "job with verify / job without: %.2f (goal: at most 1.60); checksums alone: %.2f\n", (h + v) / p, h / p}'
