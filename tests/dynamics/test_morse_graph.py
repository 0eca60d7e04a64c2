"""MorseGraph: construction, canonical order, text forms, digest, pickling."""
import hashlib
import importlib.util
import pathlib
import pickle
import random

import networkx as nx
import pytest

import _varn

HERE = pathlib.Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("introsort_reference", HERE / "introsort_reference.py")
reference = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reference)


def annotation(*texts):
    a = _varn.Annotation()
    for t in texts:
        a.append(t)
    return a


def sha(text):
    return hashlib.sha256(text.encode()).hexdigest().upper()


def one_node_graph(code):
    network = _varn.Network("A : A")
    p = _varn.Parameter([_varn.LogicParameter(1, 1, code)], [_varn.OrderParameter(1, 0)], network)
    return _varn.DomainGraph(p)


# Canonical order, transcribed from its definition

def comparator(poset, texts):
    """less(x, y) on the poset before renumbering; texts[v] is the list of
    strings of v's annotation."""
    lengths = {v: (len(poset.parents(v)), len(poset.ancestors(v)), len(poset.descendants(v)),
                   len(poset.children(v))) for v in range(poset.size())}
    below = {v: set(poset.descendants(v)) for v in range(poset.size())}

    def less(x, y):
        if x == y:
            return False
        if y in below[x]:
            return True
        if x in below[y]:
            return False
        if lengths[x] != lengths[y]:
            return lengths[x] < lengths[y]  # parents, ancestors, descendants, children in turn
        a, b = texts[x], texts[y]
        if len(a) != len(b):
            return len(a) < len(b)
        if a != b:
            return [s.encode() for s in a] < [s.encode() for s in b]
        return x < y

    return less


def expected_permutation(poset, texts):
    order = list(range(poset.size()))
    reference.canonical_sort(order, comparator(poset, texts))
    permutation = [0] * len(order)
    for k, v in enumerate(order):
        permutation[v] = k
    return permutation


# Examples

def test_empty():
    mg = _varn.MorseGraph()
    assert mg.stringify() == str(mg) == '{"poset":[],"annotations":[]}'
    assert mg.graphviz() == "digraph {\n}\n"
    assert mg.permutation() == []
    assert mg.SHA256() == sha("digraph {\n}\n")


def test_ancestor_comes_first():
    a, b = annotation("A"), annotation("B")
    mg = _varn.MorseGraph(_varn.Poset([[], [0]]), {0: a, 1: b})
    assert mg.permutation() == [1, 0]
    assert mg.stringify() == '{"poset":[[1],[]],"annotations":[["B"],["A"]]}'
    assert mg.graphviz() == 'digraph {\n0[label="B"];\n1[label="A"];\n0 -> 1;\n}\n'
    assert list(mg.annotation(0)) == ["B"]
    b.append("shared")  # annotations are shared, not copied
    assert list(mg.annotation(0)) == ["B", "shared"]


@pytest.mark.parametrize("texts, permutation", [
    ([["FP { 0, 0 }"], ["FC"]], [1, 0]),
    ([["FC"], ["FC"]], [0, 1]),
    ([["FC", "x"], ["FP { 0, 0 }"]], [1, 0]),   # fewer strings first
    ([["PC {X}"], ["PC {X, Y}"]], [1, 0]),      # byte order: "," sorts before "}"
    ([["PC {X}"], ["PC {X}a"]], [0, 1]),        # a proper prefix first
])
def test_incomparable_vertices_by_annotation(texts, permutation):
    mg = _varn.MorseGraph(_varn.Poset([[], []]), {v: annotation(*t) for v, t in enumerate(texts)})
    assert mg.permutation() == permutation


def test_domain_graph_with_one_morse_set():
    mg = _varn.MorseGraph(one_node_graph("3"))
    assert mg.permutation() == [0]
    assert mg.stringify() == '{"poset":[[]],"annotations":[["FP { 1 }"]]}'
    assert mg.graphviz() == 'digraph {\n0[label="FP { 1 }"];\n}\n'
    assert mg.SHA256() == sha(mg.graphviz())


def test_two_fixed_points():
    mg = _varn.MorseGraph(one_node_graph("2"))
    assert mg.stringify() == '{"poset":[[],[]],"annotations":[["FP { 0 }"],["FP { 1 }"]]}'


