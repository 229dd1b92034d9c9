#!/usr/bin/env python3
"""Which processor `make bench` runs the next benchmark on.

Prints the number of the least contended processor this process may run on, then the
probe's milliseconds there and on the slowest, e.g. "3 41.8 77.0".

Each benchmark runs on one processor with the programs it starts, so that a goal's work
and its baseline (sqlite3, the reference, a fresh process's round) see the same
processor. On a shared host the processors do not run at one speed: another guest's
work can slow one to half the speed of the next for minutes, and the time lost is
counted as this machine's own processor time. Of the probes tried, a loop of the Python
interpreter (many branches and calls, like the program's own work) showed it most
plainly, where a tight loop of arithmetic barely did. The benchmark goes to the
processor that ran the probe fastest just before it starts.
"""
import os
import sys
import time


def probe(steps):
    start = time.perf_counter()
    total = 0
    for i in range(steps):
        total += i
    return time.perf_counter() - start


def main():
    times = {}
    for cpu in sorted(os.sched_getaffinity(0)):
        try:
            os.sched_setaffinity(0, {cpu})
        except OSError:
            continue
        probe(100_000)
        times[cpu] = min(probe(400_000), probe(400_000))
    if not times:
        return 1
    best = min(times, key=times.get)
    print(f"{best} {times[best] * 1e3:.1f} {max(times.values()) * 1e3:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
