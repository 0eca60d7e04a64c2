import itertools
import random

import pytest

from _varn import Pattern, PatternGraph, Poset

NONE = 2**64 - 1


def graph(edges, events, label, dimension):
    return PatternGraph(Pattern(Poset(edges), events, label, dimension))


def test_no_events():
    g = graph([], [], 6, 2)
    assert (g.size(), g.root(), g.leaf(), g.label(0)) == (1, 0, 0, 6)
    assert g.graphviz() == 'digraph {\n0[label="0:ID(root)(leaf)"];\n0 -> 0 [label="--"];\n}\n'


def test_chain_of_two_events():
    g = graph([[1], []], [0, 0], 1, 1)
    assert (g.size(), g.leaf(), g.root()) == (3, 0, 2)
    assert [g.label(s) for s in range(3)] == [1, 2, 1]
    assert g.consume(2, 2) == 1 and g.consume(1, 1) == 0
    assert g.consume(2, 1) == NONE


def test_two_unordered_events_numbering():
    g = graph([[], []], [0, 1], 0b1100, 2)  # both variables increasing at the end
    assert (g.size(), g.leaf(), g.root()) == (4, 0, 3)
    # 1: only event 1 happened (variable 0 still before its minimum), 2: only event 0.
    assert [g.label(s) for s in range(4)] == [0b1100, 0b1001, 0b0110, 0b0011]


def test_drawing_with_highlighted_path():
    g = graph([[1], []], [0, 0], 1, 1)
    assert g.graphviz_with_highlighted_path([2, 1]) == (
        "digraph {\n"
        '0[label="0:D(leaf)"];\n'
        '1[label="1:I"];\n'
        '2[label="2:D(root)" color=red];\n'
        '0 -> 0 [label="-"];\n'
        '1 -> 0 [label="M"];\n'
        '1 -> 1 [label="-"];\n'
        '2 -> 1 [label="m" color = red];\n'
        '2 -> 2 [label="-"];\n'
        "}\n"
    ).replace('1[label="1:I"]', '1[label="1:I" color=red]')


def test_default_reports_zero():
    g = PatternGraph()
    assert (g.root(), g.leaf(), g.size(), g.dimension()) == (0, 0, 0, 0)
    assert g.graphviz() == "digraph {\n}\n"


@pytest.mark.parametrize("call", [lambda g: g.label(3), lambda g: g.consume(3, 1),
                                  lambda g: g.graphviz_with_highlighted_path([0, 3])])
def test_states_out_of_range(call):
    with pytest.raises(IndexError):
        call(graph([[1], []], [0, 0], 1, 1))


def test_events_shorter_than_poset():
    with pytest.raises(IndexError):
        graph([[], []], [0], 1, 1)


def ideals(n, ancestors):
    for bits in range(1 << n):
        members = {e for e in range(n) if bits >> e & 1}
        if all(ancestors[e] <= members for e in members):
            yield frozenset(members)


def mask(v, d):
    return (1 << v) | (1 << (v + d))


@pytest.mark.parametrize("seed", range(25))
def test_against_closed_sets(seed):
    """States are the closed sets of events; every linear extension walks root to leaf."""
    rng = random.Random(seed)
    n, d = rng.randint(0, 5), rng.randint(1, 3)
    edges = [[j for j in range(i + 1, n) if rng.random() < 0.3] for i in range(n)]
    events = [rng.randrange(d) for _ in range(n)]
    label = sum(1 << (v + d * rng.randrange(2)) for v in range(d))
    poset = Poset(edges)
    g = PatternGraph(Pattern(poset, events, label, d))
    anc = [set(poset.ancestors(e)) for e in range(n)]
    closed = list(ideals(n, anc))
    assert g.size() == len(closed)

    def expected_label(done):
        value = label
        for e in range(n):
            if e not in done:
                value ^= mask(events[e], d)
        return value

    assert g.label(g.root()) == expected_label(set())
    # Two unordered events of one variable share their transition keys (the
    # later stored wins), so walks are checked only for unambiguous patterns.
    if any(events[x] == events[y] and x not in anc[y] and y not in anc[x]
           for x in range(n) for y in range(x)):
        return
    for order in itertools.permutations(range(n)):
        if any(anc[x] - set(order[:i]) for i, x in enumerate(order)):
            continue  # not a linear extension
        state, done = g.root(), set()
        for x in order:
            done.add(x)
            after = expected_label(done)
            state = g.consume(state, mask(events[x], d) & after)
            assert state != NONE and g.label(state) == after
        assert state == g.leaf()
