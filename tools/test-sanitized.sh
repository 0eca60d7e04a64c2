#!/usr/bin/env bash
# The whole test suite against the extension built with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer (build/asan). Any sanitizer
# report aborts the interpreter and fails the run; leaks count unless listed in
# tools/lsan.supp (what the interpreter itself keeps at exit).
# Arguments go to pytest, e.g. `tools/test-sanitized.sh -m "not slow" tests/parameter`.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
[ -x .venv/bin/python ] || tools/setup.sh
tools/build-sanitized.sh
# shellcheck source=tools/sanitized-env.sh
source tools/sanitized-env.sh
# Make sure the interpreter picks the sanitized module, not the one in .venv.
for module in _varn varn._engine; do
  where=$(env LD_PRELOAD="$asan_preload" .venv/bin/python -c "import $module; print($module.__file__)")
  case "$where" in
    "$root"/build/asan/*) ;;
    *) echo "test-sanitized: imported $where instead of build/asan" >&2; exit 1 ;;
  esac
done
exec env LD_PRELOAD="$asan_preload" .venv/bin/python -m pytest -p no:cacheprovider "$@"
