# Sourced by the hardening scripts: the environment under which Python runs the
# sanitized extension from build/asan.
#
# The interpreter itself is not instrumented, so the ASan runtime must be the
# first library loaded (LD_PRELOAD). tools/asan-site/sitecustomize.py removes
# LD_PRELOAD again at start-up, so that programs started by the tests (g++,
# compiled drivers) do not run under it. PYTHONMALLOC=malloc sends every Python
# allocation through malloc, where LeakSanitizer can see and scan it.
_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
asan_runtime=$(gcc -print-file-name=libasan.so)
asan_runtime=$(readlink -f "$asan_runtime")
export LD_PRELOAD="$asan_runtime"
export PYTHONMALLOC=malloc
export PYTHONPATH="$_root/build/asan:$_root/tools/asan-site${PYTHONPATH:+:$PYTHONPATH}"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$_root/tools/lsan.supp:print_suppressions=0:report_objects=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
unset _root
export VARN_SANITIZED=1
