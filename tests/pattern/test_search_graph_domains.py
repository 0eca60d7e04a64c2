import random

import pytest

import _varn
from _varn import DomainGraph, MatchingGraph, MorseDecomposition, ParameterGraph, SearchGraph

SPEC = "X : (~Z)(Y)\nY : X\nZ : ~X + Y"


@pytest.fixture(scope="module")
def domain_graphs(logic_folder):
    saved = _varn.configuration().get_path()
    _varn.configuration().set_path(logic_folder)
    try:
        pg = ParameterGraph(_varn.Network(SPEC))
        yield [DomainGraph(pg.parameter(p)) for p in range(pg.size())]
    finally:
        _varn.configuration().set_path(saved)


def morse_sets(dg):
    md = MorseDecomposition(dg.digraph())
    return [md.morseset(i) for i in range(md.recurrent().size())]


def test_whole_domain_graph(domain_graphs):
    for dg in domain_graphs:
        sg = SearchGraph(dg)
        n = dg.digraph().size()
        assert (sg.size(), sg.dimension()) == (n, dg.dimension())
        for s in range(n):
            assert sg.label(s) == dg.label(s)
            assert sg.adjacencies(s) == [t for t in dg.digraph().adjacencies(s) if t != s]
            assert all(sg.event(s, t) == dg.label(s, t) for t in sg.adjacencies(s))
    with pytest.raises(RuntimeError):
        SearchGraph(domain_graphs[0]).vertexInformation(0)


def test_morse_set_keeps_self_loops_and_describes_vertices(domain_graphs):
    seen_loop = False
    for dg in domain_graphs:
        for i, domains in enumerate(morse_sets(dg)):
            sg = SearchGraph(dg, i)
            assert [sg.label(k) for k in range(sg.size())] == [dg.label(a) for a in domains]
            for k, a in enumerate(domains):
                expect = sorted(domains.index(t) for t in dg.digraph().adjacencies(a) if t in domains)
                assert sg.adjacencies(k) == expect
                if k in expect:
                    seen_loop = True
                    assert sg.event(k, k) == 0
                coords = ", ".join(f"{c + 0.5:g}" for c in dg.coordinates(a))
                assert sg.vertexInformation(k) == f"({coords})"
    assert seen_loop


def test_edge_information_text(domain_graphs):
    dg = next(g for g in domain_graphs if any(len(m) > 1 for m in morse_sets(g)))
    i, domains = next((i, m) for i, m in enumerate(morse_sets(dg)) if len(m) > 1)
    sg = SearchGraph(dg, i)
    k = sg.adjacencies(0)[-1]
    a, b = domains[0], domains[k]
    mr = _varn.MatchingRelation(3)
    e = sg.event(0, k)
    assert sg.edgeInformation(0, k) == (
        f"Transition from 0 to {k} in searchgraph.\n"
        f"0 is domain {a} with coordinates {sg.vertexInformation(0)}\n"
        f"  and label {mr.vertex_labelstring(dg.label(a))}\n"
        f"{k} is domain {b} with coordinates {sg.vertexInformation(k)}\n"
        f"  and label {mr.vertex_labelstring(dg.label(b))}\n"
        f"The direction variable is {dg.direction(a, b)}\n"
        f"The regulator variable is {dg.regulator(a, b)}\n"
        f"(0, {k}) has label {mr.edge_labelstring(e)}({e})\n"
    )


@pytest.mark.parametrize("names", [["Y"], ["X", "Z"]])
def test_masked_variables(domain_graphs, names):
    for dg in domain_graphs:
        net = dg.parameter().network()
        masked = {net.index(name) for name in names}
        clear = sum((1 << v) | (1 << (v + 3)) for v in masked)
        sg = SearchGraph(dg, names)
        for s in range(sg.size()):
            assert sg.label(s) == dg.label(s) & ~clear
            for t in sg.adjacencies(s):
                assert sg.event(s, t) == (0 if dg.regulator(s, t) in masked else dg.label(s, t))
        for i, domains in enumerate(morse_sets(dg)):
            sg = SearchGraph(dg, i, names)
            assert all(k not in sg.adjacencies(k) for k in range(sg.size()))  # self-loops dropped
            assert [sg.label(k) for k in range(sg.size())] == [dg.label(a) & ~clear for a in domains]


@pytest.mark.parametrize("build", [lambda dg: SearchGraph(dg, ["X", "Q"]), lambda dg: SearchGraph(dg, 0, ["Q"])])
def test_invalid_variable_name(domain_graphs, build):
    with pytest.raises(RuntimeError) as info:
        build(domain_graphs[0])
    assert str(info.value) == "Invalid variable name: Q"


def test_morse_set_out_of_range(domain_graphs):
    dg = domain_graphs[0]
    with pytest.raises(IndexError):
        SearchGraph(dg, len(morse_sets(dg)))


def oscillations(variables, first_maximum, d=3):
    """Each listed variable has a maximum and a minimum (in the order given) and
    ends as it began; the other variables may move either way throughout."""
    k = len(variables)
    edges = [[i + k] if i < k else [] for i in range(2 * k)]
    label = 0
    for v in range(d):
        if v not in variables:
            label |= (1 << v) | (1 << (v + d))
        else:
            label |= 1 << (v + d if first_maximum else v)
    return _varn.PatternGraph(_varn.Pattern(_varn.Poset(edges), list(variables) * 2, label, d))


def test_matches_against_brute_force(domain_graphs, brute_force, random_pattern):
    rng = random.Random(7)
    found = [0, 0]
    fixed = [oscillations(vs, first) for vs in [(0,), (1,), (0, 1)] for first in (True, False)]
    for dg in domain_graphs:
        searchgraphs = [SearchGraph(dg)] + [SearchGraph(dg, i) for i in range(len(morse_sets(dg)))]
        for sg in searchgraphs:
            for pg in fixed + [random_pattern(rng, 3, rng.randint(1, 4))]:
                path, cycle = brute_force(MatchingGraph(sg, pg))
                found[0] += path
                found[1] += cycle
    assert found[0] and found[1]  # the fixture exercises both kinds of match
