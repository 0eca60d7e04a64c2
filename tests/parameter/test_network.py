import pickle

import pytest

import _varn

LOAD_ERROR = "Problem loading network specification file "
INVALID = "Problem parsing network specification file:  Invalid input variable "
REPEATED = "Problem parsing network specification file: Repeated inputs in logic"


def test_two_node_cycle():
    net = _varn.Network("A : ~B\nB : A")
    assert net.size() == 2
    assert [net.name(0), net.name(1)] == ["A", "B"]
    assert (net.index("A"), net.index("B")) == (0, 1)
    assert net.inputs(0) == [1] and net.outputs(0) == [1]
    assert net.interaction(1, 0) is False and net.interaction(0, 1) is True
    assert net.domains() == [2, 2]
    assert net.order(0, 1) == 0
    assert [net.num_thresholds(i) for i in range(2)] == [1, 1]
    assert net.pos_edge_blowup() is False
    assert net.specification() == "A : ~B\nB : A"


def test_essential_node_with_product_of_sums():
    net = _varn.Network("A : A\nB : B\nC : C\nX : (A+B)(~C) : E")
    x = net.index("X")
    assert net.essential(x) and not net.essential(0)
    assert net.logic(x) == [[2], [0, 1]]
    assert net.inputs(x) == [2, 0, 1]
    assert net.interaction(2, x) is False and net.interaction(0, x) is True


@pytest.mark.parametrize(
    "logic, factors, signs",
    [
        ("a + (b c)", [[2], [0, 1]], {0: True, 1: True, 2: True}),  # parentheses only separate
        ("a - b", [[1, 0]], {0: True, 1: False}),  # repressor listed first
        ("~a b", [[0], [1]], {0: False, 1: True}),
        ("c + b + a", [[0, 1, 2]], {0: True, 1: True, 2: True}),
        ("(c)(a)(b)", [[0], [1], [2]], {0: True, 1: True, 2: True}),  # equal sizes: by largest node
        ("(b + c)(a)", [[0], [1, 2]], {0: True, 1: True, 2: True}),  # fewer inputs first
        ("~c+a", [[2, 0]], {0: True, 2: False}),
        ("a\tb", [[0], [1]], {0: True, 1: True}),
        (" ", [], {}),
    ],
)
def test_logic_factors(logic, factors, signs):
    net = _varn.Network(f"a : a\nb : b\nc : c\nt : {logic}")
    t = net.index("t")
    assert net.logic(t) == factors
    assert net.inputs(t) == [s for f in factors for s in f]
    assert {s: net.interaction(s, t) for s in net.inputs(t)} == signs


def test_outputs_in_target_order_and_positions():
    net = _varn.Network("a : b c\nb : a\nc : a + b")
    assert net.outputs(0) == [1, 2]
    assert net.outputs(1) == [0, 2]
    assert net.order(1, 2) == 1 and net.order(1, 0) == 0
    for s in range(3):
        for k, t in enumerate(net.outputs(s)):
            assert net.order(s, t) == k


@pytest.mark.parametrize(
    "spec, names, essential",
    [
        ("A : A\nY", ["A", "Y"], [False, False]),  # a line without ':' declares a node without inputs
        ("A : A\nZ : A :", ["A", "Z"], [False, False]),  # trailing ':' adds no field
        ("A : A\nZ : A : ", ["A", "Z"], [False, True]),
        ("A : A\nZ : A : E : anything", ["A", "Z"], [False, True]),
        ("A : A\n : A\n.x : A\n@y : B\n  .z : q", ["A"], [False]),  # comments and directives
        ("my node : mynode\n\n\n", ["mynode"], [False]),  # whitespace leaves names
        ('"A" : A', ["A"], [False]),  # quotes are dropped
        ("A : A\n\nB : A", ["A", "B"], [False, False]),
    ],
)
def test_declarations(spec, names, essential):
    net = _varn.Network(spec)
    assert [net.name(i) for i in range(net.size())] == names
    assert [net.essential(i) for i in range(net.size())] == essential


def test_node_without_inputs():
    net = _varn.Network("A : A\nY")
    assert net.logic(1) == [] and net.inputs(1) == [] and net.outputs(1) == []


def test_quotes_leave_the_stored_text():
    net = _varn.Network('"A" : A')
    assert net.specification() == "A : A"
    assert net.inputs(0) == [0]


def test_logic_may_name_later_nodes():
    net = _varn.Network("A : B\nB : ~A")
    assert net.inputs(0) == [1]


@pytest.mark.parametrize(
    "spec, message",
    [
        ("A : B*C\nB : B\nC : C", INVALID + "B*C"),
        ("A : q", INVALID + "q"),
        ("A : A.", INVALID + "A."),
        ("A : A\r\n", INVALID + "A\r"),  # text handed over keeps its CR
        ("A : B B\nB : B", REPEATED),
        ("A : (B)(~B)\nB : B", REPEATED),
        ("A : A + A", REPEATED),
        ("A : A\nA : A", "Problem parsing network specification file: Node A is declared twice"),
    ],
)
def test_parse_errors(spec, message):
    with pytest.raises(RuntimeError) as error:
        _varn.Network(spec)
    assert str(error.value) == message


