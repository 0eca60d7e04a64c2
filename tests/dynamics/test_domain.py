import pytest

from _varn import Domain


def walk(limits):
    d = Domain(limits)
    seen = []
    while d.isValid():
        seen.append((d.index(), tuple(d)))
        d.preincrement()
    return d, seen


def test_walk_visits_cells_in_mixed_radix_order():
    d, seen = walk([2, 3])
    assert seen == [(0, (0, 0)), (1, (1, 0)), (2, (0, 1)), (3, (1, 1)), (4, (0, 2)), (5, (1, 2))]
    assert not d.isValid()
    assert d.index() == 6
    assert list(d) == [0, 0]


@pytest.mark.parametrize(
    "limits, cells",
    [([], [(0, ())]), ([1, 2], [(0, (0, 0)), (1, (0, 1))]), ([0, 3], []), ([3, 0], [])],
)
def test_walk_of_degenerate_grids(limits, cells):
    assert walk(limits)[1] == cells


def test_neighbours_and_boundaries():
    d = Domain([2, 3])
    d.setIndex(3)
    assert list(d) == [1, 1]
    assert (d.left(0), d.right(1)) == (2, 5)
    assert d.isMax(0) and not d.isMin(1) and not d.isMax(1)


def test_limit_one_is_both_min_and_max():
    d = Domain([1, 2])
    d.setIndex(1)
    assert d.isMin(0) and d.isMax(0)


def test_set_index_past_the_end_wraps_coordinates():
    d = Domain([2, 3])
    d.setIndex(7)
    assert list(d) == [1, 0]
    assert d.index() == 7 and not d.isValid()


def test_size_counts_dimensions():
    assert Domain([2, 2, 2]).size() == 3


@pytest.mark.parametrize("coordinates, text", [([0, 2], "[[0,1],[2,3]]"), ([], "[]")])
def test_str_lists_unit_intervals(coordinates, text):
    d = Domain([2, 3][: len(coordinates)])
    d.setIndex(sum(c * w for c, w in zip(coordinates, [1, 2])))
    assert str(d) == text


def test_default_domain_is_empty_and_invalid():
    d = Domain()
    assert (d.size(), d.index(), d.isValid(), list(d), str(d)) == (0, 0, False, [], "[]")


def test_preincrement_returns_a_separate_copy():
    d = Domain([2, 2])
    e = d.preincrement()
    assert d.index() == e.index() == 1
    e.preincrement()
    assert (d.index(), e.index()) == (1, 2)


def test_iterator_keeps_domain_alive_and_reads_live_coordinates():
    d = Domain([2, 3])
    it = iter(d)
    d.setIndex(5)
    del d
    assert list(it) == [1, 2]


@pytest.mark.parametrize("method", ["left", "right", "isMin", "isMax"])
def test_dimension_out_of_range_raises_index_error(method):
    with pytest.raises(IndexError, match=f"Domain.{method}: index 2 out of range"):
        getattr(Domain([2, 3]), method)(2)


def test_too_many_cells_raise_overflow():
    with pytest.raises(OverflowError):
        Domain([2] * 64)
    assert Domain([2] * 63).isValid()


def test_set_index_on_grid_without_cells_is_invalid():
    d = Domain([3, 0, 2])
    d.setIndex(5)
    assert not d.isValid() and len(list(d)) == 3
