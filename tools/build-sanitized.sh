#!/usr/bin/env bash
# Builds the extension with AddressSanitizer and UndefinedBehaviorSanitizer into
# build/asan (its own CMake tree, so the normal build is untouched and re-runs
# are incremental). Needs the .venv of tools/setup.sh for CMake, Ninja and
# pybind11. Prints nothing but the build's own output.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
py="$root/.venv/bin/python"
build="$root/build/asan"

# -O1 keeps the run fast enough for the whole suite; frame pointers and -g give
# readable reports. Any undefined behaviour aborts instead of printing on.
# GCC's "undefined" group leaves out float-cast-overflow (a JSON float too
# large for an integer), so it is named on its own.
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
# Configured again whenever the flags change (CMake keeps them in its cache).
if [ ! -f "$build/build.ninja" ] || ! grep -qxF "CMAKE_CXX_FLAGS:STRING=$flags" "$build/CMakeCache.txt"; then
  "$root/.venv/bin/cmake" -S "$root" -B "$build" -G Ninja \
    -DCMAKE_MAKE_PROGRAM="$root/.venv/bin/ninja" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DPython_EXECUTABLE="$py" \
    -Dpybind11_DIR="$("$py" -m pybind11 --cmakedir)" >/dev/null
fi
"$root/.venv/bin/cmake" --build "$build" -- -j2 >/dev/null

# The varn package as the sanitized interpreter must see it: its Python files
# from python/varn and its native pieces (the sweep engine, the data generator)
# from this build, so that no uninstrumented copy is loaded beside the
# sanitized _varn.
overlay="$build/pkg/varn"
rm -rf "$overlay"
mkdir -p "$overlay"
ln -s "$root"/python/varn/*.py "$overlay"/
ln -s "$build"/_engine*.so "$build/logicgen" "$overlay"/
