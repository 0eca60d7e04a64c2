# Sourced by the hardening scripts: the environment under which Python runs the
# sanitized extension from build/asan.
#
# The interpreter itself is not instrumented, so the ASan runtime must be the
# first library loaded: scripts run Python as `env LD_PRELOAD="$asan_preload" ...`
# (not exported, so the shell's own tools stay uninstrumented). libstdc++ is
# preloaded too: the interpreter does not link it, and ASan's __cxa_throw
# interceptor must find it at start-up or the first C++ exception aborts. tools/asan-site/sitecustomize.py removes
# LD_PRELOAD again at start-up, so that programs started by the tests (g++,
# compiled drivers) do not run under it. PYTHONMALLOC=malloc sends every Python
# allocation through malloc, where LeakSanitizer can see and scan it.
_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
asan_runtime=$(LD_PRELOAD= gcc -print-file-name=libasan.so)
asan_runtime=$(readlink -f "$asan_runtime")
cxx_runtime=$(readlink -f "$(LD_PRELOAD= g++ -print-file-name=libstdc++.so)")
asan_preload="$asan_runtime:$cxx_runtime"
export PYTHONMALLOC=malloc
export PYTHONPATH="$_root/build/asan/pkg:$_root/build/asan:$_root/tools/asan-site${PYTHONPATH:+:$PYTHONPATH}"
export ASAN_OPTIONS="verify_asan_link_order=0:halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$_root/tools/lsan.supp:print_suppressions=0:report_objects=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
# Python interpreters started by tests (without the preload) load the runtime
# through the module's own dependency; verify_asan_link_order=0 lets them.
unset _root
export VARN_SANITIZED=1
