"""Times the graph primitives against networkx and python-igraph in one run.

Graphs are built before any clock starts: conversion from Python lists is
excluded on every side. Each side is timed on the same graph; our calls and
igraph's take the best of three runs, networkx one run.
"""

import random
import sys
import time

import igraph
import networkx as nx

import _varn


def best(call, repeats=3):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        result = call()
        times.append(time.perf_counter() - start)
    return min(times), result


def random_graph(n, m, seed):
    rng = random.Random(seed)
    sources = [rng.randrange(n) for _ in range(m)]
    targets = [rng.randrange(n) for _ in range(m)]
    return list(zip(sources, targets))


def random_dag(n, m, seed):
    rng = random.Random(seed)
    label = list(range(n))
    rng.shuffle(label)  # topological order is not the numbering
    edges = set()
    while len(edges) < m:
        u, v = rng.randrange(n), rng.randrange(n)
        if u < v:
            edges.add((label[u], label[v]))
    return sorted(edges)


def out_lists(n, edges):
    lists = [[] for _ in range(n)]
    for u, v in edges:
        lists[u].append(v)
    return lists


def report(what, ours, peer, name):
    print(f"{what:<34} varn {ours * 1e3:9.1f} ms   {name} {peer * 1e3:9.1f} ms   ratio {peer / ours:7.1f}x")


def strong_components(n, m):
    edges = random_graph(n, m, seed=1)
    ours = _varn.Digraph(out_lists(n, edges))
    theirs = igraph.Graph(n=n, edges=edges, directed=True)
    t_ours, components = best(lambda: _varn.StrongComponents(ours))
    t_igraph, clustering = best(lambda: theirs.connected_components(mode="strong"))
    assert components.size() == len(clustering)
    del theirs
    g = nx.DiGraph()
    g.add_nodes_from(range(n))
    g.add_edges_from(edges)
    t_nx, count = best(lambda: sum(1 for _ in nx.strongly_connected_components(g)), repeats=1)
    assert count == components.size()
    label = f"StrongComponents n={n} m={m}"
    report(label, t_ours, t_igraph, "igraph  ")
    report(label, t_ours, t_nx, "networkx")


def closure_and_poset(n, m):
    edges = random_dag(n, m, seed=2)
    ours = _varn.Digraph(out_lists(n, edges))
    g = nx.DiGraph()
    g.add_nodes_from(range(n))
    g.add_edges_from(edges)
    t_ours, closed = best(lambda: ours.transitive_closure())
    t_nx, nx_closed = best(lambda: nx.transitive_closure_dag(g), repeats=1)
    pairs = sum(len(closed.adjacencies(v)) for v in range(n))
    assert pairs == nx_closed.number_of_edges()
    report(f"transitive_closure n={n} m={m}", t_ours, t_nx, "networkx")
    print(f"{'':<34} ({pairs} pairs in the closure)")

    t_ours, poset = best(lambda: _varn.Poset(ours))

    def nx_poset():
        return nx.transitive_closure_dag(g), nx.transitive_reduction(g)

    t_nx, (_, hasse) = best(nx_poset, repeats=1)
    assert sum(len(poset.children(v)) for v in range(n)) == hasse.number_of_edges()
    report(f"Poset n={n} m={m}", t_ours, t_nx, "networkx")


if __name__ == "__main__":
    scale = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
    strong_components(int(1_000_000 * scale), int(4_000_000 * scale))
    closure_and_poset(int(2_000 * max(scale, 0.05)), int(8_000 * max(scale, 0.05)))
