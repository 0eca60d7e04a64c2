"""Export of a parameter as a Boolean network in the `.bnet` text format.

With one threshold per node, a parameter is a Boolean network: node j is 1 in
the next state exactly when bit c of its logic's truth table is set, c being
the combination whose bit i is the level of the i-th input of j (in
`Network.inputs` order). BoolNet, pyboolnet, mpbn, trappist and the other
CoLoMoTo tools read that network as `.bnet`: a header line `targets, factors`,
then one line `name, formula` per node, the formula a Boolean expression over
the node's input names with `!`, `&`, `|` and parentheses.

Node names must be identifiers that every one of those readers takes as a
variable: a letter or '_' first, then letters, digits or '_'
(`[A-Za-z_][A-Za-z0-9_]*`), and none of the words that the expression parsers
read as operators or constants (and, or, not, true, false, none, in any case).
Other names are refused rather than rewritten, so that the exported names are
the network's own.
"""
import itertools
import re

from varn.errors import VarnError

IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
RESERVED = frozenset({"and", "or", "not", "true", "false", "none"})
HEADER = "targets, factors"
# Above this many candidate primes left after the essential ones, the cover is
# chosen greedily (then made irredundant) instead of by exhaustive search.
EXACT_COVER_LIMIT = 12


def bad_names(names):
    """The names that are not `.bnet` identifiers, in order, each once."""
    bad = []
    for name in names:
        if (not IDENTIFIER.match(name) or name.lower() in RESERVED) and name not in bad:
            bad.append(name)
    return bad


def prime_implicants(minterms, n):
    """Prime implicants of the function true exactly on `minterms` (n inputs), by
    Quine-McCluskey merging. An implicant is (value, free): `free` has a bit set
    for every input the implicant does not depend on, and value is 0 there.
    Time: O(n * I) set look-ups per round, I the implicants of that round, n rounds.
    Invariant: every implicant of a round covers 2^popcount(free) minterms, all true."""
    current = {(c, 0) for c in minterms}
    primes = set()
    while current:
        merged = set()
        used = set()
        for value, free in current:
            for i in range(n):
                bit = 1 << i
                if free & bit or value & bit:
                    continue
                partner = (value | bit, free)
                if partner in current:
                    merged.add((value, free | bit))
                    used.add((value, free))
                    used.add(partner)
        primes |= current - used
        current = merged
    return primes


def _covers(implicant, c):
    value, free = implicant
    return c & ~free == value


def _cost(implicants, n):
    """Number of terms, then of literals."""
    return len(implicants), sum(n - bin(free).count("1") for _, free in implicants)


def minimal_cover(minterms, n):
    """A cover of `minterms` by prime implicants: the essential primes, then the
    cheapest completion (fewest terms, then literals) when few candidates are
    left, else a greedy one with every redundant term dropped. The result is
    irredundant in every case, and minimal for unate functions (every admissible
    logic is one), whose primes are all essential."""
    minterms = set(minterms)
    primes = sorted(prime_implicants(minterms, n))
    covering = {c: [p for p in primes if _covers(p, c)] for c in minterms}
    chosen = {ps[0] for ps in covering.values() if len(ps) == 1}
    left = {c for c in minterms if not any(_covers(p, c) for p in chosen)}
    if not left:
        return sorted(chosen)
    candidates = [p for p in primes if p not in chosen and any(_covers(p, c) for c in left)]
    if len(candidates) <= EXACT_COVER_LIMIT:
        for size in range(1, len(candidates) + 1):
            complete = [extra for extra in itertools.combinations(candidates, size)
                        if all(any(_covers(p, c) for p in extra) for c in left)]
            if complete:
                return sorted(chosen | set(min(complete, key=lambda extra: _cost(extra, n))))
    cover = set(chosen)
    while left:
        best = max(candidates, key=lambda p: (sum(_covers(p, c) for c in left), bin(p[1]).count("1")))
        cover.add(best)
        left = {c for c in left if not _covers(best, c)}
    for p in sorted(cover - chosen, key=lambda p: bin(p[1]).count("1")):
        rest = cover - {p}
        if all(any(_covers(q, c) for q in rest) for c in minterms):
            cover = rest
    return sorted(cover)


def formula(table, names):
    """The sum of products of a truth table (table[c] for every combination c,
    bit i of c = input names[i]) as a `.bnet` expression; "0" or "1" for a constant."""
    n = len(names)
    minterms = [c for c in range(1 << n) if table[c]]
    if not minterms:
        return "0"
    if len(minterms) == 1 << n:
        return "1"
    terms = []
    for value, free in minimal_cover(minterms, n):
        literals = [(i, not value >> i & 1) for i in range(n) if not free >> i & 1]
        terms.append(literals)
    terms.sort(key=lambda literals: (len(literals), literals))
    texts = [" & ".join(("!" if negated else "") + names[i] for i, negated in literals) for literals in terms]
    if len(texts) == 1:
        return texts[0]
    return " | ".join(f"({t})" if len(literals) > 1 else t for t, literals in zip(texts, terms))


def to_bnet(parameter):
    """The Boolean network of a parameter with one threshold per node, as `.bnet` text.

    Raises ValueError when a node name is not a `.bnet` identifier (see the
    module's documentation), or when the parameter is not one logic of one
    output per node of its network."""
    network = parameter.network()
    count = network.size()
    names = [network.name(j) for j in range(count)]
    bad = bad_names(names)
    if bad:
        raise ValueError("cannot export to .bnet: node names " + ", ".join(repr(b) for b in bad)
                         + " are not identifiers (a letter or '_', then letters, digits or '_'; "
                         "not and, or, not, true, false, none)")
    logics = parameter.logic()
    if len(logics) != count:
        raise ValueError(f"cannot export to .bnet: the parameter has {len(logics)} logics for "
                         f"{count} nodes")
    lines = [HEADER]
    for j, logic in enumerate(logics):
        inputs = network.inputs(j)
        if logic.numOutputs() != 1 or logic.numInputs() != len(inputs):
            raise ValueError(f"cannot export to .bnet: the logic of node {names[j]} has "
                             f"{logic.numInputs()} inputs and {logic.numOutputs()} outputs, not "
                             f"{len(inputs)} and 1")
        table = [logic.bin(c) == 1 for c in range(1 << len(inputs))]
        lines.append(f"{names[j]}, {formula(table, [names[s] for s in inputs])}")
    return "\n".join(lines) + "\n"


def export(network, index, data_path):
    """`.bnet` text of parameter `index` of a network, the logic resources read
    from data_path; failures as VarnError (one line)."""
    import _varn

    config = _varn.configuration()
    saved = config.get_path()
    config.set_path(data_path)
    try:
        graph = _varn.ParameterGraph(network)
    except RuntimeError as error:
        raise VarnError(str(error).strip()) from None
    finally:
        config.set_path(saved)
    if not 0 <= index < graph.size():
        raise VarnError(f"parameter index {index} is outside the parameter graph "
                        f"(indices 0 to {graph.size() - 1})")
    try:
        return to_bnet(graph.parameter(index))
    except ValueError as error:
        raise VarnError(str(error)) from None
