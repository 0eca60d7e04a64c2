"""Fuzz targets: one function per reader of outside text, taking raw bytes.

A target hands the bytes to the reader unchanged (the bindings accept bytes
wherever they take a text, so invalid UTF-8 and NUL bytes reach the C++ code
too), then exercises what the reader built and checks the invariants that any
successfully read value must keep. Adding a reader is one entry in TARGETS and
a folder of seeds in corpus/<name>/.

A target may raise one of EXPECTED (a rejected input); anything else, a
sanitizer report, a crash or a hang is a finding.
"""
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


TARGETS = {
    "network_text": network_text,
    "network_file": network_file,
    "logic_parameter_parse": logic_parameter_parse,
    "order_parameter_parse": order_parameter_parse,
    "annotation_parse": annotation_parse,
    "single_gene_query_codes": single_gene_query_codes,
}
