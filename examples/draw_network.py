"""Build a small network and print its Graphviz drawing."""
import _varn

TOGGLE_SWITCH = "X : ~Y\nY : ~X\n"

network = _varn.Network(TOGGLE_SWITCH)
print(f"{network.size()} nodes: {[network.name(i) for i in range(network.size())]}")
print(network.graphviz())
