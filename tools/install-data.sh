#!/usr/bin/env bash
# Builds the data generators and installs the folders they write (logic/ and,
# when its generator exists, CAD/) under the default data path. Skipped when
# the installed folders were written by generators with the same sources (a
# stamp file holds their hash).
#
#   tools/install-data.sh [PREFIX]     (default /usr/local/share/KORVE/logic)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
prefix=${1:-/usr/local/share/KORVE/logic}

generators=()
for g in logicgen cadgen; do
  [ -f "tools/$g.cpp" ] && generators+=("$g")
done

# Compile a generator only when its source is newer than the binary.
mkdir -p build/tools
for g in "${generators[@]}"; do
  if [ ! -x "build/tools/$g" ] || [ "tools/$g.cpp" -nt "build/tools/$g" ]; then
    echo "install-data: compiling $g"
    g++ -std=c++20 -O2 -o "build/tools/$g.tmp" "tools/$g.cpp"
    mv "build/tools/$g.tmp" "build/tools/$g"
  fi
done

want=$( (for g in "${generators[@]}"; do echo "$g"; cat "tools/$g.cpp"; done; cat "$0") | sha256sum | cut -d' ' -f1)
stamp="$prefix/.generated.sha256"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  exit 0
fi

# Root (as in CI) writes directly; anyone else uses sudo unless the prefix is writable.
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  parent=$prefix
  while [ ! -e "$parent" ]; do parent=$(dirname "$parent"); done
  [ -w "$parent" ] || sudo="sudo"
fi

echo "install-data: generating data into $prefix"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
for g in "${generators[@]}"; do
  "build/tools/$g" "$staging"
done
echo "$want" > "$staging/.generated.sha256"

$sudo mkdir -p "$prefix"
for entry in "$staging"/* ; do
  name=$(basename "$entry")
  $sudo rm -rf "$prefix/$name"
  $sudo cp -R "$entry" "$prefix/$name"
done
$sudo chmod -R a+rX "$prefix"
# The stamp goes last, so an interrupted run is redone next time.
$sudo cp "$staging/.generated.sha256" "$stamp"
