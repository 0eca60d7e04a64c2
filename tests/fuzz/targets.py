"""Fuzz targets: one function per reader of outside text, taking raw bytes.

A target hands the bytes to the reader unchanged (the bindings accept bytes
wherever they take a text, so invalid UTF-8 and NUL bytes reach the C++ code
too), then exercises what the reader built and checks the invariants that any
successfully read value must keep. Adding a reader is one entry in TARGETS and
a folder of seeds in corpus/<name>/.

A target may raise one of EXPECTED (a rejected input); anything else, a
sanitizer report, a crash or a hang is a finding.
"""
import json
import os
import pickle
import re
import tempfile

import _varn

EXPECTED = (ValueError, RuntimeError, IndexError, TypeError, OverflowError, UnicodeDecodeError)

# A logic parameter's truth table has 2^n x m bits by definition; inputs asking
# for more than this are legal but only measure the machine's memory.
MAX_TABLE_BITS = 1 << 20


def _walk_network(network):
    n = network.size()
    for i in range(n):
        name = network.name(i)
        assert network.index(name) == i
        for s in network.inputs(i):
            network.interaction(s, i)
            assert network.outputs(s)[network.order(s, i)] == i
        network.logic(i)
        network.essential(i)
        assert network.num_thresholds(i) == 1
    assert network.domains() == [2] * n
    network.graphviz()
    network.specification()
    copy = pickle.loads(pickle.dumps(network))
    assert copy.size() == n


def network_text(data: bytes):
    # Texts without ':' are file names; reading files is the next target's job.
    if b":" not in data:
        return
    _walk_network(_varn.Network(data))


def network_file(data: bytes):
    # The same language read through a file: line terminators, quotes and a
    # missing last newline are handled on this path.
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "net.txt")
        with open(path, "wb") as handle:
            handle.write(data)
        network = _varn.Network()
        network.load(path)
        _walk_network(network)
        assert _varn.Network(path).size() == network.size()


def _table_bits(data: bytes):
    # The reader's own tokenising: two unsigned numbers separated by blanks
    # after every character other than 0-9 and A-F became a blank.
    found = re.match(rb"\s*(\d+)\s+(\d+)", re.sub(rb"[^0-9A-F]", b" ", data))
    if not found:
        return 0
    n, m = int(found[1]), int(found[2])
    return 0 if n >= 64 else (1 << n) * m


def logic_parameter_parse(data: bytes):
    if _table_bits(data) > MAX_TABLE_BITS:
        return
    p = _varn.LogicParameter()
    p.parse(data)
    q = _varn.LogicParameter()
    q.parse(p.stringify())
    assert q == p
    for c in range(min(1 << min(p.numInputs(), 20), 64)):
        p.bin(c)
    if p.numOutputs() and p.numInputs() < 8:
        p([True] * p.numInputs(), 0)
    if len(p.hex()) <= 64:
        p.adjacencies()
    assert pickle.loads(pickle.dumps(p)) == p


def order_parameter_parse(data: bytes):
    p = _varn.OrderParameter()
    p.parse(data)
    assert sorted(p.permutation()) == list(range(p.size()))
    for i in range(p.size()):
        assert p.inverse(p(i)) == i
    assert _varn.OrderParameter(p.permutation()).index() == p.index()
    q = _varn.OrderParameter()
    q.parse(p.stringify())
    assert q == p
    if p.size() <= 64:
        p.adjacencies()
    # Rebuilding from (size, index) is exact only below 21!, the largest
    # factorial that fits 64 bits.
    if p.size() <= 20:
        assert pickle.loads(pickle.dumps(p)).permutation() == p.permutation()


def annotation_parse(data: bytes):
    a = _varn.Annotation()
    a.parse(data)
    strings = list(a)
    assert len(strings) == a.size()
    for i in range(a.size()):
        a[i]
    a.stringify()
    a.str()
    if all('"' not in s and "\\" not in s for s in strings):
        assert list(pickle.loads(pickle.dumps(a))) == strings


def single_gene_query_codes(data: bytes):
    # The bytes are the logic file of gene X, whose lines are read as
    # hexadecimal codes; Y's file holds one code.
    config = _varn.configuration()
    saved = config.get_path()
    with tempfile.TemporaryDirectory() as root:
        os.mkdir(os.path.join(root, "logic"))
        with open(os.path.join(root, "logic", "1_1_0n_1p.dat"), "wb") as handle:
            handle.write(data)
        with open(os.path.join(root, "logic", "1_1_1n_0p.dat"), "wb") as handle:
            handle.write(b"0\n")
        config.set_path(root)
        try:
            q = _varn.NewComputeSingleGeneQuery(_varn.Network("X : Y\nY : ~X"), "X", lambda full: "a")
        finally:
            config.set_path(saved)
    m = q.number_of_gene_parameters()
    assert q.number_of_reduced_parameters() == 1
    nfa = q(0)
    assert (nfa.num_vertices(), nfa.initial(), nfa.final()) == (m + 1, 0, m)
    assert m in nfa.adjacencies(m - 1)["a"]
    for u in range(m + 1):
        assert u in nfa.adjacencies(u)[" "] and u not in nfa.adjacencies(u).get("a", ())
        assert q.reduced_parameter_index(q.full_parameter_index(0, min(u, m - 1))) == (0, min(u, m - 1))


