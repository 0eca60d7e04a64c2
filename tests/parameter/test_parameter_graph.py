"""ParameterGraph: reading logic files, numbering parameters, adjacencies."""
import pickle

import pytest

import _varn

NOT_FOUND = 2**64 - 1


def write_folder(root, files):
    """A data folder whose logic/ holds the given files (name -> text)."""
    (root / "logic").mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        (root / "logic" / name).write_bytes(text.encode())
    return root


@pytest.fixture
def hand_folder(tmp_path, use_data_path):
    """Points the configuration at a folder of hand-written files."""
    def make(files):
        use_data_path(write_folder(tmp_path, files))
    return make


@pytest.fixture
def generated(logic_folder, use_data_path):
    use_data_path(logic_folder)


def bits_of(code, n):
    value = int(code, 16)
    return [value >> c & 1 for c in range(2**n)]


# Construction and numbering

def test_three_by_five(hand_folder):
    hand_folder({"0_1_0n_0p.dat": "a\nb\nc\n", "1_1_0n_1p.dat": "0\n1\n2\n3\n4"})
    g = _varn.ParameterGraph(_varn.Network("A :\nB : A"))
    assert (g.size(), g.fixedordersize(), g.reorderings(), g.dimension()) == (15, 15, 1, 2)
    assert (g.logicsize(0), g.logicsize(1), g.ordersize(0), g.ordersize(1)) == (3, 5, 1, 1)
    assert [l.hex() for l in g.parameter(7).logic()] == ["b", "2"]
    assert str(g) == "(ParameterGraph: 15 parameters, 2 nodes)"
    assert [g.index(g.parameter(i)) for i in range(15)] == list(range(15))
    g.parameter(14)
    with pytest.raises(RuntimeError, match="^ParameterGraph::parameter Index out of bounds$"):
        g.parameter(15)


@pytest.mark.parametrize("method", ["logicsize", "ordersize", "factorgraph"])
def test_node_out_of_range(hand_folder, method):
    hand_folder({"0_1_0n_0p.dat": "0\n1\n"})
    g = _varn.ParameterGraph(_varn.Network("A :"))
    with pytest.raises(IndexError, match=f"ParameterGraph::{method}.*1"):
        getattr(g, method)(1)


def test_lines_are_codes_as_written(hand_folder):
    hand_folder({"0_1_0n_0p.dat": "0\r\n 1\r\n\r\n1 \r\n", "1_1_0n_1p.dat": "0\n 1\n\n1 \n"})
    g = _varn.ParameterGraph(_varn.Network("A :\nB : A"))
    assert g.factorgraph(0) == g.factorgraph(1) == ["0", " 1", "", "1 "]


@pytest.mark.parametrize(
    "spec, name",
    [
        ("A :", "0_1_0n_0p.dat"),
        ("A : : E", "0_1_0n_0p_E.dat"),
        ("A : (~B + C)(D)\nB :\nC :\nD :", "3_1_1n_2p.dat"),
        ("A : (~B + C)(D) : E\nB :\nC :\nD :", "3_1_1n_2p_E.dat"),
    ],
)
def test_missing_file_names_the_file(tmp_path, use_data_path, spec, name):
    use_data_path(tmp_path / "res")
    with pytest.raises(RuntimeError) as error:
        _varn.ParameterGraph(_varn.Network(spec))
    assert str(error.value) == f"Error: Could not find logic resource {tmp_path}/res/logic/{name}.\n"


def test_index_of_foreign_codes_and_shapes(hand_folder):
    hand_folder({"0_1_0n_0p.dat": "0\n1\n", "1_1_0n_1p.dat": "0\n2\n3\n"})
    net = _varn.Network("A :\nB : A")
    g = _varn.ParameterGraph(net)
    LP, OP = _varn.LogicParameter, _varn.OrderParameter
    orders = [OP(1, 0), OP(1, 0)]
    assert g.index(_varn.Parameter([LP(0, 1, "1"), LP(1, 1, "3")], orders, net)) == 5
    assert g.index(_varn.Parameter([LP(0, 1, "1"), LP(1, 1, "1")], orders, net)) == NOT_FOUND
    assert g.index(_varn.Parameter([LP(0, 1, "1"), LP(1, 1, "03")], orders, net)) == NOT_FOUND
    assert g.index(_varn.Parameter([LP(0, 1, "1"), LP(1, 1, "3")], [OP(1, 0), OP(2, 1)], net)) == NOT_FOUND
    assert g.index(_varn.Parameter(net)) == NOT_FOUND


