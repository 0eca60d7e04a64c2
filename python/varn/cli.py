"""The `varn` command line: sweep, summary, draw, export, resources."""
import argparse
import os
import sys

from varn.errors import VarnError

DATA_ENV = "VARN_DATA"

DESCRIPTION = """\
Parameter sweeps over the combinatorial dynamics of gene regulatory networks.

A network (one line per node, "X : ~Y" and so on) has a finite set of
combinatorial parameters, numbered 0 .. N-1. `varn sweep` computes the Morse
graph of every parameter and stores each distinct Morse graph once in a SQLite
database; `varn summary` and `varn draw` read that database."""

EPILOG = """\
examples:
  varn sweep examples/toggle_switch.net --db toggle.db
  varn summary toggle.db
  varn draw toggle.db 1 --output morse1.svg
  varn draw --network examples/repressilator.net --output network.png
  varn export examples/toggle_switch.net --parameter 4 --output toggle4.bnet
  varn resources /tmp/korve

The logic resources are read from --data PATH, else from the environment
variable VARN_DATA, else from the library's default path
(/usr/local/share/KORVE/logic); tools/install-data.sh or `varn resources`
writes them."""


def _data_path(option):
    if option:
        return option
    if os.environ.get(DATA_ENV):
        return os.environ[DATA_ENV]
    import _varn

    return _varn.configuration().get_path()


def read_network(argument):
    """A network file name, or network text itself when it holds a ':' and names no file."""
    if os.path.isfile(argument):
        try:
            with open(argument, encoding="utf-8") as f:
                return f.read()
        except (OSError, UnicodeDecodeError) as error:
            raise VarnError(f"{argument}: cannot read the network file ({error})") from None
    if ":" in argument:
        return argument
    raise VarnError(f"{argument}: no such network file")


def check_network(text):
    """Parses the network with the library, so bad text is reported before anything is written."""
    import _varn

    # Text without ':' would be taken as a file name by the library.
    if ":" not in text:
        raise VarnError("not a network specification: no line of the form 'NAME : LOGIC'")
    try:
        return _varn.Network(text)
    except RuntimeError as error:
        raise VarnError(str(error).strip()) from None


def cmd_sweep(args):
    from varn import sweep

    text = read_network(args.network)
    check_network(text)
    db = args.db or os.path.splitext(os.path.basename(args.network))[0] + ".db"
    if args.jobs is not None and args.jobs < 1:
        raise VarnError("--jobs must be at least 1")
    if args.chunk < 1:
        raise VarnError("--chunk must be at least 1")
    jobs = args.jobs or os.cpu_count() or 1
    done, total = sweep.run(text, _data_path(args.data), db, jobs=jobs, index_range=args.range,
                            scheduler=args.scheduler, chunk=args.chunk, progress=not args.quiet,
                            kill_after=args.kill_after_chunks)
    if not args.quiet:
        print(f"{db}: {total} parameters stored ({done} computed now)", file=sys.stderr)
    return 0


def cmd_summary(args):
    from varn.summary import summary

    print(summary(args.db, top=args.top), end="")
    return 0


def cmd_draw(args):
    from varn import draw

    if args.network is not None:
        if args.db is not None or args.morse_graph_id is not None:
            raise VarnError("draw: give either DB MORSE_GRAPH_ID or --network NETWORK, not both")
        text = read_network(args.network)
        dot = check_network(text).graphviz()
    else:
        if args.db is None or args.morse_graph_id is None:
            raise VarnError("draw: give DB MORSE_GRAPH_ID, or --network NETWORK")
        dot = draw.morse_graph_dot(args.db, args.morse_graph_id)
    draw.render(dot, args.output)
    return 0


def cmd_export(args):
    from varn.bnet import export

    network = check_network(read_network(args.network))
    text = export(network, args.parameter, _data_path(args.data))
    if args.output is None:
        sys.stdout.write(text)
        return 0
    try:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    except OSError as error:
        raise VarnError(f"{args.output}: {error.strerror}") from None
    return 0


def cmd_resources(args):
    from varn.resources import generate

    generate(args.dir, classname=args.logic_class, low=args.min, high=args.max, only=args.only)
    written = [f"{args.dir}/{name}" for name in ("logic", "CAD") if args.only in (None, name.lower())]
    print(f"wrote {' and '.join(written)}; use --data {args.dir} or VARN_DATA={args.dir}", file=sys.stderr)
    return 0