def test_argument_order_and_errors():
    dg = one_node_graph("2")  # two fixed points
    md = _varn.MorseDecomposition(dg.digraph())
    texts = {_varn.MorseGraph(dg).stringify(), _varn.MorseGraph(md, dg).stringify(),
             _varn.MorseGraph(dg, md).stringify()}
    assert texts == {'{"poset":[[],[]],"annotations":[["FP { 0 }"],["FP { 1 }"]]}'}
    cases = [
        ((md,), "MorseGraph: Constructor requires either a DomainGraph or WallGraph"),
        ((dg, dg), "MorseGraph: A MorseDecomposition argument is required"),
        ((md, md), "MorseGraph: Unsupported argument type"),
    ]
    for args, message in cases:
        with pytest.raises(ValueError, match=f"^{message}$"):
            _varn.MorseGraph(*args)


def test_failed_assign_keeps_contents():
    dg = one_node_graph("3")
    mg = _varn.MorseGraph(dg)
    before = mg.stringify()
    with pytest.raises(ValueError, match="A MorseDecomposition argument is required"):
        mg.assign(dg, dg)
    assert mg.stringify() == before
    mg.assign(_varn.MorseDecomposition(one_node_graph("2").digraph()), one_node_graph("2"))
    assert mg.poset().size() == 2


def test_parse_round_trip():
    dg = one_node_graph("0")
    mg = _varn.MorseGraph(dg)
    copy = _varn.MorseGraph()
    returned = copy.parse(mg.stringify())
    assert (copy.stringify(), copy.graphviz(), copy.SHA256()) == (mg.stringify(), mg.graphviz(), mg.SHA256())
    assert copy.permutation() == []
    assert returned.stringify() == copy.stringify()


@pytest.mark.parametrize("text, poset, annotations", [
    ("null", "[]", []),
    ("{}", "[]", []),
    ('{"poset":[[1],[]]}', "[[1],[]]", []),
    ('{"annotations":[["FC"],"FC",null]}', "[]", [["FC"], ["FC"], []]),
    ('{"poset":[[]],"annotations":{}}', "[[]]", []),
])
def test_parse_forms(text, poset, annotations):
    mg = _varn.MorseGraph().parse(text)
    assert mg.poset().stringify() == poset
    assert [list(mg.annotation(v)) for v in range(len(annotations))] == annotations


@pytest.mark.parametrize("text, error, message", [
    ("[1]", ValueError, "cannot use operator\\[\\] with array"),
    ('{"poset":[],"annotations":{"a":["FC"]}}', ValueError, "cannot use operator\\[\\] with object"),
    ('{"poset":[],"annotations":"FC"}', ValueError, "cannot use operator\\[\\] with string"),
    ('{"poset":[],"annotations":[[1]]}', ValueError, "type must be string, but is number"),
    ("{", ValueError, "parse error"),
])
def test_parse_errors(text, error, message):
    with pytest.raises(error, match=message):
        _varn.MorseGraph().parse(text)


def test_missing_annotation():
    """A parsed graph may lack annotations: annotation(v) raises, the texts
    show the vertex with an empty label."""
    mg = _varn.MorseGraph().parse('{"poset":[[1],[]],"annotations":[["FC"]]}')
    with pytest.raises(IndexError, match="MorseGraph.annotation: vertex 1"):
        mg.annotation(1)
    assert mg.stringify() == '{"poset":[[1],[]],"annotations":[["FC"],[]]}'
    assert mg.graphviz() == 'digraph {\n0[label="FC"];\n1[label=""];\n0 -> 1;\n}\n'
    # The constructor orders a vertex without annotation as an empty one.
    mg = _varn.MorseGraph(_varn.Poset([[], []]), {0: annotation("FC")})
    assert mg.permutation() == [1, 0]
    assert mg.stringify() == '{"poset":[[],[]],"annotations":[[],["FC"]]}'


def test_pickle_chain():
    poset = _varn.Poset([[1], [2], []])
    mg = _varn.MorseGraph(poset, {0: annotation("FC"), 1: annotation("PC {X}"), 2: annotation("FP { 0 }")})
    copy = pickle.loads(pickle.dumps(mg))
    assert (copy.stringify(), copy.SHA256()) == (mg.stringify(), mg.SHA256())
    assert copy.permutation() == [0, 1, 2]
    state = mg.__getstate__()
    assert state[0].stringify() == "[[1],[2],[]]"
    assert {v: list(a) for v, a in state[1].items()} == {0: ["FC"], 1: ["PC {X}"], 2: ["FP { 0 }"]}


@pytest.mark.parametrize("state", [(), (_varn.Poset(),), (1, 2, 3)])
def test_bad_pickle_state(state):
    with pytest.raises(RuntimeError, match="^Unpickling MorseGraph object: Invalid state!$"):
        _varn.MorseGraph.__new__(_varn.MorseGraph).__setstate__(state)


