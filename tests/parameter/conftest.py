import pytest

import _varn


@pytest.fixture
def use_data_path():
    """Points configuration() at a data folder for one test, then restores the path."""
    config = _varn.configuration()
    saved = config.get_path()
    yield lambda path: config.set_path(str(path))
    config.set_path(saved)
