#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz/targets.py under atheris for a bounded
# time each (default 60 s), with the sanitized extension of build/asan.
#   tools/fuzz.sh [seconds-per-target] [target ...]
# Seeds come from tests/fuzz/corpus/<target>/ (read only); inputs the fuzzer
# finds go to build/fuzz/corpus/<target>/, reproducers of failures to
# build/fuzz/artifacts/. Fails when any target fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
seconds=${1:-60}
shift || true
[ -x .venv/bin/python ] || tools/setup.sh
tools/build-sanitized.sh
# shellcheck source=tools/sanitized-env.sh
source tools/sanitized-env.sh
# libFuzzer restarts the interpreter for some options; it must keep the runtime.
export VARN_KEEP_PRELOAD=1
# GCC's ASan runtime defines the coverage callbacks too, so libFuzzer's
# coverage feedback is lost and atheris warns; the fuzzer then mutates the
# seeds without guidance, while every input still runs under the sanitizers.

if (($#)); then
  names=("$@")
else
  mapfile -t names < <(env LD_PRELOAD="$asan_preload" .venv/bin/python -c 'import sys; sys.path.insert(0, "tests/fuzz"); import targets; print("\n".join(targets.TARGETS))')
fi

failed=()
for name in "${names[@]}"; do
  work="build/fuzz/corpus/$name"
  artifacts="build/fuzz/artifacts"
  mkdir -p "$work" "$artifacts"
  echo "fuzz: $name for ${seconds}s"
  # -timeout: one input taking longer is a hang. -rss_limit_mb bounds memory.
  if ! env LD_PRELOAD="$asan_preload" .venv/bin/python tests/fuzz/run_target.py "$name" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
      "$work" "tests/fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1; then
    tail -n 60 "build/fuzz/$name.log" >&2
    failed+=("$name")
  else
    grep -E '^stat::number_of_executed_runs|^#[0-9]+.*DONE' "build/fuzz/$name.log" | tail -n 2 || true
  fi
done
((${#names[@]})) || { echo "fuzz: no targets found" >&2; exit 1; }
if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]} (reproducers in build/fuzz/artifacts)" >&2
  exit 1
fi
echo "fuzz: ${#names[@]} targets, no finding"