# Canonical order on posets where the comparator is inconsistent

def inconsistent_poset(rng, n):
    """A sparse random order whose reachability often contradicts the list
    lengths, with few distinct annotations so many ties reach the index."""
    edges = [[y for y in range(n) if y != x and rng.random() < 1.5 / n] for x in range(n)]
    order = list(range(n))
    rng.shuffle(order)
    lists = [[order[y] for y in edges[x] if order[y] > order[x]] for x in range(n)]
    texts = {v: rng.choice([["FC"], ["FP { 0 }"], ["PC {X}", "FC"], []]) for v in range(n)}
    return _varn.Poset(lists), texts


def contradictions(poset, less):
    n = poset.size()
    pairs = 0
    for x in range(n):
        for y in range(n):
            for z in range(n):
                if less(x, y) and less(y, z) and not less(x, z):
                    pairs += 1
                    break
    return pairs


@pytest.mark.parametrize("seed, n", [(1, 5), (2, 20), (3, 33), (4, 45), (5, 80), (6, 120), (7, 200)])
def test_canonical_order_follows_the_reference_sort(seed, n):
    rng = random.Random(seed)
    poset, texts = inconsistent_poset(rng, n)
    mg = _varn.MorseGraph(poset, {v: annotation(*t) for v, t in texts.items()})
    permutation = expected_permutation(poset, texts)
    assert mg.permutation() == permutation
    assert mg.poset().stringify() == poset.permute(permutation).stringify()
    for v in range(n):
        assert list(mg.annotation(permutation[v])) == texts[v]
    if 33 <= n <= 120:
        assert contradictions(poset, comparator(poset, texts)) > 0  # the fixture shows the problem


# Property: the whole pipeline against networkx on random parameters

def test_random_parameters_against_networkx(random_parameters):
    count = 0
    for text, i, p in random_parameters(seed=5, networks=60, per_network=5):
        dg = _varn.DomainGraph(p)
        mg = _varn.MorseGraph(dg)
        digraph = dg.digraph()
        lists = [digraph.adjacencies(v) for v in range(digraph.size())]
        g = nx.DiGraph()
        g.add_nodes_from(range(len(lists)))
        g.add_edges_from((u, w) for u, targets in enumerate(lists) for w in targets)
        expected = {frozenset(c) for c in nx.strongly_connected_components(g)
                    if len(c) > 1 or any(v in lists[v] for v in c)}

        md = _varn.MorseDecomposition(digraph)
        sets = [frozenset(md.morseset(k)) for k in range(md.poset().size())]
        assert set(sets) == expected and len(sets) == len(expected), (text, i)

        recurrent = list(md.recurrent())
        permutation = mg.permutation()
        assert sorted(permutation) == list(range(len(sets)))
        poset = mg.poset()
        for a in range(len(sets)):
            reach = nx.descendants(g, next(iter(sets[a]))) | {next(iter(sets[a]))}
            below = {b for b in range(len(sets)) if sets[b] & reach}
            assert set(poset.descendants(permutation[a])) == {permutation[b] for b in below}, (text, i)
            assert list(mg.annotation(permutation[a])) == list(dg.annotate(recurrent[a]))

        texts = {k: list(dg.annotate(c)) for k, c in enumerate(recurrent)}
        assert permutation == expected_permutation(md.poset(), texts), (text, i)

        graphviz = mg.graphviz()
        assert mg.SHA256() == sha(graphviz)
        copy = _varn.MorseGraph().parse(mg.stringify())
        assert (copy.stringify(), copy.SHA256()) == (mg.stringify(), mg.SHA256())
        count += 1
    assert count == 300


def test_every_parameter_of_small_networks(generated):
    """MorseGraph(DomainGraph(parameter(i))) for every i; digests equal those
    of the parsed-back texts, and at least two different Morse graphs appear."""
    for text in ["X : ~Y\nY : X", "X : X + ~Z\nY : X\nZ : (X)(~Y)", "A : ~C\nB : A\nC : B"]:
        graph = _varn.ParameterGraph(_varn.Network(text))
        digests = set()
        for i in range(graph.size()):
            mg = _varn.MorseGraph(_varn.DomainGraph(graph.parameter(i)))
            assert mg.SHA256() == _varn.MorseGraph().parse(mg.stringify()).SHA256()
            digests.add(mg.SHA256())
        assert len(digests) > 1
