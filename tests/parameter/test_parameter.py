"""Parameter: labelling of domains, walls, regulators and the text forms."""
import itertools
import pickle
import random

import pytest

import _varn

LP = _varn.LogicParameter
OP = _varn.OrderParameter


def make(spec, codes):
    """Parameter of the network spec with one code per node (one output, order [0])."""
    net = _varn.Network(spec)
    logic = [LP(len(net.inputs(j)), 1, code) for j, code in enumerate(codes)]
    return _varn.Parameter(logic, [OP(1, 0) for _ in codes], net)


def domains(n):
    """Every domain of an n-node network as a Domain positioned on it, in index order."""
    for x in range(2**n):
        d = _varn.Domain([2] * n)
        d.setIndex(x)
        yield x, d


def reference_labelling(p):
    """Label words computed domain by domain from the definition."""
    net = p.network()
    n = net.size()
    words = []
    for x in range(2**n):
        word = 0
        for j in range(n):
            level = sum(((x >> s) & 1) << h for h, s in enumerate(net.inputs(j)))
            m = p.logic()[j].bin(level)
            xj = (x >> j) & 1
            word |= (1 << (n + j) if xj < m else 0) | (1 << j if xj > m else 0)
        words.append(word)
    return words


def assert_walls_agree_with_labelling(p):
    n = p.network().size()
    words = p.labelling()
    for x, d in domains(n):
        assert p.attracting(d) == (words[x] == 0)
        for j in range(n):
            assert p.absorbing(d, j, -1) == bool(words[x] >> j & 1)
            assert p.absorbing(d, j, 1) == bool(words[x] >> (n + j) & 1)


TOGGLE = ("A : ~B\nB : A", ["1", "2"])


def test_labelling_of_the_toggle():
    p = make(*TOGGLE)
    assert p.labelling() == [4, 8, 2, 1]
    assert p.labelling() == reference_labelling(p)


def test_walls_read_inputs_by_level():
    # In domain (0, 0) the code of A is true (its repressor B is off), so A
    # flows up: the domain is not attracting, and that is what its label says.
    p = make(*TOGGLE)
    d = _varn.Domain([2, 2])
    assert p.attracting(d) is False
    assert p.absorbing(d, 0, 1) is True and p.absorbing(d, 1, 1) is False
    assert_walls_agree_with_labelling(p)


@pytest.mark.parametrize(
    "spec, codes",
    [
        ("A : A", ["2"]),  # self-activation: both domains attracting
        ("A : ~A", ["1"]),  # self-repression: neither is
        ("A : B\nB : C\nC : A", ["2", "2", "2"]),
        ("X : (A)(~B)\nA : A\nB : B", ["4", "2", "2"]),
        ("X : ~A + B : E\nA :\nB : X", ["D", "1", "2"]),
        ("X : X + Y\nY : ~X", ["E", "1"]),
    ],
)
def test_labelling_and_walls_small(spec, codes):
    p = make(spec, codes)
    assert p.labelling() == reference_labelling(p)
    assert_walls_agree_with_labelling(p)


def random_spec(rng, n):
    names = [f"N{j}" for j in range(n)]
    lines = []
    for j in range(n):
        inputs = rng.sample(names, rng.randint(0, min(3, n)))
        terms = [("~" if rng.random() < 0.4 else "") + s for s in inputs]
        text = ""
        for k, term in enumerate(terms):
            text += (" + " if k and rng.random() < 0.5 else ")(" if k else "(") + term
        lines.append(f"{names[j]} : {text + ')' if text else ''}")
    return "\n".join(lines)


@pytest.mark.parametrize("seed", range(12))
def test_walls_agree_with_labelling_on_random_parameters(seed, logic_folder, use_data_path):
    use_data_path(logic_folder)
    rng = random.Random(seed)
    net = _varn.Network(random_spec(rng, rng.randint(1, 5)))
    graph = _varn.ParameterGraph(net)
    for i in rng.sample(range(graph.size()), min(graph.size(), 8)):
        p = graph.parameter(i)
        assert p.labelling() == reference_labelling(p)
        assert_walls_agree_with_labelling(p)


