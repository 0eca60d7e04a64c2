"""Sweep throughput (Morse graphs per second) of the native chunked engine
against a plain Python loop over _varn, in the same run, and the scaling of
the `varn sweep` program from 1 to 2 jobs.

Workloads: examples/six_node.net (64 domains per parameter) and
examples/ten_node.net (1024 domains), a fixed index range of each.

1. Python loop: for every index, ParameterGraph.parameter(i) -> DomainGraph
   -> MorseGraph -> SHA256(), keeping the JSON and Graphviz texts of each
   new digest in a dict (the same work and deduplication as the engine).
2. Engine: varn._engine.Sweep.compute over chunks of 2048 indices, one core.
   Both: best of three, CPU time of this process.
3. Program: `varn sweep --range ... --jobs 1` and `--jobs 2` into a fresh
   database (process start, SQLite commits and all), best of two: wall time,
   and the CPU time (user + system) of the program's process. On a shared
   machine the wall time measures the load as much as the program; the CPU
   time of jobs=1 against the engine's shows what the program itself adds.

    .venv/bin/python bench/sweep_bench.py [--data PATH]
"""
import argparse
import os
import resource
import pathlib
import subprocess
import sys
import tempfile
import time

import _varn
from varn._engine import Sweep

ROOT = pathlib.Path(__file__).resolve().parents[1]
WORKLOADS = [("six_node.net", 46656), ("ten_node.net", 4000)]
CHUNK = 2048


def python_loop(graph, count):
    seen, rows = {}, []
    for i in range(count):
        morse = _varn.MorseGraph(_varn.DomainGraph(graph.parameter(i)))
        digest = morse.SHA256()
        if digest not in seen:
            seen[digest] = (len(seen), morse.stringify(), morse.graphviz())
        rows.append((i, seen[digest][0]))
    return len(seen)


def engine_loop(sweep, count):
    distinct = set()
    for begin in range(0, count, CHUNK):
        _, _, graphs = sweep.compute(begin, min(begin + CHUNK, count))
        distinct.update(g[0] for g in graphs)
    return len(distinct)


def timed(fn, *args, rounds=3):
    """Best of three in CPU seconds of this process: the one-core comparison
    should not depend on what else the (shared) machine runs."""
    best = float("inf")
    for _ in range(rounds):
        start = time.process_time()
        result = fn(*args)
        best = min(best, time.process_time() - start)
    return best, result


def program(network, count, jobs, data, rounds=2):
    """Best (wall seconds, CPU seconds) of the whole program (scaling needs wall time)."""
    return min(_program(network, count, jobs, data) for _ in range(rounds))


def _program(network, count, jobs, data):
    with tempfile.TemporaryDirectory() as folder:
        db = os.path.join(folder, "bench.db")
        command = [str(pathlib.Path(sys.executable).parent / "varn"), "sweep", str(network), "--db", db,
                   "--range", f"0:{count}", "--jobs", str(jobs), "--data", data, "-q"]
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(command, check=True)
        wall = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", default=os.environ.get("VARN_DATA") or _varn.configuration().get_path())
    args = parser.parse_args()
    _varn.configuration().set_path(args.data)
    print("load average before: %.2f %.2f %.2f on %d cores" % (*os.getloadavg(), os.cpu_count()))
    print(f"{'network':<14}{'params':>8}{'python/s':>11}{'engine/s':>11}{'ratio':>7}"
          f"{'jobs=1/s':>11}{'j=1 cpu/s':>11}{'jobs=2/s':>11}{'scaling':>9}{'py us':>8}{'C++ us':>8}")
    for name, count in WORKLOADS:
        path = ROOT / "examples" / name
        text = path.read_text()
        graph = _varn.ParameterGraph(_varn.Network(text))
        sweep = Sweep(text, args.data)
        count = min(count, graph.size())
        t_python, n_python = timed(python_loop, graph, count)
        t_engine, n_engine = timed(engine_loop, sweep, count)
        assert n_python == n_engine, (n_python, n_engine)
        (t1, c1), (t2, _) = program(path, count, 1, args.data), program(path, count, 2, args.data)
        # Per parameter: C++ work (the engine's time) and what the Python loop adds to it.
        cpp_us, py_us = 1e6 * t_engine / count, 1e6 * (t_python - t_engine) / count
        print(f"{name:<14}{count:>8}{count / t_python:>11,.0f}{count / t_engine:>11,.0f}"
              f"{t_python / t_engine:>6.1f}x{count / t1:>11,.0f}{count / c1:>11,.0f}{count / t2:>11,.0f}"
              f"{t1 / t2:>8.2f}x{py_us:>8.2f}{cpp_us:>8.2f}")


if __name__ == "__main__":
    main()
    print("load average after: %.2f %.2f %.2f" % os.getloadavg())
