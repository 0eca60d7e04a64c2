"""The sweep driver: plans chunks of parameter indices, has them computed by
the native engine (in this process, in a pool of threads of this process, or
on a Dask cluster) and commits the results to the database in index order.

Only the driver writes the database. Results are committed in the order of
the plan, so a sweep numbers its distinct Morse graphs by first appearance
whatever computed them, and a resumed or distributed sweep yields the same
rows as a plain one.
"""
import collections
import os
import signal
import sys
import threading

from varn.errors import VarnError
from varn.progress import Progress
from varn.store import MAX_INDEX, Store

DEFAULT_CHUNK = 2048

_local = threading.local()


def engine(specification, data_path):
    """The native Sweep for a network, built once per thread (it reads the logic files)."""
    from varn._engine import Sweep

    cache = getattr(_local, "engines", None)
    if cache is None:
        cache = _local.engines = {}
    key = (specification, data_path)
    if key not in cache:
        cache[key] = Sweep(specification, data_path)
    return cache[key]


def compute_chunk(specification, data_path, begin, end):
    """Task run by pool threads and Dask workers: (begin, graph_of, graphs)."""
    return engine(specification, data_path).compute(begin, end)


def plan(gaps, chunk):
    """Splits the missing intervals into chunks of at most `chunk` indices."""
    return [(a, min(a + chunk, end)) for begin, end in gaps for a in range(begin, end, chunk)]


class InProcess:
    """Computes the chunks one by one in this process."""

    def __init__(self, specification, data_path):
        self.args = (specification, data_path)

    def results(self, chunks):
        for begin, end in chunks:
            yield compute_chunk(*self.args, begin, end)

    def close(self):
        pass


class _Windowed:
    """Keeps a bounded number of chunks in flight and yields results in plan order."""

    window = 4

    def results(self, chunks):
        pending = collections.deque()
        chunks = iter(chunks)
        for begin, end in chunks:
            pending.append(self.submit(begin, end))
            if len(pending) >= self.window:
                break
        while pending:
            result = self.result(pending.popleft())
            for begin, end in chunks:
                pending.append(self.submit(begin, end))
                break
            yield result


class ThreadPool(_Windowed):
    """`jobs` threads of this process. The engine releases the GIL while it
    computes a chunk, so the threads run on separate cores with nothing to
    start, pickle or pass through pipes; each builds its own engine."""

    def __init__(self, specification, data_path, jobs):
        import concurrent.futures

        self.args = (specification, data_path)
        self.window = 2 * jobs
        self.pool = concurrent.futures.ThreadPoolExecutor(jobs, thread_name_prefix="varn-sweep")

    def submit(self, begin, end):
        return self.pool.submit(compute_chunk, *self.args, begin, end)

    def result(self, future):
        return future.result()

    def close(self):
        self.pool.shutdown(wait=True, cancel_futures=True)


class DaskCluster(_Windowed):
    """Chunks sent to the Dask distributed scheduler at `address`."""

    def __init__(self, specification, data_path, address):
        try:
            from distributed import Client
        except ImportError:
            raise VarnError("--scheduler needs the dask[distributed] package") from None
        self.args = (specification, data_path)
        try:
            self.client = Client(address, timeout="20s")
        except (OSError, TimeoutError) as error:
            raise VarnError(f"cannot reach the Dask scheduler at {address}: {error}") from None
        threads = sum(self.client.nthreads().values()) or 1
        self.window = 2 * threads

    def submit(self, begin, end):
        return self.client.submit(compute_chunk, *self.args, begin, end, pure=False)

    def result(self, future):
        return future.result()

    def close(self):
        self.client.close()


def parse_range(text, size):
    """'A:B', 'A:' or ':B' -> (A, B), half-open, checked against the graph size."""
    try:
        a, b = text.split(":")
        begin = int(a) if a.strip() else 0
        end = int(b) if b.strip() else size
    except ValueError:
        raise VarnError(f"--range {text}: expected A:B (two indices, B excluded)") from None
    if not 0 <= begin <= end <= size:
        raise VarnError(f"--range {text}: outside the parameter graph, whose indices are 0:{size}")
    return begin, end


def run(specification, data_path, db, *, jobs=1, index_range=None, scheduler=None, chunk=DEFAULT_CHUNK,
        progress=True, kill_after=None, stream=None):
    """Sweeps the network into db; returns (parameters computed now, parameters in range)."""
    try:
        sweep = engine(specification, data_path)
    except RuntimeError as error:
        raise VarnError(str(error).strip()) from None
    size = sweep.size()
    begin, end = parse_range(index_range, size) if index_range else (0, size)
    if end - 1 > MAX_INDEX:
        raise VarnError(f"the parameter graph has {size} parameters; sweep a --range below {MAX_INDEX + 1}")
    store = Store(db, sweep.specification(), os.path.join(data_path, "logic"), sweep.logic_digest(), size,
                  sweep.dimension())
    try:
        chunks = plan(store.missing_intervals(begin, end), chunk)
        todo = sum(b - a for a, b in chunks)
        if todo < end - begin and progress:
            (stream or sys.stderr).write(
                f"resuming: {end - begin - todo} of {end - begin} parameters already stored\n" if todo
                else f"nothing to do: all {end - begin} parameters are already stored\n")
        if not chunks:
            return 0, end - begin
        if scheduler:
            runner = DaskCluster(specification, data_path, scheduler)
        elif jobs > 1 and len(chunks) > 1:
            runner = ThreadPool(specification, data_path, min(jobs, len(chunks)))
        else:
            runner = InProcess(specification, data_path)
        bar = Progress(todo, stream=stream, enabled=progress)
        committed = 0
        try:
            for result in runner.results(chunks):
                store.commit(result)
                committed += 1
                bar.update(len(result[1]))
                if kill_after is not None and committed >= kill_after:
                    # Test hook: die as a killed sweep would, chunks in flight lost.
                    os.kill(os.getpid(), signal.SIGKILL)
        except (RuntimeError, ValueError, IndexError) as error:
            # Raised by the engine (locally or on a worker); committed chunks stay.
            raise VarnError(str(error).strip()) from None
        finally:
            runner.close()
        bar.close()
        return todo, end - begin
    finally:
        store.close()
