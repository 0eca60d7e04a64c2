#!/usr/bin/env bash
# One set-up path for a fresh machine and for every later run: Debian packages,
# the Python 3.12 virtual environment, pinned requirements, the extension build
# and the data folders. Each step is skipped when already done.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

debian_packages=(nlohmann-json3-dev libssl-dev graphviz)
missing=()
for p in "${debian_packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing Debian packages: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The interpreter: pyenv's 3.12 (the machine's python3 is another version).
find_python() {
  local c
  if command -v pyenv >/dev/null 2>&1; then
    for c in "$(pyenv root)"/versions/3.12.*/bin/python3.12; do [ -x "$c" ] && { echo "$c"; return; }; done
  fi
  for c in "$HOME"/.pyenv/versions/3.12.*/bin/python3.12 /root/.pyenv/versions/3.12.*/bin/python3.12; do
    [ -x "$c" ] && { echo "$c"; return; }
  done
  command -v python3.12 || true
}
if [ ! -x .venv/bin/python ]; then
  py=$(find_python)
  [ -n "$py" ] || { echo "setup: no Python 3.12 interpreter found" >&2; exit 1; }
  echo "setup: creating .venv from $py"
  "$py" -m venv .venv
fi
venv_python="$root/.venv/bin/python"

stamp=.venv/.requirements.sha256
want=$(sha256sum requirements.txt | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
  echo "setup: installing pinned Python requirements"
  "$venv_python" -m pip install -q --disable-pip-version-check -r requirements.txt
  echo "$want" > "$stamp"
fi

echo "setup: building and installing the extension"
"$venv_python" -m pip install -q --disable-pip-version-check --no-build-isolation --no-deps .

if [ -x tools/install-data.sh ]; then
  tools/install-data.sh
fi
