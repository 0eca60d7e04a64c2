"""ParameterSampler: drawing real-valued instances from the CAD database.

Every sampled text is read back and checked against the parameter's logic:
for every node and every combination of input levels, the product over the
node's factors of the summed contributions (U[S->D] when input S is active,
L[S->D] otherwise; a repressing input is active at level 0) lies above the
node's threshold exactly where the logic bit is set.
"""
import json
import math
import pathlib
import random
import re

import pytest

import _varn


@pytest.fixture
def generated(logic_folder, use_data_path):
    use_data_path(logic_folder)


def values_of(text):
    return json.loads(text)["Parameter"]


def threshold_name(network, parameter, d):
    outputs = network.outputs(d)
    target = network.name(outputs[parameter.order()[d].permutation()[0]]) if outputs else ""
    return f"T[{network.name(d)}->{target}]"


def assert_realizes(network, parameter, values):
    """The sampled values put every node's products on the side of its threshold that its logic says."""
    names = set()
    for d in range(network.size()):
        D, inputs = network.name(d), network.inputs(d)
        logic = parameter.logic()[d]
        low = [values[f"L[{network.name(s)}->{D}]"] for s in inputs]
        high = [values[f"U[{network.name(s)}->{D}]"] for s in inputs]
        threshold = values[threshold_name(network, parameter, d)]
        names |= {f"L[{network.name(s)}->{D}]" for s in inputs} | {f"U[{network.name(s)}->{D}]" for s in inputs}
        names.add(threshold_name(network, parameter, d))
        assert all(0 <= lo < hi < math.inf for lo, hi in zip(low, high))
        assert 0 < threshold < math.inf
        position = {s: k for k, s in enumerate(inputs)}
        for c in range(2 ** len(inputs)):
            levels = [bool(c >> k & 1) for k in range(len(inputs))]
            product = 1.0
            for factor in network.logic(d):
                total = 0.0
                for s in factor:
                    k = position[s]
                    active = levels[k] == network.interaction(s, d)
                    total += high[k] if active else low[k]
                product *= total
            assert (product > threshold) == logic(levels, 0), (D, logic.hex(), c)
    assert set(values) == names


# The output text

def test_text_form(generated):
    net = _varn.Network("X : Y\nY : X")
    pg = _varn.ParameterGraph(net)
    text = _varn.ParameterSampler(net).sample(pg.parameter(0))
    assert text.startswith('{"Parameter":{"L[X->Y]" : ') and text.endswith("}}")
    assert list(values_of(text)) == ["L[X->Y]", "L[Y->X]", "T[X->Y]", "T[Y->X]", "U[X->Y]", "U[Y->X]"]
    assert text.count('" : ') == 6 and text.count(", ") == 5


def test_empty_sampler():
    assert _varn.ParameterSampler().sample(_varn.Parameter()) == '{"Parameter":{}}'


def test_same_seed_same_texts_and_calls_differ(generated):
    net = _varn.Network("A : ~B\nB : A + C\nC : (A)(~B)")
    p = _varn.ParameterGraph(net).parameter(5)
    first = _varn.ParameterSampler(net)
    texts = [first.sample(p) for _ in range(3)]
    assert len(set(texts)) == 3
    again = _varn.ParameterSampler(net)
    assert [again.sample(p) for _ in range(3)] == texts


# Correctness for every parameter

NETWORKS = [
    "X : Y\nY : X",
    "A : ~B\nB : A",
    "A : A + ~B\nB : (A)(~C)\nC : B",              # a self-loop; B's inputs are not repressors first
    "A : (~B)(C)\nB : A + C\nC : ~A",
    "A : B + C\nB : A\nC : A + B\nD : A",          # A has three outputs, B two
    "A\nB : A - C\nC : (A)(B)\nD : ~C",            # A has no inputs, D no outputs
]


@pytest.mark.parametrize("network_text", NETWORKS)
def test_every_parameter_is_realized(network_text, generated):
    net = _varn.Network(network_text)
    pg = _varn.ParameterGraph(net)
    sampler = _varn.ParameterSampler(net)
    assert pg.size() <= 3000
    for i in range(pg.size()):
        p = pg.parameter(i)
        assert_realizes(net, p, values_of(sampler.sample(p)))


@pytest.mark.parametrize("network_text, node", [
    ("A\nB\nC\nD\nE\nX : A + B - C + D - E", 5),      # five inputs, two repressing
    ("A\nB\nC\nD\nX : (A + ~B)(C)(~D)", 4),           # three factors
    ("A\nB\nC\nD\nE\nX : (~A + B)(C + D + ~E)", 5),   # two factors, inputs not in file order
])
def test_every_logic_of_a_wide_node(network_text, node, generated):
    # Only the last node's digit varies: it is the most significant one.
    net = _varn.Network(network_text)
    pg = _varn.ParameterGraph(net)
    sampler = _varn.ParameterSampler(net)
    weight = 2 ** node
    assert pg.size() == weight * pg.logicsize(node)
    for i in range(pg.logicsize(node)):
        p = pg.parameter(i * weight + (i % weight))
        assert_realizes(net, p, values_of(sampler.sample(p)))


