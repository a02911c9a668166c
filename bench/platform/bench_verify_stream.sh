#!/usr/bin/env bash
# drutil verify of an image's checksums on a folder drive, against xxh64sum of the same image:
#
#   memory  the peak resident memory of each at 1 GB, 4 GB and a 100 GB BD-R XL (a sparse
#           disc.iso of zeros, whose checksum file is written here from the hash of a zero
#           block, so that no 100 GB burn is needed)
#   speed   the wall time of each at 1 GB and 4 GB of random data, the page cache warm for both
#
#   bench/platform/bench_verify_stream.sh [build-dir] [work-dir] [memory|speed] [pairs]
#
# The checksum files of the random images are written by a small hasher built here with
# libxxhash (XXH3 of each 2048-byte block, as a burn records them). Needs xxhash (xxh64sum,
# xxhsum) and about 5 GB free in the work folder, which is removed at the end. Prints figures
# (bench/support/pairs.py); it passes or fails nothing.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=${2:-${TMPDIR:-/tmp}/tarnovix-bench-verify-stream}
row=${3:-memory}
pairs=${4:-5}
here=$(cd "$(dirname "$0")" && pwd)
drutil=$build/Resources/drutil
[ -x "$drutil" ] || { echo "build drutil first" >&2; exit 1; }
command -v xxh64sum > /dev/null || { echo "xxh64sum is missing: apt-get install xxhash" >&2; exit 1; }
case $row in memory | speed) ;; *) echo "the row is memory or speed" >&2; exit 2 ;; esac

rm -rf "$work"
mkdir -p "$work/drive"
trap 'rm -rf "$work"' EXIT
export TARNOVIX_VIRTUAL_DRIVES=$work/drive
disc=$work/drive/disc.iso
sums=$work/disc.sums

cat > "$work/sums.c" << 'EOF'
#include <stdio.h>
#include <xxhash.h>
int main(int argc, char** argv)
{
    static unsigned char block[2048];
    FILE* in = fopen(argv[1], "rb");
    FILE* out = fopen(argv[2], "wb");
    if (!in || !out)
        return 1;
    fseek(in, 0, SEEK_END);
    const long long blocks = (ftell(in) + 2047) / 2048;
    rewind(in);
    fprintf(out, "tarnovix-checksums 1\nstart 0\nblocks %lld\n", blocks);
    for (size_t n; (n = fread(block, 1, sizeof block, in)) > 0;) {
        for (size_t i = n; i < sizeof block; ++i)
            block[i] = 0;
        fprintf(out, "%016llx\n", (unsigned long long)XXH3_64bits(block, sizeof block));
    }
    return fclose(out) != 0;
}
EOF
hasher=$work/hasher
cc -O2 -o "$hasher" "$work/sums.c" -lxxhash

# A disc of random data, its checksum file written by the hasher.
random_disc() {
    rm -f "$disc"
    head -c $(($1 << 30)) /dev/urandom > "$disc"
    "$hasher" "$disc" "$sums"
}

# A sparse disc of zeros: every block has the one hash of a zero block.
zero_disc() {
    local blocks=$1
    rm -f "$disc"
    truncate -s $((blocks * 2048)) "$disc"
    head -c 2048 /dev/zero > "$work/zero"
    local hash
    hash=$(xxhsum -q -H3 "$work/zero" | sed -n 's/.*= \([0-9a-f]\{16\}\)$/\1/p')
    [ ${#hash} = 16 ] || { echo "cannot read the hash of a zero block from xxhsum" >&2; exit 1; }
    # yes ends by SIGPIPE once head has its lines.
    { printf 'tarnovix-checksums 1\nstart 0\nblocks %d\n' "$blocks"; yes "$hash" | head -n "$blocks" || true; } > "$sums"
    [ "$(stat -c %s "$sums")" -gt $((blocks * 17)) ] || { echo "cannot write the checksum file" >&2; exit 1; }
}

echo "BD-R closed" > "$work/drive/medium"

measure() {
    local what=$1 label=$2 warmup=$3
    # It verifies, or the figures would be of a failure.
    "$drutil" verify -drive 1 -checksums "$sums" > "$work/verify.log" 2>&1 || { cat "$work/verify.log"; exit 1; }
    grep -q "^Verified: " "$work/verify.log" || { cat "$work/verify.log"; exit 1; }
    local goal=()
    [ "$what" = time ] && goal=(--goal 1.1)
    python3 "$here/../support/pairs.py" --pairs "$pairs" --warmup "$warmup" --measure "$what" "${goal[@]}" \
        --label "$label" \
        --ours "'$drutil' verify -drive 1 -checksums '$sums'" \
        --anchor "xxh64sum '$disc'"
}

if [ "$row" = memory ]; then
    for gigabytes in 1 4; do
        random_disc $gigabytes
        measure rss "drutil verify vs xxh64sum, peak memory, ${gigabytes} GB (goal: at most 32 MB, flat)" 1
    done
    rm -f "$disc"
    zero_disc 48878592  # a 100 GB BD-R XL: 100 103 356 416 bytes
    measure rss "drutil verify vs xxh64sum, peak memory, a 100 GB BD-R XL of zeros (goal: at most 32 MB)" 0
else
    for gigabytes in 1 4; do
        random_disc $gigabytes
        cat "$disc" "$sums" > /dev/null
        measure time "drutil verify vs xxh64sum, wall time, ${gigabytes} GB, page cache warm (goal: at most 1.1 x)" 1
    done
fi
