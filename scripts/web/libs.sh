#!/usr/bin/env bash
# Builds the libraries the game links in the browser (SDL2, SDL2_image, SDL2_ttf, FreeType,
# SDL2_mixer, Box2D, OpenSSL's libcrypto, zlib) with Emscripten from Debian's source packages, once,
# into a cache outside the clone, and prints the install prefix on the last line of stdout.
#
# The cache entry is keyed by the source versions, the toolchain and the recipe
# (libs-recipe.sh), so fresh clones and other checkouts reuse it. An entry is built in a temporary folder beside its final place,
# stamped last and renamed into place, and checked (stamp + every library file) before use: a
# half-built or damaged entry is rebuilt, never linked.
#
# Usage: scripts/web/libs.sh [WORK_DIR]   (WORK_DIR defaults to build/web-libs in the clone)
# VELMORA_WEB_CACHE overrides the cache root; VELMORA_WEB_REFRESH=1 refreshes the source lists.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${1:-$root/build/web-libs}
cache_root=${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-web}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Debian source package → the name the versions are listed under.
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d openssl zlib)
# What a usable entry must hold.
LIBS=(lib/libSDL2.a lib/libSDL2_image.a lib/libSDL2_ttf.a lib/libSDL2_mixer.a lib/libfreetype.a
  lib/libbox2d.a lib/libcrypto.a lib/libz.a include/zlib.h include/SDL2/SDL.h include/SDL2/SDL_image.h include/SDL2/SDL_ttf.h
  include/SDL2/SDL_mixer.h include/box2d/box2d.h include/openssl/evp.h)

log() { echo "velmora-web: $*" >&2; }

# --- a private apt configuration: the machine's own source entries as deb-src -----------------
apt_dir=$work/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Get::Only-Source "true";
EOF
export APT_CONFIG=$apt_dir/apt.conf

write_sources() {
  rm -f "$apt_dir/parts"/*
  local f n=0
  # One-line entries: "deb [opts] URI suite comp..." → "deb-src ...".
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/parts/m$n.list"
  done
  # deb822 entries: the same stanzas with their Types line turned to deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/parts/m$n.sources"
  done
}

stamp_of_lists=$apt_dir/lists/.velmora-updated
if [ "${VELMORA_WEB_REFRESH:-0}" = 1 ] || [ ! -f "$stamp_of_lists" ]; then
  write_sources
  log "reading the source lists (private apt state in $apt_dir)"
  # A third-party entry without sources only warns; the Debian entries are what must answer.
  apt-get -q update >"$apt_dir/update.log" 2>&1 || log "apt-get update reported problems (see $apt_dir/update.log)"
  touch "$stamp_of_lists"
fi

version_of() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}
versions=""
for s in "${SOURCES[@]}"; do
  v=$(version_of "$s")
  if [ -z "$v" ]; then
    log "no source package '$s' in the machine's apt sources (see $apt_dir/update.log)"
    exit 1
  fi
  versions+="$s=$v "
done
toolchain="$(emcc --version 2>/dev/null | head -1) $(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || true)"
recipe=$(sha256sum "$here/libs-recipe.sh" | cut -c1-12)
key=$(printf '%s\n%s\n%s\n' "$versions" "$toolchain" "$recipe" | sha256sum | cut -c1-16)
prefix=$cache_root/$key

entry_ok() {
  local p=$1 f
  [ -f "$p/velmora-web.stamp" ] || return 1
  grep -qxF "key=$key" "$p/velmora-web.stamp" || return 1
  for f in "${LIBS[@]}"; do [ -s "$p/$f" ] || return 1; done
  # An archive cut short fails its index read.
  for f in "$p"/lib/*.a; do emar t "$f" >/dev/null 2>&1 || return 1; done
}

if entry_ok "$prefix"; then
  touch "$prefix/last-used"
  log "libraries from the cache: $prefix"
  echo "$prefix"
  exit 0
fi
[ -e "$prefix" ] && log "cache entry $prefix is incomplete or damaged: rebuilding it"

# --- sources ------------------------------------------------------------------------------------
src=$work/src
mkdir -p "$src"
for s in "${SOURCES[@]}"; do
  v=$(version_of "$s")
  upstream=${v#*:}
  upstream=${upstream%-*}
  if [ ! -f "$src/$s.unpacked" ] || [ "$(cat "$src/$s.unpacked")" != "$v" ]; then
    log "fetching the source of $s $v"
    rm -rf "${src:?}/$s"
    mkdir -p "$src/$s"
    (cd "$src/$s" && apt-get -q source "$s=$v" >"$src/$s.log" 2>&1) || {
      log "apt-get source $s failed:"
      tail -20 "$src/$s.log" >&2
      exit 1
    }
    echo "$v" >"$src/$s.unpacked"
  fi
done
src_dir() { find "$src/$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

# --- build into a temporary entry beside the final one ------------------------------------------
mkdir -p "$cache_root"
tmp=$(mktemp -d "$cache_root/.build-$key.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP
inst=$tmp/prefix
bld=$tmp/build
mkdir -p "$inst" "$bld"

# What is built and how: its own file, so that its hash alone keys the cache.
source "$here/libs-recipe.sh"
build_libraries

{
  echo "key=$key"
  echo "versions=$versions"
  echo "toolchain=$toolchain"
  echo "recipe=$recipe"
} >"$inst/velmora-web.stamp"

# Stamped last; the rename makes the entry appear whole or not at all.
old=""
if [ -e "$prefix" ]; then
  old=$cache_root/.old-$key.$$
  mv "$prefix" "$old"
fi
mv "$inst" "$prefix"
[ -n "$old" ] && rm -rf "$old"
entry_ok "$prefix" || {
  log "the new entry $prefix does not check out"
  exit 1
}
touch "$prefix/last-used"
log "libraries built into $prefix"

# Bounded: the entries used last stay (other checkouts may be on an older recipe), the rest
# and the leftovers of builds that were cut off a day ago or more go.
keep=${VELMORA_WEB_CACHE_KEEP:-3}
find "$cache_root" -mindepth 1 -maxdepth 1 -name '.*' -mmin +1440 -exec rm -rf {} + 2>/dev/null || true
ls -1dt "$cache_root"/*/last-used 2>/dev/null | tail -n +$((keep + 1)) | while read -r used; do
  log "dropping the old cache entry ${used%/last-used}"
  rm -rf "${used%/last-used}"
done
echo "$prefix"
