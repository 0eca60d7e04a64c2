"""Random graphs checked against networkx and against a plain transcription of
the strong components procedure (no stack compaction)."""

from collections import Counter

import networkx as nx
from hypothesis import given, settings
from hypothesis import strategies as st

from _varn import Digraph, Poset, StrongComponents


@st.composite
def graphs(draw, max_vertices=12):
    n = draw(st.integers(0, max_vertices))
    if n == 0:
        return []
    return draw(st.lists(st.lists(st.integers(0, n - 1), max_size=8), min_size=n, max_size=n))


@st.composite
def dags(draw, max_vertices=12):
    n = draw(st.integers(0, max_vertices))
    edges = draw(st.lists(st.tuples(st.integers(0, max(n - 1, 0)), st.integers(0, max(n - 1, 0))), max_size=30))
    lists = [[] for _ in range(n)]
    for u, v in edges:
        if u < v:
            lists[u].append(v)
    order = draw(st.permutations(range(n)))  # hide the topological numbering
    return [sorted(order[w] for w in lists[v]) for v in sorted(range(n), key=lambda v: order[v])]


def to_nx(lists):
    g = nx.MultiDiGraph()
    g.add_nodes_from(range(len(lists)))
    g.add_edges_from((u, v) for u, targets in enumerate(lists) for v in targets)
    return g


def as_lists(graph):
    return [graph.adjacencies(v) for v in range(graph.size())]


def reference_components(lists):
    """The iterative procedure, step by step, with an unbounded work stack."""
    n = len(lists)
    visited, assigned, loop, disc = [False] * n, [False] * n, [False] * n, [0] * n
    counter, lows, stack, out, starts, rec = 0, [-1], [], [], [], []
    for root in range(n):
        if visited[root]:
            continue
        work = [root + 1]
        while work:
            t = work.pop()
            if t >= 1:
                v = t - 1
                if visited[v]:
                    continue
                work.append(-t)
                visited[v], disc[v], low = True, counter, counter
                counter += 1
                for w in sorted(lists[v]):
                    loop[v] |= w == v
                    if visited[w] and not assigned[w]:
                        low = min(low, disc[w])
                    if not visited[w]:
                        work.append(w + 1)
                lows.append(low)
                stack.append(v)
            else:
                v = -t - 1
                b = lows.pop()
                if b == disc[v]:
                    rec.append(stack[-1] != v or loop[v])
                    while True:
                        x = stack.pop()
                        out.append(x)
                        starts.append(False)
                        assigned[x] = True
                        if x == v:
                            break
                    starts[-1] = True
                lows[-1] = min(lows[-1], b)
    out.reverse()
    starts.reverse()
    rec.reverse()
    comps = []
    for v, s in zip(out, starts):
        if s:
            comps.append([])
        comps[-1].append(v)
    return comps, rec


@settings(max_examples=200, deadline=None)
@given(graphs())
def test_strong_components(lists):
    c = StrongComponents(Digraph(lists))
    comps = [list(component) for component in c]
    flags = [c.isRecurrent(i) for i in range(c.size())]
    assert (comps, flags) == reference_components(lists)
    g = to_nx(lists)
    assert {frozenset(x) for x in comps} == {frozenset(x) for x in nx.strongly_connected_components(g)}
    for u, v in g.edges():
        assert c.whichComponent(u) <= c.whichComponent(v)
    for i, component in enumerate(comps):
        assert flags[i] == (len(component) > 1 or g.has_edge(component[0], component[0]))
    assert [list(x) for x in c.recurrentComponents()] == [x for x, f in zip(comps, flags) if f]


@settings(max_examples=150, deadline=None)
@given(graphs())
def test_transitive_closure(lists):
    closure = nx.transitive_closure(nx.DiGraph(to_nx(lists)), reflexive=None)
    expected = [sorted(set(closure.successors(v)) | ({v} if v in lists[v] else set())) for v in range(len(lists))]
    assert as_lists(Digraph(lists).transitive_closure()) == expected


@settings(max_examples=200, deadline=None)
@given(dags())
def test_reduction_of_a_closed_dag_is_the_hasse_diagram(lists):
    closed = Digraph(lists).transitive_closure()
    hasse = nx.transitive_reduction(nx.DiGraph(to_nx(lists)))
    expected = [sorted(hasse.successors(v)) for v in range(len(lists))]
    assert as_lists(closed.transitive_reduction()) == expected
    poset = Poset(lists)
    assert [poset.children(v) for v in range(poset.size())] == expected
    assert [poset.parents(v) for v in range(poset.size())] == [sorted(hasse.predecessors(v)) for v in range(len(lists))]


@settings(max_examples=100, deadline=None)
@given(graphs(), st.randoms(use_true_random=False))
def test_transpose_and_permute(lists, random):
    g = to_nx(lists)
    edges = Counter(g.edges())
    t = Digraph(lists).transpose()
    assert Counter((u, v) for u in range(t.size()) for v in t.adjacencies(u)) == Counter(g.reverse().edges())
    assert as_lists(t) == [sorted(targets) for targets in as_lists(t)]
    permutation = list(range(len(lists)))
    random.shuffle(permutation)
    p = Digraph(lists).permute(permutation)
    relabelled = nx.relabel_nodes(g, dict(enumerate(permutation)))
    assert Counter((u, v) for u in range(p.size()) for v in p.adjacencies(u)) == Counter(relabelled.edges())
    assert sum(edges.values()) == sum(len(x) for x in as_lists(p))
    assert as_lists(p) == [sorted(targets) for targets in as_lists(p)]


def reference_reduction(lists):
    """Edge removal through one intermediate vertex, in place, vertex by vertex."""
    lists = [sorted(targets) for targets in lists]
    for i in range(len(lists)):
        implied = {i} | {a for j in lists[i] if j != i for a in lists[j] if a != j}
        lists[i] = [x for x in lists[i] if x not in implied]
    return lists


@settings(max_examples=150, deadline=None)
@given(graphs())
def test_transitive_reduction_of_any_graph(lists):
    assert as_lists(Digraph(lists).transitive_reduction()) == reference_reduction(lists)


# Beyond 16384 vertices the reduction marks an array instead of bit rows.
@settings(max_examples=15, deadline=None)
@given(graphs())
def test_transitive_reduction_of_a_large_graph(lists):
    padded = lists + [[] for _ in range(17_000)]
    reduced = Digraph(padded).transitive_reduction()
    assert [reduced.adjacencies(v) for v in range(len(lists))] == reference_reduction(lists)
