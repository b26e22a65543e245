#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine, builds the game, and plays it in a window.
# Without a display it runs the headless demo instead and says where its screenshots are.
# Only the game and the devserver are built here; scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bin=build/release
cmake --preset release >/dev/null
# One line of progress instead of the whole build log; the log is kept for when it fails.
log=$bin/play-build.log
mkdir -p "$bin"
cmake --build --preset release --target velmora velmora-devserver >"$log" 2>&1 &
build=$!
while kill -0 "$build" 2>/dev/null; do
  step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1 || true)
  [ -n "$step" ] && printf '\rvelmora: building %s' "$step"
  sleep 0.5
done
status=0
wait "$build" || status=$?
if [ "$status" != 0 ]; then
  printf '\n'
  tail -n 30 "$log" >&2
  echo "velmora: the build failed; the whole log is in $log" >&2
  exit 1
fi
printf '\rvelmora: built                         \n'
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
