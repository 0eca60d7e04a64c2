"""Compiled automata and their products accept exactly the words of the expressions."""
import importlib.util
import pathlib
import random

import pytest

import _varn


def _load_helper():
    path = pathlib.Path(__file__).with_name("regex_words.py")
    spec = importlib.util.spec_from_file_location("regex_words", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


words = _load_helper()


@pytest.mark.parametrize(
    "expression, pattern",
    [
        # Union of a one-node star with a fragment whose start is re-entered or
        # whose final node is left again: the empty edge may not be added there.
        ("a*|(a*b)+", "a*|(a*b)+"),
        ("a*|(ba*)+", "a*|(ba*)+"),
        ("(a+ab*|b*|b)+", "(a+ab*|b*|b)+"),
        ("(a*b)+|a*", "(a*b)+|a*"),
        ("(ba*)+|a*", "(ba*)+|a*"),
        ("a b", "ab"),
        ("a)", r"a\)"),
        ("(a)*)", r"a*\)"),
        ("(ab)*|b", "(ab)*|b"),
        ("a|", "a"),
        ("|a||b|", "a|b"),
        ("((a|b)*c)?", "((a|b)*c)?"),
        ("(a|b)*a(a|b)", "(a|b)*a(a|b)"),
    ],
)
def test_languages_of_chosen_expressions(expression, pattern):
    alphabet = "abc"
    nfa = _varn.CompileRegexToNFA(expression)
    assert words.nfa_words(nfa, alphabet, 6) == words.pattern_words(pattern, alphabet, 6)


def test_random_expressions_match_python_re():
    rng = random.Random(20240611)
    for alphabet, count, length in (("ab", 1500, 6), ("abc", 200, 4)):
        for _ in range(count):
            expression, pattern = words.random_expression(rng, alphabet)
            nfa = _varn.CompileRegexToNFA(expression)
            got = words.nfa_words(nfa, alphabet, length)
            assert got == words.pattern_words(pattern, alphabet, length), expression


def test_random_products_match_both_expressions():
    rng = random.Random(7)
    for _ in range(400):
        (e1, p1), (e2, p2) = (words.random_expression(rng, "ab") for _ in range(2))
        product, pairs = _varn.NFA.intersect(_varn.CompileRegexToNFA(e1), _varn.CompileRegexToNFA(e2))
        assert len(pairs) == product.num_vertices()
        expected = words.pattern_words(p1, "ab", 6) & words.pattern_words(p2, "ab", 6)
        assert words.nfa_words(product, "ab", 6) == expected, (e1, e2)
