import pytest

import _varn


def automaton(edges, initial=0, final=1, size=2):
    a = _varn.NFA()
    for _ in range(size):
        a.add_vertex()
    for u, v, c in edges:
        a.add_edge(u, v, c)
    a.set_initial(initial)
    a.set_final(final)
    return a


def edges(a):
    return sorted((u, t, c) for u in range(a.num_vertices())
                  for c, ts in a.adjacencies(u).items() for t in ts)


def test_default_automaton():
    a = _varn.NFA()
    assert (a.num_vertices(), a.initial(), a.final()) == (0, 0, 0)


def test_states_are_any_numbers():
    a = _varn.NFA()
    a.set_initial(9)
    a.set_final(2**64 - 1)
    assert (a.initial(), a.final()) == (9, 2**64 - 1)


def test_copies_of_one_edge_intersect_to_themselves():
    a = automaton([(0, 1, "a")])
    c, pairs = _varn.NFA.intersect(a, a)
    assert pairs == [(0, 0), (1, 1)]
    assert (c.initial(), c.final()) == (0, 1)
    assert edges(c) == [(0, 1, "a")]


def test_equal_initial_and_final_give_one_state():
    a = automaton([(0, 0, "a")], initial=0, final=0, size=1)
    c, pairs = _varn.NFA.intersect(a, a)
    assert pairs == [(0, 0)]
    assert (c.num_vertices(), c.initial(), c.final()) == (1, 0, 0)
    assert 'label="0(initial)(final)"' in c.graphviz()


def test_disjoint_labels_leave_initial_and_final_only():
    c, pairs = _varn.NFA.intersect(automaton([(0, 1, "a")]), automaton([(0, 1, "b")]))
    assert pairs == [(0, 0), (1, 1)]
    assert edges(c) == []


def test_states_numbered_by_first_sight():
    # a: 0 -x-> 1 -y-> 2 (final 2); b: 0 -x-> 0 -y-> 1 (final 1)
    a = automaton([(0, 1, "x"), (1, 2, "y")], final=2, size=3)
    b = automaton([(0, 0, "x"), (0, 1, "y")])
    c, pairs = _varn.NFA.intersect(a, b)
    assert pairs == [(0, 0), (2, 1), (1, 0)]
    assert edges(c) == [(0, 2, "x"), (2, 1, "y")]


def test_empty_transitions_pair_only_with_empty_transitions():
    a = automaton([(0, 1, " ")])
    b = automaton([(0, 1, "a")])
    c, _ = _varn.NFA.intersect(a, b)
    assert edges(c) == []


@pytest.mark.parametrize("initial, final", [(5, 1), (0, 5)])
def test_states_outside_the_automaton_are_reported(initial, final):
    a = automaton([(0, 1, "a")], initial=initial, final=final)
    with pytest.raises(ValueError, match="LabelledMultidigraph::adjacencies: vertex out of range"):
        _varn.NFA.intersect(a, automaton([(0, 1, "a")]))


def test_stored_target_outside_the_automaton_is_reported():
    a = automaton([(0, 3, "a")])
    with pytest.raises(ValueError, match="LabelledMultidigraph::adjacencies: vertex out of range"):
        _varn.NFA.intersect(a, automaton([(0, 1, "a")]))


def test_graphviz_omits_empty_self_loops_only():
    a = automaton([(0, 0, " "), (1, 1, " "), (0, 0, "a"), (0, 1, " ")])
    assert a.graphviz() == (
        'digraph G {\n0 [label="0(initial)"];\n1 [label="1(final)"];\n'
        '0 -> 1[label=" "]\n0 -> 0[label="a"]\n}\n')


def test_inherited_operations_are_bound():
    a = automaton([(0, 1, "b"), (0, 1, "a")])
    assert list(a.adjacencies(0)) == ["a", "b"]
    assert a.unlabelled_adjacencies(0) == {1}
    with pytest.raises(ValueError, match="vertex out of range"):
        a.adjacencies(2)
