"""`varn summary`: what a sweep database holds, in a few tables."""
from varn.store import annotation_texts, open_existing

STABILITY = {0: "no stable fixed point", 1: "monostable", 2: "bistable", 3: "tristable"}


def _stability(k):
    return STABILITY.get(k, f"{k}-stable")


def _share(count, total):
    return f"{count / total:6.1%}" if total else "     -"


def summary(db, top=10):
    connection = open_existing(db)
    try:
        nodes, count, logic_path = connection.execute("SELECT nodes, parameter_count, logic_path FROM network").fetchone()
        swept = connection.execute("SELECT COUNT(*) FROM parameters").fetchone()[0]
        distinct = connection.execute("SELECT COUNT(DISTINCT morse_graph_id) FROM parameters").fetchone()[0]
        frequent = connection.execute(
            """SELECT m.id, COUNT(*) AS n, m.vertices, m.stable_fixed_points, m.annotations
               FROM parameters p JOIN morse_graphs m ON m.id = p.morse_graph_id
               GROUP BY m.id ORDER BY n DESC, m.id LIMIT ?""",
            (max(top, 0),),
        ).fetchall()
        stability = connection.execute(
            """SELECT m.stable_fixed_points, COUNT(*) FROM parameters p
               JOIN morse_graphs m ON m.id = p.morse_graph_id GROUP BY 1 ORDER BY 1"""
        ).fetchall()
    finally:
        connection.close()

    lines = [
        f"network: {nodes} nodes, {count} parameters (logic resources {logic_path})",
        f"parameters swept: {swept} of {count} ({_share(swept, int(count)).strip()})",
        f"distinct Morse graphs: {distinct}",
    ]
    if frequent:
        lines += ["", f"most frequent Morse graphs (top {len(frequent)}):",
                  f"{'id':>6}  {'parameters':>10}  {'share':>6}  {'sets':>4}  {'stable':>6}  annotations"]
        for gid, n, vertices, stable, annotations in frequent:
            text = "; ".join(annotation_texts(annotations))
            if len(text) > 60:
                text = text[:57] + "..."
            lines.append(f"{gid:>6}  {n:>10}  {_share(n, swept)}  {vertices:>4}  {stable:>6}  {text}")
    if stability:
        lines += ["", "parameters by stable fixed points (minimal Morse sets annotated FP):"]
        for k, n in stability:
            lines.append(f"  {k:>2}  {_stability(k):<22}  {n:>10}  {_share(n, swept)}")
    return "\n".join(lines) + "\n"
