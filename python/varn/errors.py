class VarnError(Exception):
    """A failure the command line reports as one line on stderr (no traceback)."""
