import pytest

from _varn import MatchingRelation, Pattern, Poset

TEXT = '{"poset":[[1],[]],"events":[0,0],"label":6,"dimension":2}'


def test_round_trip_and_accessors():
    p = Pattern()
    p.parse(TEXT)
    assert p.stringify() == TEXT
    assert (p.label(), p.dimension(), p.event(0), p.event(1)) == (6, 2, 0, 0)
    assert p.poset().children(0) == [1]


def test_parts_constructor_shares_the_poset():
    poset = Poset([[1, 2], [], []])
    p = Pattern(poset, [0, 1, 1], 5, 2)
    assert p.poset().stringify() == poset.stringify()
    assert p.stringify() == '{"poset":[[1,2],[],[]],"events":[0,1,1],"label":5,"dimension":2}'


def test_default_reports_zero():
    p = Pattern()
    assert (p.label(), p.dimension(), p.poset().size()) == (0, 0, 0)
    assert p.stringify() == '{"poset":[],"events":[],"label":0,"dimension":0}'


def test_parse_reads_poset_through_closure_and_ignores_extra_members():
    p = Pattern()
    p.parse('{"poset":[[1,2],[2],[]],"events":[1,0,1],"label":3.9,"dimension":2,"x":1}')
    assert p.stringify() == '{"poset":[[1],[2],[]],"events":[1,0,1],"label":3,"dimension":2}'


def test_missing_events_gives_none():
    p = Pattern()
    p.parse('{"poset":[],"label":1,"dimension":1}')
    assert '"events":[]' in p.stringify()


def test_missing_label_keeps_what_was_read():
    p = Pattern()
    p.parse(TEXT)
    with pytest.raises(ValueError, match="^type must be number, but is null$"):
        p.parse('{"poset":[[1],[]],"events":[1,0]}')
    assert (p.poset().size(), p.event(0), p.event(1)) == (2, 1, 0)
    assert (p.label(), p.dimension()) == (0, 0)


@pytest.mark.parametrize(
    "text, message",
    [
        ("{", "parse error - unexpected ''"),
        ("[1]", "cannot use operator[] with array"),
        ('{"poset":[],"events":["a"],"label":1,"dimension":1}', "type must be number, but is string"),
        ('{"poset":[],"events":[],"label":1,"dimension":"x"}', "type must be number, but is string"),
        # Numbers no unsigned 64-bit integer holds, refused instead of converted.
        ('{"poset":[[]],"events":[1e30],"label":1,"dimension":1}', "number 1e+30 is out of range of an unsigned 64-bit integer"),
        ('{"poset":[],"events":[],"label":-2.5,"dimension":1}', "number -2.5 is out of range of an unsigned 64-bit integer"),
        ('{"poset":[],"events":[],"label":1,"dimension":1e300}', "number 1e+300 is out of range of an unsigned 64-bit integer"),
        ('{"poset":[[1e20]],"label":1,"dimension":1}', "number 1e+20 is out of range of an unsigned 64-bit integer"),
    ],
)
def test_malformed_texts(text, message):
    with pytest.raises(ValueError) as info:
        Pattern().parse(text)
    assert str(info.value) == message


def test_load(tmp_path):
    path = tmp_path / "pattern.json"
    path.write_text(TEXT)
    p = Pattern()
    p.load(str(path))
    assert p.stringify() == TEXT


def test_load_missing_file_leaves_receiver_unchanged(tmp_path):
    p = Pattern()
    p.parse(TEXT)
    missing = str(tmp_path / "none.json")
    with pytest.raises(RuntimeError) as info:
        p.load(missing)
    assert str(info.value) == "Problem loading pattern specification file " + missing
    assert p.stringify() == TEXT


def test_event_out_of_range():
    with pytest.raises(IndexError, match="Pattern.event"):
        Pattern().event(0)


@pytest.mark.parametrize(
    "dimension, method, label, text",
    [
        (2, "vertex_labelstring", 6, "ID"),
        (2, "vertex_labelstring", 5, "D*"),
        (1, "vertex_labelstring", 3, "D"),
        (2, "edge_labelstring", 4, "m-"),
        (2, "edge_labelstring", 2, "-M"),
        (2, "edge_labelstring", 0, "--"),
        (2, "edge_labelstring", 5, "*-"),
        (2, "edge_labelstring", 16, "--"),  # bits at or above 2d are ignored
        (0, "vertex_labelstring", 3, ""),
        (0, "edge_labelstring", 3, ""),
        (32, "vertex_labelstring", 1 << 63, "*" * 31 + "I"),
        (40, "edge_labelstring", (1 << 63) | 1, "M" + "-" * 22 + "m" + "-" * 16),  # I bits past 63 read unset
    ],
)
def test_label_strings(dimension, method, label, text):
    assert getattr(MatchingRelation(dimension), method)(label) == text


def test_matching_relation_dimension():
    r = MatchingRelation()
    assert r.dimension() == 0
    r.assign(3)
    assert r.dimension() == 3 and r.vertex_labelstring(0) == "***"
