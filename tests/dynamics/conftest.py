import random

import pytest

import _varn


@pytest.fixture
def generated(logic_folder, use_data_path):
    """The generated data folder (threshold logics, up to five inputs) in use."""
    use_data_path(logic_folder)


def random_network_text(rng, n, max_inputs=4):
    """A network of n nodes: each node gets up to max_inputs distinct inputs
    (itself possible) with random signs, as one sum or split into factors."""
    names = [f"X{i}" for i in range(n)]
    lines = []
    for t in range(n):
        k = rng.randint(0, min(max_inputs, n))
        inputs = rng.sample(range(n), k)
        terms = [("~" if rng.random() < 0.4 else "") + names[s] for s in inputs]
        if len(terms) > 1 and rng.random() < 0.5:
            cut = rng.randint(1, len(terms) - 1)
            logic = "(" + " + ".join(terms[:cut]) + ")(" + " + ".join(terms[cut:]) + ")"
        else:
            logic = " + ".join(terms)
        lines.append(f"{names[t]} : {logic}")
    return "\n".join(lines)


@pytest.fixture
def random_parameters(generated):
    """Yields (network text, parameter index, Parameter) for random networks
    of 1 to max_nodes nodes and a few random parameters of each."""
    def draw(seed, networks, per_network, max_nodes=8):
        rng = random.Random(seed)
        for _ in range(networks):
            text = random_network_text(rng, rng.randint(1, max_nodes))
            graph = _varn.ParameterGraph(_varn.Network(text))
            for _ in range(per_network):
                i = rng.randrange(graph.size())
                yield text, i, graph.parameter(i)
    return draw
