"""The `varn sweep` program against the library, resumed, in parallel and on Dask."""
import os
import json
import shutil

import pytest

import _varn

from .conftest import EXAMPLES, TRIANGLE, dump, write_network


def library_rows(text, logic_folder):
    """(sha256, json, graphviz, vertices, stable) per parameter, computed one by one with _varn."""
    config = _varn.configuration()
    saved = config.get_path()
    config.set_path(str(logic_folder))
    try:
        graph = _varn.ParameterGraph(_varn.Network(text))
    finally:
        config.set_path(saved)
    rows = []
    for i in range(graph.size()):
        morse = _varn.MorseGraph(_varn.DomainGraph(graph.parameter(i)))
        poset = morse.poset()
        stable = sum(1 for v in range(poset.size())
                     if not poset.children(v) and morse.annotation(v)[0].startswith("FP"))
        rows.append((morse.SHA256(), morse.stringify(), morse.graphviz(), poset.size(), stable))
    return rows


@pytest.mark.parametrize("network", ["toggle_switch.net", "repressilator.net", TRIANGLE])
def test_sweep_stores_the_library_morse_graph_of_every_parameter(varn, tmp_path, logic_folder, network):
    path = EXAMPLES / network if network.endswith(".net") else write_network(tmp_path, network)
    done = varn("sweep", path, "--db", "s.db", "--jobs", 1, "--chunk", 5)
    assert done.returncode == 0, done.stderr
    rows = dump(tmp_path / "s.db")
    expected = library_rows(path.read_text(), logic_folder)
    graphs = {gid: (sha, text, dot, n, stable) for gid, sha, text, dot, n, _, stable in rows["morse_graphs"]}
    assert [graphs[gid] for _, gid in rows["parameters"]] == expected
    assert [i for i, _ in rows["parameters"]] == list(range(len(expected)))
    assert len(graphs) == len(set(expected))
    # Ids number the distinct graphs by first appearance.
    firsts = list(dict.fromkeys(sha for sha, *_ in expected))
    assert [graphs[gid][0] for gid in sorted(graphs)] == firsts
    (spec, logic_path, _, count, nodes), = [row[1:] for row in rows["network"]]
    assert (spec, logic_path, count) == (path.read_text(), f"{logic_folder}/logic", str(len(expected)))
    for _, _, text, _, _, annotations, _ in rows["morse_graphs"]:
        assert json.loads(annotations) == json.loads(text)["annotations"]


def test_progress_without_a_terminal_is_plain_lines(varn, tmp_path):
    done = varn("sweep", write_network(tmp_path, TRIANGLE), "--db", "s.db", "--jobs", 1, "--chunk", 50)
    assert done.returncode == 0
    lines = done.stderr.splitlines()
    assert "\r" not in done.stderr and "\x1b" not in done.stderr
    assert lines[-2].startswith("216 parameters in ")
    assert "216/216 parameters (100.0%)" in done.stderr and "/s, " in done.stderr


@pytest.mark.parametrize("jobs", [1, 2])
def test_killed_sweep_resumes_to_the_rows_of_an_uninterrupted_one(varn, tmp_path, jobs):
    network = write_network(tmp_path, TRIANGLE)
    assert varn("sweep", network, "--db", "whole.db", "--jobs", 1, "--chunk", 16, "-q").returncode == 0
    killed = varn("sweep", network, "--db", "part.db", "--jobs", jobs, "--chunk", 16, "--kill-after-chunks", 3)
    assert killed.returncode == -9
    stored = [i for i, _ in dump(tmp_path / "part.db")["parameters"]]
    assert stored == list(range(48))  # three committed chunks, nothing of the chunks in flight
    again = varn("sweep", network, "--db", "part.db", "--jobs", jobs, "--chunk", 16)
    assert again.returncode == 0, again.stderr
    assert "resuming: 48 of 216 parameters already stored" in again.stderr
    assert dump(tmp_path / "part.db") == dump(tmp_path / "whole.db")
    finished = varn("sweep", network, "--db", "part.db")
    assert finished.returncode == 0 and "(0 computed now)" in finished.stderr


