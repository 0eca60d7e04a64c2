"""MorseDecomposition: recurrent strong components ordered by reachability."""
import random

import networkx as nx
import pytest

import _varn


def decomposition(lists):
    return _varn.MorseDecomposition(_varn.Digraph(lists))


def morse_sets(md):
    return [md.morseset(i) for i in range(md.poset().size())]


def test_two_morse_sets_below_a_transient_vertex():
    md = decomposition([[1, 2], [0], [3], [2], []])
    assert str(md.components()) == "[[4],[0,1],[2,3]]"
    assert morse_sets(md) == [[0, 1], [2, 3]]
    poset = md.poset()
    assert (poset.children(0), poset.children(1)) == ([1], [])
    assert (poset.descendants(0), poset.descendants(1)) == ([0, 1], [1])
    assert md.graphviz() == 'digraph {\n0[label="0, 1"];\n1[label="2, 3"];\n0 -> 1;\n}\n'
    assert [list(c) for c in md.recurrent()] == [[0, 1], [2, 3]]


@pytest.mark.parametrize("lists, sets, descendants", [
    ([[1], [2], [0]], [[0, 1, 2]], [[0]]),
    ([[0, 1], [2], [2]], [[0], [2]], [[0, 1], [1]]),
    ([[1], [2], []], [], []),
    ([], [], []),
    ([[0], [1], [2]], [[2], [1], [0]], [[0], [1], [2]]),
])
def test_small_graphs(lists, sets, descendants):
    md = decomposition(lists)
    assert morse_sets(md) == sets
    assert [md.poset().descendants(i) for i in range(len(sets))] == descendants
    assert all(md.poset().compare(i, i) for i in range(len(sets)))


def test_without_morse_sets_the_text_is_empty():
    assert decomposition([[1], []]).graphviz() == "digraph {\n}\n"
    assert _varn.MorseDecomposition().graphviz() == "digraph {\n}\n"
    assert _varn.MorseDecomposition().poset().size() == 0


def test_is_a_typed_object():
    md = decomposition([[0]])
    assert isinstance(md, _varn.TypedObject)
    assert md.type() == "MorseDecomposition"


def test_given_components():
    graph = _varn.Digraph([[1, 2], [0], [3], [2], []])
    md = _varn.MorseDecomposition(graph, _varn.StrongComponents(graph))
    assert morse_sets(md) == [[0, 1], [2, 3]]


@pytest.mark.parametrize("lists, components, message", [
    # vertex 0 reaches 1 but its component is listed after 1's
    ([[0, 1], [1]], ([1, 0], [True, True], [True, True]), "edge 0 -> 1 goes back to an earlier component"),
    ([[1], []], ([0], [True], [False]), "the components hold 1 vertices, the graph 2"),
])
def test_components_that_do_not_fit_the_graph(lists, components, message):
    graph = _varn.Digraph(lists)
    with pytest.raises(ValueError, match=message):
        _varn.MorseDecomposition(graph, _varn.Components(*components))


def test_edge_to_a_missing_vertex():
    graph = _varn.Digraph([[0]])
    graph.add_edge(0, 5)
    with pytest.raises(IndexError, match="5"):
        _varn.MorseDecomposition(graph)


def test_morseset_out_of_range():
    with pytest.raises(IndexError, match="MorseDecomposition.morseset.*2"):
        decomposition([[0], [1]]).morseset(2)


def test_views_outlive_the_decomposition():
    md = decomposition([[1, 2], [0], [3], [2], []])
    recurrent = md.recurrent()
    components = md.components()
    del md
    assert [list(c) for c in recurrent] == [[0, 1], [2, 3]]
    assert components.size() == 3


def random_graph(rng, n, edges, loops):
    lists = [[] for _ in range(n)]
    for _ in range(edges):
        lists[rng.randrange(n)].append(rng.randrange(n))
    for v in rng.sample(range(n), loops):
        lists[v].append(v)
    return lists


def oracle(lists):
    """Recurrent strong components (as vertex sets) and reachability between them."""
    g = nx.DiGraph()
    g.add_nodes_from(range(len(lists)))
    g.add_edges_from((u, w) for u, targets in enumerate(lists) for w in targets)
    sets = [frozenset(c) for c in nx.strongly_connected_components(g)
            if len(c) > 1 or any(v in lists[v] for v in c)]
    reach = {(a, b) for a in sets for b in sets
             if a == b or nx.has_path(g, next(iter(a)), next(iter(b)))}
    return sets, reach


@pytest.mark.parametrize("seed, n, edges, loops", [
    (1, 30, 40, 5), (2, 100, 120, 40), (3, 300, 250, 150), (4, 400, 300, 260), (5, 60, 200, 10),
])
def test_against_networkx(seed, n, edges, loops):
    """Up to hundreds of Morse sets, so reachability spans several 64-set blocks."""
    lists = random_graph(random.Random(seed), n, edges, loops)
    md = decomposition(lists)
    sets = [frozenset(s) for s in morse_sets(md)]
    expected_sets, expected_reach = oracle(lists)
    assert sorted(sets, key=sorted) == sorted(expected_sets, key=sorted)
    poset = md.poset()
    reach = {(sets[i], sets[j]) for i in range(len(sets)) for j in poset.descendants(i)}
    assert reach == expected_reach


def test_chain_across_block_boundaries():
    """200 self-loops in a chain: set i reaches every later set."""
    n = 200
    md = decomposition([[v, v + 1] if v + 1 < n else [v] for v in range(n)])
    poset = md.poset()
    assert poset.size() == n
    for i in (0, 63, 64, 127, 128, 199):
        assert poset.descendants(i) == list(range(i, n))
    assert [poset.children(i) for i in range(n - 1)] == [[i + 1] for i in range(n - 1)]
