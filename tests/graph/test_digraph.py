import pytest

from _varn import Digraph


def lists(graph):
    return [graph.adjacencies(v) for v in range(graph.size())]


def test_construction_sorts_and_keeps_duplicates():
    assert Digraph([[2, 1, 1], []]).adjacencies(0) == [1, 1, 2]


def test_add_edge_appends_until_finalize():
    g = Digraph()
    assert [g.add_vertex() for _ in range(3)] == [0, 1, 2]
    g.add_edge(0, 2)
    g.add_edge(0, 1)
    assert g.adjacencies(0) == [2, 1]
    g.finalize()
    assert g.adjacencies(0) == [1, 2]


def test_copies_share_the_record_and_derived_graphs_do_not():
    g = Digraph([[1], []])
    t = g.transpose()
    same = g.permute([0, 1])
    g.add_edge(1, 0)
    assert lists(t) == [[], [0]]
    assert lists(same) == [[1], []]
    assert lists(g) == [[1], [0]]


def test_resize_keeps_edges_to_dropped_vertices():
    g = Digraph([[1], []])
    g.resize(1)
    assert g.adjacencies(0) == [1]
    g.resize(3)
    assert lists(g) == [[1], [], []]


@pytest.mark.parametrize(
    "operation, given, expected",
    [
        ("transitive_closure", [[1], [0]], [[1], [0]]),
        ("transitive_closure", [[0]], [[0]]),
        ("transitive_closure", [[1], [2], []], [[1, 2], [2], []]),
        ("transitive_closure", [[1, 1], [2, 0], []], [[1, 2], [0, 2], []]),
        ("transitive_reduction", [[1, 2, 3], [2, 3], [3], []], [[1], [2], [3], []]),
        ("transitive_reduction", [[1, 3], [2], [3], []], [[1, 3], [2], [3], []]),
        ("transitive_reduction", [[0, 1], []], [[1], []]),
        # Vertex 0 reads the list of 2 as given, 1 the reduced list of 0.
        ("transitive_reduction", [[1, 2], [0, 2], [0, 1]], [[], [2], [0, 1]]),
        ("transpose", [[1, 1], []], [[], [0, 0]]),
        ("transpose", [], []),
    ],
)
def test_derived_graphs(operation, given, expected):
    g = Digraph(given)
    assert lists(getattr(g, operation)()) == expected
    assert lists(g) == [sorted(targets) for targets in given]


def test_permute_relabels_vertex_i_as_permutation_i():
    assert lists(Digraph([[1], [2], []]).permute([2, 0, 1])) == [[1], [], [0]]


@pytest.mark.parametrize(
    "given, text",
    [([], "[]"), ([[]], "[[]]"), ([[1, 2], [2], []], "[[1,2],[2],[]]"), ([[1, 1], [0]], "[[1,1],[0]]")],
)
def test_stringify_and_parse_round_trip(given, text):
    assert Digraph(given).stringify() == text
    g = Digraph([[0]])
    g.parse(text)
    assert lists(g) == given


def test_graphviz():
    assert Digraph([[1], []]).graphviz() == "digraph {\n0;\n1;\n0 -> 1;\n}\n"
    assert Digraph().graphviz() == "digraph {\n}\n"


@pytest.mark.parametrize(
    "text, expected",
    [("[[2,1],[0]]", [[1, 2], [0]]), ("null", []), ("{}", []), ("[1,2]", [[1], [2]]), ("[[], null]", [[], []])],
)
def test_parse(text, expected):
    g = Digraph()
    g.parse(text)
    assert lists(g) == expected


def test_parse_of_broken_text_leaves_the_graph_alone():
    g = Digraph([[1], []])
    with pytest.raises(ValueError, match=r"^parse error - unexpected "):
        g.parse("[[1],")
    assert lists(g) == [[1], []]


@pytest.mark.parametrize(
    "text, message, kept",
    [
        ('{"a": [1]}', "cannot use operator[] with object", [[]]),
        ("7", "cannot use operator[] with number", [[]]),
        ('[[3, 1], ["x"]]', "type must be number, but is string", [[3, 1], []]),
        # Floats are truncated; one whose truncation is no unsigned 64-bit value
        # is refused rather than converted (undefined behaviour).
        ("[[1e300]]", "number 1e+300 is out of range of an unsigned 64-bit integer", [[]]),
        ("[[0.5], [-1.5]]", "number -1.5 is out of range of an unsigned 64-bit integer", [[0], []]),
        ("[[], [18446744073709551616.0]]", "number 1.8446744073709552e+19 is out of range of an unsigned 64-bit integer",
         [[], []]),
    ],
)
def test_parse_type_errors_keep_what_was_read(text, message, kept):
    g = Digraph()
    with pytest.raises(ValueError) as error:
        g.parse(text)
    assert str(error.value) == message
    assert lists(g) == kept


@pytest.mark.parametrize(
    "call",
    [
        lambda g: g.adjacencies(2),
        lambda g: g.add_edge(5, 0),
        lambda g: g.permute([0]),
        lambda g: g.permute([0, 2]),
    ],
)
def test_out_of_range_vertices_raise_index_error(call):
    with pytest.raises(IndexError):
        call(Digraph([[1], []]))


@pytest.mark.parametrize("operation", ["transpose", "transitive_closure", "transitive_reduction", "permute"])
def test_dangling_targets_are_refused(operation):
    g = Digraph([[1], []])
    g.resize(1)
    with pytest.raises(IndexError, match=operation):
        getattr(g, operation)(*([[0]] if operation == "permute" else []))


def test_negative_numbers_are_type_errors():
    with pytest.raises(TypeError):
        Digraph([[-1]])


def test_parse_truncates_floats_within_range():
    g = Digraph()
    g.parse("[[1.9, -0.5], [0.0]]")
    assert lists(g) == [[0, 1], [0]]
