#!/usr/bin/env bash
# The crash-safety flow at full length: the real game SIGKILLed while saving, TRIALS times
# (default 1000), each kill checked for a whole old-or-new save and no temporary files left
# after the next start. Uses the release build.
#   scripts/kill-trials.sh [TRIALS]
set -euo pipefail
cd "$(dirname "$0")/.."
export VELMORA_KILL_TRIALS=${1:-1000}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset release >/dev/null
cmake --build --preset release -j4 --target velmora velmora_flow_tests
build/release/tests/velmora_flow_tests --gtest_filter='CrashSafetyFlow.*'