# Graphs read from text get every derived graph computed; beyond this many
# vertices the closure and the reduction only measure time (their cost grows
# with vertices times edges), and 4096 input bytes cannot name more edges.
MAX_GRAPH_VERTICES = 512


def digraph_parse(data: bytes):
    g = _varn.Digraph()
    g.parse(data)
    n = g.size()
    lists = [g.adjacencies(v) for v in range(n)]
    assert all(lst == sorted(lst) for lst in lists)
    copy = _varn.Digraph()
    copy.parse(g.stringify())
    assert [copy.adjacencies(v) for v in range(n)] == lists
    g.graphviz()
    transpose = g.transpose()
    assert sum(len(transpose.adjacencies(v)) for v in range(n)) == sum(map(len, lists))
    g.permute(list(range(n))[::-1])
    if n <= MAX_GRAPH_VERTICES:
        closure = g.transitive_closure()
        closure.transitive_reduction()
        g.transitive_reduction()
        components = _varn.StrongComponents(g)
        assert sorted(v for c in components for v in c) == list(range(n))
        for v in range(n):
            assert v in list(list(components)[components.whichComponent(v)])
        str(components)
        _varn.MorseDecomposition(g).graphviz()


def poset_parse(data: bytes):
    p = _varn.Poset().parse(data)
    n = p.size()
    if n > MAX_GRAPH_VERTICES:
        return
    for v in range(n):
        for w in p.children(v):
            assert v in p.parents(w)
            assert p.compare(v, w)
        assert sorted(p.ancestors(v)) == p.ancestors(v)
        p.descendants(v)
    p.maximal(set(range(n)))
    assert pickle.loads(pickle.dumps(p)).stringify() == p.stringify()
    p.permute(list(range(n))[::-1]).graphviz()
    p.graphviz()


def morse_graph_parse(data: bytes):
    mg = _varn.MorseGraph().parse(data)
    n = mg.poset().size()
    if n > MAX_GRAPH_VERTICES:
        return
    for v in range(n):
        try:
            list(mg.annotation(v))
        except IndexError:
            pass  # a parsed text may annotate fewer vertices than it orders
    text = mg.stringify()
    assert _varn.MorseGraph().parse(text).stringify() == text
    mg.SHA256()
    mg.graphviz()
    str(mg)
    pickle.loads(pickle.dumps(mg))


# Parameter texts are read against a network that stays; the parsed logics and
# orders need not fit it, and every query must then refuse, not misread.
PARAMETER_NETWORK = "X : X + ~Y\nY : X"


def parameter_parse(data: bytes):
    network = _varn.Network(PARAMETER_NETWORK)
    p = _varn.Parameter(network)
    p.parse(data)
    logic, order = p.logic(), p.order()
    if any(_table_bits(l.stringify().encode()) > MAX_TABLE_BITS for l in logic):
        return
    calls = [
        p.stringify,
        lambda: p.attracting(_varn.Domain([2, 2])),
        lambda: p.absorbing(_varn.Domain([2, 2]), 0, 1),
        lambda: p.absorbing(_varn.Domain([2, 2]), 1, -1),
        lambda: p.regulator(0, 0),
        p.labelling,
        lambda: p.input_polynomial(3, 0),
        lambda: p.output_threshold(0, 1),
        p.partialorders,
        lambda: pickle.loads(pickle.dumps(p)),
        lambda: _varn.DomainGraph(p).digraph(),
    ]
    for call in calls:
        try:
            call()
        except EXPECTED:
            pass


def _walk_pattern(p):
    n = p.poset().size()
    for e in range(n):
        p.event(e)
    p.label(), p.dimension()
    q = _varn.Pattern()
    q.parse(p.stringify())
    assert q.stringify() == p.stringify()
    if n <= 10 and p.dimension() <= 16:
        pg = _varn.PatternGraph(p)
        pg.graphviz()
        for v in range(pg.size()):
            pg.label(v)
            for d in range(p.dimension()):
                pg.consume(v, 1 << d)
        # Match against a short walk through every pair of values.
        labels = [1 << d for d in range(min(p.dimension(), 4))] or [0]
        search = _varn.SearchGraph(labels, p.dimension())
        matching = _varn.MatchingGraph(search, pg)
        _varn.PathMatch(matching)
        _varn.CycleMatch(matching)


def pattern_parse(data: bytes):
    p = _varn.Pattern()
    p.parse(data)
    _walk_pattern(p)


