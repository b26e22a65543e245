#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine, builds, and plays the game in a window.
# Without a display it runs the headless demo instead and says where its screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh release
bin=build/release
data=${VELMORA_DATA_DIR:-$HOME/.local/share/velmora}
mkdir -p "$data"

server_pid=
if [ -x "$bin/tools/devserver/velmora-devserver" ]; then
  "$bin/tools/devserver/velmora-devserver" --storage "$data/reports" >"$data/devserver.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$bin/velmora" --data-dir "$data" "$@"
else
  shots=${VELMORA_DEMO_DIR:-$PWD/out/demo}
  mkdir -p "$shots"
  echo "velmora: no display found; running the headless demo, screenshots go to $shots"
  "$bin/velmora" --demo --data-dir "$(mktemp -d)" --screenshots "$shots" "$@"
fi
