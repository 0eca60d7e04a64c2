"""Every index-like argument of every bound method, at its boundaries.

Each row names a method, how to build the object, how to call it with one
value in the argument under test, and the bound below which the value is
valid. The value is swept over 0, bound - 1, bound, bound + 1, 2^63, 2^64 - 1,
2^64 and -1. Below the bound the method must answer; at or above it the row
says what is allowed: "checked" rows must raise IndexError, "unchecked" rows
(documented to answer without a range check) may answer or raise. Values that
do not fit an unsigned 64-bit integer must be refused by conversion (TypeError).
Nothing may crash; under tools/test-sanitized.sh nothing may read out of bounds.

A new class adds its rows to ROWS.
"""
import pathlib
import tempfile

import pytest

import _varn

U64 = 2**64
REFUSED = (IndexError, ValueError, RuntimeError, OverflowError)


def network():
    # Node A has both nodes as inputs and A feeds both nodes, so every pair with
    # one end 0 or 1 and the other end 0 is an edge.
    return _varn.Network("A : A + B\nB : ~A : E")


def domain():
    return _varn.Domain([2, 3])


def annotation():
    a = _varn.Annotation()
    a.append("FP { 0, 1 }")
    a.append("FC")
    return a


def empty_domain():
    return _varn.Domain()


def single_gene_query():
    # Gene X has 4 codes and Y 3, so 3 reduced parameters and 12 in all; the
    # logic files are read at construction only.
    config = _varn.configuration()
    saved = config.get_path()
    with tempfile.TemporaryDirectory() as root:
        folder = pathlib.Path(root, "logic")
        folder.mkdir()
        (folder / "1_1_0n_1p.dat").write_text("0\n1\n2\n3\n")
        (folder / "1_1_1n_0p.dat").write_text("0\n1\n3\n")
        config.set_path(root)
        try:
            return _varn.NewComputeSingleGeneQuery(_varn.Network("X : Y\nY : ~X"), "X", lambda full: "a")
        finally:
            config.set_path(saved)


