import pytest

from _varn import SearchGraph


def test_label_series():
    g = SearchGraph([1, 3, 2], 1)
    assert (g.size(), g.dimension()) == (3, 1)
    assert [g.adjacencies(v) for v in range(3)] == [[1], [2], []]
    assert (g.event(0, 1), g.event(1, 2), g.event(0, 2), g.event(2, 1)) == (2, 0, 0, 0)
    assert g.vertexInformation(1) == "[Vertex 1; Label 3]"
    assert g.edgeInformation(0, 1) == (
        "Transition from 0 to 1 in searchgraph.\n0 has label D(1)\n1 has label D(3)\n(0, 1) has label m(2)\n"
    )
    # A pair that is not an edge is described with event 0.
    assert g.edgeInformation(2, 0).endswith("(2, 0) has label -(0)\n")


def test_drawing():
    g = SearchGraph([1, 3, 2], 1)
    assert g.graphviz_with_highlighted_path([0, 1]) == (
        "digraph {\n"
        '0[label="0:D" color=red];\n'
        '1[label="1:D" color=red];\n'
        '2[label="2:I"];\n'
        '0 -> 1 [label="m" color=red];\n'
        '1 -> 2 [label="-"];\n'
        "}\n"
    )
    assert SearchGraph([], 2).graphviz() == "digraph {\n}\n"


def test_default_reports_zero():
    g = SearchGraph()
    assert (g.size(), g.dimension()) == (0, 0)
    assert g.graphviz() == "digraph {\n}\n"


@pytest.mark.parametrize(
    "call",
    [
        lambda g: g.label(3),
        lambda g: g.adjacencies(3),
        lambda g: g.event(3, 0),
        lambda g: g.event(0, 3),
        lambda g: g.vertexInformation(3),
        lambda g: g.edgeInformation(0, 3),
        lambda g: g.graphviz_with_highlighted_path([3]),
    ],
)
def test_vertices_out_of_range(call):
    with pytest.raises(IndexError, match="SearchGraph"):
        call(SearchGraph([1, 3, 2], 1))