def test_labelling_of_an_empty_network():
    assert _varn.Parameter(_varn.Network()).labelling() == [0]


def test_labelling_rejects_more_than_32_nodes():
    spec = "\n".join(f"N{j} : N{j}" for j in range(33))
    with pytest.raises(ValueError, match="32"):
        make(spec, ["2"] * 33).labelling()


def test_labelling_limit_admits_32_nodes():
    # 32 nodes pass the size check and reach the next one (the words of a
    # complete parameter would take 32 GiB, so none is built here).
    with pytest.raises(ValueError, match="0 logics"):
        _varn.Parameter(_varn.Network("\n".join(f"N{j} : N{j}" for j in range(32)))).labelling()


@pytest.mark.parametrize("method", ["labelling", "stringify", "partialorders"])
def test_lists_without_one_entry_per_node_are_rejected(method):
    p = _varn.Parameter(_varn.Network("A : B\nB : A"))
    with pytest.raises(ValueError, match="0 logics and 0 orders for a network of 2 nodes"):
        getattr(p, method)()


def test_parameter_of_network_only():
    p = _varn.Parameter(_varn.Network("A : B\nB : A"))
    assert p.logic() == [] and p.order() == []
    assert p.network().size() == 2


@pytest.mark.parametrize(
    "spec, variable, expected",
    [
        ("A : B\nB : A", 0, 1),
        ("A : A\nB : A\nC : A", 0, 0),  # outputs [A, B, C]: the first one
        ("A : A\nB : A\nC : B", 2, 3),  # no outputs: the number of nodes
    ],
)
def test_regulator(spec, variable, expected):
    net = _varn.Network(spec)
    p = make(spec, ["0"] * net.size())
    assert p.regulator(variable, 0) == expected


def test_regulator_out_of_range():
    p = make(*TOGGLE)
    with pytest.raises(IndexError):
        p.regulator(5, 0)
    with pytest.raises(IndexError):
        p.regulator(0, 1)


@pytest.mark.parametrize("x, node, direction", [(0b00, 0, -1), (0b01, 0, 1), (0b10, 1, 1), (0b00, 1, -1)])
def test_absorbing_without_wall(x, node, direction):
    p = make(*TOGGLE)
    d = _varn.Domain([2, 2])
    d.setIndex(x)
    assert p.absorbing(d, node, direction) is False


@pytest.mark.parametrize("node", [-1, 2])
def test_absorbing_node_out_of_range(node):
    with pytest.raises(IndexError):
        make(*TOGGLE).absorbing(_varn.Domain([2, 2]), node, 1)


def test_short_domain_is_rejected():
    with pytest.raises(IndexError):
        make(*TOGGLE).attracting(_varn.Domain([2]))


# Text forms

def test_stringify_and_parse_back():
    p = make(*TOGGLE)
    text = p.stringify()
    assert text == '[["A",[1,1,"1"],[0]],["B",[1,1,"2"],[0]]]' == str(p)
    q = make(TOGGLE[0], ["0", "0"])
    q.parse(text)
    assert q.stringify() == text
    assert [l.hex() for l in q.logic()] == ["1", "2"]


def test_empty_network_text():
    p = _varn.Parameter(_varn.Network())
    assert p.stringify() == "[]"
    q = make(*TOGGLE)
    q.parse("[]")
    assert q.logic() == [] and q.order() == []


def test_parse_reads_null_and_short_entries_as_empty():
    p = make(*TOGGLE)
    p.parse('[["A",[1,1,"0"],[0]],null,["C"]]')
    assert [l.hex() for l in p.logic()] == ["0", "", ""]
    assert [o.size() for o in p.order()] == [1, 0, 0]
    assert p.network().size() == 2  # the network stays


