"""The SQLite database of a sweep.

Tables:
  network       one row: the network text, the logic folder read, a digest of
                the logic codes read, the parameter count (decimal text: it may
                exceed SQLite's signed 64-bit integers) and the node count;
  morse_graphs  one row per distinct Morse graph: SHA-256 digest (unique), JSON
                text, Graphviz text, number of vertices, annotations (JSON list
                of each vertex's annotation), stable fixed points (minimal
                Morse sets annotated FP);
  parameters    one row per swept parameter index, naming its Morse graph.

A chunk of parameters is written in one transaction, so a killed sweep loses
at most the chunks not yet committed, and a rerun finds exactly the indices
that are missing.
"""
import json
import os
import sqlite3

from varn.errors import VarnError

SCHEMA = """
CREATE TABLE network (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  specification TEXT NOT NULL,
  logic_path TEXT NOT NULL,
  logic_sha256 TEXT NOT NULL,
  parameter_count TEXT NOT NULL,
  nodes INTEGER NOT NULL
);
CREATE TABLE morse_graphs (
  id INTEGER PRIMARY KEY,
  sha256 TEXT NOT NULL UNIQUE,
  json TEXT NOT NULL,
  graphviz TEXT NOT NULL,
  vertices INTEGER NOT NULL,
  annotations TEXT NOT NULL,
  stable_fixed_points INTEGER NOT NULL
);
CREATE TABLE parameters (
  parameter_index INTEGER PRIMARY KEY,
  morse_graph_id INTEGER NOT NULL REFERENCES morse_graphs(id)
);
"""

# Largest index a parameters row can hold (SQLite integers are signed 64-bit).
MAX_INDEX = 2**63 - 1


def _connect(path):
    connection = sqlite3.connect(path, isolation_level=None)
    connection.execute("PRAGMA journal_mode=WAL")
    connection.execute("PRAGMA synchronous=NORMAL")
    return connection


def open_existing(path):
    """Opens a sweep database for reading; VarnError if it is none."""
    if not os.path.isfile(path):
        raise VarnError(f"{path}: no such database")
    try:
        connection = sqlite3.connect(f"file:{os.path.abspath(path)}?mode=ro", uri=True)
        connection.execute("SELECT specification FROM network").fetchone()
    except sqlite3.DatabaseError:
        raise VarnError(f"{path}: not a varn sweep database") from None
    return connection


class Store:
    """A sweep database opened for writing one network's Morse graphs."""

    def __init__(self, path, specification, logic_path, logic_sha256, parameter_count, nodes):
        self.path = path
        fresh = not os.path.exists(path) or os.path.getsize(path) == 0
        try:
            self.connection = _connect(path)
            if fresh:
                self._create(specification, logic_path, logic_sha256, parameter_count, nodes)
            row = self.connection.execute(
                "SELECT specification, logic_path, logic_sha256, parameter_count FROM network"
            ).fetchone()
        except sqlite3.DatabaseError:
            raise VarnError(f"{path}: not a varn sweep database") from None
        if row is None:
            raise VarnError(f"{path}: not a varn sweep database")
        if row[0] != specification:
            raise VarnError(f"{path}: this database holds the sweep of another network; use another --db file")
        if row[2] != logic_sha256 or row[3] != str(parameter_count):
            raise VarnError(
                f"{path}: this database was swept with other logic resources ({row[1]}); use another --db file"
            )
        self._load_ids()

    def _create(self, specification, logic_path, logic_sha256, parameter_count, nodes):
        c = self.connection
        c.execute("BEGIN")
        for statement in SCHEMA.split(";"):
            if statement.strip():
                c.execute(statement)
        c.execute(
            "INSERT INTO network VALUES (1, ?, ?, ?, ?, ?)",
            (specification, logic_path, logic_sha256, str(parameter_count), nodes),
        )
        c.execute("COMMIT")

    def stored_intervals(self, begin, end):
        """Maximal runs [a, b) of stored indices inside [begin, end), ascending."""
        # Consecutive indices share index - row_number; one group per run.
        rows = self.connection.execute(
            """SELECT MIN(parameter_index), MAX(parameter_index) + 1 FROM (
                 SELECT parameter_index, parameter_index - ROW_NUMBER() OVER (ORDER BY parameter_index) AS run
                 FROM parameters WHERE parameter_index >= ? AND parameter_index < ?)
               GROUP BY run ORDER BY 1""",
            (begin, end),
        )
        return [(a, b) for a, b in rows]

    def missing_intervals(self, begin, end):
        gaps, at = [], begin
        for a, b in self.stored_intervals(begin, end):
            if a > at:
                gaps.append((at, a))
            at = b
        if at < end:
            gaps.append((at, end))
        return gaps

    def commit(self, chunk):
        """Writes one chunk (begin, graph_of, graphs) from the engine in one transaction.

        New Morse graphs get the ids SQLite would give them (one above the
        largest), so they go in with one executemany like the parameter rows.
        """
        begin, graph_of, graphs = chunk
        c = self.connection
        ids, next_id = self.ids, self.next_id
        positions, fresh = [], []
        for graph in graphs:
            known = ids.get(graph[0])
            if known is None:
                known = ids[graph[0]] = next_id
                next_id += 1
                fresh.append((known, *graph))
            positions.append(known)
        c.execute("BEGIN")
        try:
            if fresh:
                c.executemany(
                    "INSERT INTO morse_graphs (id, sha256, json, graphviz, vertices, annotations, stable_fixed_points)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?)",
                    fresh,
                )
            c.executemany(
                "INSERT INTO parameters VALUES (?, ?)",
                zip(range(begin, begin + len(graph_of)), map(positions.__getitem__, graph_of)),
            )
            c.execute("COMMIT")
        except BaseException:
            c.execute("ROLLBACK")
            self._load_ids()
            raise
        self.next_id = next_id

    def _load_ids(self):
        self.ids = dict(self.connection.execute("SELECT sha256, id FROM morse_graphs"))
        self.next_id = self.connection.execute("SELECT COALESCE(MAX(id), 0) + 1 FROM morse_graphs").fetchone()[0]

    def close(self):
        self.connection.close()


def annotation_texts(annotations):
    """The annotations column as a list of display texts, one per vertex."""
    try:
        return [", ".join(strings) for strings in json.loads(annotations)]
    except (ValueError, TypeError):
        return [annotations]
