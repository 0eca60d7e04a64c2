import pytest

import _varn


def edges(a):
    return sorted((u, t, c) for u in range(a.num_vertices())
                  for c, ts in a.adjacencies(u).items() for t in ts)


def two_state(label):
    return [(0, 0, " "), (0, 1, label), (1, 1, " ")]


@pytest.mark.parametrize(
    "expression, label",
    [("a", "a"), ("*", "*"), ("(*)", "*"), ("(|)", "|"), ("a|", "a"), ("|a", "a"), ("((a))", "a"),
     (")", ")"), ("|", "|")],
)
def test_one_transition(expression, label):
    a = _varn.CompileRegexToNFA(expression)
    assert (a.num_vertices(), a.initial(), a.final()) == (2, 0, 1)
    assert edges(a) == two_state(label)


def test_star_of_a_letter_is_one_state():
    a = _varn.CompileRegexToNFA("a*")
    assert (a.num_vertices(), a.initial(), a.final()) == (1, 0, 0)
    assert a.adjacencies(0) == {" ": {0}, "a": {0}}


def test_space_is_an_empty_transition():
    # The empty edge between a and b is merged away: the automaton reads ab.
    a = _varn.CompileRegexToNFA("a b")
    assert (a.initial(), a.final()) == (0, 2)
    assert edges(a) == [(0, 0, " "), (0, 1, "a"), (1, 1, " "), (1, 2, "b"), (2, 2, " ")]


@pytest.mark.parametrize("expression", ["(a", "*a", "", "()", "a|(|)|(", "(a|b", "a(*)|+b", "||", "(||)"])
def test_invalid_expressions(expression):
    with pytest.raises(ValueError) as error:
        _varn.CompileRegexToNFA(expression)
    assert str(error.value) == "ThompsonsConstruction constructor: invalid regex " + expression


def test_every_state_has_an_empty_self_loop():
    a = _varn.CompileRegexToNFA("(ab|c*)+d?(e|f)*")
    assert all(s in a.adjacencies(s)[" "] for s in range(a.num_vertices()))


def test_deep_nesting_does_not_exhaust_the_stack():
    depth = 200000
    a = _varn.CompileRegexToNFA("(" * depth + "ab" + ")" * depth)
    assert a.num_vertices() == 3
