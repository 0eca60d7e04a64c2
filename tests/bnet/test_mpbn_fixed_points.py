"""The fixed points that mpbn (an independent tool) computes from exported .bnet
texts are exactly the Morse sets that varn annotates FP { ... }."""
import os
import random
import re

import pytest

if os.environ.get("VARN_SANITIZED"):
    # The solver behind mpbn (clingo) keeps Python objects for the life of the
    # process, which LeakSanitizer would report; the export itself is plain
    # Python and is checked by test_to_bnet under the sanitizers as well.
    pytest.skip("mpbn's solver is not leak-clean under LeakSanitizer", allow_module_level=True)

import _varn  # noqa: E402
import mpbn  # noqa: E402
import varn  # noqa: E402


# mpbn reads its rule files without closing them.
pytestmark = pytest.mark.filterwarnings("ignore::ResourceWarning")

FIXED_POINT = re.compile(r"FP \{ (\d+(?:, \d+)*) \}\Z")


@pytest.fixture
def generated(logic_folder, use_data_path):
    use_data_path(logic_folder)


def varn_fixed_points(parameter):
    """Coordinates of the Morse sets annotated as fixed points, read from the annotation text."""
    morse_graph = _varn.MorseGraph(_varn.DomainGraph(parameter))
    points = set()
    for v in range(morse_graph.poset().size()):
        for text in morse_graph.annotation(v):
            match = FIXED_POINT.match(text)
            if match:
                points.add(tuple(int(x) for x in match.group(1).split(", ")))
    return points


def mpbn_fixed_points(bnet_text, names):
    # "unate-dnf" refuses any formula that is not a unate sum of products: every
    # admissible logic is monotone in each input, so every export must pass.
    network = mpbn.MPBooleanNetwork(bnet_text, encoding="unate-dnf")
    return {tuple(point[name] for name in names) for point in network.fixedpoints()}


def test_fixed_points_agree_with_mpbn(generated, random_network_text):
    rng = random.Random(2024)
    checked = with_points = several = 0
    while checked < 300:
        network = _varn.Network(random_network_text(rng, rng.randint(1, 8), max_inputs=5, prefix="x"))
        graph = _varn.ParameterGraph(network)
        names = [network.name(j) for j in range(network.size())]
        for _ in range(5):
            index = rng.randrange(graph.size())
            parameter = graph.parameter(index)
            text = varn.to_bnet(parameter)
            expected = varn_fixed_points(parameter)
            assert mpbn_fixed_points(text, names) == expected, (network.specification(), index, text)
            checked += 1
            with_points += len(expected) >= 1
            several += len(expected) >= 2
    # The comparison means something only if many parameters have fixed points, some several.
    assert with_points > 150 and several > 20
