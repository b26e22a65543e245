#!/usr/bin/env bash
# Runs the browser tests (tests/web/*.test.mjs) against a built site in headless Chromium
# (Debian's chromium, or VELMORA_CHROMIUM). Usage: scripts/web/test.sh [SITE_DIR] [TEST FILES...]
set -euo pipefail
cd "$(dirname "$0")/../.."
site=${1:-$PWD/build/web/site}
[ $# -gt 0 ] && shift
[ -f "$site/index.html" ] || {
  echo "velmora-web: no site in $site (scripts/web.sh builds it)" >&2
  exit 1
}
export VELMORA_WEB_SITE=$site
[ $# -gt 0 ] || set -- tests/web/
exec bash scripts/web/node.sh --test "$@"
