#!/usr/bin/env python3
"""Whole-process times of several builds on the same data files, for comparing two states of the
code on a shared machine (valtakozva: taking turns): each run pinned to one core with taskset, the
builds in turn, the order turned round every round, and each run's user and system time read from
wait4, which other processes on the machine change less than they change the wall time.

  bench/valtakozva.py [--runs N] [--cpu C] DATA WORKLOADS NAME=PROGRAM...

DATA holds a folder per workload with its adat.txt, as bench/run writes them (build-bench/data);
WORKLOADS is a comma-separated list of them (W1,W12). The first NAME is the one the others are
divided by. Prints, per workload, each build's median user + system seconds, its median user and
wall seconds, and the ratio of its median user + system to the first's."""

import argparse
import os
import statistics
import subprocess
import sys
import time


def run(cpu, program, folder):
    t0 = time.monotonic()
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(["taskset", "-c", str(cpu), program], cwd=folder, stdout=null)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} in {folder} ended with status {status}")
    return usage.ru_utime + usage.ru_stime, usage.ru_utime, wall


def main():
    ap = argparse.ArgumentParser(usage=__doc__.split("\n\n")[1].strip())
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--cpu", type=int, default=3)
    ap.add_argument("data")
    ap.add_argument("workloads")
    ap.add_argument("builds", nargs="+")
    a = ap.parse_args()
    builds = [b.split("=", 1) for b in a.builds]
    if any(len(b) != 2 for b in builds):
        sys.exit("each build is NAME=PROGRAM")
    print(f"| workload | {' | '.join(f'{n} s (user, wall)' for n, _ in builds)} | "
          f"{' | '.join(f'{n} / {builds[0][0]}' for n, _ in builds[1:])} |")
    print("|---" * (2 * len(builds)) + "|")
    for w in a.workloads.split(","):
        folder = os.path.join(a.data, w)
        cpu = {n: [] for n, _ in builds}
        user = {n: [] for n, _ in builds}
        wall = {n: [] for n, _ in builds}
        order = list(builds)
        for r in range(a.runs + 1):  # the first round only warms the page cache
            for n, program in order:
                c, u, t = run(a.cpu, os.path.abspath(program), folder)
                if r > 0:
                    cpu[n].append(c)
                    user[n].append(u)
                    wall[n].append(t)
            order.reverse()
        med = {n: statistics.median(cpu[n]) for n, _ in builds}
        first = builds[0][0]
        cells = [f"{med[n]:.3f} ({statistics.median(user[n]):.3f}, {statistics.median(wall[n]):.3f})"
                 for n, _ in builds]
        ratios = [f"{med[n] / med[first]:.2f}" for n, _ in builds[1:]]
        print(f"| {w} | {' | '.join(cells)} | {' | '.join(ratios)} |", flush=True)


if __name__ == "__main__":
    main()
