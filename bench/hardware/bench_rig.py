"""Figures of the rig of real drives (tests/hardware): how long the whole rig takes, and
`drutil status` of one drive beside `xorriso -indev /dev/srN -toc` of the same drive in the same
guest, interleaved pairs, min/median/max of each and of the ratio. Not a test: it prints.

    python3 bench/hardware/bench_rig.py --build build [--rounds 15] [--no-suite]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "hardware"))
import rig  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--no-suite", action="store_true", help="skip timing the rig's whole test run")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    root = Path(__file__).resolve().parents[2]

    if not args.no_suite:
        start = time.monotonic()
        r = subprocess.run([str(root / "tests" / "hardware" / "run-rig.sh"), str(build)], capture_output=True,
                           text=True)
        print("rig test run: %.1f s (%s)" % (time.monotonic() - start, "passed" if r.returncode == 0 else "FAILED"))

    rig.require_packages()
    cache = build / "hardware-rig"
    work = Path(tempfile.mkdtemp(prefix="tarnovix-bench-rig-"))
    try:
        tgt = rig.build_tgt(cache)
        vmlinuz, initramfs = rig.GuestImage(cache, build / "Resources").initramfs()
        src = work / "src"
        src.mkdir()
        (src / "a.bin").write_bytes(os.urandom(2 << 20))
        cd = work / "cd.iso"
        subprocess.run(["xorriso", "-as", "mkisofs", "-quiet", "-R", "-o", str(cd), str(src)], check=True,
                       stderr=subprocess.DEVNULL)
        dvd = work / "dvd.img"
        shutil.copy(cd, dvd)
        os.truncate(dvd, 1200 << 20)
        writer = rig.Writer(work, rig.free_port(), 20000 + os.getpid() % 10000, tgt, luns=1)
        writer.start()
        start = time.monotonic()
        guest = rig.Guest(work, vmlinuz, initramfs, [("cd0", cd, "scsi-cd"), ("dvd0", dvd, "ide-cd")],
                          writer_urls=writer.urls())
        guest.start()
        print("guest boot to its first command: %.1f s" % (time.monotonic() - start))
        listing = guest.sh("drutil list").out.splitlines()[1:]
        for line in listing:
            number, device = line[0], line[line.rindex("(") + 1:-1]
            name = " ".join(line[3:29].split())
            ours, theirs = [], []
            for _ in range(args.rounds):
                ours += [int(x) for x in guest.sh("time-runs 1 drutil status -drive " + number).out.split()]
                theirs += [int(x) for x in guest.sh("time-runs 1 xorriso -indev %s -toc" % device).out.split()]
            ratios = [a / b for a, b in zip(ours, theirs)]
            print("%s %s, %d interleaved pairs" % (name, device, len(ratios)))
            for label, values, unit, scale in (("drutil status", ours, "ms", 1000), ("xorriso -toc", theirs, "ms", 1000),
                                               ("ratio", ratios, "x", 1)):
                print("  %-14s min %8.2f  median %8.2f  max %8.2f %s" % (label, min(values) / scale,
                                                                         statistics.median(values) / scale,
                                                                         max(values) / scale, unit))
            print("  ratio of the medians %.3f x" % (statistics.median(ours) / statistics.median(theirs)))
        guest.stop()
        writer.stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
