#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine, then what CI runs: every test on the
# optimised build with assertions on (preset ci), the unit tests under AddressSanitizer and
# UBSan (preset ci-asan), and the format check. `release` stays the build to play.
# VELMORA_ASAN=0 leaves the sanitizer run out, VELMORA_ASAN=1 forces it; by default it runs
# where the machine has at least 4 cores (on 2 cores it would take CI past 20 minutes).
# Then the browser build and its tests (VELMORA_WEB, below).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

bash scripts/build.sh ci
ctest --preset ci

asan=${VELMORA_ASAN:-$([ "$(nproc)" -ge 4 ] && echo 1 || echo 0)}
if [ "$asan" != 0 ]; then
  cmake --preset ci-asan >/dev/null
  cmake --build --preset ci-asan --target velmora_unit_tests
  ctest --preset ci-asan
else
  echo "velmora: the AddressSanitizer run is left out on $(nproc) cores (VELMORA_ASAN=1 runs it)"
fi

# The browser build and its tests in headless Chromium (scripts/web.sh test): the libraries
# come from the user's cache folder once built (about 7 more minutes on 2 cores when it is empty).
# VELMORA_WEB=0 leaves it out.
if [ "${VELMORA_WEB:-1}" != 0 ]; then
  bash scripts/web.sh test
else
  echo "velmora: the browser build is left out (VELMORA_WEB=0)"
fi

# Last, so a drift does not hide the test results.
bash scripts/format-check.sh