def test_several_outputs_read_one_threshold(generated, logic_folder):
    # A has outputs B, C, D; its one threshold is named after the output its order assigns, B.
    net = _varn.Network("A : B + C\nB : A\nC : A + B\nD : A")
    pg = _varn.ParameterGraph(net)
    values = values_of(_varn.ParameterSampler(net).sample(pg.parameter(pg.size() - 1)))
    assert [name for name in values if name.startswith("T[")] == ["T[A->B]", "T[B->A]", "T[C->A]", "T[D->]"]


@pytest.mark.parametrize("code, above_when_low, above_when_high", [
    ("0", False, False),
    ("1", True, False),     # A is above its threshold while its repressor B is low
    ("3", True, True),
])
def test_repressor_contributes_high_while_low(code, above_when_low, above_when_high, generated):
    net = _varn.Network("A : ~B\nB : A")
    p = _varn.Parameter([_varn.LogicParameter(1, 1, code), _varn.LogicParameter(1, 1, "2")],
                        [_varn.OrderParameter(1, 0)] * 2, net)
    sampler = _varn.ParameterSampler(net)
    for _ in range(5):
        v = values_of(sampler.sample(p))
        assert v["L[B->A]"] < v["U[B->A]"]
        # B low: the repressing edge is active and contributes U[B->A].
        assert (v["U[B->A]"] > v["T[A->B]"]) == above_when_low
        assert (v["L[B->A]"] > v["T[A->B]"]) == above_when_high


@pytest.mark.parametrize("network_text, code", [
    ("A : B + C\nB : A\nC : A", "6"),    # exclusive or: no instance
    ("A : B + C\nB : A\nC : A", "e"),    # codes are compared as texts
    ("A : B + C\nB : A\nC : A", "0E"),
    ("A : B - C\nB : A\nC : A", "6"),    # its activity code 9 has no instance either
])
def test_missing_code_raises(network_text, code, generated):
    net = _varn.Network(network_text)
    p = _varn.ParameterGraph(net).parameter(0)
    changed = _varn.Parameter([_varn.LogicParameter(2, 1, code), *p.logic()[1:]], p.order(), net)
    sampler = _varn.ParameterSampler(net)
    sampler.sample(p)
    with pytest.raises(IndexError, match=r"^invalid map<K, T> key$"):
        sampler.sample(changed)


@pytest.fixture
def monotone_with_instances(tmp_path, logic_folder, monotone_logic_folder, use_data_path):
    """Every monotone logic numbered, instances as generated: some codes have none."""
    (tmp_path / "logic").symlink_to(pathlib.Path(monotone_logic_folder) / "logic")
    (tmp_path / "CAD").symlink_to(pathlib.Path(logic_folder) / "CAD")
    use_data_path(tmp_path)


@pytest.mark.parametrize("network_text", ["A\nB\nC\nD\nX : (A + B)(C + ~D)", "A\nB\nC\nD\nX : A + B + C + D"])
def test_codes_without_instance_raise(network_text, monotone_with_instances):
    net = _varn.Network(network_text)
    pg = _varn.ParameterGraph(net)
    sampler = _varn.ParameterSampler(net)
    missing = 0
    for i in range(pg.logicsize(4)):
        p = pg.parameter(i * 16)
        try:
            values = values_of(sampler.sample(p))
        except IndexError as error:
            assert str(error) == "invalid map<K, T> key"
            missing += 1
        else:
            assert_realizes(net, p, values)
    assert 0 < missing < pg.logicsize(4)


# The database

@pytest.mark.parametrize("network_text, name", [
    ("A : (B)(C)\nB\nC", "2_1_1_1.json"),
    ("A : B + C\nB : A\nC", "2_1_2.json"),   # two outputs, still one threshold
    ("A :", "0_1.json"),
    ("A : (~B + C)(D)(E + F + G)\nB\nC\nD\nE\nF\nG", "6_1_1_2_3.json"),
])
def test_missing_database(network_text, name, use_data_path):
    use_data_path("/nonexistent/place")
    with pytest.raises(RuntimeError, match=f"^Missing CAD database /nonexistent/place/CAD/{re.escape(name)}$"):
        _varn.ParameterSampler(_varn.Network(network_text))


