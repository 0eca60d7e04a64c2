import glob
import os
import pathlib
import shutil
import subprocess

import pytest

import _varn


def test_typed_object_has_no_constructor():
    with pytest.raises(TypeError):
        _varn.TypedObject()


def test_registered_names_come_in_table_order():
    names = [n for n in _varn.__dict__ if not n.startswith("__")]
    assert names.index("TypedObject") == 0
    assert names.index("Configuration") + 1 == names.index("configuration")


def other_interpreters():
    found = []
    for version in ("3.11", "3.13"):
        for path in sorted(glob.glob(os.path.expanduser(f"~/.pyenv/versions/{version}.*/bin/python{version}"))):
            found.append((version, path))
            break
    return found


@pytest.mark.parametrize("version, interpreter", other_interpreters())
def test_import_under_another_interpreter_fails_with_version_message(tmp_path, version, interpreter):
    # Give the 3.12 build the file name the other interpreter looks for; its
    # entry point must refuse before touching anything version-specific.
    tag = version.replace(".", "")
    shutil.copy(_varn.__file__, tmp_path / f"_varn.cpython-{tag}-x86_64-linux-gnu.so")
    script = "import sys\ntry:\n    import _varn\nexcept ImportError as e:\n    print(e)\n"
    out = subprocess.run([interpreter, "-c", script], cwd=tmp_path, capture_output=True, text=True, check=True)
    if "undefined symbol" in out.stdout:
        pytest.skip(f"the 3.12 build cannot be loaded by {version} at all")
    full = subprocess.run([interpreter, "-c", "import sys; print(sys.version)"], capture_output=True,
                          text=True, check=True).stdout.rstrip("\n")
    assert out.stdout.rstrip("\n") == (
        "Python version mismatch: module was compiled for Python 3.12, but the interpreter version "
        f"is incompatible: {full}."
    )


def test_process_configuration_is_shared_and_new_ones_are_independent():
    default = "/usr/local/share/KORVE/logic"
    fresh = subprocess.run(
        [os.sys.executable, "-c", "import _varn; print(_varn.configuration().get_path())"],
        capture_output=True, text=True, check=True,
    ).stdout.strip()
    assert fresh == default
    saved = _varn.configuration().get_path()
    try:
        _varn.configuration().set_path("/tmp/x")
        assert _varn.configuration().get_path() == "/tmp/x"
        other = _varn.Configuration()
        assert other.get_path() == default
        other.set_path("/tmp/y")
        assert _varn.configuration().get_path() == "/tmp/x"
        _varn.configuration().set_path("")
        assert _varn.configuration().get_path() == ""
    finally:
        _varn.configuration().set_path(saved)
