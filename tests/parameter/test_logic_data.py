"""The logic resource folder written by tools/logicgen.

For n <= 4 every file is compared with a brute-force enumeration of all
2^(2^n) truth tables. The threshold oracle is exact without relying on a
weight bound: a function found with small integer weights is threshold (the
weights are the witness); every other sign-respecting function must show two
true points and two false points with equal coordinate sums, which no
threshold function can have (their weighted sums would be both >= 2θ and < 2θ).
The oracle raises if some function has neither witness.
"""
import functools
import itertools
import pathlib
import subprocess

import pytest

LINE_COUNTS = {  # n: (threshold, threshold _E, monotone, monotone _E)
    0: (2, 2, 2, 2),
    1: (3, 1, 3, 1),
    2: (6, 2, 6, 2),
    3: (20, 9, 20, 9),
    4: (150, 96, 168, 114),
    5: (3287, 2690, 7581, 6894),
}


def file_name(n, r, essential):
    return f"{n}_1_{r}n_{n - r}p{'_E' if essential else ''}.dat"


@functools.cache
def low_mask(n, i):
    return sum(1 << c for c in range(1 << n) if not (c >> i) & 1)


def respects_signs(table, n, r):
    """Non-increasing in inputs 0..r-1, non-decreasing in inputs r..n-1."""
    for i in range(n):
        low = table & low_mask(n, i)
        high = (table >> (1 << i)) & low_mask(n, i)
        if (low & ~high if i >= r else high & ~low):
            return False
    return True


def essential(table, n):
    return all((table & low_mask(n, i)) != ((table >> (1 << i)) & low_mask(n, i)) for i in range(n))


def small_weight_functions(n, r, bound=3):
    """Tables of [sum w_i y_i >= theta] with y_i = 1 - x_i for the r repressing inputs."""
    found = set()
    for w in itertools.product(range(bound + 1), repeat=n):
        sums = [sum(w[i] * (1 - bit if i < r else bit) for i in range(n) for bit in [(c >> i) & 1])
                for c in range(1 << n)]
        for theta in range(sum(w) + 2):
            found.add(sum(1 << c for c in range(1 << n) if sums[c] >= theta))
    return found


def equal_sum_witness(table, n):
    """Two true and two false points (repeats allowed) with equal coordinate sums."""
    def pair_sums(value):
        points = [c for c in range(1 << n) if ((table >> c) & 1) == value]
        return {tuple(((a >> i) & 1) + ((b >> i) & 1) for i in range(n))
                for a, b in itertools.combinations_with_replacement(points, 2)}
    return bool(pair_sums(1) & pair_sums(0))


def brute_force(n, r, threshold):
    admissible = [t for t in range(1 << (1 << n)) if respects_signs(t, n, r)]
    if threshold:
        weighted = small_weight_functions(n, r)
        for t in admissible:
            if t not in weighted and not equal_sum_witness(t, n):
                raise AssertionError(f"oracle cannot decide table {t:#x} of {n} inputs")
        admissible = [t for t in admissible if t in weighted]
    return admissible


def expected_text(tables, n):
    digits = max(1, (1 << n) // 4)
    return "".join(f"{t:0{digits}X}\n" for t in sorted(tables))


def read(folder, n, r, essential_flag):
    return (pathlib.Path(folder) / "logic" / file_name(n, r, essential_flag)).read_bytes().decode("ascii")


@pytest.mark.parametrize("threshold", [True, False], ids=["threshold", "monotone"])
@pytest.mark.parametrize("n", range(5))
def test_small_files_match_brute_force(n, threshold, logic_folder, monotone_logic_folder):
    folder = logic_folder if threshold else monotone_logic_folder
    for r in range(n + 1):
        tables = brute_force(n, r, threshold)
        assert read(folder, n, r, False) == expected_text(tables, n)
        assert read(folder, n, r, True) == expected_text([t for t in tables if essential(t, n)], n)


@pytest.mark.parametrize("n", range(6))
def test_line_counts(n, logic_folder, monotone_logic_folder):
    for r in range(n + 1):
        counts = tuple(len(read(folder, n, r, e).splitlines())
                       for folder in (logic_folder, monotone_logic_folder) for e in (False, True))
        assert counts == LINE_COUNTS[n]


def test_lines_are_fixed_width_upper_case_and_ascending(logic_folder):
    text = read(logic_folder, 5, 2, False)
    assert "\r" not in text and text.endswith("\n") and not text.endswith("\n\n")
    lines = text.splitlines()
    assert all(len(line) == 8 and line == line.upper() for line in lines)
    assert [int(line, 16) for line in lines] == sorted({int(line, 16) for line in lines})


def test_one_repressor_and_one_activator(logic_folder):
    # The node is above its threshold when the repressor (input 0) is low and
    # the activator (input 1) is high: bit 2 is combination x0 = 0, x1 = 1.
    assert read(logic_folder, 2, 1, False) == "0\n4\n5\nC\nD\nF\n"
    assert read(logic_folder, 1, 1, True) == "1\n" and read(logic_folder, 1, 0, True) == "2\n"


def test_linear_program_agrees_with_certificates(data_tools, tmp_path, logic_folder):
    # --verify decides every candidate a second time by the exact linear program.
    subprocess.run([str(data_tools["logicgen"]), str(tmp_path), "--verify"], check=True)
    for n in range(6):
        for r in range(n + 1):
            for e in (False, True):
                assert read(tmp_path, n, r, e) == read(logic_folder, n, r, e)


def test_input_range_selects_the_files(data_tools, tmp_path):
    subprocess.run([str(data_tools["logicgen"]), str(tmp_path), "--min", "2", "--max", "3"], check=True)
    names = sorted(p.name for p in (tmp_path / "logic").iterdir())
    assert names == sorted(file_name(n, r, e) for n in (2, 3) for r in range(n + 1) for e in (False, True))


@pytest.mark.parametrize("args", [[], ["--max", "7"], ["--class", "boolean"], ["--min", "4", "--max", "3"], ["--bogus"]])
def test_bad_arguments_fail(data_tools, tmp_path, args):
    needs_dir = [str(tmp_path)] if args else []
    result = subprocess.run([str(data_tools["logicgen"]), *needs_dir, *args], capture_output=True, text=True)
    assert result.returncode != 0 and result.stderr.startswith("logicgen: ")
