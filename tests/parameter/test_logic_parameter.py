import pickle

import pytest
from hypothesis import given
from hypothesis import strategies as st

import _varn

LP = _varn.LogicParameter


def table(p):
    n, m = p.numInputs(), p.numOutputs()
    return [p([bool(c >> i & 1) for i in range(n)], b) for c in range(2**n) for b in range(m)]


@pytest.mark.parametrize(
    "n, m, code, bits",
    [
        (2, 1, "E", [False, True, True, True]),
        (1, 2, "D", [True, False, True, True]),
        (1, 1, "FE", [False, True]),  # surplus high bits are dropped
        (3, 1, "1", [True] + [False] * 7),  # missing high bits are false
        (2, 1, "e", [False, True, True, True]),  # lower case: same low four bits
        (3, 1, "A5", [True, False, True, False, False, True, False, True]),
        (0, 1, "1", [True]),
        (0, 1, "", [False]),
    ],
)
def test_table(n, m, code, bits):
    p = LP(n, m, code)
    assert table(p) == bits
    assert p.hex() == code and p.numInputs() == n and p.numOutputs() == m


def test_two_input_code_e():
    p = LP(2, 1, "E")
    assert [p.bin(c) for c in range(4)] == [0, 1, 1, 1]
    assert p([False, False], 0) is False
    assert p([True, False], 0) is True
    assert p.stringify() == str(p) == '[2,1,"E"]'


def test_bin_counts_leading_true_bits():
    p = LP(1, 2, "D")
    assert (p.bin(0), p.bin(1)) == (1, 2)
    assert [LP(0, 3, c).bin(0) for c in "0123"] == [0, 1, 0, 2]


def test_call_ignores_trailing_false_flags():
    assert LP(1, 1, "2")([True, False, False], 0) is True


@pytest.mark.parametrize(
    "call",
    [
        lambda p: p.bin(4),
        lambda p: p([False, False], 1),
        lambda p: p([False, False, True], 0),
        lambda p: p([False] * 70 + [True], 0),
        lambda p: LP()([], 0),
        lambda p: LP().bin(1),
    ],
)
def test_out_of_range(call):
    with pytest.raises(IndexError):
        call(LP(2, 1, "E"))


def test_range_message_names_method_and_value():
    with pytest.raises(IndexError, match="LogicParameter::bin: index 4"):
        LP(2, 1, "E").bin(4)


def test_table_too_large_is_refused():
    with pytest.raises(ValueError):
        LP(64, 1, "F")


@pytest.mark.parametrize(
    "text, n, m, code",
    [
        ('[2,1,"E"]', 2, 1, "E"),
        ('[2,1,"e"]', 2, 1, ""),  # lower case becomes blanks
        ('[3,1,"0FA"]', 3, 1, "0FA"),
        ('[3,1,"FeA"]', 3, 1, "F"),
        ("", 0, 0, ""),
        ("[2]", 2, 0, ""),
        ('  4 , 1 ,"ABCD" ,"99"', 4, 1, "ABCD"),
    ],
)
def test_parse(text, n, m, code):
    p = LP()
    p.parse(text)
    assert (p.numInputs(), p.numOutputs(), p.hex()) == (n, m, code)
    assert p == LP(n, m, code)


def test_equality_compares_codes_as_texts():
    assert LP(2, 1, "E") == LP(2, 1, "E")
    assert LP(2, 1, "E") != LP(2, 1, "0E")
    assert LP(2, 1, "E") != LP(3, 1, "E")
    assert LP(2, 1, "E") != LP(2, 2, "E")
    assert LP() != "E"


def test_unhashable():
    with pytest.raises(TypeError):
        hash(LP())


def test_adjacencies_flip_every_bit_from_the_left():
    assert [q.hex() for q in LP(2, 1, "E").adjacencies()] == ["6", "A", "C", "F"]
    assert [q.hex() for q in LP(3, 1, "0F").adjacencies()] == [
        "8F", "4F", "2F", "1F", "07", "0B", "0D", "0E",
    ]
    assert all((q.numInputs(), q.numOutputs()) == (3, 1) for q in LP(3, 1, "0F").adjacencies())


def test_adjacency_beyond_the_table_keeps_the_table_but_not_equality():
    p = LP(1, 1, "2")
    high = p.adjacencies()[0]
    assert high.hex() == "A" and table(high) == table(p) and high != p


def test_empty_parameter():
    p = LP()
    assert (p.numInputs(), p.numOutputs(), p.hex(), p.adjacencies()) == (0, 0, "", [])
    assert p.stringify() == '[0,0,""]'


@pytest.mark.parametrize("args", [(), (2, 1, "E"), (3, 1, "0fA"), (1, 2, "D")])
def test_pickle_round_trip(args):
    p = LP(*args)
    q = pickle.loads(pickle.dumps(p))
    assert q == p and table(q) == table(p)
    assert p.__getstate__() == ((args[0], args[1], args[2]) if args else (0, 0, ""))


@pytest.mark.parametrize("state", [(), (2, 1), (2, 1, "E", 0)])
def test_bad_pickle_state(state):
    with pytest.raises(RuntimeError) as error:
        LP.__new__(LP).__setstate__(state)
    assert str(error.value) == "Unpickling LogicParameter object: Invalid state!"


@given(st.integers(0, 4), st.integers(0, 3), st.text("0123456789ABCDEF", max_size=6))
def test_stringify_is_read_back(n, m, code):
    p = LP(n, m, code)
    q = LP()
    q.parse(p.stringify())
    assert q == p and table(q) == table(p)
