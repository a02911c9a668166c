#!/usr/bin/env bash
# Times `drutil status` of a drive holding one data session against `xorriso -indev TARGET
# -toc` of the same target, on a folder drive and on a libburn stdio: pseudo-drive, in
# interleaved pairs. Prints figures; it passes or fails nothing.
#
#   bench/drives/bench_status.sh [build-dir] [pairs]
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
pairs=${2:-21}
here=$(cd "$(dirname "$0")" && pwd)
drutil=$build/Resources/drutil
[ -x "$drutil" ] || { echo "build drutil first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnovix-bench-status.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/drive" "$work/source/sub"
echo "DVD+R blank" > "$work/drive/medium"
for i in $(seq 50); do head -c $((20000 + i)) /dev/urandom > "$work/source/sub/file$i.txt"; done
export TARNOVIX_VIRTUAL_DRIVES=$work/drive:stdio:$work/pseudo.iso
"$drutil" burn -appendable -folders "$work/source" -drive 1 > "$work/burn.log" 2>&1 || { cat "$work/burn.log"; exit 1; }
"$drutil" burn -folders "$work/source" -drive 2 > "$work/burn.log" 2>&1 || { cat "$work/burn.log"; exit 1; }

"$here/../support/pairs.py" --pairs "$pairs" --goal 1.0 --label "drutil status, folder drive (DVD+R, one session)" \
    --ours "$drutil status -drive 1" --anchor "xorriso -indev $work/drive/disc.iso -toc"
"$here/../support/pairs.py" --pairs "$pairs" --goal 1.0 --label "drutil status, stdio: pseudo-drive (one session)" \
    --ours "$drutil status -drive 2" --anchor "xorriso -indev $work/pseudo.iso -toc"
echo "shared libraries loaded: drutil $(ldd "$drutil" | wc -l), xorriso $(ldd "$(command -v xorriso)" | wc -l)"
