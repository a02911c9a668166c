#!/usr/bin/env bash
# Times the fit check's measurement of a data list, `drutil size -folders`, against
# `xorriso -as mkisofs -J -R -print-size` of the same folder: 20 000 files in 40 folders
# (sparse: a size asks for no file's bytes), on a virtual DVD+R. Runs alternate, one of each
# a pair, so that cache state favours neither. Prints min/median/max of each and of the
# ratio drutil/xorriso over the pairs, and the two block counts; it passes or fails nothing.
#
#   bench/platform/bench_size.sh [build-dir] [work-dir] [pairs] [files]
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=${2:-${TMPDIR:-/tmp}/tarnovix-bench-size}
pairs=${3:-7}
files=${4:-20000}
drutil=$build/Resources/drutil
xorriso=$(command -v xorriso)
[ -x "$drutil" ] || { echo "build drutil first" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/drive"
trap 'rm -rf "$work"' EXIT
tree=$work/List
echo "DVD+R blank" > "$work/drive/medium"
export TARNOVIX_VIRTUAL_DRIVES=$work/drive

python3 - "$tree" "$files" <<'PY'
import os, random, sys
root, count = sys.argv[1], int(sys.argv[2])
rnd = random.Random(7)
for i in range(count):
    folder = f"{root}/folder {i % 40:02d}"
    os.makedirs(folder, exist_ok=True)
    with open(f"{folder}/document {i:05d}.dat", "wb") as f:
        f.truncate(rnd.randrange(1 << 10, 200 << 10))
print(f"{count} files in 40 folders")
PY

now() { date +%s.%N; }
xs=() ds=()
for ((p = 1; p <= pairs; p++)); do
    t0=$(now); "$xorriso" -as mkisofs -J -R -print-size "$tree" > "$work/x.out" 2> "$work/x.err"; t1=$(now)
    "$drutil" size -folders "$tree" -drive 1 > "$work/d.out" 2> "$work/d.err"; t2=$(now)
    x=$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.4f", b - a}')
    d=$(awk -v a="$t1" -v b="$t2" 'BEGIN {printf "%.4f", b - a}')
    xs+=("$x") ds+=("$d")
    printf "  pair %d: xorriso %6.3f s, drutil size %6.3f s\n" "$p" "$x" "$d"
done
echo "  xorriso -print-size: $(tail -1 "$work/x.out") blocks; drutil size: $(grep '^Size:' "$work/d.out")"
python3 - "${xs[*]}" "${ds[*]}" <<'PY'
import statistics, sys
xs = [float(v) for v in sys.argv[1].split()]
ds = [float(v) for v in sys.argv[2].split()]
ratios = [d / x for d, x in zip(ds, xs)]
def line(name, values, unit):
    print(f"  {name:22} min {min(values):.3f}{unit}  median {statistics.median(values):.3f}{unit}  max {max(values):.3f}{unit}")
line("xorriso -print-size", xs, " s")
line("drutil size", ds, " s")
line("ratio drutil/xorriso", ratios, "")
PY
