"""PathMatch and CycleMatch against plain Python doing the same search in the same run.

Every Morse set of every parameter of a 6-node network becomes a SearchGraph;
each is paired with the PatternGraph of a pattern of 6 events (a maximum and a minimum
of A, B, C each, see `pattern`). For each pair both sides answer PathMatch and
CycleMatch:

- varn: `PathMatch(mg)` and `CycleMatch(mg)` on the MatchingGraph.
- peer: the same depth-first searches in plain Python over the same graphs,
  whose labels, out-lists, events and pattern transitions were read into
  Python lists and dicts before the clock starts; neighbours are computed on
  the fly with the matching rule, as varn does. Like varn's PathMatch, the
  peer keeps its visited set from one failed root to the next.

Both must return the same walks; the script checks that. Figures are the
number of searches (one per Morse set) per second, best of three rounds of
at least 0.3 s, over
all Morse sets and over the cyclic ones (more than one domain) alone, where
the search itself rather than the call dominates.

    .venv/bin/python bench/pattern_bench.py
"""
import os
import pathlib
import subprocess
import tempfile
import time

import _varn

ROOT = pathlib.Path(__file__).resolve().parents[1]
SPEC = "A : ~F\nB : A + ~E\nC : B\nD : C + ~A\nE : D\nF : E"
NONE = 2**64 - 1


def data_path():
    path = _varn.configuration().get_path()
    if os.path.isfile(f"{path}/logic/2_1_1n_1p.dat"):
        return path
    folder = tempfile.mkdtemp()
    exe = f"{folder}/logicgen"
    subprocess.run(["g++", "-std=c++20", "-O2", str(ROOT / "tools/logicgen.cpp"), "-o", exe], check=True)
    subprocess.run([exe, folder], check=True, stdout=subprocess.DEVNULL)
    return folder


def pattern(d=6):
    # Maxima of A, B, C in this order, then their minima in this order (each
    # minimum after its own maximum); D, E and F may move either way throughout.
    poset = _varn.Poset([[1, 3], [2, 4], [5], [4], [5], []])
    label = sum(1 << (v + d) for v in range(3)) | sum((1 << v) | (1 << (v + d)) for v in range(3, d))
    return _varn.Pattern(poset, [0, 1, 2, 0, 1, 2], label, d)


def extract(mg):
    """The two graphs as plain Python data (not timed)."""
    sg, pg = mg.searchgraph(), mg.patterngraph()
    n = sg.size()
    labels = [sg.label(v) for v in range(n)]
    adj = [sg.adjacencies(v) for v in range(n)]
    events = [{t: sg.event(v, t) for t in adj[v]} for v in range(n)]
    keys = {0} | {1 << k for k in range(2 * sg.dimension())}
    plabels = [pg.label(q) for q in range(pg.size())]
    trans = [{k: c for k in keys if (c := pg.consume(q, k)) != NONE} for q in range(pg.size())]
    return labels, adj, events, plabels, trans, pg.root(), pg.leaf()


def py_search(data, cycle):
    labels, adj, events, plabels, trans, root, leaf = data

    def neighbours(d, q):
        out = []
        lq = plabels[q]
        for t in adj[d]:
            lt = labels[t]
            if lt & lq == lt:
                out.append((t, q))
            c = trans[q].get(events[d][t])
            if c is not None and lt & plabels[c] == lt:
                out.append((t, c))
        out.sort()
        return out

    visited, parent = set(), {}
    for i in range(len(labels)):
        if labels[i] & plabels[root] != labels[i]:
            continue
        if cycle:
            if labels[i] & plabels[leaf] != labels[i]:
                continue
            visited, parent = set(), {}
        start = (i, root)
        parent[start] = start
        stack = [start]
        while stack:
            v = stack.pop()
            if v in visited:
                continue
            visited.add(v)
            if (v == (i, leaf)) if cycle else (v[1] == leaf):
                walk = [v]
                while parent[walk[-1]] != walk[-1]:
                    walk.append(parent[walk[-1]])
                return walk[::-1]
            for w in neighbours(*v):
                if w not in visited:
                    stack.append(w)
                    parent[w] = v
    return []


def best_of_three(fn, seconds=0.3):
    """Seconds per call of fn, best of three rounds of at least `seconds` each."""
    best = float("inf")
    for _ in range(3):
        calls, t0 = 0, time.perf_counter()
        while True:
            fn()
            calls += 1
            elapsed = time.perf_counter() - t0
            if elapsed >= seconds:
                break
        best = min(best, elapsed / calls)
    return best


def main():
    saved = _varn.configuration().get_path()
    _varn.configuration().set_path(data_path())
    try:
        network = _varn.Network(SPEC)
        pgraph = _varn.ParameterGraph(network)
        patterngraph = _varn.PatternGraph(pattern())
        graphs = []
        for p in range(pgraph.size()):
            dg = _varn.DomainGraph(pgraph.parameter(p))
            count = _varn.MorseDecomposition(dg.digraph()).recurrent().size()
            graphs += [_varn.MatchingGraph(_varn.SearchGraph(dg, i), patterngraph) for i in range(count)]
    finally:
        _varn.configuration().set_path(saved)
    data = [extract(mg) for mg in graphs]
    cyclic = [k for k, x in enumerate(data) if len(x[0]) > 1]
    print(f"{pgraph.size()} parameters, {len(graphs)} Morse sets ({len(cyclic)} cyclic), "
          f"pattern graph of {patterngraph.size()} states")

    for name, ours, cycle in (("PathMatch", _varn.PathMatch, False), ("CycleMatch", _varn.CycleMatch, True)):
        walks = [ours(mg) for mg in graphs]
        assert walks == [py_search(x, cycle) for x in data], f"{name}: walks differ"
        hits = sum(1 for w in walks if w)
        for scope, chosen in (("all", range(len(graphs))), ("cyclic", cyclic)):
            mgs = [graphs[k] for k in chosen]
            xs = [data[k] for k in chosen]
            t_ours = best_of_three(lambda: [ours(mg) for mg in mgs])
            t_py = best_of_three(lambda: [py_search(x, cycle) for x in xs])
            print(f"{name:10s} {scope:6s} varn {len(mgs) / t_ours:9.0f}/s  python {len(mgs) / t_py:8.0f}/s  "
                  f"ratio {t_py / t_ours:5.1f}x  ({hits} matches in all)")


if __name__ == "__main__":
    main()
