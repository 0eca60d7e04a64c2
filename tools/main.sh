#!/usr/bin/env bash
# Set-up, then the main job.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup.sh"
cd "$root"
exec .venv/bin/python examples/draw_network.py "$@"
