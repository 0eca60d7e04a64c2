import pickle

import pytest

from _varn import Annotation


def annotation(*strings):
    a = Annotation()
    for s in strings:
        a.append(s)
    return a


def test_forms_of_two_strings():
    a = annotation("FP { 0, 1 }", "FC")
    assert a.size() == 2
    assert a.stringify() == '["FP { 0, 1 }","FC"]'
    assert a.str() == '{"FP { 0, 1 }", "FC"}'
    assert list(a) == ["FP { 0, 1 }", "FC"]
    assert (a[0], a[1]) == ("FP { 0, 1 }", "FC")


def test_forms_of_empty_annotation():
    a = Annotation()
    assert (a.size(), a.stringify(), a.str(), list(a)) == (0, "[]", "{}", [])


def test_strings_are_written_unescaped():
    assert annotation('a"b\\').stringify() == '["a"b\\"]'


@pytest.mark.parametrize(
    "text, strings",
    [
        ('["x","y"]', ["x", "y"]),
        ('"solo"', ["solo"]),
        ("null", []),
        ("[]", []),
        ('{"b":"1","a":"2"}', ["2", "1"]),  # member values in the library's (key) order
        ('["a\\"b"]', ['a"b']),
    ],
)
def test_parse_replaces_contents(text, strings):
    a = annotation("old")
    assert list(a.parse(text)) == strings


def test_parse_shares_the_record():
    a = Annotation()
    b = a.parse('["x"]')
    b.append("y")
    assert list(a) == ["x", "y"]


def test_parse_of_non_string_raises_type_error_keeping_earlier_strings():
    a = annotation("old")
    with pytest.raises(ValueError, match="^type must be string, but is number$"):
        a.parse('["x", 3, "y"]')
    assert list(a) == ["x"]


def test_parse_syntax_error_leaves_record_untouched():
    a = annotation("old")
    with pytest.raises(ValueError, match="^parse error - unexpected"):
        a.parse('["x"')
    assert list(a) == ["old"]


def test_pickle_round_trip():
    a = annotation("FP { 0, 1 }", "FC", "")
    assert list(pickle.loads(pickle.dumps(a))) == ["FP { 0, 1 }", "FC", ""]


@pytest.mark.parametrize("state", [(), ("[]", "[]")])
def test_setstate_with_wrong_length_raises(state):
    # As unpickling does: on a fresh instance (a constructed one ignores __setstate__).
    with pytest.raises(RuntimeError, match="^Unpickling Annotation object: Invalid state!$"):
        Annotation.__new__(Annotation).__setstate__(state)


def test_getitem_out_of_range_raises_index_error():
    with pytest.raises(IndexError, match="Annotation.__getitem__: index 2 out of range"):
        annotation("a", "b")[2]


def test_iterator_sees_strings_appended_during_iteration():
    a = annotation("a")
    it = iter(a)
    assert next(it) == "a"
    for k in range(100):  # enough to move the storage
        a.append(str(k))
    assert list(it) == [str(k) for k in range(100)]


def test_iterator_keeps_annotation_alive():
    it = iter(annotation("a", "b"))
    assert list(it) == ["a", "b"]


def test_begin_has_no_python_type():
    with pytest.raises(TypeError):
        Annotation().begin()
