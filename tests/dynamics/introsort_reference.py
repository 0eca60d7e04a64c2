"""A second, independent rendering of the canonical-order sort in Python.

The C++ sort (src/dynamics/CanonicalSort.hpp) is compared against this one on
arbitrary comparison tables, where a different sorting algorithm would give a
different order. `less(x, y)` is any function of two entries.
"""

INSERTION_LIMIT = 32


def canonical_sort(order, less, budget=None):
    """Sorts the list `order` in place; the budget defaults to its length."""
    _sort(order, 0, len(order), len(order) if budget is None else budget, less)


def _sort(a, f, l, budget, less):
    while True:
        if l - f <= INSERTION_LIMIT:
            _insertion_sort(a, f, l, less)
            return
        if budget <= 0:
            _heap_sort(a, f, l, less)
            return
        p1, p2 = _partition(a, f, l, less)
        budget = budget // 2 + budget // 4
        if p1 - f < l - p2:
            _sort(a, f, p1, budget, less)
            f = p2
        else:
            _sort(a, p2, l, budget, less)
            l = p1


def _insertion_sort(a, f, l, less):
    for k in range(f + 1, l):
        v = a[k]
        if less(v, a[f]):
            a[f + 1:k + 1] = a[f:k]
            a[f] = v
        else:
            hole = k
            while less(v, a[hole - 1]):
                a[hole] = a[hole - 1]
                hole -= 1
            a[hole] = v


def _med3(a, i, j, k, less):
    if less(a[j], a[i]):
        a[i], a[j] = a[j], a[i]
    if less(a[k], a[j]):
        a[j], a[k] = a[k], a[j]
        if less(a[j], a[i]):
            a[i], a[j] = a[j], a[i]


def _partition(a, f, l, less):
    def equivalent(x, y):
        return not less(x, y) and not less(y, x)

    def swap(i, j):
        a[i], a[j] = a[j], a[i]

    c = l - f
    m = f + c // 2
    t = l - 1
    if t - f > 40:
        s = (t - f + 1) // 8
        _med3(a, f, f + s, f + 2 * s, less)
        _med3(a, m - s, m, m + s, less)
        _med3(a, t - 2 * s, t - s, t, less)
        _med3(a, f + s, m, t - s, less)
    else:
        _med3(a, f, m, t, less)

    pf, pl = m, m + 1
    while pf > f and equivalent(a[pf - 1], a[pf]):
        pf -= 1
    while pl < l and equivalent(a[pl], a[pf]):
        pl += 1

    gf, gl = pl, pf
    while True:
        while gf < l:
            if less(a[pf], a[gf]):
                gf += 1
            elif less(a[gf], a[pf]):
                break
            else:
                if pl != gf:
                    swap(pl, gf)
                pl += 1
                gf += 1
        while gl > f:
            if less(a[gl - 1], a[pf]):
                gl -= 1
            elif less(a[pf], a[gl - 1]):
                break
            else:
                pf -= 1
                if pf != gl - 1:
                    swap(pf, gl - 1)
                gl -= 1
        if gl == f and gf == l:
            return pf, pl
        if gl == f:
            if pl != gf:
                swap(pf, pl)
            pl += 1
            swap(pf, gf)
            pf += 1
            gf += 1
        elif gf == l:
            gl -= 1
            pf -= 1
            if gl != pf:
                swap(gl, pf)
            pl -= 1
            swap(pf, pl)
        else:
            gl -= 1
            swap(gf, gl)
            gf += 1


def _sift(heap, i, z, v, less):
    """Sifts v into heap[0:z] from hole i (heap is a view offset to f)."""
    start = i
    inner = (z - 1) // 2
    while i < inner:
        j = 2 * i + 2
        if less(heap[j], heap[j - 1]):
            j -= 1
        heap[i] = heap[j]
        i = j
    if i == inner and z % 2 == 0:
        heap[i] = heap[z - 1]
        i = z - 1
    while i > start and less(heap[(i - 1) // 2], v):
        heap[i] = heap[(i - 1) // 2]
        i = (i - 1) // 2
    heap[i] = v


class _Offset:
    """The entries of a list from position f on, indexed from 0."""

    def __init__(self, a, f):
        self.a, self.f = a, f

    def __getitem__(self, i):
        return self.a[self.f + i]

    def __setitem__(self, i, v):
        self.a[self.f + i] = v


def _heap_sort(a, f, l, less):
    heap = _Offset(a, f)
    h = l - f
    for i in range(h // 2 - 1, -1, -1):
        _sift(heap, i, h, heap[i], less)
    for size in range(h, 1, -1):
        v = heap[size - 1]
        heap[size - 1] = heap[0]
        _sift(heap, 0, size - 1, v, less)
