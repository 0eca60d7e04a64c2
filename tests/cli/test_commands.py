"""`varn summary`, `varn draw`, `varn resources` and the help texts."""
import filecmp
import os
import re

import pytest

from .conftest import EXAMPLES, TRIANGLE, write_network


def test_help_lists_every_command(varn):
    done = varn("--help")
    assert done.returncode == 0
    for command in ("sweep", "summary", "draw", "resources", "VARN_DATA"):
        assert command in done.stdout


def test_summary_of_the_toggle_switch(varn, tmp_path):
    assert varn("sweep", EXAMPLES / "toggle_switch.net", "--db", "t.db", "-q").returncode == 0
    done = varn("summary", "t.db")
    assert done.returncode == 0, done.stderr
    out = done.stdout
    assert "network: 2 nodes, 9 parameters" in out
    assert "parameters swept: 9 of 9 (100.0%)" in out
    # The mutual repression with both logics switched on is the one bistable parameter.
    assert re.search(r"^\s+2\s+bistable\s+1\s+11\.1%$", out, re.M), out
    distinct = int(re.search(r"distinct Morse graphs: (\d+)", out).group(1))
    table = re.findall(r"^\s+(\d+)\s+(\d+)\s+[\d.]+%", out.split("most frequent")[1].split("\n\n")[0], re.M)
    assert len(table) == distinct and sum(int(n) for _, n in table) == 9


def test_summary_of_a_partial_sweep(varn, tmp_path):
    network = write_network(tmp_path, TRIANGLE)
    assert varn("sweep", network, "--db", "p.db", "--range", "0:54", "-q").returncode == 0
    assert "parameters swept: 54 of 216 (25.0%)" in varn("summary", "p.db").stdout


@pytest.mark.parametrize("suffix, magic", [(".svg", b"<?xml"), (".png", b"\x89PNG"), (".dot", b"digraph {")])
def test_draw_a_morse_graph_and_a_network(varn, tmp_path, suffix, magic):
    assert varn("sweep", EXAMPLES / "toggle_switch.net", "--db", "t.db", "-q").returncode == 0
    assert varn("draw", "t.db", 1, "--output", "m" + suffix).returncode == 0
    assert (tmp_path / ("m" + suffix)).read_bytes().startswith(magic)
    assert varn("draw", "--network", EXAMPLES / "repressilator.net", "--output", "n" + suffix).returncode == 0
    assert (tmp_path / ("n" + suffix)).read_bytes().startswith(magic)


@pytest.mark.parametrize(
    "args, message",
    [
        (["t.db", "99", "--output", "m.svg"], "varn: t.db: no Morse graph with id 99"),
        (["missing.db", "1", "--output", "m.svg"], "varn: missing.db: no such database"),
        (["t.db", "1", "--output", "m.jpeg"], "varn: m.jpeg: unknown output format"),
        (["t.db", "--output", "m.svg"], "varn: draw: give DB MORSE_GRAPH_ID, or --network NETWORK"),
    ],
)
def test_draw_refuses_bad_input(varn, tmp_path, args, message):
    assert varn("sweep", EXAMPLES / "toggle_switch.net", "--db", "t.db", "-q").returncode == 0
    done = varn("draw", *args)
    assert done.returncode == 1 and done.stderr.startswith(message) and done.stderr.count("\n") == 1


def test_resources_writes_the_generated_logic_files(varn, tmp_path, logic_folder):
    done = varn("resources", tmp_path / "data", "--only", "logic", "--max", 2)
    assert done.returncode == 0, done.stderr
    written = sorted(os.listdir(tmp_path / "data" / "logic"))
    assert written and all(name[0] in "012" for name in written)
    match, mismatch, errors = filecmp.cmpfiles(tmp_path / "data" / "logic", os.path.join(logic_folder, "logic"),
                                               written, shallow=False)
    assert (mismatch, errors) == ([], [])
