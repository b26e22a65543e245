#!/usr/bin/env bash
# Exits non-zero and names the files when any C++ source differs from what scripts/format.sh
# would make of it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/format-files.sh
cf=$(velmora_clang_format)
status=0
out=$(velmora_cpp_files | xargs -0 -r -n 50 -P 4 "$cf" --dry-run --Werror --style=file 2>&1) ||
  status=$?
if [ "$status" -ne 0 ]; then
  drift=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*\[-Wclang-format-violations\]$/\1/p' <<<"$out" |
          sort -u)
  if [ -n "$drift" ]; then
    echo "velmora: these files are not formatted (run scripts/format.sh):" >&2
    echo "$drift" >&2
  else
    echo "$out" >&2
  fi
  exit 1
fi
echo "velmora: every C++ source is formatted"
