"""`varn export`: a parameter as .bnet text on stdout or in a file; one-line errors."""
import pytest

import _varn
import varn as varn_package

from .conftest import EXAMPLES, write_network

TOGGLE_4 = "targets, factors\nX, !Y\nY, !X\n"


def test_export_to_stdout_and_to_a_file(varn, tmp_path):
    done = varn("export", EXAMPLES / "toggle_switch.net", "--parameter", 4)
    assert done.returncode == 0, done.stderr
    assert done.stdout == TOGGLE_4 and done.stderr == ""
    done = varn("export", EXAMPLES / "toggle_switch.net", "-p", 4, "--output", "t.bnet")
    assert done.returncode == 0 and done.stdout == ""
    assert (tmp_path / "t.bnet").read_text() == TOGGLE_4


def test_export_matches_to_bnet(varn, logic_folder):
    text = (EXAMPLES / "six_node.net").read_text()
    config = _varn.configuration()
    saved = config.get_path()
    config.set_path(logic_folder)
    try:
        expected = varn_package.to_bnet(_varn.ParameterGraph(_varn.Network(text)).parameter(12345))
    finally:
        config.set_path(saved)
    done = varn("export", EXAMPLES / "six_node.net", "--parameter", 12345, "--data", logic_folder)
    assert done.returncode == 0, done.stderr
    assert done.stdout == expected


@pytest.mark.parametrize("network, args, message", [
    (EXAMPLES / "toggle_switch.net", ["-p", "9"],
     "varn: parameter index 9 is outside the parameter graph (indices 0 to 8)"),
    (EXAMPLES / "toggle_switch.net", ["-p", "-1"],
     "varn: parameter index -1 is outside the parameter graph (indices 0 to 8)"),
    ("bad_names", ["-p", "0"], "varn: cannot export to .bnet: node names 'p53*', 'and' are not identifiers"),
    ("unparsable", ["-p", "0"],
     "varn: Problem parsing network specification file:  Invalid input variable Q"),
    ("missing.net", ["-p", "0"], "varn: missing.net: no such network file"),
    (EXAMPLES / "toggle_switch.net", ["-p", "0", "--data", "no_data"],
     "varn: Error: Could not find logic resource no_data/logic/"),
    (EXAMPLES / "toggle_switch.net", ["-p", "0", "--output", "no_folder/t.bnet"],
     "varn: no_folder/t.bnet: No such file or directory"),
])
def test_malformed_requests(varn, tmp_path, network, args, message):
    texts = {"bad_names": "p53* : \nand : \nok : ok", "unparsable": "A : Q\n"}
    if network in texts:
        network = write_network(tmp_path, texts[network])
    done = varn("export", network, *args)
    assert done.returncode == 1 and done.stdout == ""
    assert done.stderr.startswith(message) and done.stderr.count("\n") == 1, done.stderr


def test_help_lists_export(varn):
    done = varn("--help")
    assert done.returncode == 0 and "export" in done.stdout and "varn export" in done.stdout