def test_empty_file_gives_no_parameters(hand_folder):
    hand_folder({"0_1_0n_0p.dat": "0\n1\n", "1_1_0n_1p.dat": ""})
    g = _varn.ParameterGraph(_varn.Network("A :\nB : A"))
    assert (g.size(), g.logicsize(1)) == (0, 0)
    with pytest.raises(RuntimeError, match="Index out of bounds"):
        g.parameter(0)


def test_network_without_nodes(hand_folder):
    hand_folder({})
    g = _varn.ParameterGraph(_varn.Network())
    assert (g.size(), g.dimension(), g.fixedordersize(), g.reorderings()) == (1, 0, 1, 1)
    assert g.index(g.parameter(0)) == 0
    assert g.adjacencies(0) == []


def test_default_graph():
    g = _varn.ParameterGraph()
    assert (g.size(), g.dimension(), g.fixedordersize(), g.reorderings()) == (0, 0, 0, 0)
    assert str(g) == "(ParameterGraph: 0 parameters, 0 nodes)"


def test_too_many_parameters_overflow(generated):
    # Six nodes reading the 3287-line file: 3287^6 > 2^64.
    names = "ABCDEF"
    spec = "\n".join(f"{x} : " + " + ".join(y for y in names if y != x) for x in names)
    with pytest.raises(OverflowError, match="2\\^64"):
        _varn.ParameterGraph(_varn.Network(spec))


def test_pickle_reads_files_again(hand_folder):
    hand_folder({"0_1_0n_0p.dat": "0\n1\n", "1_1_0n_1p.dat": "0\n2\n3\n"})
    g = _varn.ParameterGraph(_varn.Network("A :\nB : A"))
    h = pickle.loads(pickle.dumps(g))
    assert h.size() == g.size()
    assert [h.parameter(i).stringify() for i in range(h.size())] == [
        g.parameter(i).stringify() for i in range(g.size())]
    with pytest.raises(RuntimeError, match="^Unpickling ParameterGraph object: Invalid state!$"):
        _varn.ParameterGraph.__new__(_varn.ParameterGraph).__setstate__(())


def test_later_path_changes_do_not_affect_a_graph(hand_folder, tmp_path, use_data_path):
    hand_folder({"0_1_0n_0p.dat": "0\n1\n"})
    g = _varn.ParameterGraph(_varn.Network("A :"))
    use_data_path(tmp_path / "elsewhere")
    assert g.factorgraph(0) == ["0", "1"] and g.parameter(1).logic()[0].hex() == "1"


# With the generated folder

NETWORKS = [
    "X : ~Y\nY : ~X",
    "A : (B)(~C)\nB : B\nC : C",
    "X : (~A + B)(C) : E\nA : X\nB : ~A + X\nC : B",
    "A : ~A + B + C + D + E\nB : A\nC : ~A\nD : A\nE : A",
    "P : (Q)(R)\nQ : (~P)(R)\nR : P + ~Q",
]


def test_toggle_has_nine_parameters(generated):
    assert _varn.ParameterGraph(_varn.Network("X : ~Y\nY : ~X")).size() == 9


