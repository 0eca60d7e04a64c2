#!/usr/bin/env bash
# Set-up, then the main job: sweep every parameter of the shipped six-node
# example into build/six_node.db and print the summary. Run again, it finds
# the database complete (or resumes an interrupted sweep) and finishes at once.
# Extra arguments go to `varn sweep` (e.g. --jobs 1).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
cd "$root"
mkdir -p build
.venv/bin/varn sweep examples/six_node.net --db build/six_node.db "$@"
exec .venv/bin/varn summary build/six_node.db