def test_ranges_fill_the_database_piece_by_piece(varn, tmp_path):
    network = write_network(tmp_path, TRIANGLE)
    assert varn("sweep", network, "--db", "whole.db", "-j", 1, "-q").returncode == 0
    for piece in ["100:150", ":40", "140:", "0:216"]:
        assert varn("sweep", network, "--db", "parts.db", "--range", piece, "-j", 2, "--chunk", 7, "-q").returncode == 0
    whole, parts = dump(tmp_path / "whole.db"), dump(tmp_path / "parts.db")
    sha = lambda d: {gid: s for gid, s, *_ in d["morse_graphs"]}  # noqa: E731
    assert [(i, sha(parts)[g]) for i, g in parts["parameters"]] == [(i, sha(whole)[g]) for i, g in whole["parameters"]]


@pytest.mark.skipif(
    bool(os.environ.get("VARN_SANITIZED")),
    reason="Dask's worker processes import numpy, whose C++ start-up runs before the ASan runtime that "
    "only varn's module brings into a child process; ASan then refuses numpy's own frees",
)
def test_dask_cluster_sweep_equals_the_local_one(varn, tmp_path):
    distributed = pytest.importorskip("distributed")
    network = write_network(tmp_path, TRIANGLE)
    assert varn("sweep", network, "--db", "local.db", "-j", 1, "-q").returncode == 0
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                                  host="127.0.0.1") as cluster:
        done = varn("sweep", network, "--db", "dask.db", "--scheduler", cluster.scheduler_address, "--chunk", 10,
                    "-q")
        assert done.returncode == 0, done.stderr
    assert dump(tmp_path / "dask.db") == dump(tmp_path / "local.db")


def test_database_of_another_network_is_refused_untouched(varn, tmp_path):
    assert varn("sweep", EXAMPLES / "toggle_switch.net", "--db", "s.db", "-q").returncode == 0
    before = dump(tmp_path / "s.db")
    done = varn("sweep", EXAMPLES / "repressilator.net", "--db", "s.db")
    assert done.returncode == 1
    assert done.stderr == "varn: s.db: this database holds the sweep of another network; use another --db file\n"
    assert dump(tmp_path / "s.db") == before


def test_database_swept_with_other_logic_resources_is_refused(varn, tmp_path, logic_folder):
    network = write_network(tmp_path, TRIANGLE)
    assert varn("sweep", network, "--db", "s.db", "--range", "0:5", "-q").returncode == 0
    # Same files elsewhere: accepted. One code fewer for the triangle's nodes: refused.
    other = tmp_path / "other"
    shutil.copytree(logic_folder, other)
    assert varn("sweep", network, "--db", "s.db", "--data", other, "--range", "0:6", "-q").returncode == 0
    codes = other / "logic" / "2_1_1n_1p.dat"
    codes.write_text("".join(codes.read_text().splitlines(keepends=True)[1:]))
    done = varn("sweep", network, "--db", "s.db", "--data", other, "--range", "0:5")
    assert done.returncode == 1
    assert done.stderr == (f"varn: s.db: this database was swept with other logic resources ({logic_folder}/logic);"
                           " use another --db file\n")


@pytest.mark.parametrize(
    "args, message",
    [
        (["X : ~Q\n"], "varn: Problem parsing network specification file:  Invalid input variable Q"),
        (["missing.net"], "varn: missing.net: no such network file"),
        (["X : ~Y\nY : ~X\n", "--data", "nowhere"], "varn: Error: Could not find logic resource nowhere/logic/"),
        (["X : ~Y\nY : ~X\n", "--range", "0:10"], "varn: --range 0:10: outside the parameter graph, whose indices are 0:9"),
        (["X : ~Y\nY : ~X\n", "--range", "5:2"], "varn: --range 5:2: outside the parameter graph"),
        (["X : ~Y\nY : ~X\n", "--range", "one:2"], "varn: --range one:2: expected A:B"),
        (["X : ~Y\nY : ~X\n", "--jobs", "0"], "varn: --jobs must be at least 1"),
    ],
)
def test_bad_input_is_one_line_and_writes_nothing(varn, tmp_path, args, message):
    done = varn("sweep", *args, "--db", "s.db")
    assert done.returncode == 1
    assert done.stderr.startswith(message) and done.stderr.count("\n") == 1, done.stderr
    assert not (tmp_path / "s.db").exists()


def test_a_file_that_is_not_a_sweep_database_is_refused(varn, tmp_path):
    (tmp_path / "s.db").write_text("not sqlite")
    done = varn("sweep", EXAMPLES / "toggle_switch.net", "--db", "s.db")
    assert (done.returncode, done.stderr) == (1, "varn: s.db: not a varn sweep database\n")
    assert (tmp_path / "s.db").read_text() == "not sqlite"
