"""The per-parameter dynamics pipeline against networkx, in the same run.

varn, from Python: parameter(i) -> DomainGraph -> MorseGraph -> SHA256().
networkx: from the out-lists of the same domain graph (read before the clock
starts), build the DiGraph, find the strong components, keep the recurrent
ones (more than one vertex or a self-loop) and order them by reachability
(descendants of each Morse set in the condensation). That is the Morse sets
and their order only: no annotations, canonical order, texts or digest, so
the peer does less work than varn.

Networks of 3, 6, 10 and 14 nodes, each node with two or three inputs; the
same random parameter indices on both sides. Prints Morse graphs per second,
the ratio, and the time per Morse graph divided by N·2^N.

Uses the installed data folder when present, else generates one with
tools/logicgen into a temporary directory.

    .venv/bin/python bench/dynamics_bench.py          # about a minute
"""
import os
import pathlib
import random
import subprocess
import tempfile
import time

import networkx as nx

import _varn

ROOT = pathlib.Path(__file__).resolve().parents[1]


def data_path():
    path = _varn.configuration().get_path()
    if os.path.isfile(f"{path}/logic/3_1_1n_2p.dat"):
        return path
    folder = tempfile.mkdtemp()
    exe = f"{folder}/logicgen"
    subprocess.run(["g++", "-std=c++20", "-O2", str(ROOT / "tools/logicgen.cpp"), "-o", exe], check=True)
    subprocess.run([exe, folder], check=True, stdout=subprocess.DEVNULL)
    return folder


def network(n):
    """Node i reads i-1 and i+2 (repressing the latter; one input when they
    coincide) and every third node also itself: a ring with shortcuts."""
    names = [f"X{i}" for i in range(n)]
    lines = []
    for i in range(n):
        inputs = {(i - 1) % n: "", (i + 2) % n: "~"}
        if i % 3 == 0:
            inputs.setdefault(i, "")
        lines.append(f"{names[i]} : " + " + ".join(sign + names[s] for s, sign in inputs.items()))
    return "\n".join(lines)


def varn_pipeline(graph, indices):
    for i in indices:
        _varn.MorseGraph(_varn.DomainGraph(graph.parameter(i))).SHA256()


def networkx_pipeline(all_lists):
    for lists in all_lists:
        g = nx.DiGraph()
        g.add_nodes_from(range(len(lists)))
        g.add_edges_from((u, w) for u, targets in enumerate(lists) for w in targets)
        c = nx.condensation(g)
        recurrent = [k for k in c.nodes
                     if len(c.nodes[k]["members"]) > 1 or g.has_edge(*(2 * [next(iter(c.nodes[k]["members"]))]))]
        keep = set(recurrent)
        {k: (nx.descendants(c, k) & keep) | {k} for k in recurrent}


def seconds(fn, rounds=3):
    best = float("inf")
    for _ in range(rounds):
        start = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    config = _varn.configuration()
    saved = config.get_path()
    config.set_path(data_path())
    try:
        rows = []
        for n, count, peer_count in [(3, 3000, 300), (6, 3000, 100), (10, 400, 20), (14, 40, 4)]:
            graph = _varn.ParameterGraph(_varn.Network(network(n)))
            rng = random.Random(n)
            indices = [rng.randrange(graph.size()) for _ in range(count)]
            ours = seconds(lambda: varn_pipeline(graph, indices)) / count
            peer_lists = []
            for i in indices[:peer_count]:
                digraph = _varn.DomainGraph(graph.parameter(i)).digraph()
                peer_lists.append([digraph.adjacencies(v) for v in range(digraph.size())])
            theirs = seconds(lambda: networkx_pipeline(peer_lists), rounds=1 if n >= 10 else 3) / peer_count
            rows.append((n, 1 / ours, 1 / theirs, theirs / ours, ours / (n * 2**n) * 1e9))
        print("| N | varn Morse graphs/s | networkx /s | ratio | varn ns per N·2^N |")
        print("|---|---|---|---|---|")
        for n, a, b, r, per in rows:
            print(f"| {n} | {a:,.0f} | {b:,.1f} | {r:.0f}× | {per:.2f} |")
    finally:
        config.set_path(saved)


if __name__ == "__main__":
    main()