@pytest.mark.parametrize("spec", NETWORKS)
def test_index_inverts_parameter(generated, spec):
    g = _varn.ParameterGraph(_varn.Network(spec))
    step = max(1, g.size() // 3000)
    for i in range(0, g.size(), step):
        assert g.index(g.parameter(i)) == i


@pytest.mark.parametrize("spec", NETWORKS[:3] + NETWORKS[4:])
def test_adjacencies_are_symmetric(generated, spec):
    g = _varn.ParameterGraph(_varn.Network(spec))
    lists = {i: g.adjacencies(i) for i in range(g.size())}
    for i, neighbours in lists.items():
        assert i not in neighbours and neighbours == sorted(set(neighbours))
        for j in neighbours:
            assert i in lists[j]
        assert neighbours == g.adjacencies(i, "pre") == g.adjacencies(i, "fixedorder") == \
            g.adjacencies(index=i, type="codim1")


@pytest.mark.parametrize("kind", ["Pre", "codim2"])
def test_invalid_adjacency_type(generated, kind):
    g = _varn.ParameterGraph(_varn.Network("X : ~Y\nY : ~X"))
    for i in (0, g.size()):
        with pytest.raises(RuntimeError, match="^Invalid adjacency type!$"):
            g.adjacencies(i, kind)
    with pytest.raises(RuntimeError, match="Index out of bounds"):
        g.adjacencies(g.size())


def test_adjacencies_of_a_complete_file(hand_folder):
    # The file lists every one-digit code of a one-input node.
    hand_folder({"1_1_0n_1p.dat": "".join(f"{c:X}\n" for c in range(16))})
    g = _varn.ParameterGraph(_varn.Network("A : A"))
    for i in range(16):
        expected = sorted(int(l.hex(), 16) for l in g.parameter(i).logic()[0].adjacencies())
        assert g.adjacencies(i) == expected


def test_single_code_node_has_no_neighbours(hand_folder):
    hand_folder({"0_1_0n_0p.dat": "1\n", "1_1_0n_1p.dat": "0\n1\n2\n3\n"})
    g = _varn.ParameterGraph(_varn.Network("A :\nB : A"))
    # Node A contributes nothing; B's codes 0..3 at weight 1.
    assert g.adjacencies(1) == [0, 3]


# Nodes whose inputs are not listed repressors first

def test_codes_follow_the_node_input_order(generated, logic_folder):
    net = _varn.Network("A : (B)(~C)\nB : B\nC : C")
    assert net.inputs(0) == [1, 2]  # B (activating) before C (repressing)
    g = _varn.ParameterGraph(net)
    with open(f"{logic_folder}/logic/2_1_1n_1p.dat") as f:
        lines = f.read().split("\n")[:-1]
    assert g.logicsize(0) == len(lines) == 6
    codes = g.factorgraph(0)
    assert [len(c) for c in codes] == [len(c) for c in lines]
    for code in codes:
        t = bits_of(code, 2)  # bit 0: B, bit 1: C
        assert t[0b00] <= t[0b01] and t[0b10] <= t[0b11]  # non-decreasing in B
        assert t[0b00] >= t[0b10] and t[0b01] >= t[0b11]  # non-increasing in C
    # The same logics as the file's, with the two inputs swapped.
    def swap(line):  # file bit 0 is C, bit 1 is B
        return f"{sum((int(line, 16) >> c & 1) << ((c & 1) << 1 | c >> 1) for c in range(4)):X}"
    swapped = {swap(line) for line in lines}
    assert set(codes) == swapped
    assert [g.index(g.parameter(i)) for i in range(g.size())] == list(range(g.size()))


def test_nodes_in_file_order_keep_their_lines(generated, logic_folder):
    g = _varn.ParameterGraph(_varn.Network("A : (~B)(C)\nB : B\nC : C"))
    with open(f"{logic_folder}/logic/2_1_1n_1p.dat") as f:
        assert g.factorgraph(0) == f.read().split("\n")[:-1]


def test_reordered_three_input_node(generated):
    # Inputs [B, C, D] with C repressing: file order [C, B, D].
    net = _varn.Network("A : (B)(~C)(D)\nB : B\nC : C\nD : D")
    assert net.inputs(0) == [1, 2, 3]
    g = _varn.ParameterGraph(net)
    for code in g.factorgraph(0):
        t = bits_of(code, 3)
        for c in range(8):
            if not c & 1:
                assert t[c] <= t[c | 1]  # B activates
            if not c & 4:
                assert t[c] <= t[c | 4]  # D activates
            if not c & 2:
                assert t[c] >= t[c | 2]  # C represses
    assert [g.index(g.parameter(i)) for i in range(g.size())] == list(range(g.size()))
