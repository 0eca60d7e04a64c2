"""The canonical-order sort gives exactly the order of its step-by-step definition.

The comparator of Morse graph vertices is not a strict weak order on every
poset, so only the exact algorithm reproduces the canonical order. A small
driver compiled against the C++ template sorts comparison tables read from
stdin; a Python rendering of the same steps (introsort_reference.py) must
agree with it on arbitrary, also non-transitive, tables.
"""
import importlib.util
import pathlib
import random
import shutil
import subprocess

import pytest

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]

_spec = importlib.util.spec_from_file_location("introsort_reference", HERE / "introsort_reference.py")
reference = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reference)


@pytest.fixture(scope="module")
def driver(tmp_path_factory):
    if shutil.which("g++") is None:
        pytest.skip("g++ not available")
    exe = tmp_path_factory.mktemp("sort") / "driver"
    subprocess.run(
        ["g++", "-std=c++20", "-O1", "-Wall", "-Werror", "-fsanitize=address,undefined",
         f"-I{ROOT / 'src'}", str(HERE / "canonical_sort_driver.cpp"), "-o", str(exe)],
        check=True,
    )
    return exe


def run_driver(driver, cases):
    """Sorts each (table, budget) case with the C++ template; budget None is the default."""
    lines = [str(len(cases))]
    for table, budget in cases:
        lines.append(f"{len(table)} {-1 if budget is None else budget}")
        lines.extend("".join("1" if c else "0" for c in row) for row in table)
    out = subprocess.run([str(driver)], input="\n".join(lines) + "\n", check=True,
                         capture_output=True, text=True).stdout
    return [[int(x) for x in line.split()] for line in out.split("\n")[: len(cases)]]


def reference_order(table, budget):
    order = list(range(len(table)))
    reference.canonical_sort(order, lambda x, y: table[x][y], budget)
    return order


def random_table(rng, n, density):
    """An arbitrary relation: neither antisymmetric nor transitive."""
    return [[x != y and rng.random() < density for y in range(n)] for x in range(n)]


def poset_like_table(rng, n):
    """Like the vertex comparator: reachability first, then a coarse key that
    can contradict it, then the index."""
    below = [[False] * n for _ in range(n)]
    for x in range(n):
        for y in range(x + 1, n):
            if rng.random() < 0.05:
                below[x][y] = True
    for k in range(n):  # transitive closure
        for x in range(n):
            if below[x][k]:
                for y in range(n):
                    below[x][y] = below[x][y] or below[k][y]
    key = [rng.randrange(4) for _ in range(n)]

    def less(x, y):
        if x == y:
            return False
        if below[x][y]:
            return True
        if below[y][x]:
            return False
        return (key[x], x) < (key[y], y)

    return [[less(x, y) for y in range(n)] for x in range(n)]


def weak_order_table(keys):
    return [[kx < ky for ky in keys] for kx in keys]


def test_agrees_with_reference_on_arbitrary_tables(driver):
    rng = random.Random(20240611)
    cases = []
    for _ in range(400):
        n = rng.choice([rng.randrange(0, 34), rng.randrange(34, 101)])
        if rng.random() < 0.5:
            table = random_table(rng, n, rng.choice([0.05, 0.3, 0.5, 0.8, 0.95]))
        else:
            table = poset_like_table(rng, n)
        cases.append((table, None))
    for (table, budget), got in zip(cases, run_driver(driver, cases)):
        assert got == reference_order(table, budget)


@pytest.mark.parametrize("budget", [0, 1, 2, 3, 5, 8])
def test_agrees_with_reference_when_the_budget_runs_out(driver, budget):
    """Small budgets reach the heap sort at every depth. Dense tables put
    nearly every entry above the pivot, so ranges shrink slowly and the
    recursion runs deep enough to tell budget updates apart."""
    rng = random.Random(budget)
    cases = [(random_table(rng, n, 0.5), budget) for n in (33, 34, 35, 47, 64, 99, 100)]
    cases += [(random_table(rng, n, 0.95), budget) for n in (60, 100, 200)]
    cases += [(poset_like_table(rng, n), budget) for n in (40, 77, 100, 250)]
    for (table, b), got in zip(cases, run_driver(driver, cases)):
        assert got == reference_order(table, b)


