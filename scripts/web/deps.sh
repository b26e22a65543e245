#!/usr/bin/env bash
# Installs the Debian packages the browser build, its site and its tests need, beside the
# desktop's (scripts/deps.sh). Idempotent: installs only what is missing, `apt-get update` once.
set -euo pipefail

PACKAGES=(
  emscripten           # em++/emcc 3.1.6, its frozen system libraries, file_packager
  dpkg-dev             # apt-get source unpacks with dpkg-source
  fonttools            # pyftsubset: the fonts cut to the characters the game shows
  chromium             # the headless browser the site is tested and measured in
  nlohmann-json3-dev   # header only, used from the host
  fonts-noto-cjk fonts-noto-color-emoji
  python3 gzip xz-utils
)
# A Node.js from elsewhere (with its own npm) may already be first on PATH; else Debian's.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)

exec bash "$(dirname "$0")/../deps.sh" "${PACKAGES[@]}"
