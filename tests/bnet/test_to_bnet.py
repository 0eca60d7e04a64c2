"""to_bnet: the text, formulas that evaluate to the truth table, constants, refused names."""
import pathlib
import random
import re

import pytest

import _varn
import varn
from varn.bnet import formula

NAMES = ["a", "b", "c", "d", "e"]


def evaluate(expression, values):
    """Value of a .bnet expression (!, &, |, parentheses, 0, 1, names) under a name -> bool map.
    Translated token by token into Python, whose not/and/or have the same precedence order."""
    tokens = re.findall(r"[A-Za-z_][A-Za-z0-9_]*|[01!&|()]|\S", expression)
    words = {"!": "not", "&": "and", "|": "or", "(": "(", ")": ")", "0": "False", "1": "True"}
    python = []
    for token in tokens:
        if token in words:
            python.append(words[token])
        elif token in values:
            python.append(repr(bool(values[token])))
        else:
            raise AssertionError(f"unexpected token {token!r} in {expression!r}")
    return eval(" ".join(python), {"__builtins__": {}})


def single_node(n, code):
    """Parameter of a network whose node T reads inputs a, b, ... (in this order), with
    logic `code`; the inputs are constant."""
    lines = [f"{name} : " for name in NAMES[:n]] + ["T : " + " + ".join(NAMES[:n])]
    network = _varn.Network("\n".join(lines))
    assert [network.name(s) for s in network.inputs(n)] == NAMES[:n]
    logic = [_varn.LogicParameter(0, 1, "0") for _ in range(n)] + [_varn.LogicParameter(n, 1, code)]
    return _varn.Parameter(logic, [_varn.OrderParameter(1, 0) for _ in range(n + 1)], network)


def node_formula(text, name):
    for line in text.splitlines()[1:]:
        target, _, expression = line.partition(", ")
        if target == name:
            return expression
    raise AssertionError(f"no line for {name} in {text!r}")


def check_table(n, code):
    """T's exported formula equals its truth table on every combination, and no term of it can go."""
    parameter = single_node(n, code)
    text = varn.to_bnet(parameter)
    assert text.splitlines()[0] == "targets, factors" and text.endswith("\n")
    expression = node_formula(text, "T")
    logic = parameter.logic()[n]
    for c in range(1 << n):
        values = {NAMES[i]: c >> i & 1 for i in range(n)}
        assert evaluate(expression, values) == (logic.bin(c) == 1), (n, code, c, expression)
    terms = expression.split(" | ")
    if len(terms) > 1:
        for k in range(len(terms)):
            rest = " | ".join(terms[:k] + terms[k + 1:])
            assert any(evaluate(rest, {NAMES[i]: c >> i & 1 for i in range(n)}) != (logic.bin(c) == 1)
                       for c in range(1 << n)), f"term {terms[k]} of {expression} is redundant"


def hex_code(n, bits):
    return format(bits, "X").zfill(max(1, (1 << n) // 4))


@pytest.mark.parametrize("n", [0, 1, 2, 3])
def test_every_function_of_up_to_three_inputs(n):
    for bits in range(1 << (1 << n)):
        check_table(n, hex_code(n, bits))


@pytest.mark.parametrize("n", [4, 5])
def test_random_functions_of_four_and_five_inputs(n):
    rng = random.Random(n)
    codes = [rng.getrandbits(1 << n) for _ in range(60)]
    parity = sum(1 << c for c in range(1 << n) if bin(c).count("1") % 2)
    for bits in codes + [parity, (1 << (1 << n)) - 1 - parity]:
        check_table(n, hex_code(n, bits))


@pytest.mark.parametrize("n", [3, 4])
def test_every_admissible_logic(logic_folder, n):
    """Every threshold logic of n inputs, repressors first, as the logic folder holds them."""
    for r in range(n + 1):
        path = pathlib.Path(logic_folder, "logic", f"{n}_1_{r}n_{n - r}p.dat")
        for code in path.read_text().split():
            check_table(n, code)


@pytest.mark.parametrize("n, code, expected", [
    (0, "0", "0"),
    (0, "1", "1"),
    (2, "0", "0"),
    (2, "F", "1"),
    (1, "1", "!a"),
    (1, "2", "a"),
    (2, "E", "a | b"),
    (2, "8", "a & b"),
    (2, "6", "(a & !b) | (!a & b)"),
    (3, "E8", "(a & b) | (a & c) | (b & c)"),
    (3, "0E", "(a & !c) | (b & !c)"),
    # Minterms 0, 1, 2, 5, 6, 7: six primes, no essential one; the minimum takes three.
    (3, "E7", "(a & c) | (!a & b) | (!b & !c)"),
])
def test_formulas(n, code, expected):
    assert node_formula(varn.to_bnet(single_node(n, code)), "T") == expected


def test_whole_text():
    network = _varn.Network("X : ~Y\nY : (X)(~Z)\nZ : Z")
    logic = [_varn.LogicParameter(1, 1, "1"), _varn.LogicParameter(2, 1, "2"), _varn.LogicParameter(1, 1, "0")]
    assert [network.name(s) for s in network.inputs(1)] == ["X", "Z"]
    parameter = _varn.Parameter(logic, [_varn.OrderParameter(1, 0)] * 3, network)
    assert varn.to_bnet(parameter) == "targets, factors\nX, !Y\nY, X & !Z\nZ, 0\n"
    assert varn.to_bnet(_varn.Parameter()) == "targets, factors\n"


@pytest.mark.parametrize("spec, refused", [
    ("a-b : \nok : ", "'a-b'"),
    ("p53* : \n1x : \ngood_1 : ", "'p53*', '1x'"),
    ("and : \nTrue : \nNONE : \nx.y : ", "'and', 'True', 'NONE', 'x.y'"),
    ("not : not", "'not'"),
])
def test_names_that_are_not_identifiers(spec, refused):
    network = _varn.Network(spec)
    logic = [_varn.LogicParameter(len(network.inputs(j)), 1, "0") for j in range(network.size())]
    parameter = _varn.Parameter(logic, [_varn.OrderParameter(1, 0)] * network.size(), network)
    with pytest.raises(ValueError, match=r"node names " + re.escape(refused) + r" are not identifiers"):
        varn.to_bnet(parameter)


@pytest.mark.parametrize("logic, message", [
    ([], "the parameter has 0 logics for 2 nodes"),
    ([(1, 1, "1"), (1, 2, "1")], "the logic of node Y has 1 inputs and 2 outputs, not 1 and 1"),
    ([(2, 1, "1"), (1, 1, "1")], "the logic of node X has 2 inputs and 1 outputs, not 1 and 1"),
])
def test_parameters_that_are_not_boolean_networks(logic, message):
    network = _varn.Network("X : ~Y\nY : X")
    parameter = _varn.Parameter([_varn.LogicParameter(*args) for args in logic],
                                [_varn.OrderParameter(1, 0)] * len(logic), network)
    with pytest.raises(ValueError, match=re.escape(message)):
        varn.to_bnet(parameter)


def test_formula_uses_the_input_names_in_input_order():
    assert formula([False, True, False, False], ["q", "p"]) == "q & !p"
