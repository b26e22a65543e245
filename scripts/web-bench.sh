#!/usr/bin/env bash
# The browser build's figures (a benchmark, not a test): builds the site, then measures it in
# headless Chromium on loopback emulating a phone, the desktop's figures beside where they exist.
#   scripts/web-bench.sh [RUNS]    (default 5; a release build gives the desktop column)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bash scripts/web.sh build
exec bash scripts/web/node.sh scripts/web/bench.mjs "$PWD/build/web/site" "$runs"