def write_cad(root, name, text):
    (root / "CAD").mkdir(exist_ok=True)
    (root / "CAD" / name).write_text(text)


def lone_node(code="1"):
    net = _varn.Network("A\nB : B")
    return net, _varn.Parameter([_varn.LogicParameter(0, 1, code), _varn.LogicParameter(1, 1, "2")],
                                [_varn.OrderParameter(1, 0)] * 2, net)


SELF_LOOP = '[{"Hex":"2","Instance":{"L[1]":1,"U[1]":3,"T[1]":2}}]'


@pytest.mark.parametrize("instance, error, message", [
    ('{"T[1]":0.5,"X[7]":9}', None, None),                      # other letters are ignored
    ('{"T[ 1]":0.5}', None, None),                              # leading blanks allowed
    ('{"T[":0.5}', ValueError, "invalid stoll argument"),
    ('{"T[x]":0.5}', ValueError, "invalid stoll argument"),
    ('{"T[99999999999999999999]":0.5}', IndexError, "stoll argument out of range"),
    ('{"T":0.5}', IndexError, "invalid string position"),
    ('{"T[2]":0.5}', IndexError, "ParameterSampler::sample: instance key T[2] of node A"),
    ('{"L[1]":0.5,"T[1]":0.5}', IndexError, "ParameterSampler::sample: instance key L[1] of node A"),
])
def test_instance_keys(instance, error, message, tmp_path, use_data_path):
    write_cad(tmp_path, "0_1.json", '[{"Hex":"1","Instance":' + instance + "}]")
    write_cad(tmp_path, "1_1_1.json", SELF_LOOP)
    use_data_path(tmp_path)
    net, p = lone_node()
    sampler = _varn.ParameterSampler(net)
    if error is None:
        values = values_of(sampler.sample(p))
        assert list(values) == ["L[B->B]", "T[A->]", "T[B->B]", "U[B->B]"]
        assert 0 <= values["T[A->]"] < 1  # the empty product 1 lies above it
    else:
        with pytest.raises(error, match="^" + re.escape(message)):
            sampler.sample(p)


@pytest.mark.parametrize("text, message", [
    ('[{"Hex":1,"Instance":{}}]', "type must be string, but is number"),
    ('[{"Hex":"1","Instance":{"T[1]":"0.5"}}]', "type must be number, but is string"),
    ('[[1]]', "cannot use operator[] with array"),
    ('[{"Hex":"1","Instance":[1]}]', "cannot use key() for non-object iterators"),
    ('[{"Hex":"1"', "parse error - unexpected"),
])
def test_malformed_database(text, message, tmp_path, use_data_path):
    write_cad(tmp_path, "0_1.json", text)
    write_cad(tmp_path, "1_1_1.json", SELF_LOOP)
    use_data_path(tmp_path)
    with pytest.raises(ValueError, match="^" + re.escape(message)):
        _varn.ParameterSampler(lone_node()[0])


@pytest.mark.parametrize("entries, error", [
    ('{"Hex":"1","Instance":{"T[1]":0.5}}, {"Hex":"1","Instance":{"L[1]":1}}', True),
    ('{"Hex":"1","Instance":{"L[1]":1}}, {"Hex":"1","Instance":{"T[1]":0.5}}', False),
    ('{"Hex":"1","Instance":{"L[1]":1}}, {"Hex":"1"}', False),   # no "Instance": an empty one
])
def test_later_entry_replaces_earlier(entries, error, tmp_path, use_data_path):
    write_cad(tmp_path, "0_1.json", "[" + entries + "]")
    write_cad(tmp_path, "1_1_1.json", SELF_LOOP)
    use_data_path(tmp_path)
    net, p = lone_node()
    sampler = _varn.ParameterSampler(net)
    if error:
        with pytest.raises(IndexError, match="instance key L"):
            sampler.sample(p)
    else:
        assert 0 <= values_of(sampler.sample(p))["T[A->]"] < 1


def test_large_stored_values_stay_finite(tmp_path, use_data_path):
    # Levels in the thousands: e^-a underflows, the draw must still land in [a, c].
    write_cad(tmp_path, "0_1.json", '[{"Hex":"1","Instance":{"T[1]":0.5}}]')
    write_cad(tmp_path, "1_1_1.json", '[{"Hex":"2","Instance":{"L[1]":5000,"U[1]":9000,"T[1]":7000}}]')
    use_data_path(tmp_path)
    net, p = lone_node()
    sampler = _varn.ParameterSampler(net)
    for _ in range(20):
        v = values_of(sampler.sample(p))
        assert 0 <= v["L[B->B]"] < v["T[B->B]"] < v["U[B->B]"] < math.inf


# The random stream, against a plain transcription

