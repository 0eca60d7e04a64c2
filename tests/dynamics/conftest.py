import random

import pytest

import _varn


@pytest.fixture
def generated(logic_folder, use_data_path):
    """The generated data folder (threshold logics, up to five inputs) in use."""
    use_data_path(logic_folder)


@pytest.fixture
def random_parameters(generated, random_network_text):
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