@pytest.mark.parametrize("name", ["", "net.txt", "no/such/dir/net.txt"])
def test_missing_file(name, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(RuntimeError) as error:
        _varn.Network(name)
    assert str(error.value) == LOAD_ERROR + name
    with pytest.raises(RuntimeError) as error:
        _varn.Network().load(name)
    assert str(error.value) == LOAD_ERROR + name


def test_directory_is_not_a_file(tmp_path):
    with pytest.raises(RuntimeError, match="^Problem loading network specification file "):
        _varn.Network(str(tmp_path))


def test_path_with_colon_is_specification_text(tmp_path):
    path = tmp_path / "C:net.txt"
    path.write_text("A : A\n")
    with pytest.raises(RuntimeError) as error:
        _varn.Network(str(path))
    assert str(error.value).startswith(INVALID)


@pytest.mark.parametrize(
    "contents, stored",
    [
        (b"A : ~B\nB : A", "A : ~B\nB : A\n"),  # last line without terminator
        (b"A : ~B\r\nB : A\r\n", "A : ~B\nB : A\n"),
        (b'"A" : A\n\n', "A : A\n\n"),
        (b"", ""),
    ],
)
def test_load_file(tmp_path, contents, stored):
    path = tmp_path / "net.txt"
    path.write_bytes(contents)
    for net in (_varn.Network(str(path)), _varn.Network()):
        net.load(str(path))
        assert net.specification() == stored
    assert _varn.Network(str(path)).specification() == stored


def test_assign_installs_a_fresh_record():
    net = _varn.Network("A : A")
    net.assign("X : Y\nY : X")
    assert net.size() == 2 and net.name(0) == "X"
    assert net.outputs(0) == [1]


def test_empty_network():
    net = _varn.Network()
    assert net.size() == 0 and net.domains() == [] and net.specification() == ""


@pytest.mark.parametrize(
    "call",
    [
        lambda n: n.name(2),
        lambda n: n.inputs(2),
        lambda n: n.outputs(7),
        lambda n: n.logic(2),
        lambda n: n.essential(2),
        lambda n: n.num_thresholds(2),
        lambda n: n.interaction(0, 0),
        lambda n: n.order(1, 1),
        lambda n: n.index("C"),
    ],
)
def test_lookups_outside_the_network(call):
    with pytest.raises(IndexError):
        call(_varn.Network("A : ~B\nB : A"))


def test_lookup_messages_name_method_and_value():
    net = _varn.Network("A : ~B\nB : A")
    with pytest.raises(IndexError, match=r"Network::name: index 5"):
        net.name(5)
    with pytest.raises(IndexError, match=r"Network::order: \(0, 0\) is not an edge"):
        net.order(0, 0)
    with pytest.raises(IndexError, match="Network::index: no node is named 'C'"):
        net.index("C")


@pytest.mark.parametrize(
    "spec",
    ["A : ~B\nB : A", "X : (A+B)(~C) : E\nA : A\nB\nC : ~A", ""],
)
def test_pickle_round_trip(spec):
    net = _varn.Network(spec) if spec else _varn.Network()
    copy = pickle.loads(pickle.dumps(net))
    assert copy.specification() == net.specification()
    n = net.size()
    assert copy.size() == n
    for i in range(n):
        assert copy.name(i) == net.name(i)
        assert copy.logic(i) == net.logic(i)
        assert copy.essential(i) == net.essential(i)
        assert [copy.interaction(s, i) for s in copy.inputs(i)] == [net.interaction(s, i) for s in net.inputs(i)]


def test_pickle_round_trip_of_a_network_without_edges(tmp_path):
    path = tmp_path / "nodes.txt"
    path.write_text("A\nB\n")
    net = _varn.Network(str(path))
    copy = pickle.loads(pickle.dumps(net))
    assert copy.specification() == "A\nB\n"
    assert [copy.name(i) for i in range(copy.size())] == ["A", "B"]


def test_unpickled_text_is_never_opened_as_a_file(tmp_path, monkeypatch):
    # A node list without ':' must come back as the same nodes, not as a file name.
    monkeypatch.chdir(tmp_path)
    (tmp_path / "A").write_text("Other : Other\n")
    net = _varn.Network.__new__(_varn.Network)
    net.__setstate__(("A",))
    assert [net.name(i) for i in range(net.size())] == ["A"]


@pytest.mark.parametrize("state", [(), ("A : A", "x")])
def test_bad_pickle_state(state):
    with pytest.raises(RuntimeError) as error:
        _varn.Network.__new__(_varn.Network).__setstate__(state)
    assert str(error.value) == "Unpickling Network object: Invalid state!"


def test_graphviz_two_nodes():
    assert _varn.Network("A : ~B\nB : A").graphviz() == (
        "digraph {\n"
        'bgcolor = aliceblue;"A" [style=filled fillcolor=beige];\n'
        '"B" [style=filled fillcolor=beige];\n'
        '"B" -> "A" [color=black arrowhead="tee"];\n'
        '"A" -> "B" [color=black arrowhead="normal"];\n'
        "}\n"
    )


def test_graphviz_empty():
    assert _varn.Network().graphviz() == "digraph {\nbgcolor = aliceblue;}\n"


def edge_colours(net, target):
    lines = [line for line in net.graphviz().splitlines() if f'-> "{target}"' in line]
    return [(line.split('"')[1], line.split("color=")[1].split(" ")[0]) for line in lines]


def test_graphviz_colours_by_factor_last_first():
    net = _varn.Network("a : a\nb : b\nc : c\nt : (a + b)(c)")
    assert edge_colours(net, "t") == [("a", "black"), ("b", "black"), ("c", "darkgoldenrod")]


def test_graphviz_colours_cycle_after_six_factors():
    names = [f"n{i}" for i in range(7)]
    spec = "\n".join(f"{n} : {n}" for n in names) + "\nt : " + " ".join(names)
    colours = [c for _, c in edge_colours(_varn.Network(spec), "t")]
    assert colours == ["black", "darkgoldenrod", "blue", "orange", "red", "yellow", "black"]
    # The counter starts again for the next target.
    assert edge_colours(_varn.Network(spec), "n0") == [("n0", "black")]

