#!/usr/bin/env bash
# Images and data sessions of a generated folder tree against xorriso, in interleaved pairs
# (bench/support/pairs.py). The tree holds many small files (documents, thumbnails), fewer
# middle-sized ones (photos, songs) and three large ones (videos), in proportion to its size.
# Prints figures; it passes or fails nothing.
#
#   bench/platform/bench_images.sh ROW [GB] [build-dir] [work-dir] [pairs]
#
#   iso    hdiutil makehybrid -o image tree -iso -joliet  vs  xorriso -as mkisofs -J -R -o,
#          each followed by a sync of the image (on the disk when the run ends); the image
#          removed and the disk written back before each run
#   stdio  drutil burn tree onto a stdio: pseudo-drive (a data session, no verify)  vs
#          xorriso -as mkisofs -J -R -o; the page cache takes the writes (no sync)
#   rss    peak resident memory of drutil burn onto a folder drive and onto a stdio: drive
#          vs xorriso -as mkisofs -J -R -o
#
# GB is the tree's size (default 2). The tree is kept in the work folder between runs
# (tree-GB) and made again only when missing; KEEP=0 removes the work folder at the end.
set -euo pipefail

row=${1:?row: iso, stdio or rss}
gb=${2:-2}
build=$(cd "${3:-build}" && pwd)
work=${4:-${TMPDIR:-/tmp}/tarnovix-bench-images}
pairs=${5:-5}
here=$(cd "$(dirname "$0")" && pwd)
harness=$here/../support/pairs.py
hdiutil=$build/Resources/hdiutil
drutil=$build/Resources/drutil
xorriso=$(command -v xorriso) || { echo "xorriso is needed" >&2; exit 1; }
[ -x "$hdiutil" ] && [ -x "$drutil" ] || { echo "build drutil and hdiutil first" >&2; exit 1; }
case $row in iso | stdio | rss) ;; *) echo "unknown row $row (iso, stdio or rss)" >&2; exit 1 ;; esac

mkdir -p "$work"
[ "${KEEP:-1}" = 0 ] && trap 'rm -rf "$work"' EXIT
tree=$work/tree-$gb
if [ ! -e "$tree/.complete" ]; then
    rm -rf "$tree"
    echo "Generating a tree of about $gb GB in $tree ..."
    python3 - "$tree" "$gb" <<'PY'
import os, random, sys
root, gb = sys.argv[1], float(sys.argv[2])
scale = gb / 2.0                      # the proportions of a 2 GB tree
rnd = random.Random(42)
pool = os.urandom(64 << 20)           # incompressible bytes, reused at random offsets
def write(path, size):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        left = size
        while left:
            n = min(left, 8 << 20)
            at = rnd.randrange(0, len(pool) - n + 1)
            f.write(pool[at:at + n])
            left -= n
total = files = 0
for i in range(int(12000 * scale)):   # small files
    size = rnd.randrange(1 << 10, 48 << 10)
    write(f"{root}/small/{i // 500:02d}/file {i:05d}.dat", size); total += size; files += 1
for i in range(int(600 * scale)):     # middle-sized
    size = rnd.randrange(256 << 10, 2 << 20)
    write(f"{root}/media/{i // 100}/photo {i:04d}.jpg", size); total += size; files += 1
for i in range(3):                    # large
    size = int(380 * scale) << 20
    write(f"{root}/video/clip {i}.mp4", size); total += size; files += 1
open(f"{root}/.complete", "w").close()
print(f"  {total / 1e9:.2f} GB in {files} files")
PY
fi

out=$work/out
mkdir -p "$out"
anchor="$xorriso -as mkisofs -quiet -J -R -o $out/x.iso $tree"
tsize=$(du -sh "$tree" | cut -f1)

case $row in
iso)
    python3 "$harness" --pairs "$pairs" --measure time --goal 1.0 \
        --label "iso: hdiutil makehybrid -iso -joliet vs xorriso -as mkisofs -J -R -o, $tsize tree, to disk (sync)" \
        --each "rm -f $out/*.iso; sync" \
        --ours "$hdiutil makehybrid -o $out/h.iso $tree -iso -joliet && sync $out/h.iso" \
        --anchor "$anchor && sync $out/x.iso"
    rm -f "$out"/*.iso
    ;;
stdio)
    for measure in time cpu; do
        python3 "$harness" --pairs "$pairs" --measure $measure --goal 1.0 \
            --label "stdio: drutil burn onto a stdio: drive vs xorriso -as mkisofs -J -R -o, $tsize tree, page cache" \
            --each "rm -f $out/*.iso" \
            --ours "TARNOVIX_VIRTUAL_DRIVES=stdio:$out/s.iso $drutil burn $tree -drive 1" \
            --anchor "$anchor"
    done
    rm -f "$out"/*.iso
    ;;
rss)
    mkdir -p "$work/folder-drive"
    python3 "$harness" --pairs "$pairs" --measure rss \
        --label "rss: drutil burn onto a folder drive (DVD+R) vs xorriso -as mkisofs -J -R -o, $tsize tree" \
        --each "rm -f $out/*.iso $work/folder-drive/disc.iso; echo 'DVD+R blank' > $work/folder-drive/medium" \
        --ours "TARNOVIX_VIRTUAL_DRIVES=$work/folder-drive $drutil burn $tree -drive 1" \
        --anchor "$anchor"
    python3 "$harness" --pairs "$pairs" --measure rss \
        --label "rss: drutil burn onto a stdio: drive vs xorriso -as mkisofs -J -R -o, $tsize tree" \
        --each "rm -f $out/*.iso" \
        --ours "TARNOVIX_VIRTUAL_DRIVES=stdio:$out/s.iso $drutil burn $tree -drive 1" \
        --anchor "$anchor"
    echo "  (the goal of the rss rows is ours at most 40 MB, not a ratio)"
    rm -f "$out"/*.iso "$work/folder-drive/disc.iso"
    ;;
esac
