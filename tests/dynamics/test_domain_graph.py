"""DomainGraph: transition edges from the labelling, pair queries, annotations."""
import pytest

import _varn


def parameter(text, codes):
    """A parameter of a network whose nodes have the given logic codes (one output each)."""
    network = _varn.Network(text)
    logics = [_varn.LogicParameter(len(network.inputs(j)), 1, code) for j, code in enumerate(codes)]
    return _varn.Parameter(logics, [_varn.OrderParameter(1, 0) for _ in codes], network)


def lists(graph):
    digraph = graph.digraph()
    return [digraph.adjacencies(v) for v in range(digraph.size())]


def component(vertices):
    """A Component view holding exactly these vertices (of a graph of 2^20 vertices at most)."""
    if not vertices:
        return _varn.Component()
    rest = [v for v in range(max(vertices) + 1) if v not in vertices]
    starts = [True] + [False] * (len(vertices) - 1) + [True] + [False] * (len(rest) - 1)
    components = _varn.Components(list(vertices) + rest, starts[: len(vertices) + len(rest)],
                                  [False] * (2 if rest else 1))
    return next(iter(components))


@pytest.mark.parametrize("code, labels, edges", [
    ("3", [2, 0], [[1], [1]]),  # domain 0 leaves upward, domain 1 has no exit
    ("1", [2, 1], [[], []]),    # both leave through their shared wall: no edge, no loop
    ("2", [0, 0], [[0], [1]]),  # two fixed points
    ("0", [0, 1], [[0], [0]]),
])
def test_one_node(code, labels, edges):
    graph = _varn.DomainGraph(parameter("A : A", [code]))
    assert [graph.label(v) for v in range(2)] == labels
    assert lists(graph) == edges
    assert graph.dimension() == 1


def test_typed_object_and_text_forms():
    graph = _varn.DomainGraph(parameter("A : A", ["3"]))
    assert isinstance(graph, _varn.TypedObject)
    assert graph.type() == "DomainGraph"
    assert str(graph) == graph.graphviz() == "digraph {\n0;\n1;\n0 -> 1;\n1 -> 1;\n}\n"
    assert graph.parameter().stringify() == parameter("A : A", ["3"]).stringify()
    assert graph.digraph().size() == 2


def test_default_graph():
    graph = _varn.DomainGraph()
    assert graph.dimension() == 0
    assert graph.digraph().size() == 0
    with pytest.raises(IndexError, match="DomainGraph.label"):
        graph.label(0)


def test_network_without_nodes_has_one_fixed_domain():
    graph = _varn.DomainGraph(_varn.Parameter([], [], _varn.Network()))
    assert lists(graph) == [[0]]
    assert graph.annotate(component([0])).stringify() == '["FP {  }"]'


THREE = "X : X\nY : Y\nZ : Z"


@pytest.fixture
def three():
    return _varn.DomainGraph(parameter(THREE, ["2", "2", "2"]))


def test_pair_queries(three):
    assert three.coordinates(5) == [1, 0, 1]
    assert [three.direction(0, b) for b in (1, 2, 4)] == [0, 1, 2]
    assert three.direction(6, 2) == 2
    for a in range(8):
        assert (three.direction(a, a), three.regulator(a, a), three.label(a, a)) == (3, 3, 0)
    assert three.direction(0, 3) == 0  # not neighbours
    # each node regulates only itself: the crossing labels nothing
    assert three.regulator(0, 4) == 2
    assert three.label(0, 4) == 0


@pytest.mark.parametrize("method, args", [
    ("coordinates", (8,)), ("label", (8,)), ("label", (0, 8)), ("direction", (8, 0)), ("regulator", (0, 9)),
])
def test_vertices_out_of_range(three, method, args):
    with pytest.raises(IndexError, match=f"DomainGraph.{method}.*{max(args)}"):
        getattr(three, method)(*args)


@pytest.mark.parametrize("vertices, text", [
    ([5], "FP { 1, 0, 1 }"),
    ([0, 7], "FC"),
    ([0, 1, 4], "PC {X, Z}"),
    ([2, 3], "PC {X}"),
    ([1, 3, 5, 7], "PC {Y, Z}"),
    ([], "FC"),
])
def test_annotate(three, vertices, text):
    annotation = three.annotate(component(vertices))
    assert list(annotation) == [text]


def test_annotate_through_components(three):
    """The Morse sets of three fixed points per node: 8 fixed domains."""
    texts = sorted(three.annotate(c)[0] for c in _varn.StrongComponents(three.digraph()))
    assert texts == sorted(f"FP {{ {v & 1}, {v >> 1 & 1}, {v >> 2 & 1} }}" for v in range(8))


def chain(n, repressed=()):
    """X_i : X_{i-1} (X_0 : X_{n-1}); the edges into nodes in repressed are repressing."""
    names = [f"X{i}" for i in range(n)]
    lines = [f"{names[i]} : {'~' if i in repressed else ''}{names[i - 1]}" for i in range(n)]
    codes = ["1" if i in repressed else "2" for i in range(n)]
    return parameter("\n".join(lines), codes)


def test_labels_of_crossings_in_twenty_nodes():
    """The single bit of a crossing sits at r or D + r, beyond 32 bits here."""
    graph = _varn.DomainGraph(chain(20, repressed={5}))
    D = 20
    assert graph.digraph().size() == 2**20
    for d in range(D):
        r = (d + 1) % D
        a, b = 0, 1 << d
        assert graph.direction(a, b) == d
        assert graph.regulator(a, b) == r
        up = 1 << (D + r) if r != 5 else 1 << r  # X4 rising pushes X5 down
        down = 1 << r if r != 5 else 1 << (D + r)
        assert (graph.label(a, b), graph.label(b, a)) == (up, down)


def expected_edges(labels, D):
    """The wall rule, written out plainly for 0/1 coordinates."""
    edges = []
    for i, u in enumerate(labels):
        out = []
        if u & ((1 << D) - 1) == u >> D:
            out.append(i)
        for d in range(D):
            w = 1 << d
            if u >> (D + d) & 1 and not labels[i + w] >> d & 1:
                out.append(i + w)
            if u >> d & 1 and not labels[i - w] >> (D + d) & 1:
                out.append(i - w)
        edges.append(sorted(out))
    return edges


def expected_annotation(network, vertices):
    D = network.size()
    lo = [min(v >> d & 1 for v in vertices) for d in range(D)]
    hi = [max(v >> d & 1 for v in vertices) for d in range(D)]
    varying = [d for d in range(D) if lo[d] != hi[d]]
    if not varying:
        return "FP { " + ", ".join(map(str, lo)) + " }"
    if len(varying) == D:
        return "FC"
    return "PC {" + ", ".join(network.name(d) for d in varying) + "}"


def test_random_parameters_follow_the_wall_rule(random_parameters):
    count = 0
    for text, i, p in random_parameters(seed=11, networks=60, per_network=5):
        graph = _varn.DomainGraph(p)
        network = p.network()
        D = network.size()
        labels = p.labelling()
        assert [graph.label(v) for v in range(2**D)] == labels, (text, i)
        assert lists(graph) == expected_edges(labels, D), (text, i)
        for v in range(0, 2**D, 7):
            for d in range(D):
                n = v ^ (1 << d)
                assert graph.direction(v, n) == d
                assert graph.regulator(v, n) == p.regulator(d, 0)
        for c in _varn.StrongComponents(graph.digraph()):
            assert list(graph.annotate(c)) == [expected_annotation(network, list(c))]
        count += 1
    assert count == 300
