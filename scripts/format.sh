#!/usr/bin/env bash
# Formats every C++ source in place with the project's .clang-format, and lays out every JSON
# template with scripts/format-json.py.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/format-files.sh
cf=$(velmora_clang_format)
velmora_cpp_files | xargs -0 -r -n 50 -P 4 "$cf" -i --style=file
velmora_template_files | xargs -0 -r python3 scripts/format-json.py
