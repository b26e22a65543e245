#!/usr/bin/env bash
# Exits non-zero and names the files when any C++ source or JSON template differs from what
# scripts/format.sh would make of it.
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
fi
json_status=0
json_drift=$(velmora_template_files | xargs -0 -r python3 scripts/format-json.py --check) ||
  json_status=$?
if [ "$json_status" -ne 0 ]; then
  if [ -n "$json_drift" ]; then
    echo "velmora: these templates are not laid out (run scripts/format.sh):" >&2
    echo "$json_drift" >&2
  fi
  status=1
fi
[ "$status" -eq 0 ] || exit 1
echo "velmora: every C++ source and JSON template is formatted"
