#!/usr/bin/env bash
# The browser build. Sets everything up on a fresh Debian 12 machine and builds the site into
# build/web/site/: the libraries (once, into the user's cache), the game module (preset web),
# the fonts cut to what the game shows, the data package and the page.
#
#   scripts/web.sh [build]      build the site
#   scripts/web.sh serve [PORT] build, then serve it on 127.0.0.1:PORT (default 8080)
#   scripts/web.sh test         build, then run the browser tests in headless Chromium
#   scripts/web.sh libs         only the libraries; prints their prefix
#
# VELMORA_WEB_PREFIX skips the library step and links the libraries found there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cmd=${1:-build}
[ $# -gt 0 ] && shift
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's fonttools lives in Debian's Python, whatever python3 comes first on PATH.
py=/usr/bin/python3
out=$root/build/web
site=$out/site

log() { echo "velmora-web: $*" >&2; }

libs() {
  if [ -n "${VELMORA_WEB_PREFIX:-}" ]; then
    echo "$VELMORA_WEB_PREFIX"
  else
    bash scripts/web/libs.sh "$root/build/web-libs" | tail -1
  fi
}

module() { # prefix
  if ! grep -q '"name": *"web"' CMakePresets.json; then
    log "this tree has no CMake preset 'web' yet: the game module cannot be built"
    exit 1
  fi
  log "building the game module (preset web)"
  cmake --preset web -DVELMORA_WEB_PREFIX="$1" >/dev/null
  cmake --build "$out" --target velmora
  for f in velmora.js velmora.wasm; do
    [ -s "$out/$f" ] || {
      log "the module build made no $out/$f"
      exit 1
    }
  done
}

package() {
  local pkg=$out/package
  rm -rf "$pkg" && mkdir -p "$pkg/fonts"
  "$py" scripts/web/fonts.py "$pkg/fonts" "$root" >&2
  log "packing the data package"
  # Run from the clone so the paths stored in the package are the ones mapped with @.
  "$py" /usr/share/emscripten/tools/file_packager.py "$pkg/velmora.data" \
    --preload "resources@/resources" "$pkg/fonts@/fonts" \
    --js-output="$pkg/velmora-data.js" >"$pkg/packager.log" 2>&1 || {
    cat "$pkg/packager.log" >&2
    exit 1
  }
}

build() {
  bash scripts/deps.sh
  bash scripts/web/deps.sh
  local prefix
  prefix=$(libs)
  module "$prefix"
  package
  "$py" scripts/web/site.py "$root" "$out" "$site"
  log "site ready in $site"
}

case "$cmd" in
  build) build ;;
  libs)
    bash scripts/web/deps.sh
    libs
    ;;
  serve)
    port=${1:-8080}
    build
    exec "$py" scripts/web/serve.py "$site" "$port"
    ;;
  test)
    build
    exec bash scripts/web/test.sh "$site" "$@"
    ;;
  *)
    echo "usage: scripts/web.sh [build | serve [PORT] | test | libs]" >&2
    exit 2
    ;;
esac
