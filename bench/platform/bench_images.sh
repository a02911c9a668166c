#!/usr/bin/env bash
# Times hdiutil makehybrid and drutil burn (to a virtual DVD) against
# `xorriso -as mkisofs -J -R -o` on one generated tree of about 2 GB: many small and
# middle-sized files and a few large ones. Runs alternate between the programs so that
# cache and disk state favour neither. Prints figures; it passes or fails nothing.
#
#   bench/platform/bench_images.sh [build-dir] [work-dir] [rounds]
#
# The work folder needs about 7 GB free; it is removed at the end.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=${2:-${TMPDIR:-/tmp}/tarnovix-bench-images}
rounds=${3:-3}
hdiutil=$build/Resources/hdiutil
drutil=$build/Resources/drutil
xorriso=$(command -v xorriso)
[ -x "$hdiutil" ] && [ -x "$drutil" ] || { echo "build drutil and hdiutil first" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
tree=$work/tree
drive=$work/drive

echo "Generating the tree in $tree ..."
python3 - "$tree" <<'PY'
import os, random, sys
root = sys.argv[1]
rnd = random.Random(42)
pool = os.urandom(64 << 20)          # incompressible bytes, reused at random offsets
def write(path, size):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        left = size
        while left:
            n = min(left, 8 << 20)
            at = rnd.randrange(0, len(pool) - n + 1)
            f.write(pool[at:at + n])
            left -= n
total = 0
for i in range(12000):               # small files: documents, thumbnails
    size = rnd.randrange(1 << 10, 48 << 10)
    write(f"{root}/small/{i // 500:02d}/file {i:05d}.dat", size); total += size
for i in range(600):                 # middle-sized: photos, songs
    size = rnd.randrange(256 << 10, 2 << 20)
    write(f"{root}/media/{i // 100}/photo {i:04d}.jpg", size); total += size
for i in range(3):                   # a few large: videos
    size = 380 << 20
    write(f"{root}/video/clip {i}.mp4", size); total += size
print(f"  {total / 1e9:.2f} GB in {12000 + 600 + 3} files")
PY

now() { date +%s.%N; }
declare -A times
run() {  # name command...
    local name=$1; shift
    local t0 t1
    sync
    t0=$(now)
    "$@" > "$work/$name.log" 2>&1 || { echo "$name failed:"; tail -5 "$work/$name.log"; exit 1; }
    t1=$(now)
    local s
    s=$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f", b - a}')
    times[$name]="${times[$name]:-} $s"
    printf "  %-18s %7.2f s\n" "$name" "$s"
}

mkdir -p "$drive"
export TARNOVIX_VIRTUAL_DRIVES=$drive
echo "Warm-up (fills the page cache with the tree) ..."
"$xorriso" -as mkisofs -J -R -o "$work/warm.iso" "$tree" > /dev/null 2>&1
rm -f "$work/warm.iso"

for ((r = 1; r <= rounds; r++)); do
    echo "Round $r"
    run xorriso "$xorriso" -as mkisofs -J -R -o "$work/x.iso" "$tree"; rm -f "$work/x.iso"
    run makehybrid "$hdiutil" makehybrid -o "$work/h.iso" "$tree" -iso -joliet; rm -f "$work/h.iso"
    echo "DVD+R blank" > "$drive/medium"; rm -f "$drive/disc.iso"
    run drutil-burn "$drutil" burn "$tree" -drive 1
    rm -f "$drive/disc.iso"
done

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
mx=$(echo "${times[xorriso]}" | median)
mh=$(echo "${times[makehybrid]}" | median)
md=$(echo "${times[drutil-burn]}" | median)
echo
echo "Median of $rounds rounds:"
printf "  xorriso -as mkisofs -J -R -o   %7.2f s\n" "$mx"
printf "  hdiutil makehybrid             %7.2f s   ratio %.3f\n" "$mh" "$(awk -v a="$mh" -v b="$mx" 'BEGIN {print a / b}')"
printf "  drutil burn (virtual DVD+R)    %7.2f s   ratio %.3f\n" "$md" "$(awk -v a="$md" -v b="$mx" 'BEGIN {print a / b}')"