def build_parser():
    parser = argparse.ArgumentParser(prog="varn", description=DESCRIPTION, epilog=EPILOG,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    from varn import __version__

    parser.add_argument("--version", action="version", version=f"varn {__version__}")
    commands = parser.add_subparsers(dest="command", metavar="COMMAND", required=True)

    p = commands.add_parser("sweep", help="compute and store the Morse graph of every parameter",
                            description="Compute the Morse graph of every parameter of NETWORK (or of --range) "
                            "and store them in a SQLite database. Running it again on the same database "
                            "resumes where it stopped.")
    p.add_argument("network", metavar="NETWORK", help="network file (or network text holding ':')")
    p.add_argument("--db", metavar="FILE", help="SQLite database to fill (default: NETWORK's stem + .db)")
    p.add_argument("--jobs", "-j", type=int, metavar="N", help="local worker threads (default: all cores)")
    p.add_argument("--range", metavar="A:B", help="sweep the indices A .. B-1 only (A: or :B leave one end open)")
    p.add_argument("--scheduler", metavar="ADDRESS",
                   help="send the chunks to this Dask distributed scheduler (e.g. tcp://host:8786); "
                   "the workers need varn installed and the logic resources at the same path")
    p.add_argument("--data", metavar="PATH", help=f"data folder holding logic/ (default: ${DATA_ENV}, else the "
                   "library's default)")
    p.add_argument("--chunk", type=int, default=2048, metavar="K",
                   help="parameters per chunk, the unit of work and of commit (default: 2048)")
    p.add_argument("--quiet", "-q", action="store_true", help="no progress output")
    p.add_argument("--kill-after-chunks", type=int, help=argparse.SUPPRESS)
    p.set_defaults(run=cmd_sweep)

    p = commands.add_parser("summary", help="counts and the most frequent Morse graphs of a sweep",
                            description="Parameter count, distinct Morse graphs, the most frequent ones, and "
                            "parameters by number of stable fixed points (minimal Morse sets annotated FP).")
    p.add_argument("db", metavar="DB", help="database written by varn sweep")
    p.add_argument("--top", type=int, default=10, metavar="K", help="rows of the frequency table (default: 10)")
    p.set_defaults(run=cmd_summary)

    p = commands.add_parser("draw", help="render a stored Morse graph, or a network, with Graphviz dot",
                            description="Render Morse graph MORSE_GRAPH_ID of DB, or the drawing of a network, "
                            "with Graphviz's dot. The format follows the output's suffix: .svg, .png, .pdf, or "
                            ".dot/.gv for the Graphviz text itself.")
    p.add_argument("db", metavar="DB", nargs="?", help="database written by varn sweep")
    p.add_argument("morse_graph_id", metavar="MORSE_GRAPH_ID", nargs="?", type=int,
                   help="id of the Morse graph (first column of varn summary)")
    p.add_argument("--network", metavar="NETWORK", help="draw this network instead (file or text)")
    p.add_argument("--output", "-o", metavar="FILE", required=True, help="output file (.svg, .png, .pdf, .dot)")
    p.set_defaults(run=cmd_draw)

    p = commands.add_parser("export", help="write one parameter as a Boolean network (.bnet)",
                            description="Write parameter I of NETWORK as a Boolean network in the .bnet "
                            "format that BoolNet, pyboolnet, mpbn and the other CoLoMoTo tools read: each "
                            "node's logic as a minimal sum of products over its inputs. Node names must be "
                            "identifiers ([A-Za-z_][A-Za-z0-9_]*, not and/or/not/true/false/none).")
    p.add_argument("network", metavar="NETWORK", help="network file (or network text holding ':')")
    p.add_argument("--parameter", "-p", type=int, required=True, metavar="I", help="parameter index")
    p.add_argument("--output", "-o", metavar="FILE", help="file to write (default: standard output)")
    p.add_argument("--data", metavar="PATH", help=f"data folder holding logic/ (default: ${DATA_ENV}, else the "
                   "library's default)")
    p.set_defaults(run=cmd_export)

    p = commands.add_parser("resources", help="generate the logic resources (logic/ and CAD/) into DIR",
                            description="Run the data generator shipped with varn: writes DIR/logic (the "
                            "admissible logics of each kind of node) and DIR/CAD (the sampler database). "
                            "Point sweeps at it with --data DIR or VARN_DATA=DIR.")
    p.add_argument("dir", metavar="DIR", help="folder to write into")
    p.add_argument("--class", dest="logic_class", choices=("threshold", "monotone"), default="threshold",
                   help="which logics a node admits (default: threshold)")
    p.add_argument("--min", type=int, metavar="N", help="fewest inputs of a node (default: 0)")
    p.add_argument("--max", type=int, metavar="N", help="most inputs of a node (default: 5)")
    p.add_argument("--only", choices=("logic", "cad"), help="write only one of the two folders")
    p.set_defaults(run=cmd_resources)
    return parser


def main(argv=None):
    args = build_parser().parse_args(argv)
    try:
        return args.run(args)
    except VarnError as error:
        print(f"varn: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print("varn: interrupted; committed chunks are kept, run the same command again to resume",
              file=sys.stderr)
        return 130
    except BrokenPipeError:
        return 1
