#!/usr/bin/env bash
# Runs the performance figures and prints a table: figure, goal, measured (min/median/max of
# repeated runs), ratio. Whole processes are timed alternately with the bare SDL baseline
# (bench/baseline), so a busy machine slows both alike.
#   scripts/bench.sh [RUNS]     (default 7; needs a release build: scripts/build.sh release)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
build=build/release
for f in "$build/velmora" "$build/bench/velmora_bench" "$build/bench/velmora_baseline"; do
  [[ -x $f ]] || { echo "bench.sh: $f is missing; build the release preset first" >&2; exit 1; }
done
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
exec python3 bench/tools/figures.py "$build" "$runs"
