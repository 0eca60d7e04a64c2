"""NewComputeSingleGeneQuery: the growth order of one gene's codes, the index
arithmetic that splits a parameter number around the gene's digit, and the
labelled automata."""
import pytest

import _varn

# X has one activating input (file 1_1_0n_1p.dat), Y one repressing input
# (1_1_1n_0p.dat); X is node 0, Y node 1.
XY = "X : Y\nY : ~X"
FOUR_CODES = {"1_1_0n_1p.dat": "0\n1\n2\n3\n", "1_1_1n_0p.dat": "a\nb\nc\n"}
FOUR_CODE_EDGES = [(0, 1), (0, 2), (1, 3), (2, 3), (3, 4)]


@pytest.fixture
def hand_folder(tmp_path, use_data_path):
    """Writes logic files (name -> text) into tmp_path/logic and points configuration() there."""
    def make(files):
        (tmp_path / "logic").mkdir(exist_ok=True)
        for name, text in files.items():
            (tmp_path / "logic" / name).write_bytes(text.encode())
        use_data_path(tmp_path)
    return make


def labelled_edges(nfa):
    """(source, target, label) of every transition except the empty self-loops."""
    return sorted(
        (s, t, c)
        for s in range(nfa.num_vertices())
        for c, targets in nfa.adjacencies(s).items()
        for t in targets
        if not (c == " " and s == t)
    )


def edges_of(nfa):
    return sorted((s, t) for s, t, _ in labelled_edges(nfa))


def constant(label):
    return lambda full: label


# The growth order and the automaton

def test_four_codes_give_the_diamond_and_the_final_state(hand_folder):
    hand_folder(FOUR_CODES)
    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant("a"))
    assert (q.number_of_gene_parameters(), q.number_of_reduced_parameters()) == (4, 3)
    nfa = q(0)
    assert (nfa.num_vertices(), nfa.initial(), nfa.final()) == (5, 0, 4)
    assert labelled_edges(nfa) == [(u, v, "a") for u, v in FOUR_CODE_EDGES]
    assert all(" " in nfa.adjacencies(s) and s in nfa.adjacencies(s)[" "] for s in range(5))


@pytest.mark.parametrize(
    "codes, edges",
    [
        # Two bits apart, in either order: no edge.
        ("0\n3\n", [(1, 2)]),
        ("3\n0\n", [(1, 2)]),
        # Growth downwards in the file still joins the lower value to the higher.
        ("3\n1\n", [(1, 0), (1, 2)]),
        # Equal values (also in different spellings) are not joined to each other.
        ("1\n01\n3\n", [(0, 2), (1, 2), (2, 3)]),
        ("5\n", [(0, 1)]),
        # The top bit counts like any other.
        ("7FFFFFFFFFFFFFFF\nFFFFFFFFFFFFFFFF\n", [(0, 1), (1, 2)]),
    ],
)
def test_growth_edges(hand_folder, codes, edges):
    hand_folder({"1_1_0n_1p.dat": codes, "1_1_1n_0p.dat": "a\n"})
    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant("e"))
    assert edges_of(q(0)) == sorted(edges)


# Codes are read as std::stoull(code, nullptr, 16) reads them: each spelling
# below has the values 0, 1, 2, 3 and so the diamond of edges.
@pytest.mark.parametrize(
    "codes",
    [
        "0\n1\n2\n3\n",
        " \t0\n  1\n\x0b2\n\x0c3\n",  # leading blanks
        "0 \n1zz\n2.5\n3g\n",  # trailing text ignored
        "0x0\n0X1\n+0x2\n+3\n",  # prefix and plus sign
        "0x\n1\n2\n3\n",  # "0x" without a digit after it reads as 0
        "0\n-FFFFFFFFFFFFFFFF\n2\n3\n",  # minus negates modulo 2^64, as the standard conversion does
        "00000000000000000000\n1\n2\n3\n",  # leading zeros do not count towards 64 bits
        "0\r\n1\r\n2\r\n3\r\n",
    ],
)
def test_code_spellings(hand_folder, codes):
    hand_folder({"1_1_0n_1p.dat": codes, "1_1_1n_0p.dat": "a\n"})
    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant("e"))
    assert edges_of(q(0)) == FOUR_CODE_EDGES


