"""`varn resources`: runs the data generator installed with the package.

The generator (tools/logicgen.cpp) is compiled by the package's CMake build
and installed as varn/logicgen next to this file, so an installed varn needs
neither its sources nor a compiler to write a data folder.
"""
import os
import subprocess

from varn.errors import VarnError

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "logicgen")


def generate(folder, classname="threshold", low=None, high=None, only=None):
    if not os.access(GENERATOR, os.X_OK):
        raise VarnError(f"the data generator is missing ({GENERATOR}); reinstall varn")
    command = [GENERATOR, folder, "--class", classname]
    if low is not None:
        command += ["--min", str(low)]
    if high is not None:
        command += ["--max", str(high)]
    if only is not None:
        command += ["--only", only]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        message = done.stderr.strip().splitlines()
        raise VarnError(message[-1] if message else f"logicgen failed with exit status {done.returncode}")
