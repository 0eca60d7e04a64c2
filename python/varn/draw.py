"""`varn draw`: Graphviz texts rendered by `dot`, called without a shell."""
import os
import shutil
import subprocess

from varn.errors import VarnError
from varn.store import open_existing

FORMATS = {".svg": "svg", ".png": "png", ".pdf": "pdf"}
TEXT_SUFFIXES = (".dot", ".gv")


def morse_graph_dot(db, morse_graph_id):
    connection = open_existing(db)
    try:
        row = connection.execute("SELECT graphviz FROM morse_graphs WHERE id = ?", (morse_graph_id,)).fetchone()
        count = connection.execute("SELECT COUNT(*) FROM morse_graphs").fetchone()[0]
    finally:
        connection.close()
    if row is None:
        held = f"ids are 1 to {count}" if count else "it holds none yet"
        raise VarnError(f"{db}: no Morse graph with id {morse_graph_id} ({held})")
    return row[0]


def render(dot_text, output):
    suffix = os.path.splitext(output)[1].lower()
    if suffix in TEXT_SUFFIXES:
        try:
            with open(output, "w", encoding="utf-8") as f:
                f.write(dot_text)
        except OSError as error:
            raise VarnError(f"{output}: {error.strerror}") from None
        return
    if suffix not in FORMATS:
        raise VarnError(f"{output}: unknown output format; use .svg, .png, .pdf, .dot or .gv")
    dot = shutil.which("dot")
    if dot is None:
        raise VarnError("Graphviz's dot is not installed (Debian package graphviz)")
    done = subprocess.run([dot, f"-T{FORMATS[suffix]}", "-o", output], input=dot_text.encode(),
                          capture_output=True, check=False)
    if done.returncode != 0:
        message = done.stderr.decode(errors="replace").strip().splitlines()
        raise VarnError(f"dot failed: {message[0] if message else f'exit status {done.returncode}'}")
