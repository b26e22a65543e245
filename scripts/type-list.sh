#!/usr/bin/env bash
# Writes what `velmora --list-types` prints into docs/templates.md, between the two type-list
# markers. Usage: scripts/type-list.sh [path/to/velmora]   (default: build/release/velmora,
# else build/ci/velmora). A test fails while the page and the program disagree.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-}
if [[ -z $bin ]]; then
  for candidate in build/release/velmora build/ci/velmora; do
    if [[ -x $candidate ]]; then
      bin=$candidate
      break
    fi
  done
fi
if [[ -z $bin || ! -x $bin ]]; then
  echo "type-list.sh: no velmora binary; build one or name it: scripts/type-list.sh PATH" >&2
  exit 2
fi
list=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --list-types)
LIST="$list" python3 - docs/templates.md <<'PY'
import os, sys
path = sys.argv[1]
begin, end = "<!-- type list: begin -->", "<!-- type list: end -->"
text = open(path, encoding="utf-8").read()
a, b = text.find(begin), text.find(end)
if a < 0 or b < a:
    sys.exit(f"type-list.sh: {path} has no {begin} ... {end} section")
text = text[: a + len(begin)] + "\n" + os.environ["LIST"].rstrip("\n") + "\n" + text[b:]
open(path, "w", encoding="utf-8").write(text)
PY
echo "type-list.sh: $(grep -c '^| `' <<<"$list") types written to docs/templates.md"