# (name, make object, call with value, bound, checked)
ROWS = [
    ("Network.name", network, lambda o, v: o.name(v), 2, True),
    ("Network.inputs", network, lambda o, v: o.inputs(v), 2, True),
    ("Network.outputs", network, lambda o, v: o.outputs(v), 2, True),
    ("Network.logic", network, lambda o, v: o.logic(v), 2, True),
    ("Network.essential", network, lambda o, v: o.essential(v), 2, True),
    ("Network.num_thresholds", network, lambda o, v: o.num_thresholds(v), 2, True),
    ("Network.interaction(source)", network, lambda o, v: o.interaction(v, 0), 2, True),
    ("Network.interaction(target)", network, lambda o, v: o.interaction(0, v), 2, True),
    ("Network.order(source)", network, lambda o, v: o.order(v, 0), 2, True),
    ("Network.order(target)", network, lambda o, v: o.order(0, v), 2, True),
    ("empty Network.name", _varn.Network, lambda o, v: o.name(v), 0, True),
    ("empty Network.inputs", _varn.Network, lambda o, v: o.inputs(v), 0, True),
    ("empty Network.interaction", _varn.Network, lambda o, v: o.interaction(v, v), 0, True),
    ("empty Network.order", _varn.Network, lambda o, v: o.order(v, v), 0, True),
    ("LogicParameter.bin", lambda: _varn.LogicParameter(2, 1, "E"), lambda o, v: o.bin(v), 4, True),
    ("LogicParameter.__call__(bin)", lambda: _varn.LogicParameter(2, 1, "E"),
     lambda o, v: o([True, False], v), 1, True),
    ("LogicParameter(n)", lambda: None, lambda o, v: _varn.LogicParameter(v, 1, "E"), 21, False),
    ("LogicParameter(m) with n=0", lambda: None, lambda o, v: _varn.LogicParameter(0, v, "E"), 1 << 20, False),
    ("empty LogicParameter.bin", _varn.LogicParameter, lambda o, v: o.bin(v), 1, True),
    ("empty LogicParameter.__call__", _varn.LogicParameter, lambda o, v: o([], v), 0, True),
    ("OrderParameter.__call__", lambda: _varn.OrderParameter(3, 3), lambda o, v: o(v), 3, True),
    ("OrderParameter.inverse", lambda: _varn.OrderParameter(3, 3), lambda o, v: o.inverse(v), 3, True),
    ("OrderParameter(m, k)(k)", lambda: None, lambda o, v: _varn.OrderParameter(3, v).permutation(), U64, False),
    ("OrderParameter(m, k)(m)", lambda: None, lambda o, v: _varn.OrderParameter(v, 1).permutation(), 1 << 10, False),
    ("OrderParameter(permutation) value", lambda: None, lambda o, v: _varn.OrderParameter([v]), 1, True),
    ("empty OrderParameter.__call__", _varn.OrderParameter, lambda o, v: o(v), 0, True),
    ("empty OrderParameter.inverse", _varn.OrderParameter, lambda o, v: o.inverse(v), 0, True),
    ("Annotation.__getitem__", annotation, lambda o, v: o[v], 2, True),
    ("empty Annotation.__getitem__", _varn.Annotation, lambda o, v: o[v], 0, True),
    ("Domain.left", domain, lambda o, v: o.left(v), 2, True),
    ("Domain.right", domain, lambda o, v: o.right(v), 2, True),
    ("Domain.isMin", domain, lambda o, v: o.isMin(v), 2, True),
    ("Domain.isMax", domain, lambda o, v: o.isMax(v), 2, True),
    # Moving past the last cell is how a walk ends: documented to answer.
    ("Domain.setIndex", domain, lambda o, v: (o.setIndex(v), list(o), str(o), o.isValid()), 6, False),
    ("Domain(limits)", lambda: None, lambda o, v: str(_varn.Domain([2, v, 3])), 2**61, False),
    ("empty Domain.left", empty_domain, lambda o, v: o.left(v), 0, True),
    ("empty Domain.isMax", empty_domain, lambda o, v: o.isMax(v), 0, True),
    ("empty Domain.setIndex", empty_domain, lambda o, v: (o.setIndex(v), str(o), o.isValid()), U64, False),
    ("NewComputeSingleGeneQuery.__call__", single_gene_query, lambda o, v: o(v), 3, True),
    ("NewComputeSingleGeneQuery.full_parameter_index(reduced)", single_gene_query,
     lambda o, v: o.full_parameter_index(v, 0), 3, True),
    ("NewComputeSingleGeneQuery.full_parameter_index(gene)", single_gene_query,
     lambda o, v: o.full_parameter_index(0, v), 4, True),
    ("NewComputeSingleGeneQuery.reduced_parameter_index", single_gene_query,
     lambda o, v: o.reduced_parameter_index(v), 12, True),
]


def values(bound):
    below = [0, bound - 1] if bound > 0 else []
    above = [bound, bound + 1, 2**63, U64 - 1]
    return [(v, True) for v in below] + [(v, False) for v in above if v < U64]


CASES = [
    pytest.param(make, call, value, valid, checked, id=f"{name}-{value}")
    for name, make, call, bound, checked in ROWS
    for value, valid in values(bound)
]


@pytest.mark.parametrize("make, call, value, valid, checked", CASES)
def test_boundary(make, call, value, valid, checked):
    obj = make()
    if valid:
        call(obj, value)
    elif checked:
        with pytest.raises(IndexError):
            call(obj, value)
    else:
        try:
            call(obj, value)
        except REFUSED:
            pass


@pytest.mark.parametrize("name, make, call", [pytest.param(n, mk, c, id=n) for n, mk, c, _, _ in ROWS])
@pytest.mark.parametrize("value", [-1, U64, -(2**63)])
def test_values_outside_uint64_are_refused_by_conversion(name, make, call, value):
    with pytest.raises(TypeError):
        call(make(), value)


@pytest.mark.parametrize("length", [0, 1, 2, 3, 4096])
def test_logic_call_with_an_input_beyond_the_inputs_is_refused(length):
    # The combination list is itself an index: an input that is on beyond the
    # node's inputs has no row in the table.
    p = _varn.LogicParameter(2, 1, "E")
    call = lambda: p([False] * length + [True], 0)  # noqa: E731
    if length < 2:
        call()
    else:
        with pytest.raises(IndexError):
            call()
