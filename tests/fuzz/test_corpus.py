"""Every fuzz target over its seed corpus and over the regressions kept for it.

This keeps the targets and their seeds working in the normal suite; tools/fuzz.sh
runs the same targets under atheris with the sanitized build."""
import pathlib
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import targets  # noqa: E402

CASES = [
    pytest.param(name, path, id=f"{name}/{path.name}")
    for name in sorted(targets.TARGETS)
    for path in sorted((HERE / "corpus" / name).glob("*"))
]


def test_every_target_has_seeds():
    for name in targets.TARGETS:
        assert any((HERE / "corpus" / name).glob("*")), name


@pytest.mark.parametrize("name, path", CASES)
def test_seed(name, path):
    try:
        targets.TARGETS[name](path.read_bytes())
    except targets.EXPECTED:
        pass
