#!/usr/bin/env python3
"""Runs two commands side by side, ours and an anchor, in interleaved pairs and prints
min/median/max of each and of their ratio (ours over the anchor).

    bench/support/pairs.py --pairs 5 --measure time --goal 1.1 \\
        --each 'rm -f out.iso; sync' \\
        --ours 'build/Resources/hdiutil makehybrid -o out.iso tree' \\
        --anchor 'xorriso -as mkisofs -quiet -o out.iso tree'

Commands are run by bash with standard input closed and their output discarded (--show
keeps it). What is measured:
  time  the wall clock from start to end, in seconds
  cpu   user + system time of the command and every child it waited for, in seconds
  rss   the peak resident memory of the command or the largest child it waited for, in MB
--each runs before every measured run (and is not measured); --each-ours/--each-anchor only
before that side's. The order alternates (ours first, then the anchor first) so that a
drift of the machine weighs on both sides alike. A command that fails stops the bench.
Figures, never a test: the exit status says only whether every run worked; --goal only
adds a line saying whether the ratio of the medians is at most the goal.
"""

import argparse
import hashlib
import os
import statistics
import subprocess
import sys
import tempfile
import time

# A forked child starts with its parent's resident size, and the kernel keeps that peak
# across exec: a peak measured from Python would never be below Python's own ~15 MB. This
# small starter is forked instead; it runs the command and prints the peak of the command
# and the children it waited for, in KiB.
PEAK_STARTER = r"""
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
int main(int argc, char** argv)
{
    (void)argc;
    pid_t pid = fork();
    if (pid == 0) {
        execv("/bin/bash", (char*[]){"bash", "-c", argv[1], NULL});
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0)
        return 126;
    fprintf(stderr, "peak-kib %ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
"""


def peak_starter():
    digest = hashlib.sha256(PEAK_STARTER.encode()).hexdigest()[:12]
    path = os.path.join(tempfile.gettempdir(), f"tarnovix-bench-peak-{digest}")
    if not os.access(path, os.X_OK):
        source = path + ".c"
        with open(source, "w") as f:
            f.write(PEAK_STARTER)
        subprocess.run(["cc", "-O2", "-o", path + ".new", source], check=True)
        os.replace(path + ".new", path)
    return path


def run(command, show, measure):
    out = None if show else subprocess.DEVNULL
    if measure == "rss":
        proc = subprocess.run([peak_starter(), command], stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.PIPE, text=True)
        peaks = [l for l in proc.stderr.splitlines() if l.startswith("peak-kib ")]
        if show:
            sys.stderr.write("".join(l + "\n" for l in proc.stderr.splitlines() if not l.startswith("peak-kib ")))
        if proc.returncode != 0 or not peaks:
            sys.exit(f"pairs: '{command}' failed with status {proc.returncode}")
        return {"rss": int(peaks[-1].split()[1]) / 1024.0}
    start = time.perf_counter()
    proc = subprocess.Popen(["bash", "-c", command], stdin=subprocess.DEVNULL, stdout=out, stderr=out)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"pairs: '{command}' failed with status {code}")
    return {"time": wall, "cpu": usage.ru_utime + usage.ru_stime}


def prepare(command, show):
    if command:
        subprocess.run(["bash", "-c", command], stdin=subprocess.DEVNULL, check=True,
                       stdout=None if show else subprocess.DEVNULL)


def line(name, values, unit):
    return (f"  {name:<8} min {min(values):9.3f}  median {statistics.median(values):9.3f}  "
            f"max {max(values):9.3f} {unit}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--ours", required=True)
    p.add_argument("--anchor", required=True)
    p.add_argument("--pairs", type=int, default=5)
    p.add_argument("--measure", choices=["time", "cpu", "rss"], default="time")
    p.add_argument("--each", default="")
    p.add_argument("--each-ours", default="")
    p.add_argument("--each-anchor", default="")
    p.add_argument("--warmup", type=int, default=1, help="unmeasured pairs first (default 1)")
    p.add_argument("--goal", type=float, help="the ratio of medians that is at goal")
    p.add_argument("--label", default="", help="a title printed above the figures")
    p.add_argument("--show", action="store_true", help="keep the commands' output")
    a = p.parse_args()
    if a.pairs < 1:
        sys.exit("pairs: --pairs must be at least 1")

    sides = {"ours": (a.ours, a.each_ours), "anchor": (a.anchor, a.each_anchor)}
    figures = {"ours": [], "anchor": []}
    for n in range(a.warmup + a.pairs):
        order = ["ours", "anchor"] if n % 2 == 0 else ["anchor", "ours"]
        for side in order:
            command, before = sides[side]
            prepare(a.each, a.show)
            prepare(before, a.show)
            measured = run(command, a.show, a.measure)
            if n >= a.warmup:
                figures[side].append(measured[a.measure])

    unit = {"time": "s", "cpu": "s", "rss": "MB"}[a.measure]
    ours, anchor = figures["ours"], figures["anchor"]
    ratios = [o / b if b > 0 else float("inf") for o, b in zip(ours, anchor)]
    if a.label:
        print(a.label)
    print(f"  {a.measure}, {a.pairs} interleaved pairs (after {a.warmup} unmeasured)")
    print(line("ours", ours, unit))
    print(line("anchor", anchor, unit))
    print(line("ratio", ratios, "x"))
    median_ratio = statistics.median(ours) / statistics.median(anchor) if statistics.median(anchor) > 0 else float("inf")
    verdict = ""
    if a.goal is not None:
        verdict = f"  (goal at most {a.goal:.2f} x: {'at goal' if median_ratio <= a.goal else 'ABOVE GOAL'})"
    print(f"  ratio of the medians {median_ratio:.3f} x{verdict}")


if __name__ == "__main__":
    main()