@pytest.mark.parametrize(
    "bad, error, message",
    [
        ("zz", ValueError, "invalid stoull argument"),
        ("", ValueError, "invalid stoull argument"),
        ("   ", ValueError, "invalid stoull argument"),
        ("-", ValueError, "invalid stoull argument"),
        ("+-1", ValueError, "invalid stoull argument"),
        ("0x", None, None),
        ("10000000000000000", IndexError, "stoull argument out of range"),
        ("-10000000000000000", IndexError, "stoull argument out of range"),
    ],
)
@pytest.mark.parametrize("place", [0, 2])
def test_unreadable_codes(hand_folder, bad, error, message, place):
    codes = ["1", "2", "3"]
    codes.insert(place, bad)
    hand_folder({"1_1_0n_1p.dat": "\n".join(codes) + "\n", "1_1_1n_0p.dat": "a\n"})
    make = lambda: _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant("e"))  # noqa: E731
    if error is None:
        make()
    else:
        with pytest.raises(error, match=f"^{message}$"):
            make()


def test_codes_of_other_genes_are_not_read(hand_folder):
    hand_folder({"1_1_0n_1p.dat": "0\n1\n", "1_1_1n_0p.dat": "not hex\n"})
    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant("e"))
    assert edges_of(q(0)) == [(0, 1), (1, 2)]


# Construction failures

def test_gene_with_an_empty_logic_file_is_refused_by_name(hand_folder):
    hand_folder({"1_1_0n_1p.dat": "", "1_1_1n_0p.dat": "a\n"})
    with pytest.raises(ValueError, match="gene X has no logic codes"):
        _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant("e"))


def test_empty_file_of_another_gene_leaves_no_reduced_parameters(hand_folder):
    hand_folder({"1_1_0n_1p.dat": "0\n1\n", "1_1_1n_0p.dat": ""})
    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant("e"))
    assert (q.number_of_gene_parameters(), q.number_of_reduced_parameters()) == (2, 0)
    with pytest.raises(IndexError):
        q(0)
    with pytest.raises(IndexError):
        q.reduced_parameter_index(0)


def test_unknown_gene_and_missing_file(hand_folder):
    hand_folder(FOUR_CODES)
    with pytest.raises(IndexError):
        _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "Z", constant("e"))
    with pytest.raises(RuntimeError, match="^Error: Could not find logic resource .*2_1_0n_2p.dat.\n$"):
        _varn.NewComputeSingleGeneQuery(_varn.Network("X : X + Y\nY : ~X"), "Y", constant("e"))


@pytest.mark.parametrize("labeller, error", [(None, ValueError), (5, TypeError)])
def test_labeller_must_be_callable(hand_folder, labeller, error):
    hand_folder(FOUR_CODES)
    with pytest.raises(error):
        _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", labeller)


# The labeller

@pytest.mark.parametrize("gene, reduced", [("X", 0), ("X", 2), ("Y", 0), ("Y", 3)])
def test_labeller_is_called_once_per_edge_in_edge_order(hand_folder, gene, reduced):
    hand_folder({"1_1_0n_1p.dat": "0\n1\n2\n3\n", "1_1_1n_0p.dat": "0\n1\n2\n3\n"})
    calls = []

    def label(full):
        calls.append(full)
        return chr(ord("a") + len(calls) - 1)

    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), gene, label)
    assert calls == []
    nfa = q(reduced)
    assert calls == [q.full_parameter_index(reduced, u) for u, _ in FOUR_CODE_EDGES]
    # The k-th call labels the k-th edge.
    assert labelled_edges(nfa) == sorted((u, v, chr(ord("a") + k)) for k, (u, v) in enumerate(FOUR_CODE_EDGES))
    q(reduced)
    assert len(calls) == 2 * len(FOUR_CODE_EDGES)


class Refused(Exception):
    pass


@pytest.mark.parametrize("fail_at", [1, 3, 5])
def test_labeller_exception_propagates_unchanged(hand_folder, fail_at):
    hand_folder(FOUR_CODES)
    raised = Refused("no label")
    calls = []

    def label(full):
        calls.append(full)
        if len(calls) == fail_at:
            raise raised
        return "a"

    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", label)
    with pytest.raises(Refused) as caught:
        q(1)
    assert caught.value is raised
    assert len(calls) == fail_at
    # The query stays usable.
    calls.clear()
    fail_at = 0
    assert edges_of(q(1)) == FOUR_CODE_EDGES


@pytest.mark.parametrize(
    "result, error",
    [("ab", ValueError), ("", ValueError), (7, RuntimeError), (None, ValueError)],
)
def test_labeller_results_that_are_not_one_character(hand_folder, result, error):
    hand_folder(FOUR_CODES)
    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant(result))
    with pytest.raises(error):
        q(0)


