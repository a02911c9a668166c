#!/usr/bin/env bash
# Image burns against their anchors, in interleaved pairs (bench/support/pairs.py). Prints
# figures; it passes or fails nothing.
#
#   bench/platform/bench_image_burn.sh time [build-dir] [work-dir] [pairs] [gigabytes ...]
#   bench/platform/bench_image_burn.sh rss  [build-dir] [work-dir] [pairs] [megabytes]
#
# time: hdiutil burn -checksums of an image to a virtual drive (a folder) against cp of the
#       same image into the same file system, each timed to its data on disk (with sync), the
#       page cache written back before every run; at 1 and 4 GB unless sizes are given.
# rss:  the peak resident memory of hdiutil burn to a folder drive and to a stdio: drive, and
#       of drutil burn -cue of the image as a CUE sheet's data track to a folder drive's CD-R,
#       each taking the checksums of what it writes, as the window's burns do,
#       against xorriso writing the same image to a stdio: file. 256 MB unless a size is
#       given (600 at most, what a CD holds): the memory a burn takes does not grow with the
#       image, and xorriso takes its time (its fifo naps whenever it is full).
#
# The work folder needs about three times the largest image's size free; it is removed at the end.
set -euo pipefail

row=${1:-time}
build=$(cd "${2:-build}" && pwd)
work=${3:-${TMPDIR:-/tmp}/tarnovix-bench-image-burn}
pairs=${4:-5}
shift $(($# < 4 ? $# : 4))
sizes=("$@")
here=$(cd "$(dirname "$0")" && pwd)
harness=$here/../support/pairs.py
hdiutil=$build/Resources/hdiutil
drutil=$build/Resources/drutil
[ -x "$hdiutil" ] && [ -x "$drutil" ] || { echo "build hdiutil and drutil first" >&2; exit 1; }
command -v xorriso > /dev/null || { echo "xorriso is needed" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/drive" "$work/cd" "$work/source" "$work/home"
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
export TARNOVIX_VIRTUAL_DRIVES=$work/drive:stdio:$work/pseudo.iso:$work/cd

# An image of incompressible data: an ISO 9660 file system holding one large file.
makeImage() { # megabytes file
    head -c $(($1 << 20)) /dev/urandom > "$work/source/data.bin"
    xorriso -as mkisofs -quiet -iso-level 3 -R -o "$2" "$work/source" 2> /dev/null
    rm -f "$work/source/data.bin"
}

blank="rm -f '$work/drive/disc.iso' '$work/pseudo.iso' '$work/copy.iso' '$work/cd/disc.iso' '$work/sums';"
blank+=" echo 'BD-R blank' > '$work/drive/medium'; echo 'CD-R blank' > '$work/cd/medium'; sync"

case $row in
time)
    [ ${#sizes[@]} -gt 0 ] || sizes=(1 4)
    for gigabytes in "${sizes[@]}"; do
        echo "Making a ${gigabytes} GB image ..."
        image=$work/image.iso
        makeImage $((gigabytes << 10)) "$image"
        # Once unmeasured, checked: the burnt image is the image, and verifies.
        bash -c "$blank"
        "$hdiutil" burn "$image" -drive 1 -checksums "$work/sums" > "$work/burn.log" 2>&1 ||
            { cat "$work/burn.log"; exit 1; }
        cmp "$image" "$work/drive/disc.iso" || { echo "the burnt image differs" >&2; exit 1; }
        "$drutil" verify -checksums "$work/sums" -drive 1 2> /dev/null | grep -q "^Verified: " ||
            { echo "the burnt image does not verify" >&2; exit 1; }
        python3 "$harness" --pairs "$pairs" --measure time --goal 1.1 --each "$blank" \
            --label "time: hdiutil burn -checksums of $((($(stat -c %s "$image") + (1 << 19)) >> 20)) MiB to a folder drive vs cp, each with sync" \
            --ours "'$hdiutil' burn '$image' -drive 1 -checksums '$work/sums' && sync" \
            --anchor "cp '$image' '$work/copy.iso' && sync"
        rm -f "$image"
    done
    ;;
rss)
    megabytes=${sizes[0]:-256}
    echo "Making an image of $megabytes MB ..."
    makeImage "$megabytes" "$work/image.iso"
    printf 'FILE "image.iso" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n' > "$work/image.cue"
    anchor="xorriso -as cdrecord dev=stdio:'$work/pseudo.iso' '$work/image.iso'"
    run() { # label ours anchor
        python3 "$harness" --pairs "$pairs" --measure rss --each "$blank" --label "$1" --ours "$2" --anchor "$3"
    }
    run "rss: hdiutil burn to a folder drive vs xorriso to stdio: (MB; goal: ours at most 40 MB)" \
        "'$hdiutil' burn '$work/image.iso' -drive 1 -checksums '$work/sums'" "$anchor"
    run "rss: hdiutil burn to a stdio: drive vs xorriso to stdio: (MB; goal: ours at most 40 MB)" \
        "'$hdiutil' burn '$work/image.iso' -drive 2 -checksums '$work/sums'" "$anchor"
    run "rss: drutil burn -cue of it as a data track to a folder drive's CD-R vs xorriso to stdio: (MB; goal: ours at most 40 MB)" \
        "'$drutil' burn -cue '$work/image.cue' -drive 3 -checksums '$work/sums'" "$anchor"
    ;;
*)
    echo "usage: $0 time [build-dir] [work-dir] [pairs] [gigabytes ...], or rss [build-dir] [work-dir] [pairs] [megabytes]" >&2
    exit 2
    ;;
esac
