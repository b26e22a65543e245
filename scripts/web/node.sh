#!/usr/bin/env bash
# Runs node with puppeteer-core at hand: installs the pinned version from npm into the build
# tree (build/web-test) when it is not there yet. Usage: scripts/web/node.sh NODE-ARGS...
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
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
export VELMORA_WEB_NODE_PREFIX=$prefix
exec node "$@"
