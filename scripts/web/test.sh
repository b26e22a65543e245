#!/usr/bin/env bash
# Runs the browser tests (tests/web/*.test.mjs) against a built site in headless Chromium.
# puppeteer-core comes from npm into the build tree; the browser is Debian's chromium (or
# VELMORA_CHROMIUM). Usage: scripts/web/test.sh [SITE_DIR] [node --test options/files...]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
site=${1:-$root/build/web/site}
[ $# -gt 0 ] && shift
[ -f "$site/index.html" ] || {
  echo "velmora-web: no site in $site (scripts/web.sh builds it)" >&2
  exit 1
}
PUPPETEER_VERSION=24.43.1
prefix=$root/build/web-test
have=$(node -p "try { require('$prefix/node_modules/puppeteer-core/package.json').version } catch { '' }")
if [ "$have" != "$PUPPETEER_VERSION" ]; then
  echo "velmora-web: installing puppeteer-core $PUPPETEER_VERSION into $prefix" >&2
  mkdir -p "$prefix"
  [ -f "$prefix/package.json" ] || echo '{"private": true}' >"$prefix/package.json"
  npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error \
    "puppeteer-core@$PUPPETEER_VERSION" >&2
fi
export VELMORA_WEB_NODE_PREFIX=$prefix VELMORA_WEB_SITE=$site
if [ $# -gt 0 ]; then
  exec node --test "$@"
fi
exec node --test tests/web/
