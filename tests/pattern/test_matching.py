import random

import pytest

from _varn import (CycleMatch, FindPath, MatchingGraph, Pattern, PatternGraph, PathMatch, Poset,
                   QueryCycleMatch, QueryPathMatch, SearchGraph)


def single_minimum():
    """Search graph 0 -> 1 (decreasing, then increasing) and the pattern of one minimum."""
    sg = SearchGraph([1, 2], 1)
    pg = PatternGraph(Pattern(Poset([[]]), [0], 2, 1))
    return MatchingGraph(sg, pg)


def test_single_minimum():
    mg = single_minimum()
    pg = mg.patterngraph()
    assert (pg.root(), pg.leaf(), pg.label(1), pg.label(0)) == (1, 0, 1, 2)
    assert mg.roots() == [(0, 1)]
    assert mg.adjacencies((0, 1)) == [(1, 0)]
    assert PathMatch(mg) == [(0, 1), (1, 0)]
    assert CycleMatch(mg) == []
    assert QueryPathMatch(mg) is True and QueryCycleMatch(mg) is False
    assert mg.graphviz_with_highlighted_path([(0, 1), (1, 0)]) == (
        'digraph {\n0[label="(0,1)" color=red];\n1[label="(1,0)" color=red];\n0 -> 1 [color=red];\n}\n'
    )


def test_query_needs_every_search_bit():
    mg = MatchingGraph(SearchGraph([3, 1], 1), PatternGraph(Pattern(Poset([]), [], 1, 1)))
    assert mg.query((0, 0)) is False and mg.query((1, 0)) is True


def test_pure_vertex_functions():
    mg = MatchingGraph()
    assert mg.vertex(3, 4) == (3, 4)
    assert (mg.domain((3, 4)), mg.position((3, 4))) == (3, 4)
    assert mg.roots() == [] and mg.graphviz() == "digraph {\n}\n"


def test_pattern_without_events():
    mg = MatchingGraph(SearchGraph([1, 2, 1], 1), PatternGraph(Pattern(Poset([]), [], 2, 1)))
    assert PathMatch(mg) == [(1, 0)] == CycleMatch(mg)  # smallest domain matching the label


def test_no_roots_draws_empty():
    mg = MatchingGraph(SearchGraph([2, 2], 1), PatternGraph(Pattern(Poset([[]]), [0], 2, 1)))
    assert mg.roots() == [] and mg.graphviz() == "digraph {\n}\n"


@pytest.mark.parametrize(
    "call",
    [
        lambda mg: mg.query((2, 0)),
        lambda mg: mg.query((0, 2)),
        lambda mg: mg.adjacencies((5, 0)),
        lambda mg: mg.graphviz_with_highlighted_path([(0, 7)]),
        lambda mg: FindPath(mg, (9, 0), lambda s, v: True),
    ],
)
def test_vertices_out_of_range(call):
    with pytest.raises(IndexError):
        call(single_minimum())


@pytest.mark.parametrize("accept, walk", [(lambda s, v: False, []), (lambda s, v: True, [(0, 1)])])
def test_find_path_constant_predicates(accept, walk):
    assert FindPath(single_minimum(), (0, 1), accept) == walk


def test_find_path_visits_everything_then_gives_up():
    seen = []
    assert FindPath(single_minimum(), (0, 1), lambda s, v: seen.append((s, v)) or False) == []
    assert seen == [((0, 1), (0, 1)), ((0, 1), (1, 0))]


def test_find_path_predicate_exception_reaches_caller():
    class Stop(Exception):
        pass

    def accept(start, vertex):
        if vertex == (1, 0):
            raise Stop("found it")
        return False

    with pytest.raises(Stop, match="found it"):
        FindPath(single_minimum(), (0, 1), accept)


def test_find_path_none_predicate():
    with pytest.raises(RuntimeError):
        FindPath(single_minimum(), (0, 1), None)


@pytest.mark.parametrize("seed", range(40))
def test_label_series_against_brute_force(seed, brute_force, random_pattern):
    rng = random.Random(seed)
    d = rng.randint(1, 3)
    labels = [sum(1 << (v + d * rng.randrange(2)) for v in range(d)) for _ in range(rng.randint(1, 12))]
    brute_force(MatchingGraph(SearchGraph(labels, d), random_pattern(rng, d, rng.randint(0, 4))))
