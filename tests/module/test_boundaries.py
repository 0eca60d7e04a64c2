"""Every index-like argument of every bound method, at its boundaries.

Each row names a method, how to build the object, how to call it with one
value in the argument under test, and the bound below which the value is
valid. The value is swept over 0, bound - 1, bound, bound + 1, 2^63, 2^64 - 1,
2^64 and -1. Below the bound the method must answer; at or above it the row
says what is allowed: "checked" rows must raise IndexError (or the exception
class given in place of True, where the class documents another one),
"unchecked" rows (documented to answer without a range check) may answer or
raise. Values that
do not fit an unsigned 64-bit integer must be refused by conversion (TypeError).
Nothing may crash; under tools/test-sanitized.sh nothing may read out of bounds.

A new class adds its rows to ROWS.
"""
import os
import pathlib
import tempfile

import pytest

import _varn

U64 = 2**64
REFUSED = (IndexError, ValueError, RuntimeError, OverflowError)


def network():
    # Node A has both nodes as inputs and A feeds both nodes, so every pair with
    # one end 0 or 1 and the other end 0 is an edge.
    return _varn.Network("A : A + B\nB : ~A : E")


def domain():
    return _varn.Domain([2, 3])


def annotation():
    a = _varn.Annotation()
    a.append("FP { 0, 1 }")
    a.append("FC")
    return a


def empty_domain():
    return _varn.Domain()


def single_gene_query():
    # Gene X has 4 codes and Y 3, so 3 reduced parameters and 12 in all; the
    # logic files are read at construction only.
    config = _varn.configuration()
    saved = config.get_path()
    with tempfile.TemporaryDirectory() as root:
        folder = pathlib.Path(root, "logic")
        folder.mkdir()
        (folder / "1_1_0n_1p.dat").write_text("0\n1\n2\n3\n")
        (folder / "1_1_1n_0p.dat").write_text("0\n1\n3\n")
        config.set_path(root)
        try:
            return _varn.NewComputeSingleGeneQuery(_varn.Network("X : Y\nY : ~X"), "X", lambda full: "a")
        finally:
            config.set_path(saved)


def digraph():
    return _varn.Digraph([[1], [0, 1]])


def poset():
    return _varn.Poset([[1, 2], [2], []])


def components():
    # Components [4], [0, 1], [2, 3].
    return _varn.StrongComponents(_varn.Digraph([[1, 2], [0], [3], [2], []]))


def multidigraph():
    g = _varn.LabelledMultidigraph()
    g.add_vertex()
    g.add_vertex()
    g.add_edge(0, 1, "a")
    return g


def nfa():
    return _varn.CompileRegexToNFA("ab")


def toggle_parameter():
    # X : X with X on when X is high: two domains, one threshold.
    return _varn.Parameter([_varn.LogicParameter(1, 1, "2")], [_varn.OrderParameter([0])], _varn.Network("X : X"))


def parameter_graph():
    # Three parameters read from a logic folder written for this graph alone.
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "logic"))
        with open(os.path.join(folder, "logic", "1_1_0n_1p.dat"), "w") as handle:
            handle.write("0\n2\n3\n")
        previous = _varn.configuration().get_path()
        _varn.configuration().set_path(folder)
        try:
            return _varn.ParameterGraph(_varn.Network("X : X"))
        finally:
            _varn.configuration().set_path(previous)


def domain_graph():
    return _varn.DomainGraph(toggle_parameter())


def morse_decomposition():
    # Recurrent sets {0, 1} and {3}.
    return _varn.MorseDecomposition(_varn.Digraph([[1], [0, 2], [3], [3]]))


def morse_graph():
    return _varn.MorseGraph().parse('{"poset":[[1],[],[]],"annotations":[["FC"],["FP { 0 }"]]}')


def pattern():
    p = _varn.Pattern()
    p.parse('{"poset":[[1],[]],"events":[0,0],"label":2,"dimension":1}')
    return p


def pattern_graph():
    return _varn.PatternGraph(pattern())


def search_graph():
    return _varn.SearchGraph(domain_graph())