def mt19937(seed=5489):
    """Python's Mersenne Twister put into the state that std::mt19937(seed) starts from."""
    state = [seed]
    for i in range(1, 624):
        state.append((1812433253 * (state[-1] ^ (state[-1] >> 30)) + i) & 0xFFFFFFFF)
    generator = random.Random()
    generator.setstate((3, (*state, 624), None))
    return generator


def reference_samples(network, parameter, instances, calls):
    """Transcription of the sampler: unit numbers from two outputs, the draw, ten sweeps, the text."""
    generator = mt19937()

    def unit():
        x1, x2 = generator.getrandbits(32), generator.getrandbits(32)
        return min((x1 + x2 * 2.0**32) / 2.0**64, math.nextafter(1.0, 0.0))

    def draw(a, c):
        u = unit()
        if a <= 600:
            return -math.log(math.exp(-a) - (math.exp(-a) - math.exp(-c)) * u)
        return a - math.log1p(math.expm1(a - c) * u)

    texts = []
    for _ in range(calls):
        named = {}
        for d in range(network.size()):
            inputs, factors, D = network.inputs(d), network.logic(d), network.name(d)
            n = len(inputs)
            flip = sum(1 << k for k, s in enumerate(inputs) if not network.interaction(s, d))
            code = parameter.logic()[d]
            level = [int(code([bool((b ^ flip) >> k & 1) for k in range(n)], 0)) for b in range(2**n)]
            stored = instances[d]
            L = [float(stored[f"L[{k + 1}]"]) for k in range(n)]
            U = [float(stored[f"U[{k + 1}]"]) for k in range(n)]
            T = [float(stored["T[1]"]), math.inf, 0.0]
            lower = [lv - 1 if lv else 2 for lv in level]
            factor_of = [f for f, factor in enumerate(factors) for _ in factor]
            s = [[sum(U[k] if b >> k & 1 else L[k] for k in range(n) if factor_of[k] == f)
                  for f in range(len(factors))] for b in range(2**n)]
            P = [math.prod(row) for row in s]

            def resample(x, k, high, a, c):
                f, chosen = factor_of[k], [b for b in range(2**n) if bool(b >> k & 1) == high]
                rest = {b: P[b] / s[b][f] for b in chosen}
                partial = {b: s[b][f] - x for b in chosen}
                for b in chosen:
                    a = max(a, T[lower[b]] / rest[b] - partial[b])
                    c = min(c, T[level[b]] / rest[b] - partial[b])
                x = draw(a, c)
                for b in chosen:
                    s[b][f] = partial[b] + x
                    P[b] = rest[b] * s[b][f]
                return x

            for _ in range(10):
                for k in range(n):
                    L[k] = resample(L[k], k, False, 0.0, U[k])
                for k in range(n):
                    U[k] = resample(U[k], k, True, L[k], math.inf)
                a = max([0.0] + [P[b] for b in range(2**n) if level[b] == 0])
                c = min([math.inf] + [P[b] for b in range(2**n) if lower[b] == 0])
                T[0] = draw(a, c)
            for k, src in enumerate(inputs):
                named[f"L[{network.name(src)}->{D}]"] = L[k]
                named[f"U[{network.name(src)}->{D}]"] = U[k]
            named[threshold_name(network, parameter, d)] = T[0]
        texts.append('{"Parameter":{' + ", ".join(f'"{k}" : {v:.17g}' for k, v in sorted(named.items())) + "}}")
    return texts


def test_first_output_of_the_generator():
    assert mt19937().getrandbits(32) == 3499211612


@pytest.mark.parametrize("network_text, index", [
    ("A : ~B\nB : A + C\nC : (A)(~B)", 7),
    ("A\nB : A - C\nC : (A)(B)\nD : ~C", 11),
])
def test_matches_transcription(network_text, index, generated, logic_folder):
    net = _varn.Network(network_text)
    p = _varn.ParameterGraph(net).parameter(index)
    instances = []
    for d in range(net.size()):
        name = "_".join([str(len(net.inputs(d))), "1", *(str(len(f)) for f in net.logic(d))])
        entries = json.loads((pathlib.Path(logic_folder) / "CAD" / f"{name}.json").read_text())
        n = len(net.inputs(d))
        flip = sum(1 << k for k, s in enumerate(net.inputs(d)) if not net.interaction(s, d))
        table = sum(p.logic()[d]([bool((b ^ flip) >> k & 1) for k in range(n)], 0) << b for b in range(2**n))
        instances.append(next(e["Instance"] for e in entries if int(e["Hex"], 16) == table))
    sampler = _varn.ParameterSampler(net)
    assert [sampler.sample(p) for _ in range(3)] == reference_samples(net, p, instances, 3)
