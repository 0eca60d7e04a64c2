"""Run at interpreter start-up by the sanitized scripts (on PYTHONPATH there).

The ASan runtime is already loaded when this runs; dropping LD_PRELOAD keeps
it out of the programs the tests start (the compiler, compiled drivers), which
are not built for it. The fuzzer restarts the interpreter itself and sets
VARN_KEEP_PRELOAD to keep it."""
import os

if not os.environ.get("VARN_KEEP_PRELOAD"):
    os.environ.pop("LD_PRELOAD", None)
