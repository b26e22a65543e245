#!/usr/bin/env bash
# The installed game: `cmake --install` puts the binary, the resources, the devserver, the menu
# entry and the icons under a prefix, and the binary started from another folder plays on the
# installed resources, not on the source tree it was built from.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/velmora bin/velmora-devserver share/applications/velmora.desktop \
  share/icons/hicolor/48x48/apps/velmora.png share/icons/hicolor/scalable/apps/velmora.svg \
  share/velmora/resources/config/gk.json share/velmora/resources/pages/privacy.html; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
cd "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset VELMORA_RESOURCE_DIR
checked=$("$prefix/bin/velmora" --check-resources)
case $checked in
  *"under $prefix/share/velmora/resources: no problems"*) ;;
  *) echo "the installed binary did not check its own resources: $checked" >&2; exit 1 ;;
esac
"$prefix/bin/velmora" --demo --levels 1001-1001 --data-dir "$work/data"
echo "installed game: ok"
