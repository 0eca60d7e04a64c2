"""Languages of automata and of expressions, compared word by word.

An automaton's words are found by walking all words up to a length with the set
of states each prefix reaches (the space label is the empty transition). Random
expressions are generated as trees and written twice: in the compiler's syntax
and as an equivalent Python pattern for re.fullmatch.
"""
import itertools
import re


def _closure(nfa, states):
    stack = list(states)
    seen = set(states)
    while stack:
        for t in nfa.adjacencies(stack.pop()).get(" ", ()):
            if t not in seen:
                seen.add(t)
                stack.append(t)
    return frozenset(seen)


def nfa_words(nfa, alphabet, max_length):
    """The words of length <= max_length over alphabet that nfa accepts."""
    accepted = set()
    stack = [("", _closure(nfa, {nfa.initial()}))]
    while stack:
        word, states = stack.pop()
        if nfa.final() in states:
            accepted.add(word)
        if len(word) == max_length:
            continue
        for letter in alphabet:
            step = {t for s in states for t in nfa.adjacencies(s).get(letter, ())}
            if step:
                stack.append((word + letter, _closure(nfa, step)))
    return accepted


def pattern_words(pattern, alphabet, max_length):
    compiled = re.compile(pattern)
    return {
        "".join(w)
        for n in range(max_length + 1)
        for w in itertools.product(alphabet, repeat=n)
        if compiled.fullmatch("".join(w))
    }


# Characters that are operators in general but literals as a one-character group.
OPERATOR_LITERALS = "*+?|"

# Expression trees: ("lit", c) with c "" for the empty word (a space in the
# compiler's syntax), ("cat", items), ("alt", alternatives), ("rep", op, item).


def _nullable(t):
    kind = t[0]
    if kind == "lit":
        return t[1] == ""
    if kind == "cat":
        return all(_nullable(x) for x in t[1])
    if kind == "alt":
        return any(_nullable(x) for x in t[1])
    return t[1] in "*?" or _nullable(t[2])


def _pattern(t):
    """A Python pattern of t in which no repeated part matches the empty word,
    so that the backtracking matcher stays fast on nested repetitions."""
    kind = t[0]
    if kind == "lit":
        return re.escape(t[1])
    if kind == "cat":
        return "".join(_pattern(x) for x in t[1])
    if kind == "alt":
        return "(?:" + "|".join(_pattern(x) for x in t[1]) + ")"
    op, x = t[1], t[2]
    if op == "?":
        return "(?:" + _pattern(x) + ")?"
    if not _nullable(x):
        return "(?:" + _pattern(x) + ")" + op
    body = _nonempty(x)
    return "" if body is None else "(?:" + body + ")*"


def _nonempty(t):
    """A pattern of the non-empty words of t, or None when it has none."""
    kind = t[0]
    if kind == "lit":
        return re.escape(t[1]) if t[1] else None
    if kind == "alt":
        parts = [p for p in (_nonempty(x) for x in t[1]) if p is not None]
        return "(?:" + "|".join(parts) + ")" if parts else None
    if kind == "rep":
        body = _nonempty(t[2])
        if body is None:
            return None
        return body if t[1] == "?" else "(?:" + body + ")+"
    items = t[1]
    if not items:
        return None
    first, rest = items[0], ("cat", items[1:])
    parts = []
    head = _nonempty(first)
    if head is not None:
        parts.append(head + _pattern(rest))
    if _nullable(first):
        tail = _nonempty(rest)
        if tail is not None:
            parts.append(tail)
    return "(?:" + "|".join(parts) + ")" if parts else None


def _item(rng, alphabet, depth):
    """(text in the compiler's syntax, tree)."""
    roll = rng.random()
    if depth > 0 and roll < 0.25:
        text, tree = _alternatives(rng, alphabet, depth - 1)
        item = ("(" + text + ")", tree)
    elif roll < 0.30:
        item = (" ", ("lit", ""))
    elif roll < 0.33:
        c = rng.choice(OPERATOR_LITERALS)
        item = ("(" + c + ")", ("lit", c))
    else:
        c = rng.choice(alphabet)
        item = (c, ("lit", c))
    for _ in range(rng.choice((0, 0, 0, 1, 1, 2))):
        op = rng.choice("*+?")
        item = (item[0] + op, ("rep", op, item[1]))
    return item


def _alternatives(rng, alphabet, depth):
    """Alternatives of which at least one is non-empty; the empty ones are
    skipped by the compiler, so they add no word."""
    count = rng.choice((1, 1, 1, 2, 2, 3))
    texts = []
    trees = []
    nonempty = rng.randrange(count)
    for k in range(count):
        length = rng.choice((0, 1, 1, 2, 2, 3)) if k != nonempty else rng.choice((1, 2, 3))
        items = [_item(rng, alphabet, depth) for _ in range(length)]
        texts.append("".join(i[0] for i in items))
        if items:
            trees.append(("cat", [i[1] for i in items]))
    return "|".join(texts), ("alt", trees)


def _simplify(t):
    """The same language with single-item groups unwrapped and stacked
    repetitions made one ("a+*" is "a*", "a++" is "a+"), fewer ways for the
    backtracking matcher to split a word."""
    kind = t[0]
    if kind == "lit":
        return t
    if kind in ("cat", "alt"):
        items = [_simplify(x) for x in t[1]]
        return items[0] if len(items) == 1 else (kind, items)
    op, x = t[1], _simplify(t[2])
    if x[0] == "rep":
        return _simplify(("rep", op if op == x[1] else "*", x[2]))
    if x[0] == "alt" and op in "*+":
        # Repeating a choice repeats its repeated alternatives anyway.
        x = ("alt", [y[2] if y[0] == "rep" and y[1] == "+" else
                     ("rep", "?", y[2]) if y[0] == "rep" and y[1] == "*" else y for y in x[1]])
    return ("rep", op, x)


def random_expression(rng, alphabet, depth=2):
    """(expression in the compiler's syntax, equivalent Python pattern)."""
    text, tree = _alternatives(rng, alphabet, depth)
    return text, _pattern(_simplify(tree))