def pattern_load(data: bytes):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "pattern.json")
        with open(path, "wb") as handle:
            handle.write(data)
        p = _varn.Pattern()
        p.load(path)
        _walk_pattern(p)


# An expression with more than this many automaton states is compiled but its
# product with itself is skipped: the product is quadratic in states.
MAX_PRODUCT_STATES = 256


def compile_regex(data: bytes):
    nfa = _varn.CompileRegexToNFA(data)
    n = nfa.num_vertices()
    assert nfa.initial() < n and nfa.final() < n
    for v in range(n):
        for label, targets in nfa.adjacencies(v).items():
            assert all(t < n for t in targets)
        nfa.unlabelled_adjacencies(v)
    nfa.graphviz()
    if n <= MAX_PRODUCT_STATES:
        _varn.NFA.intersect(nfa, nfa)


class _DataFolder:
    """A temporary data folder that the configuration points at while in use."""

    def __init__(self, files):
        self.files = files

    def __enter__(self):
        self.temp = tempfile.TemporaryDirectory()
        for name, contents in self.files.items():
            path = os.path.join(self.temp.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as handle:
                handle.write(contents)
        self.previous = _varn.configuration().get_path()
        _varn.configuration().set_path(self.temp.name)
        return self

    def __exit__(self, *exc):
        _varn.configuration().set_path(self.previous)
        self.temp.cleanup()


# X's inputs are X (activating) then Y (repressing): its file lists repressors
# first, so every code read is rewritten to input order. Y has one activating input.
LOGIC_NETWORK = "X : (X)(~Y)\nY : X"


def logic_file(data: bytes):
    # A line of n hex digits stands for a table of 4n bits: a line longer than
    # the whole input is impossible, so there is no size to skip here.
    files = {"logic/2_1_1n_1p.dat": data, "logic/1_1_0n_1p.dat": b"0\n2\n3\n"}
    with _DataFolder(files):
        graph = _varn.ParameterGraph(_varn.Network(LOGIC_NETWORK))
    size = graph.size()
    assert size == len(graph.factorgraph(0)) * 3
    str(graph)
    for index in sorted({0, 1, size // 2, size - 1, size}):
        if not 0 <= index < size:
            continue
        try:
            p = graph.parameter(index)
        except EXPECTED:
            continue  # a line that is no code of two inputs
        found = graph.index(p)
        assert 0 <= found < size
        graph.adjacencies(index)
        graph.adjacencies(index, "codim1")
        p.stringify()


# Both nodes have one output; X has two inputs in one factor (file 2_1_2) and
# Y one input (file 1_1_1, fixed). In SAMPLER_NETWORKS[1] X's inputs are ~Y
# then X (repressors come first in a factor), so the code looked up is the
# activity code of the logic.
SAMPLER_NETWORKS = ("X : X + Y\nY : X", "X : X + ~Y\nY : X")
SAMPLER_Y = b'[{"Hex":"2","Instance":{"L[1]":1,"U[1]":4,"T[1]":2.5}}]'


def _activity_hex(code):
    # The logic whose activity code is the given one: input 0 represses, so
    # bit c of one is bit c ^ 1 of the other.
    bits = int(code, 16)
    return format(sum(((bits >> (c ^ 1)) & 1) << c for c in range(4)), "X")


def sampler_file(data: bytes):
    files = {"CAD/2_1_2.json": data, "CAD/1_1_1.json": SAMPLER_Y}
    samplers = []
    with _DataFolder(files):
        for text in SAMPLER_NETWORKS:
            network = _varn.Network(text)
            samplers.append((network, _varn.ParameterSampler(network)))
    # The codes to sample: the Hex members of the file, as far as Python reads them.
    try:
        entries = json.loads(data)
        codes = [e["Hex"] for e in entries if isinstance(e, dict) and isinstance(e.get("Hex"), str)][:4]
    except (ValueError, TypeError, KeyError, RecursionError):
        codes = []
    for code in codes:
        for k, (network, sampler) in enumerate(samplers):
            try:
                logic = _varn.LogicParameter(2, 1, _activity_hex(code) if k else code)
                y = _varn.LogicParameter(1, 1, "2")
                p = _varn.Parameter([logic, y], [_varn.OrderParameter([0])] * 2, network)
                sampler.sample(p)
            except EXPECTED:
                pass


TARGETS = {
    "network_text": network_text,
    "network_file": network_file,
    "logic_parameter_parse": logic_parameter_parse,
    "order_parameter_parse": order_parameter_parse,
    "annotation_parse": annotation_parse,
    "single_gene_query_codes": single_gene_query_codes,
    "digraph_parse": digraph_parse,
    "poset_parse": poset_parse,
    "morse_graph_parse": morse_graph_parse,
    "parameter_parse": parameter_parse,
    "pattern_parse": pattern_parse,
    "pattern_load": pattern_load,
    "compile_regex": compile_regex,
    "logic_file": logic_file,
    "sampler_file": sampler_file,
}
