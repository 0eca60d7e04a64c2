import pytest

import _varn


@pytest.fixture
def graph():
    g = _varn.LabelledMultidigraph()
    g.add_vertex()
    g.add_vertex()
    return g


def test_vertices_are_numbered_in_order():
    g = _varn.LabelledMultidigraph()
    assert [g.add_vertex() for _ in range(3)] == [0, 1, 2]
    assert g.num_vertices() == 3


def test_repeated_edge_is_kept_once_and_labels_differ(graph):
    graph.add_edge(0, 1, "a")
    graph.add_edge(0, 1, "a")
    graph.add_edge(0, 1, "b")
    assert graph.adjacencies(0) == {"a": {1}, "b": {1}}
    assert graph.unlabelled_adjacencies(0) == {1}
    assert graph.adjacencies(1) == {}


def test_labels_come_in_signed_byte_order(graph):
    # "\xe9" is the byte 0xE9, negative as a signed byte, so it comes first.
    for label in "b a\xe9":
        graph.add_edge(0, 1, label)
    assert list(graph.adjacencies(0)) == ["\xe9", " ", "a", "b"]
    assert graph.graphviz().splitlines()[3:7] == [
        '0 -> 1[label="\xe9"]', '0 -> 1[label=" "]', '0 -> 1[label="a"]', '0 -> 1[label="b"]']


@pytest.mark.parametrize("method", ["adjacencies", "unlabelled_adjacencies"])
def test_vertex_out_of_range(graph, method):
    with pytest.raises(ValueError, match="^LabelledMultidigraph::adjacencies: vertex out of range$"):
        getattr(graph, method)(2)


def test_edge_from_missing_source_is_an_index_error(graph):
    with pytest.raises(IndexError, match="LabelledMultidigraph::add_edge: index 5"):
        graph.add_edge(5, 0, "a")
    assert graph.adjacencies(0) == {}


@pytest.mark.parametrize("label", ["", "ab", "\u0100"])
def test_label_must_be_one_byte_character(graph, label):
    with pytest.raises(ValueError):
        graph.add_edge(0, 1, label)


def test_target_is_not_checked(graph):
    graph.add_edge(0, 7, "a")
    assert graph.unlabelled_adjacencies(0) == {7}


def test_graphviz():
    assert _varn.LabelledMultidigraph().graphviz() == "digraph G {\n}\n"
    g = _varn.LabelledMultidigraph()
    g.add_vertex()
    g.add_vertex()
    g.add_edge(0, 1, "a")
    g.add_edge(1, 1, " ")
    assert g.graphviz() == (
        'digraph G {\n0 [label="0"];\n1 [label="1"];\n0 -> 1[label="a"]\n1 -> 1[label=" "]\n}\n')
