"""The JSON adapter turns the library's exceptions into the standard ones.

The adapter is plain C++; a small driver is compiled against it so that each
error kind is checked directly, whatever class later reads JSON through it.
"""
import pathlib
import shutil
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]


@pytest.fixture(scope="module")
def driver(tmp_path_factory):
    if shutil.which("g++") is None:
        pytest.skip("g++ not available")
    exe = tmp_path_factory.mktemp("json") / "driver"
    subprocess.run(
        ["g++", "-std=c++20", "-O0", f"-I{ROOT / 'src'}",
         str(ROOT / "tests/module/json_adapter_driver.cpp"), str(ROOT / "src/common/Json.cpp"),
         "-o", str(exe)],
        check=True,
    )
    return exe


@pytest.mark.parametrize(
    "kind, text, expected",
    [
        ("parse", "tru", "invalid_argument: parse error - unexpected 'tru'"),
        ("parse", "[1,}", "invalid_argument: parse error - unexpected '}'"),
        ("parse", "[1 2]", "invalid_argument: parse error - unexpected '2'"),
        ("parse", "", "invalid_argument: parse error - unexpected '"),
        ("index", '{"a":1}', "domain_error: cannot use operator[] with object"),
        ("index", "5", "domain_error: cannot use operator[] with number"),
        ("member", "[1]", "domain_error: cannot use operator[] with array"),
        ("string", "5", "domain_error: type must be string, but is number"),
        ("number", '"x"', "domain_error: type must be number, but is string"),
        ("at", "[1]", "out_of_range: array index 5 is out of range"),
        ("member", "null", 'ok {"x":null}'),
    ],
)
def test_library_errors_become_standard_exceptions(driver, kind, text, expected):
    out = subprocess.run([str(driver), kind, text], check=True, capture_output=True, text=True).stdout
    assert out.startswith(expected)
