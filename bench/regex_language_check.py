"""The long language check: 20,000 random expressions and 4,000 products.

Each compiled automaton must accept, among all words up to a length, exactly
those that re.fullmatch accepts for the equivalent Python pattern; each product
of two compiled automata exactly the words both patterns accept. Prints the
counts and the time against the time spent in Python's re on the same words,
and exits with status 1 at the first difference.
"""
import importlib.util
import pathlib
import random
import sys
import time

import _varn

ROOT = pathlib.Path(__file__).resolve().parents[1]
spec = importlib.util.spec_from_file_location("regex_words", ROOT / "tests/query/regex_words.py")
words = importlib.util.module_from_spec(spec)
spec.loader.exec_module(words)


def main():
    rng = random.Random(int(sys.argv[1]) if len(sys.argv) > 1 else 2024)
    varn_time = re_time = 0.0
    runs = [("ab", 12000, 6, 3), ("ab", 4000, 6, 2), ("abc", 4000, 4, 2)]
    for alphabet, count, length, depth in runs:
        for _ in range(count):
            expression, pattern = words.random_expression(rng, alphabet, depth)
            t = time.perf_counter()
            got = words.nfa_words(_varn.CompileRegexToNFA(expression), alphabet, length)
            u = time.perf_counter()
            expected = words.pattern_words(pattern, alphabet, length)
            varn_time += u - t
            re_time += time.perf_counter() - u
            if got != expected:
                print(f"DIFFERENCE {expression!r} ~ {pattern!r}: "
                      f"extra {sorted(got - expected)[:5]}, missing {sorted(expected - got)[:5]}")
                sys.exit(1)
        print(f"{count} expressions over {alphabet!r} (depth {depth}), words up to {length}: same language")
    for _ in range(4000):
        (e1, p1), (e2, p2) = (words.random_expression(rng, "ab") for _ in range(2))
        product, _ = _varn.NFA.intersect(_varn.CompileRegexToNFA(e1), _varn.CompileRegexToNFA(e2))
        expected = words.pattern_words(p1, "ab", 6) & words.pattern_words(p2, "ab", 6)
        if words.nfa_words(product, "ab", 6) != expected:
            print(f"DIFFERENCE in product of {e1!r} and {e2!r}")
            sys.exit(1)
    print("4000 products over 'ab', words up to 6: same language")
    print(f"compile + simulate {varn_time:.1f} s, re.fullmatch {re_time:.1f} s, ratio {varn_time / re_time:.2f}")


if __name__ == "__main__":
    main()
