import gc

import pytest

from _varn import Component, ComponentContainer, Components, Digraph, StrongComponents


def groups(container):
    return [list(component) for component in container]


@pytest.mark.parametrize(
    "adjacencies, expected, recurrent",
    [
        ([[1], [2], [0]], [[0, 1, 2]], [True]),
        ([[1, 2], [], []], [[0], [1], [2]], [False, False, False]),
        ([[], [], []], [[2], [1], [0]], [False, False, False]),
        ([[0], []], [[1], [0]], [False, True]),
        ([[1, 2], [0], [3], [2], []], [[4], [0, 1], [2, 3]], [False, True, True]),
        ([], [], []),
        # Root first, then the others in discovery order (2 before 1).
        ([[1, 2], [0], [0]], [[0, 2, 1]], [True]),
        # Repeated edges overflow the work stack and force its compaction.
        ([[1] * 10 + [2], [2, 2, 2], []], [[0], [1], [2]], [False, False, False]),
        ([[1] * 10 + [2], [0] * 5, [1] * 7], [[0, 2, 1]], [True]),
    ],
)
def test_strong_components(adjacencies, expected, recurrent):
    c = StrongComponents(Digraph(adjacencies))
    assert groups(c) == expected
    assert c.size() == len(expected)
    assert [c.isRecurrent(i) for i in range(c.size())] == recurrent
    for i, component in enumerate(expected):
        for v in component:
            assert c.whichComponent(v) == i


def test_lookup_views_and_text():
    c = StrongComponents(Digraph([[1, 2], [0], [3], [2], []]))
    assert c.whichComponent(3) == 2
    assert groups(c.recurrentComponents()) == [[0, 1], [2, 3]]
    assert c.recurrentComponents().size() == 2
    assert [component.size() for component in c] == [1, 2, 2]
    assert str(c) == "[[4],[0,1],[2,3]]"
    assert str(Components()) == "[]"
    assert Components().size() == 0


def test_components_from_lists():
    c = Components([1, 0, 2], [True, False, True], [True, False])
    assert groups(c) == [[1, 0], [2]]
    assert c.whichComponent(0) == 0
    assert c.isRecurrent(0) and not c.isRecurrent(1)


@pytest.mark.parametrize(
    "vertices, starts, recurrent, error",
    [
        ([0, 1], [True], [True], ValueError),
        ([0, 0], [True, False], [True], ValueError),
        ([0, 2], [True, False], [True], IndexError),
        ([0, 1], [False, True], [True], ValueError),
        ([0, 1], [True, True], [True], ValueError),
        ([], [], [False], ValueError),
    ],
)
def test_inconsistent_lists_are_refused(vertices, starts, recurrent, error):
    with pytest.raises(error):
        Components(vertices, starts, recurrent)


def test_out_of_range_queries_raise_index_error():
    c = StrongComponents(Digraph([[1], []]))
    with pytest.raises(IndexError):
        c.isRecurrent(2)
    with pytest.raises(IndexError):
        c.whichComponent(2)


def test_views_keep_the_record_alive():
    recurrent = StrongComponents(Digraph([[1, 2], [0], [3], [2], []])).recurrentComponents()
    components = list(StrongComponents(Digraph([[1], [0], [2]])))
    iterator = iter(StrongComponents(Digraph([[1], [0]])).recurrentComponents())
    gc.collect()
    [Digraph([[1] * 100] * 100) for _ in range(100)]  # reuse freed memory
    assert groups(recurrent) == [[0, 1], [2, 3]]
    assert groups(components) == [[2], [0, 1]]
    assert list(next(iterator)) == [0, 1]


def test_copies_share_the_record():
    c = StrongComponents(Digraph([[1], [0]]))
    assert c.ptr() == c.ptr()
    assert c.ptr() != StrongComponents(Digraph([[1], [0]])).ptr()


def test_empty_views():
    assert list(Component()) == [] and Component().size() == 0
    assert list(ComponentContainer()) == [] and ComponentContainer().size() == 0


def test_positions_have_no_python_type():
    with pytest.raises(TypeError):
        Component().begin()


def test_a_path_of_a_million_vertices():
    n = 1_000_000
    c = StrongComponents(Digraph([[v + 1] for v in range(n - 1)] + [[]]))
    assert c.size() == n
    assert c.whichComponent(0) == 0 and c.whichComponent(n - 1) == n - 1
    assert list(c.recurrentComponents()) == []


def test_a_long_cycle():
    n = 200_000
    c = StrongComponents(Digraph([[(v + 1) % n] for v in range(n)]))
    assert c.size() == 1 and c.isRecurrent(0)
    first = next(iter(c))
    assert first.size() == n