@pytest.mark.parametrize("label", [" ", "\x00", "\xe9", "*"])
def test_any_byte_label(hand_folder, label):
    hand_folder(FOUR_CODES)
    nfa = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant(label))(0)
    assert {c for _, _, c in labelled_edges(nfa)} == {label}


# Index arithmetic

NETWORKS = [
    "A : ~B\nB : A + C\nC : ~A B",
    "A : A\nB : ~A\nC : (A)(~B) : E\nD : C + ~D",
]


@pytest.mark.parametrize("spec", NETWORKS)
def test_index_arithmetic_over_the_whole_range(logic_folder, use_data_path, spec):
    use_data_path(logic_folder)
    network = _varn.Network(spec)
    graph = _varn.ParameterGraph(network)
    for g in range(network.size()):
        q = _varn.NewComputeSingleGeneQuery(network, network.name(g), constant("a"))
        m, reduced = q.number_of_gene_parameters(), q.number_of_reduced_parameters()
        assert m == graph.logicsize(g) and m * reduced == graph.size()
        fulls = set()
        for r in range(reduced):
            others = None
            for p in range(m):
                f = q.full_parameter_index(r, p)
                assert q.reduced_parameter_index(f) == (r, p)
                codes = [logic.hex() for logic in graph.parameter(f).logic()]
                # The gene's digit picks its code; the reduced number fixes every other code.
                assert codes[g] == graph.factorgraph(g)[p]
                rest = codes[:g] + codes[g + 1:]
                assert others is None or rest == others
                others = rest
                fulls.add(f)
        assert fulls == set(range(graph.size()))
        if g == 0:
            assert all(q.full_parameter_index(r, p) == p + r * m for r in range(reduced) for p in range(m))


def test_automata_of_generated_logics(logic_folder, use_data_path):
    # Every reduced parameter gets the growth order of the gene's generated
    # codes, compared here with the pairwise definition.
    use_data_path(logic_folder)
    network = _varn.Network("A : ~B\nB : A + C\nC : ~A B")
    q = _varn.NewComputeSingleGeneQuery(network, "B", lambda full: "ab"[full % 2])
    graph = _varn.ParameterGraph(network)
    codes = [int(c, 16) for c in graph.factorgraph(1)]
    expected = sorted(
        (u, v) for u in range(len(codes)) for v in range(len(codes))
        if codes[u] < codes[v] and bin(codes[u] ^ codes[v]).count("1") == 1
    ) + [(len(codes) - 1, len(codes))]
    for r in range(q.number_of_reduced_parameters()):
        nfa = q(r)
        assert edges_of(nfa) == sorted(expected)
        assert all(c == "ab"[q.full_parameter_index(r, u) % 2] for u, _, c in labelled_edges(nfa))


@pytest.mark.parametrize(
    "call",
    [
        lambda q: q(3),
        lambda q: q.full_parameter_index(3, 0),
        lambda q: q.full_parameter_index(0, 4),
        lambda q: q.reduced_parameter_index(12),
        lambda q: q(2**64 - 1),
    ],
)
def test_arguments_out_of_range(hand_folder, call):
    hand_folder(FOUR_CODES)
    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", constant("a"))
    with pytest.raises(IndexError, match="NewComputeSingleGeneQuery"):
        call(q)


# Against a compiled expression

def accepts_something(nfa):
    """Whether the final state is reachable from the initial one."""
    reached = {nfa.initial()}
    frontier = [nfa.initial()]
    while frontier:
        for targets in nfa.adjacencies(frontier.pop()).values():
            for t in targets - reached:
                reached.add(t)
                frontier.append(t)
    return nfa.final() in reached


@pytest.mark.parametrize(
    "expression, accepted",
    [("013", True), ("023", True), ("(0|2)(1|3)*3", True), ("03", False), ("0123", False), ("01", False)],
)
def test_intersection_with_a_compiled_expression(hand_folder, expression, accepted):
    hand_folder(FOUR_CODES)
    # Label an edge by the code it leaves: for gene 0, full % m is that code's digit.
    q = _varn.NewComputeSingleGeneQuery(_varn.Network(XY), "X", lambda full: str(full % 4))
    product, pairs = _varn.NFA.intersect(q(1), _varn.CompileRegexToNFA(expression))
    assert pairs[product.initial()][0] == 0 and pairs[product.final()][0] == 4
    assert accepts_something(product) == accepted
