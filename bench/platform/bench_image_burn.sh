#!/usr/bin/env bash
# Times hdiutil burn of a 4 GB image to a virtual drive (a folder) against `cp` of the same
# file into the same file system. Runs alternate, each after the page cache has written
# back what came before. Prints figures; it passes or fails nothing.
#
#   bench/platform/bench_image_burn.sh [build-dir] [work-dir] [rounds] [gigabytes]
#
# The work folder needs about three times the image's size free; it is removed at the end.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=${2:-${TMPDIR:-/tmp}/tarnovix-bench-image-burn}
rounds=${3:-3}
gigabytes=${4:-4}
hdiutil=$build/Resources/hdiutil
[ -x "$hdiutil" ] || { echo "build hdiutil first" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/drive" "$work/source"
trap 'rm -rf "$work"' EXIT
export TARNOVIX_VIRTUAL_DRIVES=$work/drive

# An image of incompressible data: an ISO 9660 file system holding one large file.
echo "Making a ${gigabytes} GB image ..."
head -c $((gigabytes << 30)) /dev/urandom > "$work/source/data.bin"
xorriso -as mkisofs -quiet -iso-level 3 -R -o "$work/image.iso" "$work/source" 2>/dev/null
rm -f "$work/source/data.bin"
bytes=$(stat -c %s "$work/image.iso")

now() { date +%s.%N; }
cps=() burns=()
for ((r = 1; r <= rounds; r++)); do
    sync
    t0=$(now); cp "$work/image.iso" "$work/copy.iso"; sync; t1=$(now)
    cps+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f", b - a}')")
    rm -f "$work/copy.iso"; sync
    echo "BD-R blank" > "$work/drive/medium"; rm -f "$work/drive/disc.iso"
    t0=$(now); "$hdiutil" burn "$work/image.iso" -drive 1 > "$work/burn.log" 2>&1; sync; t1=$(now)
    burns+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f", b - a}')")
    cmp -n "$bytes" "$work/image.iso" "$work/drive/disc.iso" || { echo "the burnt image differs"; exit 1; }
    printf "  round %d: cp %6.2f s, hdiutil burn %6.2f s\n" "$r" "${cps[-1]}" "${burns[-1]}"
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
mc=$(median "${cps[@]}")
mb=$(median "${burns[@]}")
echo
echo "Image of $((bytes >> 20)) MiB, median of $rounds rounds (each timed to its data on disk, with sync):"
printf "  cp                         %7.2f s\n" "$mc"
printf "  hdiutil burn (folder drive) %6.2f s   ratio %.2f\n" "$mb" "$(awk -v a="$mb" -v b="$mc" 'BEGIN {print a / b}')"
