#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine, then what CI runs: every test on the
# optimised build with assertions on (preset ci), the unit tests under AddressSanitizer and
# UBSan (preset ci-asan), and the format check. `release` stays the build to play.
# VELMORA_ASAN=0 leaves the sanitizer run out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

bash scripts/build.sh ci
ctest --preset ci

if [ "${VELMORA_ASAN:-1}" != 0 ]; then
  cmake --preset ci-asan >/dev/null
  cmake --build --preset ci-asan --target velmora_unit_tests
  ctest --preset ci-asan
fi

# Last, so a drift does not hide the test results.
bash scripts/format-check.sh
