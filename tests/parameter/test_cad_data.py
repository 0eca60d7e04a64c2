"""The sampler database CAD/ written by tools/logicgen.

Every stored instance is checked again here with exact arithmetic: input k
contributes U[k] when bit k-1 of the combination is set and L[k] otherwise, the
product over factors of the factor sums lies above T exactly on the set bits of
"Hex", with relative margin at least 1e-6.
"""
import fractions
import json
import pathlib

import pytest

MARGIN = fractions.Fraction(1, 10**6)


def partitions(n, smallest=1):
    if n == 0:
        yield []
    for s in range(smallest, n + 1):
        for rest in partitions(n - s, s):
            yield [s, *rest]


CASES = [(n, sizes) for n in range(6) for sizes in partitions(n)]


def cad_file(folder, n, sizes):
    return pathlib.Path(folder) / "CAD" / ("_".join([str(n), "1", *map(str, sizes)]) + ".json")


def logic_codes(folder, n):
    return (pathlib.Path(folder) / "logic" / f"{n}_1_0n_{n}p.dat").read_text().split()


@pytest.mark.parametrize("n, sizes", CASES, ids=[f"{n}_1_{'_'.join(map(str, s))}" for n, s in CASES])
def test_every_instance_realizes_its_code(n, sizes, logic_folder, monotone_logic_folder):
    entries = json.loads(cad_file(logic_folder, n, sizes).read_text(), parse_float=fractions.Fraction)
    codes = [e["Hex"] for e in entries]
    assert all(len(c) == max(1, 2**n // 4) and c == c.upper() for c in codes)
    assert [int(c, 16) for c in codes] == sorted({int(c, 16) for c in codes})
    assert set(codes) <= set(logic_codes(monotone_logic_folder, n))
    for entry in entries:
        inst = entry["Instance"]
        assert sorted(inst) == sorted([f"L[{k}]" for k in range(1, n + 1)] + [f"U[{k}]" for k in range(1, n + 1)] + ["T[1]"])
        # Scaled by 2 * 10**6 so that the check runs on integers (levels are written as integers).
        scale = 2 * 10**6
        low = [int(inst[f"L[{k}]"]) for k in range(1, n + 1)]
        high = [int(inst[f"U[{k}]"]) for k in range(1, n + 1)]
        assert [inst[f"L[{k}]"] for k in range(1, n + 1)] == low and [inst[f"U[{k}]"] for k in range(1, n + 1)] == high
        t = fractions.Fraction(inst["T[1]"])
        assert all(0 < lo < hi for lo, hi in zip(low, high)) and t > 0
        above, below = t * scale * (1 + MARGIN), t * scale * (1 - MARGIN)
        table = int(entry["Hex"], 16)
        for b in range(2**n):
            product, k = 1, 0
            for size in sizes:
                product *= sum(high[j] if (b >> j) & 1 else low[j] for j in range(k, k + size))
                k += size
            if (table >> b) & 1:
                assert product * scale >= above
            else:
                assert product * scale <= below


@pytest.mark.parametrize("n, sizes", CASES, ids=[f"{n}_1_{'_'.join(map(str, s))}" for n, s in CASES])
def test_every_threshold_code_has_an_instance(n, sizes, logic_folder):
    # One factor realizes exactly the threshold class; more factors realize it too.
    codes = {e["Hex"] for e in json.loads(cad_file(logic_folder, n, sizes).read_text())}
    threshold = set(logic_codes(logic_folder, n))
    assert threshold <= codes
    if len(sizes) <= 1:
        assert codes == threshold


def test_two_factors_reach_beyond_threshold(logic_folder):
    # (x1 + x2)(x3 + x4) with low levels near zero is (x1 or x2) and (x3 or x4), not threshold.
    codes = {e["Hex"] for e in json.loads(cad_file(logic_folder, 4, [2, 2]).read_text())}
    assert "EEE0" in codes and "EEE0" not in logic_codes(logic_folder, 4)