@pytest.mark.parametrize(
    "text, error, message",
    [
        ("[[", ValueError, "parse error - unexpected '"),
        ("[1]", ValueError, "cannot use operator\\[\\] with number"),
    ],
)
def test_parse_errors(text, error, message):
    with pytest.raises(error, match=message):
        make(*TOGGLE).parse(text)


def test_failed_parse_keeps_entries_read():
    p = make(*TOGGLE)
    with pytest.raises(ValueError):
        p.parse('[["A",[1,1,"3"],[0]],"x"]')
    assert [l.hex() for l in p.logic()] == ["3", ""]


@pytest.mark.parametrize(
    "spec, c, expected",
    [
        ("X : (A + B)(C + D)\nA :\nB :\nC :\nD :", 0, "p0 = b[X]"),
        ("X : (A + B)(C + D)\nA :\nB :\nC :\nD :", 7, "p7 = W[A->X] + W[B->X]W[C->X] + b[X]"),
        ("X : (~A + B)(C + D)\nA :\nB :\nC :\nD :", 1, "p1 =  - W[A->X] + b[X]"),
        ("X : (~A + B)(C + D)\nA :\nB :\nC :\nD :", 6, "p6 = W[B->X]W[C->X] + b[X]"),
        ("X : (~A + ~B)(C + D)\nA :\nB :\nC :\nD :", 3, "p3 =  - W[A->X] - W[B->X] + b[X]"),
        # factors [C] and [A, B] (fewer inputs first): inputs [C, A, B]
        ("X : (~A + B)(C)\nA :\nB :\nC :", 7, "p7 = W[C->X] - W[A->X] + W[B->X] + b[X]"),
        ("X : A\nA : ", 5, "p5 = W[A->X] + b[X]"),  # bits beyond the inputs are ignored
    ],
)
def test_input_polynomial(spec, c, expected):
    net = _varn.Network(spec)
    assert _varn.Parameter(net).input_polynomial(c, net.index("X")) == expected


def test_input_polynomial_of_node_without_inputs():
    net = _varn.Network("X : A\nA :")
    assert _varn.Parameter(net).input_polynomial(5, 1) == "p5 = B[A]"


def test_output_threshold():
    p = make(*TOGGLE)
    assert p.output_threshold(0, 0) == "t0 = T[A->B]"
    with pytest.raises(IndexError):
        p.output_threshold(1, 0)


@pytest.mark.parametrize(
    "kind, expected",
    [
        ("", "A : (p1, t0, p0)\nB : (p0, t0, p1)"),
        ("t", "A : (p1, t0, p0)\nB : (p0, t0, p1)"),
        ("T", "A : (p1, T[A->B], p0)\nB : (p0, T[B->A], p1)"),
    ],
)
def test_partialorders(kind, expected):
    assert make(*TOGGLE).partialorders(type=kind) == expected


def test_partialorders_default_and_invalid_type():
    p = make(*TOGGLE)
    assert p.partialorders() == p.partialorders("t")
    with pytest.raises(RuntimeError, match="^Invalid threshold type!$"):
        p.partialorders("x")


def test_partialorders_of_node_without_outputs():
    p = make("X : A\nA : A", ["2", "2"])
    assert p.partialorders("t") == "X : (p0, t0, p1)\nA : (p0, t0, p1)"
    assert p.partialorders("T") == "X : (p0, T[X->], p1)\nA : (p0, T[A->X], p1)"  # outputs of A: [X, A]


def test_pickle():
    p = make(*TOGGLE)
    q = pickle.loads(pickle.dumps(p))
    assert q.stringify() == p.stringify() and q.labelling() == p.labelling()
    assert q.network().specification() == p.network().specification()
    with pytest.raises(RuntimeError, match="^Unpickling Parameter object: Invalid state!$"):
        _varn.Parameter.__new__(_varn.Parameter).__setstate__(())
