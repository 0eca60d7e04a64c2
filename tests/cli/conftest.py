import os
import pathlib
import sqlite3
import subprocess
import sys

import pytest

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"
# Three nodes with two inputs each: 6^3 = 216 parameters under the default data.
TRIANGLE = "A : (~C)(B)\nB : (~A)(C)\nC : (~B)(A)\n"


@pytest.fixture
def varn(logic_folder, tmp_path):
    """Runs the installed `varn` program with VARN_DATA pointing at the generated data."""
    program = pathlib.Path(sys.executable).parent / "varn"
    env = dict(os.environ, VARN_DATA=str(logic_folder))

    def run(*args, timeout=120):
        return subprocess.run([str(program), *map(str, args)], capture_output=True, text=True, env=env,
                              cwd=tmp_path, timeout=timeout)

    return run


def dump(db):
    """Every row of a sweep database, tables in a fixed order."""
    connection = sqlite3.connect(db)
    try:
        return {
            "network": connection.execute("SELECT * FROM network").fetchall(),
            "morse_graphs": connection.execute("SELECT * FROM morse_graphs ORDER BY id").fetchall(),
            "parameters": connection.execute("SELECT * FROM parameters ORDER BY parameter_index").fetchall(),
        }
    finally:
        connection.close()


def write_network(folder, text, name="net.net"):
    path = pathlib.Path(folder) / name
    path.write_text(text)
    return path