@pytest.mark.parametrize("n", [0, 1, 2, 31, 32, 33, 41, 42, 100])
@pytest.mark.parametrize("budget", [None, 0, 2])
def test_strict_total_order_gives_sorted(driver, n, budget):
    rng = random.Random(n)
    keys = [(rng.randrange(5), i) for i in range(n)]
    rng.shuffle(keys)
    [got] = run_driver(driver, [(weak_order_table(keys), budget)])
    assert got == sorted(range(n), key=keys.__getitem__)


@pytest.mark.parametrize("budget", [None, 0])
def test_weak_order_with_ties_sorts_by_key(driver, budget):
    rng = random.Random(7)
    keys = [rng.randrange(6) for _ in range(90)]
    [got] = run_driver(driver, [(weak_order_table(keys), budget)])
    assert sorted(got) == list(range(90))
    assert [keys[i] for i in got] == sorted(keys)
    assert got == reference_order(weak_order_table(keys), budget)


def test_random_tables_reach_every_branch(monkeypatch):
    """Tables like those above reach the large median guess and the partition;
    random tables of this size need a small budget to reach the heap sort."""
    seen = {"ninther": 0, "heap": 0, "partition": 0}
    partition, heap_sort = reference._partition, reference._heap_sort

    def counting_partition(a, f, l, less):
        seen["partition"] += 1
        seen["ninther"] += (l - 1 - f) > 40
        return partition(a, f, l, less)

    def counting_heap_sort(a, f, l, less):
        seen["heap"] += 1
        return heap_sort(a, f, l, less)

    monkeypatch.setattr(reference, "_partition", counting_partition)
    monkeypatch.setattr(reference, "_heap_sort", counting_heap_sort)
    rng = random.Random(1)
    reference_order(random_table(rng, 100, 0.5), None)
    assert seen["partition"] > 0 and seen["ninther"] > 0 and seen["heap"] == 0
    reference_order(random_table(rng, 100, 0.5), 1)
    assert seen["partition"] > 0 and seen["ninther"] > 0 and seen["heap"] > 0


def adversarial_keys(n):
    """A total order on which the sort keeps choosing bad pivots (McIlroy's
    adversary, played against the reference): entries stay undecided until
    two undecided ones meet, and then the likely pivot gets the lowest key."""
    undecided = n
    keys = [undecided] * n
    state = {"next": 0, "candidate": 0}

    def freeze(x):
        keys[x] = state["next"]
        state["next"] += 1

    def less(x, y):
        if keys[x] == undecided and keys[y] == undecided:
            freeze(x if x == state["candidate"] else y)
        if keys[x] == undecided:
            state["candidate"] = x
        elif keys[y] == undecided:
            state["candidate"] = y
        return keys[x] < keys[y]

    reference.canonical_sort(list(range(n)), less)
    for x in range(n):
        if keys[x] == undecided:
            freeze(x)
    return keys


@pytest.mark.parametrize("n", [100, 160])
def test_full_budget_runs_out_on_adversarial_order(driver, monkeypatch, n):
    keys = adversarial_keys(n)
    heap_sorted = []
    heap_sort = reference._heap_sort
    monkeypatch.setattr(reference, "_heap_sort",
                        lambda a, f, l, less: heap_sorted.append(l - f) or heap_sort(a, f, l, less))
    table = weak_order_table(keys)
    expected = sorted(range(n), key=keys.__getitem__)
    assert reference_order(table, None) == expected
    assert heap_sorted
    assert run_driver(driver, [(table, None)]) == [expected]
