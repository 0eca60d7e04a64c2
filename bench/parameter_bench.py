"""ParameterGraph speed against plain Python doing the same work in the same run.

1. Construction: ParameterGraph(network) for a network whose two hub nodes
   read the n = 5 files (3287 codes each), against reading the same files
   into a list and a position dictionary per node in Python.
2. Numbering: parameter(i) followed by index(...) from Python, against a
   plain-Python mixed-radix decoding of i into one code per node (on the same
   tables) followed by the dictionary lookups that number it again.

Uses the installed data folder when present, else generates one with
tools/logicgen into a temporary directory.

    .venv/bin/python bench/parameter_bench.py
"""
import os
import pathlib
import random
import subprocess
import tempfile
import time

import _varn

ROOT = pathlib.Path(__file__).resolve().parents[1]
SPEC = "A : ~B + C + D + E + F\nB : A + C + D + E + F\nC : A\nD : ~A\nE : A\nF : B"


def data_path():
    path = _varn.configuration().get_path()
    if os.path.isfile(f"{path}/logic/5_1_1n_4p.dat"):
        return path
    folder = tempfile.mkdtemp()
    exe = f"{folder}/logicgen"
    subprocess.run(["g++", "-std=c++20", "-O2", str(ROOT / "tools/logicgen.cpp"), "-o", exe], check=True)
    subprocess.run([exe, folder], check=True)
    return folder


def rate(fn, seconds=1.0):
    """Calls of fn per second, best of three rounds."""
    best = 0.0
    for _ in range(3):
        count, start = 0, time.perf_counter()
        while (elapsed := time.perf_counter() - start) < seconds / 3:
            fn()
            count += 1
        best = max(best, count / elapsed)
    return best


def python_graph(net, folder):
    """Per node: codes in file order and their positions (no reordering needed here)."""
    codes, positions = [], []
    for d in range(net.size()):
        inputs = net.inputs(d)
        p = sum(net.interaction(s, d) for s in inputs)
        name = f"{folder}/logic/{len(inputs)}_1_{len(inputs) - p}n_{p}p{'_E' if net.essential(d) else ''}.dat"
        with open(name, newline="") as f:
            lines = f.read().split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        codes.append(lines)
        positions.append({c: k for k, c in enumerate(lines)})
    return codes, positions


def main():
    folder = data_path()
    _varn.configuration().set_path(folder)
    net = _varn.Network(SPEC)
    graph = _varn.ParameterGraph(net)
    print(f"network: {net.size()} nodes, {graph.size()} parameters, logic counts "
          f"{[graph.logicsize(d) for d in range(net.size())]}")

    native = rate(lambda: _varn.ParameterGraph(net))
    peer = rate(lambda: python_graph(net, folder))
    print(f"construction: varn {native:10.1f}/s  python {peer:10.1f}/s  ratio {native / peer:6.2f}")

    codes = [graph.factorgraph(d) for d in range(net.size())]
    positions = [{c: k for k, c in enumerate(cs)} for cs in codes]
    counts = [len(cs) for cs in codes]
    weights = [1]
    for c in counts[:-1]:
        weights.append(weights[-1] * c)
    rng = random.Random(1)
    indices = [rng.randrange(graph.size()) for _ in range(1000)]

    def varn_round_trips():
        for i in indices:
            assert graph.index(graph.parameter(i)) == i

    def python_round_trips():
        for i in indices:
            rest, chosen = i, []
            for d, c in enumerate(counts):
                chosen.append(codes[d][rest % c])
                rest //= c
            number = sum(positions[d][code] * weights[d] for d, code in enumerate(chosen))
            assert number == i

    native = rate(varn_round_trips) * len(indices)
    peer = rate(python_round_trips) * len(indices)
    print(f"parameter+index round trips: varn {native:10.0f}/s  python {peer:10.0f}/s  ratio {native / peer:6.2f}")


if __name__ == "__main__":
    main()
