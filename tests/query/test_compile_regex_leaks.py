"""Compilation frees every construction node, on success and on error.

A small driver is built with AddressSanitizer (its leak checker runs at exit)
and fed expressions that fail at every stage of the construction.
"""
import pathlib
import shutil
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = ["tests/query/compile_regex_driver.cpp", "src/graph/LabelledMultidigraph.cpp", "src/query/NFA.cpp",
           "src/query/ConstructionGraph.cpp", "src/query/ThompsonsConstruction.cpp",
           "src/query/CompileRegexToNFA.cpp"]


@pytest.fixture(scope="module")
def driver(tmp_path_factory):
    if shutil.which("g++") is None:
        pytest.skip("g++ not available")
    exe = tmp_path_factory.mktemp("regex") / "driver"
    subprocess.run(["g++", "-std=c++20", "-O1", "-g", "-fsanitize=address,undefined", f"-I{ROOT / 'src'}",
                    *(str(ROOT / s) for s in SOURCES), "-o", str(exe)], check=True)
    return exe


def test_no_node_outlives_a_compilation(driver):
    expressions = ["a", "a*|(a*b)+", "(a+ab*|b*|b)+", "((a|b)*c)?d", "a b", "x|", "ab(c|d*)+(e",
                   "(a|b)*|*c", "(a(b|c)())", "", "((((a|b)+c)*|d)?e)|(f", "||"]
    run = subprocess.run([str(driver), *expressions], capture_output=True, text=True,
                         env={"ASAN_OPTIONS": "detect_leaks=1:halt_on_error=1"})
    assert run.returncode == 0, run.stderr
    lines = run.stdout.splitlines()
    assert sum(line.startswith("error: ThompsonsConstruction constructor: invalid regex ") for line in lines) == 6
    assert lines[-1].isdigit()  # the product was built and freed too
