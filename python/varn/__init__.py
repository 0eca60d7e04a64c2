"""varn: parameter sweeps over the combinatorial dynamics of regulatory networks.

The library proper is the extension module `_varn`, which answers one
parameter at a time. This package adds what is run over a whole network: the
sweep of every parameter into a SQLite database of distinct Morse graphs
(`varn sweep`), its summary, drawings, the data generator, and the export of
one parameter as a Boolean network (`to_bnet`, `varn export`).
"""
from varn.bnet import to_bnet
from varn.errors import VarnError

__all__ = ["VarnError", "to_bnet"]
__version__ = "0.1.0"
