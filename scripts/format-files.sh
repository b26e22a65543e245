#!/usr/bin/env bash
# Shared by format.sh and format-check.sh: finds clang-format 14 and lists the C++ files it owns
# and the JSON templates scripts/format-json.py lays out.
# Sourced, not run.

# The version matters: another major version formats the same .clang-format differently.
velmora_clang_format() {
  local candidate
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 &&
       "$candidate" --version | grep -q "version 14\."; then
      echo "$candidate"
      return 0
    fi
  done
  echo "velmora: clang-format 14 not found (scripts/deps.sh installs clang-format-14)" >&2
  return 1
}

# Every C++ source git knows of, tracked or new, NUL-separated; outside a git checkout, every
# one under the source folders (build folders left out).
velmora_cpp_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
  else
    find . -path ./build -prune -o -path ./.git -prune -o \( -name '*.cpp' -o -name '*.h' \) \
      -type f -print0
  fi
}

# Every JSON template (resources/prefab/), NUL-separated, found the same way.
velmora_template_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- 'resources/prefab/*.json'
  else
    find resources/prefab -name '*.json' -type f -print0
  fi
}
