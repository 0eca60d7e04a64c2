import pickle

import pytest

from _varn import Digraph, Poset


def relation(poset, name):
    return [getattr(poset, name)(v) for v in range(poset.size())]


def test_chain():
    p = Poset([[1, 2], [2], []])
    assert relation(p, "children") == [[1], [2], []]
    assert relation(p, "parents") == [[], [0], [1]]
    assert p.ancestors(2) == [0, 1]
    assert p.descendants(0) == [1, 2]
    assert (p.compare(0, 2), p.compare(2, 0), p.compare(0, 0)) == (True, False, False)
    assert p.maximal({0, 1, 2}) == {2}
    assert p.stringify() == "[[1],[2],[]]"
    assert p.graphviz() == "digraph {\n0;\n1;\n2;\n0 -> 1;\n1 -> 2;\n}\n"


def test_self_loops_make_it_reflexive():
    p = Poset([[0, 1], [1]])
    assert p.children(0) == [1]
    assert p.descendants(0) == [0, 1]
    assert p.compare(0, 0)
    assert p.maximal({0, 1}) == set()


def test_constructors_agree():
    lists = [[2], [2], [3], []]
    assert Poset(Digraph(lists)).stringify() == Poset(lists).stringify() == "[[2],[2],[3],[]]"


@pytest.mark.parametrize(
    "given, children",
    [([[1, 2], [2], []], [[1], [2], []]), ([[0, 1], [1]], [[1], []]), ([[3], [3], [], [2]], [[3], [3], [], [2]])],
)
def test_stringify_then_parse_keeps_the_hasse_diagram(given, children):
    p = Poset()
    same = p.parse(Poset(given).stringify())
    assert relation(p, "children") == relation(same, "children") == children
    assert p.descendants(0) == [d for d in Poset(given).descendants(0) if d != 0]


def test_parse_replaces_the_record_only_on_success():
    p = Poset([[1], []])
    copy = p.parse("[[],[0]]")
    copy.parse("[[1],[]]")
    assert p.children(1) == [0]
    with pytest.raises(ValueError):
        p.parse("[[1]")
    assert p.children(1) == [0]


def test_permute():
    p = Poset([[1], []]).permute([1, 0])
    assert relation(p, "children") == [[], [0]]
    assert p.compare(1, 0) and not p.compare(0, 1)


def test_empty():
    assert Poset().size() == 0
    assert Poset().stringify() == "[]"


@pytest.mark.parametrize("given", [[], [[1, 2], [2], []], [[0, 1], [1]]])
def test_pickle_round_trip(given):
    p = pickle.loads(pickle.dumps(Poset(given)))
    assert p.stringify() == Poset(given).stringify()


@pytest.mark.parametrize("state", [(), ("[]", "[]")])
def test_setstate_checks_the_state(state):
    with pytest.raises(RuntimeError, match=r"^Unpickling Poset object: Invalid state!$"):
        Poset.__new__(Poset).__setstate__(state)


@pytest.mark.parametrize(
    "call",
    [lambda p: p.children(2), lambda p: p.parents(9), lambda p: p.compare(2, 0), lambda p: p.maximal({0, 5})],
)
def test_out_of_range_vertices_raise_index_error(call):
    with pytest.raises(IndexError):
        call(Poset([[1], []]))
