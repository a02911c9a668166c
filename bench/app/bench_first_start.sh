#!/usr/bin/env bash
# Times a first start in a fresh home folder, from the start of the program to its settings
# file holding everything a first start stores (in the file; the program flushes it to the
# disk in the background, which is not waited for), first with the disk idle, then while it is
# kept busy by a writer in the background; the program is then killed. The anchor writes the same file (its bytes are
# taken from a first start made beforehand) with one write and one fdatasync. Runs alternate,
# ours and the anchor, through bench/support/pairs.py; it prints figures and passes nothing.
#
#   bench/app/bench_first_start.sh [build-dir] [work-dir] [pairs] [program]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
work=${2:-/var/tmp/tarnovix-bench-first-start}
pairs=${3:-7}
program=$(realpath "${4:-$build/tarnovix}")
[ -x "$program" ] || { echo "build tarnovix first" >&2; exit 1; }
# The work folder must be on a disk, not in memory: the syncs are what is measured.
case $(stat -f -c %T "$(dirname "$work")") in tmpfs | ramfs) echo "$work is not on a disk" >&2; exit 1 ;; esac

rm -rf "$work"
mkdir -p "$work/drive"
busy=
cleanup() {
    [ -n "$busy" ] && kill "$busy" 2>/dev/null && wait "$busy" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
echo "DVD+R blank" > "$work/drive/medium"
export TARNOVIX_VIRTUAL_DRIVES=$work/drive QT_QPA_PLATFORM=offscreen
unset XDG_CONFIG_HOME
conf=.config/Quillanbrook/Tarnovix.conf

# Starts the program in a fresh HOME and ends it once the settings file holds the bytes of
# $work/expected (with "-" for the first start, once its file has stopped changing).
cat > "$work/start.py" <<'PY'
import os, shutil, subprocess, sys, time
program, home, conf, expected = sys.argv[1:5]
shutil.rmtree(home, ignore_errors=True)
os.makedirs(home)
env = dict(os.environ, HOME=home)
p = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
path = os.path.join(home, conf)
want = None if expected == "-" else open(expected, "rb").read()
last, since = None, time.monotonic()
deadline = time.monotonic() + 120
while time.monotonic() < deadline and p.poll() is None:
    try:
        now = open(path, "rb").read()
    except OSError:
        now = None
    if want is not None and now == want:
        break
    if want is None and now is not None:
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since > 3:
            break
    time.sleep(0.002)
p.kill()
# Not waited for when the settings were stored: the program's last act, the flush of the
# file to the disk, runs on in the kernel (a killed process ends only once a sync it is in
# has), and it is no part of the start a user waits for. The program stays this script's
# child until the script ends, and is then taken up by init.
if want is None or now != want:
    p.wait()
if want is None and last is not None:
    sys.stdout.buffer.write(last)
sys.exit(0 if want is None or now == want else 1)
PY

# One write and one fdatasync of the same bytes, where the program keeps them.
cat > "$work/anchor.py" <<'PY'
import os, shutil, sys
home, conf, expected = sys.argv[1:4]
shutil.rmtree(home, ignore_errors=True)
path = os.path.join(home, conf)
os.makedirs(os.path.dirname(path))
data = open(expected, "rb").read()
fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
os.write(fd, data)
os.fdatasync(fd)
os.close(fd)
PY

python3 "$work/start.py" "$program" "$work/home" "$conf" - > "$work/expected"
[ -s "$work/expected" ] || { echo "the first start stored nothing" >&2; exit 1; }
echo "a first start stores $(grep -c = "$work/expected") settings ($(wc -c < "$work/expected") bytes)"

ours="python3 '$work/start.py' '$program' '$work/home' '$conf' '$work/expected'"
anchor="python3 '$work/anchor.py' '$work/home' '$conf' '$work/expected'"
row() {
    local figures
    figures=$(python3 "$here/../support/pairs.py" --pairs "$pairs" --measure time --label "$1" \
        --ours "$ours" --anchor "$anchor")
    echo "$figures"
    echo "  ours, median $(awk '$1 == "ours" { print $5 }' <<< "$figures") s (goal with the disk busy: under 0.2 s)"
}

# First with the disk idle: what the start costs without the settings' wait for the disk.
row "first start to its settings stored, disk idle"

# The disk kept busy: direct writes, one after the other, until the bench ends.
(while :; do dd if=/dev/zero of="$work/busy" bs=1M count=256 oflag=direct conv=fdatasync status=none; done) &
busy=$!
sleep 1
row "first start to its settings stored, disk busy"
