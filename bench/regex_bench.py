"""Compilation and product timings.

Compile time of expressions of 10^3 and 10^4 characters in several shapes (the
ratio of the two times shows the growth: 10 is linear, 100 quadratic), each
against Python's own re.compile of the same language measured in the same run;
and NFA.intersect of two automata of about 10^3 states against a plain Python
product construction over the same automata.
"""
import random
import re
import sys
import time

import _varn

sys.setrecursionlimit(100000)


def best(f, repeat=3):
    times = []
    for _ in range(repeat):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return min(times)


def random_regex(rng, length):
    """A random expression of about the given length and its Python pattern."""
    ours, py = [], []
    size = 0
    while size < length:
        roll = rng.random()
        if roll < 0.15:
            a, b = rng.choice("ab"), rng.choice("abc")
            piece, pat = f"({a}|{b}{a})", f"(?:{a}|{b}{a})"
        else:
            c = rng.choice("abc")
            piece, pat = c, c
        op = rng.choice(["", "", "*", "+", "?"])
        piece, pat = piece + op, (f"(?:{pat}){op}" if op else pat)
        if rng.random() < 0.05 and ours:
            piece, pat = "|" + piece, "|" + pat
        ours.append(piece)
        py.append(pat)
        size += len(piece)
    return "".join(ours), "".join(py)


def shapes(length):
    rng = random.Random(length)
    n = length
    yield ("random", *random_regex(rng, n))
    alts = "|".join(rng.choice("abc") for _ in range(n // 2))
    yield ("alternatives a|b|c|...", alts, alts)
    stars = "".join(rng.choice("ab") + "*" for _ in range(n // 2))
    yield ("stars a*b*...", stars, stars)
    depth = n // 4
    nested = "(" * depth + "".join("a)*" if k % 2 else "b)+" for k in range(depth))
    yield ("nested ((a)*b)+...", nested, nested.replace("(", "(?:"))
    groups = "".join("(a|b)*c" for _ in range(n // 7))
    yield ("groups (a|b)*c...", groups, groups.replace("(", "(?:"))


def compile_table():
    print("| shape | chars | states | varn compile (ms) | re.compile (ms) | varn/re |")
    print("|---|---|---|---|---|---|")
    growth = {}
    for length in (1000, 10000):
        for name, ours, py in shapes(length):
            nfa = _varn.CompileRegexToNFA(ours)
            t = best(lambda: _varn.CompileRegexToNFA(ours))
            def peer():
                re.purge()
                re.compile(py)
            try:
                p = best(peer)
                peer_text, ratio = f"{p * 1e3:.2f}", f"{t / p:.2f}"
            except (re.error, RecursionError) as e:
                peer_text, ratio = f"({type(e).__name__})", "-"
            growth.setdefault(name, []).append(t)
            print(f"| {name} | {len(ours)} | {nfa.num_vertices()} | {t * 1e3:.2f} | {peer_text} | {ratio} |")
    print()
    print("| shape | time(10^4) / time(10^3) |")
    print("|---|---|")
    for name, (t3, t4) in growth.items():
        print(f"| {name} | {t4 / t3:.1f} |")


def python_intersect(a, b):
    """The same product construction written in Python over the bound
    adjacencies, building the same table (per state, label -> set of targets)."""
    adj_a = [a.adjacencies(v) for v in range(a.num_vertices())]
    adj_b = [b.adjacencies(v) for v in range(b.num_vertices())]
    number = {}
    table = []
    stack = []

    def state(p):
        if p not in number:
            number[p] = len(number)
            table.append({})
            stack.append(p)
        return number[p]

    state((a.initial(), b.initial()))
    state((a.final(), b.final()))
    while stack:
        x, y = stack.pop()
        row = table[number[(x, y)]]
        ay, by = adj_a[x], adj_b[y]
        for g in sorted(ay.keys() & by.keys()):
            targets = row.setdefault(g, set())
            for u in ay[g]:
                for w in by[g]:
                    targets.add(state((u, w)))
    return table


def random_automaton(rng, n):
    a = _varn.NFA()
    for _ in range(n):
        a.add_vertex()
    for v in range(n):
        a.add_edge(v, v, " ")
        for c in "ab":
            a.add_edge(v, rng.randrange(n), c)
    a.set_initial(0)
    a.set_final(n - 1)
    return a


def compiled_automaton(rng, states):
    """A compiled random expression with about the given number of states."""
    expression, _ = random_regex(rng, int(states * 2.5))
    return _varn.CompileRegexToNFA(expression)


def intersect_table():
    rng = random.Random(1)
    print("| automata | states | product states | varn intersect (ms) | Python product (ms) | varn/Python |")
    print("|---|---|---|---|---|---|")
    cases = [("random, 2 letters, one edge per letter", random_automaton(rng, 1000), random_automaton(rng, 1000)),
             ("compiled random expressions", compiled_automaton(rng, 1000), compiled_automaton(rng, 1000))]
    for name, a, b in cases:
        product, pairs = _varn.NFA.intersect(a, b)
        t = best(lambda: _varn.NFA.intersect(a, b), repeat=2)
        p = best(lambda: python_intersect(a, b), repeat=1)
        print(f"| {name} | {a.num_vertices()} x {b.num_vertices()} | {len(pairs)} | {t * 1e3:.1f} | "
              f"{p * 1e3:.1f} | {t / p:.2f} |")


if __name__ == "__main__":
    compile_table()
    print()
    intersect_table()