def label_search_graph():
    return _varn.SearchGraph([1, 3, 2], 1)


def matching_graph():
    return _varn.MatchingGraph(search_graph(), pattern_graph())


# (name, make object, call with value, bound, checked)
ROWS = [
    ("Network.name", network, lambda o, v: o.name(v), 2, True),
    ("Network.inputs", network, lambda o, v: o.inputs(v), 2, True),
    ("Network.outputs", network, lambda o, v: o.outputs(v), 2, True),
    ("Network.logic", network, lambda o, v: o.logic(v), 2, True),
    ("Network.essential", network, lambda o, v: o.essential(v), 2, True),
    ("Network.num_thresholds", network, lambda o, v: o.num_thresholds(v), 2, True),
    ("Network.interaction(source)", network, lambda o, v: o.interaction(v, 0), 2, True),
    ("Network.interaction(target)", network, lambda o, v: o.interaction(0, v), 2, True),
    ("Network.order(source)", network, lambda o, v: o.order(v, 0), 2, True),
    ("Network.order(target)", network, lambda o, v: o.order(0, v), 2, True),
    ("empty Network.name", _varn.Network, lambda o, v: o.name(v), 0, True),
    ("empty Network.inputs", _varn.Network, lambda o, v: o.inputs(v), 0, True),
    ("empty Network.interaction", _varn.Network, lambda o, v: o.interaction(v, v), 0, True),
    ("empty Network.order", _varn.Network, lambda o, v: o.order(v, v), 0, True),
    ("LogicParameter.bin", lambda: _varn.LogicParameter(2, 1, "E"), lambda o, v: o.bin(v), 4, True),
    ("LogicParameter.__call__(bin)", lambda: _varn.LogicParameter(2, 1, "E"),
     lambda o, v: o([True, False], v), 1, True),
    ("LogicParameter(n)", lambda: None, lambda o, v: _varn.LogicParameter(v, 1, "E"), 21, False),
    ("LogicParameter(m) with n=0", lambda: None, lambda o, v: _varn.LogicParameter(0, v, "E"), 1 << 20, False),
    ("empty LogicParameter.bin", _varn.LogicParameter, lambda o, v: o.bin(v), 1, True),
    ("empty LogicParameter.__call__", _varn.LogicParameter, lambda o, v: o([], v), 0, True),
    ("OrderParameter.__call__", lambda: _varn.OrderParameter(3, 3), lambda o, v: o(v), 3, True),
    ("OrderParameter.inverse", lambda: _varn.OrderParameter(3, 3), lambda o, v: o.inverse(v), 3, True),
    ("OrderParameter(m, k)(k)", lambda: None, lambda o, v: _varn.OrderParameter(3, v).permutation(), U64, False),
    ("OrderParameter(m, k)(m)", lambda: None, lambda o, v: _varn.OrderParameter(v, 1).permutation(), 1 << 10, False),
    ("OrderParameter(permutation) value", lambda: None, lambda o, v: _varn.OrderParameter([v]), 1, True),
    ("empty OrderParameter.__call__", _varn.OrderParameter, lambda o, v: o(v), 0, True),
    ("empty OrderParameter.inverse", _varn.OrderParameter, lambda o, v: o.inverse(v), 0, True),
    ("Annotation.__getitem__", annotation, lambda o, v: o[v], 2, True),
    ("empty Annotation.__getitem__", _varn.Annotation, lambda o, v: o[v], 0, True),
    ("Domain.left", domain, lambda o, v: o.left(v), 2, True),
    ("Domain.right", domain, lambda o, v: o.right(v), 2, True),
    ("Domain.isMin", domain, lambda o, v: o.isMin(v), 2, True),
    ("Domain.isMax", domain, lambda o, v: o.isMax(v), 2, True),
    # Moving past the last cell is how a walk ends: documented to answer.
    ("Domain.setIndex", domain, lambda o, v: (o.setIndex(v), list(o), str(o), o.isValid()), 6, False),
    ("Domain(limits)", lambda: None, lambda o, v: str(_varn.Domain([2, v, 3])), 2**61, False),
    ("empty Domain.left", empty_domain, lambda o, v: o.left(v), 0, True),
    ("empty Domain.isMax", empty_domain, lambda o, v: o.isMax(v), 0, True),
    ("empty Domain.setIndex", empty_domain, lambda o, v: (o.setIndex(v), str(o), o.isValid()), U64, False),
    ("NewComputeSingleGeneQuery.__call__", single_gene_query, lambda o, v: o(v), 3, True),
    ("NewComputeSingleGeneQuery.full_parameter_index(reduced)", single_gene_query,
     lambda o, v: o.full_parameter_index(v, 0), 3, True),
    ("NewComputeSingleGeneQuery.full_parameter_index(gene)", single_gene_query,
     lambda o, v: o.full_parameter_index(0, v), 4, True),
    ("NewComputeSingleGeneQuery.reduced_parameter_index", single_gene_query,
     lambda o, v: o.reduced_parameter_index(v), 12, True),
    ("Digraph.adjacencies", digraph, lambda o, v: o.adjacencies(v), 2, True),
    ("Digraph.add_edge(source)", digraph, lambda o, v: o.add_edge(v, 0), 2, True),
    # A target is appended unchecked; every operation that follows edges checks it.
    ("Digraph.add_edge(target)", digraph,
     lambda o, v: (o.add_edge(0, v), o.stringify(), o.graphviz(), o.transpose()), 2, False),
    ("Digraph.add_edge(target) closure", digraph, lambda o, v: (o.add_edge(0, v), o.transitive_closure()), 2, False),
    ("Digraph.add_edge(target) reduction", digraph,
     lambda o, v: (o.add_edge(0, v), o.transitive_reduction()), 2, False),
    ("Digraph.add_edge(target) permute", digraph, lambda o, v: (o.add_edge(0, v), o.permute([1, 0])), 2, False),
    ("Digraph.add_edge(target) StrongComponents", digraph,
     lambda o, v: (o.add_edge(0, v), _varn.StrongComponents(o)), 2, False),
    ("Digraph.add_edge(target) Poset", digraph, lambda o, v: (o.add_edge(0, v), _varn.Poset(o)), 2, False),
    ("Digraph.add_edge(target) MorseDecomposition", digraph,
     lambda o, v: (o.add_edge(0, v), _varn.MorseDecomposition(o)), 2, False),
    ("Digraph.permute value", digraph, lambda o, v: o.permute([v, 0]), 2, True),
    ("Digraph(lists) target", lambda: None, lambda o, v: _varn.Digraph([[v], []]).transitive_closure(), 2, False),
    ("empty Digraph.adjacencies", _varn.Digraph, lambda o, v: o.adjacencies(v), 0, True),
    ("Poset.parents", poset, lambda o, v: o.parents(v), 3, True),
    ("Poset.children", poset, lambda o, v: o.children(v), 3, True),
    ("Poset.ancestors", poset, lambda o, v: o.ancestors(v), 3, True),
    ("Poset.descendants", poset, lambda o, v: o.descendants(v), 3, True),
    ("Poset.compare(a)", poset, lambda o, v: o.compare(v, 0), 3, True),
    ("Poset.compare(b)", poset, lambda o, v: o.compare(0, v), 3, False),
    ("Poset.maximal", poset, lambda o, v: o.maximal({0, v}), 3, True),
    ("Poset.permute value", poset, lambda o, v: o.permute([v, 1, 0]), 3, True),
    ("Poset(lists) target", lambda: None, lambda o, v: _varn.Poset([[v], []]), 2, False),
    ("Components.isRecurrent", components, lambda o, v: o.isRecurrent(v), 3, True),
    ("Components.whichComponent", components, lambda o, v: o.whichComponent(v), 5, True),
    ("Components(vertices) value", lambda: None, lambda o, v: str(_varn.Components([v], [True], [False])), 1, True),
    ("LabelledMultidigraph.add_edge(source)", multidigraph, lambda o, v: o.add_edge(v, 0, "b"), 2, True),
    ("LabelledMultidigraph.add_edge(target)", multidigraph,
     lambda o, v: (o.add_edge(0, v, "b"), o.adjacencies(0), o.graphviz()), 2, False),
    ("LabelledMultidigraph.adjacencies", multidigraph, lambda o, v: o.adjacencies(v), 2, ValueError),
    ("LabelledMultidigraph.unlabelled_adjacencies", multidigraph,
     lambda o, v: o.unlabelled_adjacencies(v), 2, ValueError),
    ("NFA.adjacencies", nfa, lambda o, v: o.adjacencies(v), 3, ValueError),
    ("NFA.set_initial", nfa, lambda o, v: (o.set_initial(v), o.graphviz(), _varn.NFA.intersect(o, o)), 3, False),
    ("NFA.set_final", nfa, lambda o, v: (o.set_final(v), o.graphviz(), _varn.NFA.intersect(o, nfa())), 3, False),
    ("NFA.add_edge(target)", nfa, lambda o, v: (o.add_edge(0, v, "c"), _varn.NFA.intersect(o, o)), 3, False),
    ("Parameter.regulator(variable)", toggle_parameter, lambda o, v: o.regulator(v, 0), 1, True),
    ("Parameter.regulator(threshold)", toggle_parameter, lambda o, v: o.regulator(0, v), 1, True),
    ("Parameter.input_polynomial(combination)", toggle_parameter, lambda o, v: o.input_polynomial(v, 0), 2, False),
    ("Parameter.input_polynomial(node)", toggle_parameter, lambda o, v: o.input_polynomial(0, v), 1, True),
    ("Parameter.output_threshold(position)", toggle_parameter, lambda o, v: o.output_threshold(v, 0), 1, True),
    ("Parameter.output_threshold(node)", toggle_parameter, lambda o, v: o.output_threshold(0, v), 1, True),
    ("ParameterGraph.parameter", parameter_graph, lambda o, v: o.parameter(v), 3, RuntimeError),
    ("ParameterGraph.adjacencies", parameter_graph, lambda o, v: o.adjacencies(v), 3, RuntimeError),
    ("ParameterGraph.logicsize", parameter_graph, lambda o, v: o.logicsize(v), 1, True),
    ("ParameterGraph.ordersize", parameter_graph, lambda o, v: o.ordersize(v), 1, True),
    ("ParameterGraph.factorgraph", parameter_graph, lambda o, v: o.factorgraph(v), 1, True),
    ("empty ParameterGraph.parameter", _varn.ParameterGraph, lambda o, v: o.parameter(v), 0, RuntimeError),
    ("DomainGraph.coordinates", domain_graph, lambda o, v: o.coordinates(v), 2, True),
    ("DomainGraph.label", domain_graph, lambda o, v: o.label(v), 2, True),
    ("DomainGraph.label(source)", domain_graph, lambda o, v: o.label(v, 0), 2, True),
    ("DomainGraph.label(target)", domain_graph, lambda o, v: o.label(0, v), 2, True),
    ("DomainGraph.direction(source)", domain_graph, lambda o, v: o.direction(v, 1), 2, True),
    ("DomainGraph.direction(target)", domain_graph, lambda o, v: o.direction(1, v), 2, True),
    ("DomainGraph.regulator(source)", domain_graph, lambda o, v: o.regulator(v, 1), 2, True),
    ("DomainGraph.regulator(target)", domain_graph, lambda o, v: o.regulator(1, v), 2, True),
    ("MorseDecomposition.morseset", morse_decomposition, lambda o, v: o.morseset(v), 2, True),
    ("MorseDecomposition(graph, components) target", lambda: None,
     lambda o, v: _varn.MorseDecomposition(_varn.Digraph([[], [v]]), _varn.Components([1, 0], [True, True], [False, False])),
     2, False),
    ("MorseGraph.annotation", morse_graph, lambda o, v: o.annotation(v), 2, True),
    ("Pattern.event", pattern, lambda o, v: o.event(v), 2, True),
    ("Pattern(parts) event value", lambda: None,
     lambda o, v: _varn.PatternGraph(_varn.Pattern(_varn.Poset([[1], []]), [0, v], 2, 1)).size(), 1, False),
    ("PatternGraph.label", pattern_graph, lambda o, v: o.label(v), 3, True),
    ("PatternGraph.consume", pattern_graph, lambda o, v: o.consume(v, 1), 3, True),
    ("PatternGraph.graphviz_with_highlighted_path", pattern_graph,
     lambda o, v: o.graphviz_with_highlighted_path([0, v]), 3, True),
    ("SearchGraph.label", search_graph, lambda o, v: o.label(v), 2, True),
    ("SearchGraph.adjacencies", search_graph, lambda o, v: o.adjacencies(v), 2, True),
    ("SearchGraph.event(source)", search_graph, lambda o, v: o.event(v, 0), 2, True),
    ("SearchGraph.event(target)", search_graph, lambda o, v: o.event(0, v), 2, True),
    # Only a search graph read from labels or from one Morse set has information texts.
    ("SearchGraph.vertexInformation", label_search_graph, lambda o, v: o.vertexInformation(v), 3, True),
    ("SearchGraph.edgeInformation(source)", label_search_graph, lambda o, v: o.edgeInformation(v, 0), 3, True),
    ("SearchGraph.edgeInformation(target)", label_search_graph, lambda o, v: o.edgeInformation(0, v), 3, True),
    ("SearchGraph(domain graph, Morse set).vertexInformation", lambda: _varn.SearchGraph(domain_graph(), 0),
     lambda o, v: o.vertexInformation(v), 1, True),
    ("SearchGraph.graphviz_with_highlighted_path", search_graph,
     lambda o, v: o.graphviz_with_highlighted_path([0, v]), 2, True),
    # Both domains of the toggle are fixed points: two recurrent Morse sets.
    ("SearchGraph(domain graph, Morse set)", lambda: None, lambda o, v: _varn.SearchGraph(domain_graph(), v), 2, True),
    ("SearchGraph(labels, dimension) label", lambda: None, lambda o, v: _varn.SearchGraph([v, 1], 1).graphviz(), 4, False),
    ("MatchingGraph.adjacencies(domain)", matching_graph, lambda o, v: o.adjacencies((v, 0)), 2, True),
    ("MatchingGraph.adjacencies(position)", matching_graph, lambda o, v: o.adjacencies((0, v)), 3, True),
    ("MatchingGraph.vertex", matching_graph, lambda o, v: (o.domain(o.vertex(v, v)), o.position((v, v))), U64, False),
    ("MatchingGraph.graphviz_with_highlighted_path", matching_graph,
     lambda o, v: o.graphviz_with_highlighted_path([(0, 0), (v, 0)]), 2, True),
]


