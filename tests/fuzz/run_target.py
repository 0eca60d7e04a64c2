"""Runs one fuzz target under atheris: run_target.py NAME [libFuzzer options] [corpus folders].

Expected exceptions (targets.EXPECTED) count as a rejected input; any other
exception, crash, sanitizer report or time-out stops the run with a reproducer
written by libFuzzer."""
import pathlib
import sys

import atheris

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
with atheris.instrument_imports():
    import targets  # noqa: E402  (the Python side of the targets is instrumented for coverage)


def main():
    name = sys.argv.pop(1)
    target = targets.TARGETS[name]

    def one_input(data: bytes):
        try:
            target(data)
        except targets.EXPECTED:
            pass

    atheris.Setup(sys.argv, one_input)
    atheris.Fuzz()


if __name__ == "__main__":
    main()
