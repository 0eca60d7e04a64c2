"""Brute-force references for the match queries, shared by the pattern tests."""
from collections import deque

import pytest

from _varn import CycleMatch, PathMatch, Pattern, PatternGraph, Poset, QueryCycleMatch, QueryPathMatch


# Brute force: breadth-first search over the product of the two graphs, with
# the matching rule written out from the public accessors.

def matches(sg, pg, d, q):
    return sg.label(d) & pg.label(q) == sg.label(d)


def neighbours(sg, pg, d, q):
    out = []
    for t in sg.adjacencies(d):
        if matches(sg, pg, t, q):
            out.append((t, q))
        c = pg.consume(q, sg.event(d, t))
        if c != 2**64 - 1 and matches(sg, pg, t, c):
            out.append((t, c))
    return out


def reachable(sg, pg, start, goal):
    queue, seen = deque([start]), {start}
    while queue:
        v = queue.popleft()
        if goal(v):
            return True
        for w in neighbours(sg, pg, *v):
            if w not in seen:
                seen.add(w)
                queue.append(w)
    return False


def check_against_brute_force(mg):
    sg, pg = mg.searchgraph(), mg.patterngraph()
    root, leaf = pg.root(), pg.leaf()
    starts = [i for i in range(sg.size()) if matches(sg, pg, i, root)]
    assert mg.roots() == [(i, root) for i in starts]
    for v in [(d, q) for d in range(sg.size()) for q in range(pg.size())]:
        assert mg.adjacencies(v) == sorted(neighbours(sg, pg, *v))

    path = PathMatch(mg)
    expect_path = any(reachable(sg, pg, (i, root), lambda v: v[1] == leaf) for i in starts)
    assert bool(path) == expect_path == QueryPathMatch(mg)
    if path:
        assert path[0] in mg.roots() and path[-1][1] == leaf
        assert all(b in mg.adjacencies(a) for a, b in zip(path, path[1:]))

    cycle = CycleMatch(mg)
    expect_cycle = any(matches(sg, pg, i, leaf) and reachable(sg, pg, (i, root), lambda v, i=i: v == (i, leaf))
                       for i in starts)
    assert bool(cycle) == expect_cycle == QueryCycleMatch(mg)
    if cycle:
        assert cycle[0] in mg.roots() and cycle[-1] == (cycle[0][0], leaf)
        assert all(b in mg.adjacencies(a) for a, b in zip(cycle, cycle[1:]))
    return bool(path), bool(cycle)


def make_random_pattern(rng, d, n):
    """n events over d variables; events of one variable form a chain (alternating extrema)."""
    events = [rng.randrange(d) for _ in range(n)]
    edges = [[] for _ in range(n)]
    last = {}
    for e, v in enumerate(events):
        if v in last:
            edges[last[v]].append(e)
        last[v] = e
    for i in range(n):
        for j in range(i + 1, n):
            if rng.random() < 0.2 and j not in edges[i]:
                edges[i].append(j)
    label = sum(1 << (v + d * rng.randrange(2)) for v in range(d))
    return PatternGraph(Pattern(Poset(edges), events, label, d))


@pytest.fixture
def brute_force():
    """Checks PathMatch and CycleMatch of a matching graph; returns (path found, cycle found)."""
    return check_against_brute_force


@pytest.fixture
def random_pattern():
    """Builds the pattern graph of a random pattern: random_pattern(rng, dimension, events)."""
    return make_random_pattern
