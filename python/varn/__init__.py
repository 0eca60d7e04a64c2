"""varn: parameter sweeps over the combinatorial dynamics of regulatory networks.

The library proper is the extension module `_varn`, which answers one
parameter at a time. This package adds what is run over a whole network: the
sweep of every parameter into a SQLite database of distinct Morse graphs
(`varn sweep`), its summary, drawings, and the data generator.
"""
from varn.errors import VarnError

__all__ = ["VarnError"]
__version__ = "0.1.0"
