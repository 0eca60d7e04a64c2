import itertools
import pickle

import pytest
from hypothesis import given
from hypothesis import strategies as st

import _varn

OP = _varn.OrderParameter


def test_rank_three():
    assert OP(3, 3).permutation() == [1, 2, 0]
    assert OP([1, 2, 0]).index() == 3
    assert OP(3, 3) == OP([1, 2, 0])


@pytest.mark.parametrize("m", range(6))
def test_ranks_are_lexicographic(m):
    perms = [list(p) for p in itertools.permutations(range(m))]
    assert [OP(m, k).permutation() for k in range(len(perms))] == perms
    assert [OP(p).index() for p in perms] == list(range(len(perms)))


def test_rank_is_kept_unreduced():
    p = OP(3, 6)
    assert p.permutation() == [0, 1, 2] and p.index() == 6
    assert p != OP(3, 0)


def test_size_one():
    p = OP(1, 0)
    assert (p.permutation(), p(0), p.inverse(0), p.stringify(), str(p)) == ([0], 0, 0, "[0]", "[0]")
    assert p.adjacencies() == []


def test_inverse():
    p = OP([2, 0, 3, 1])
    assert [p.inverse(p(i)) for i in range(4)] == [0, 1, 2, 3]
    assert [p.inverse(j) for j in range(4)] == [1, 3, 0, 2]


def test_adjacencies_swap_neighbours_in_order():
    adj = OP([2, 0, 1]).adjacencies()
    assert [q.permutation() for q in adj] == [[0, 2, 1], [2, 1, 0]]
    assert [q.index() for q in adj] == [1, 5]


@pytest.mark.parametrize(
    "text, perm",
    [("[2,0,1]", [2, 0, 1]), ("[-1, -0]", [1, 0]), ("", []), ("[]", []), (" 0 x 1", [0, 1])],
)
def test_parse(text, perm):
    p = OP()
    p.parse(text)
    assert p.permutation() == perm and p.size() == len(perm)


def test_parse_then_pickle_keeps_size_and_index():
    p = OP()
    p.parse("[2,0,1]")
    assert p.index() == 4
    assert p.__getstate__() == (3, 4)
    assert pickle.loads(pickle.dumps(p)) == p


def test_empty_order():
    p = OP()
    assert (p.size(), p.index(), p.permutation(), p.stringify(), p.adjacencies()) == (0, 0, [], "[]", [])


@pytest.mark.parametrize("args", [(), (3, 4), (3, 6), (5, 119), ([1, 0],)])
def test_pickle_round_trip(args):
    p = OP(*args)
    q = pickle.loads(pickle.dumps(p))
    assert q == p and q.permutation() == p.permutation()


@pytest.mark.parametrize("state", [(), (3,), (3, 4, 5)])
def test_bad_pickle_state(state):
    with pytest.raises(RuntimeError) as error:
        OP.__new__(OP).__setstate__(state)
    assert str(error.value) == "Unpickling OrderParameter object: Invalid state!"


@pytest.mark.parametrize(
    "call, error",
    [
        (lambda: OP(3, 0)(3), IndexError),
        (lambda: OP(3, 0).inverse(3), IndexError),
        (lambda: OP()(0), IndexError),
        (lambda: OP([0, 2]), IndexError),
        (lambda: OP([1, 1]), ValueError),
        (lambda: OP().parse("[-1]"), IndexError),  # reads as [1], which is no permutation
    ],
)
def test_rejected_arguments(call, error):
    with pytest.raises(error):
        call()


def test_unhashable_and_foreign_comparison():
    with pytest.raises(TypeError):
        hash(OP())
    assert OP() != 0


@given(st.permutations(list(range(7))))
def test_permutation_and_rank_agree(perm):
    p = OP(perm)
    assert OP(len(perm), p.index()).permutation() == perm
    q = OP()
    q.parse(p.stringify())
    assert q == p
