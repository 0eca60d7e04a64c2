"""Suite-wide settings and shared fixtures: the data generator of tools/, built and run once per session.

Tests never read the installed data folder: `logic_folder` writes a fresh data
folder (logic/ and CAD/) into a temporary directory; point the library at it
with `_varn.configuration().set_path(logic_folder)`.
"""
import os
import pathlib
import shutil
import subprocess

import pytest

if os.environ.get("VARN_SANITIZED"):
    # Every call is several times slower under tools/test-sanitized.sh.
    from hypothesis import settings

    settings.register_profile("sanitized", deadline=None)
    settings.load_profile("sanitized")

ROOT = pathlib.Path(__file__).resolve().parents[1]
GENERATORS = ("logicgen",)


@pytest.fixture(scope="session")
def data_tools(tmp_path_factory):
    """Compiled generators, name -> executable path (only those whose source exists)."""
    if shutil.which("g++") is None:
        pytest.skip("g++ not available")
    out = tmp_path_factory.mktemp("tools")
    built = {}
    for name in GENERATORS:
        source = ROOT / "tools" / f"{name}.cpp"
        if source.exists():
            exe = out / name
            subprocess.run(["g++", "-std=c++20", "-O2", str(source), "-o", str(exe)], check=True)
            built[name] = exe
    return built


def _generate(data_tools, folder, *args):
    subprocess.run([str(data_tools["logicgen"]), str(folder), *args], check=True, stdout=subprocess.DEVNULL)
    return str(folder)


@pytest.fixture(scope="session")
def logic_folder(data_tools, tmp_path_factory):
    """Path of a generated data folder: default logic/ (threshold class, n <= 5) and CAD/."""
    return _generate(data_tools, tmp_path_factory.mktemp("data"))


@pytest.fixture(scope="session")
def monotone_logic_folder(data_tools, tmp_path_factory):
    """Path of a folder whose logic/ holds the monotone class for n <= 5 (no CAD/)."""
    return _generate(data_tools, tmp_path_factory.mktemp("data_monotone"), "--class", "monotone", "--only", "logic")


@pytest.fixture
def use_data_path():
    """Points configuration() at a data folder for one test, then restores the path."""
    import _varn

    config = _varn.configuration()
    saved = config.get_path()
    yield lambda path: config.set_path(str(path))
    config.set_path(saved)


def _random_network_text(rng, n, max_inputs=4, prefix="X"):
    """A network of n nodes: each node gets up to max_inputs distinct inputs
    (itself possible) with random signs, as one sum or split into two factors."""
    names = [f"{prefix}{i}" for i in range(n)]
    lines = []
    for t in range(n):
        inputs = rng.sample(range(n), rng.randint(0, min(max_inputs, n)))
        terms = [("~" if rng.random() < 0.4 else "") + names[s] for s in inputs]
        if len(terms) > 1 and rng.random() < 0.5:
            cut = rng.randint(1, len(terms) - 1)
            logic = "(" + " + ".join(terms[:cut]) + ")(" + " + ".join(terms[cut:]) + ")"
        else:
            logic = " + ".join(terms)
        lines.append(f"{names[t]} : {logic}")
    return "\n".join(lines)


@pytest.fixture(scope="session")
def random_network_text():
    """The random network writer: random_network_text(rng, n, max_inputs=4, prefix="X")."""
    return _random_network_text