def values(bound):
    below = [0, bound - 1] if bound > 0 else []
    above = [bound, bound + 1, 2**63, U64 - 1]
    return [(v, True) for v in below] + [(v, False) for v in above if v < U64]


CASES = [
    pytest.param(make, call, value, valid, checked, id=f"{name}-{value}")
    for name, make, call, bound, checked in ROWS
    for value, valid in values(bound)
]


@pytest.mark.parametrize("make, call, value, valid, checked", CASES)
def test_boundary(make, call, value, valid, checked):
    obj = make()
    if valid:
        call(obj, value)
    elif checked:
        with pytest.raises(IndexError if checked is True else checked):
            call(obj, value)
    else:
        try:
            call(obj, value)
        except REFUSED:
            pass


@pytest.mark.parametrize("name, make, call", [pytest.param(n, mk, c, id=n) for n, mk, c, _, _ in ROWS])
@pytest.mark.parametrize("value", [-1, U64, -(2**63)])
def test_values_outside_uint64_are_refused_by_conversion(name, make, call, value):
    with pytest.raises(TypeError):
        call(make(), value)


@pytest.mark.parametrize("length", [0, 1, 2, 3, 4096])
def test_logic_call_with_an_input_beyond_the_inputs_is_refused(length):
    # The combination list is itself an index: an input that is on beyond the
    # node's inputs has no row in the table.
    p = _varn.LogicParameter(2, 1, "E")
    call = lambda: p([False] * length + [True], 0)  # noqa: E731
    if length < 2:
        call()
    else:
        with pytest.raises(IndexError):
            call()
