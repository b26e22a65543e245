#!/usr/bin/env bash
# Builds the fuzz preset (clang 14, libFuzzer, ASan/UBSan) and runs every target under fuzz/
# for SECONDS each (default 60), one after the other. New coverage goes to build/fuzz/corpus
# (the checked-in corpora under fuzz/corpus are read, not written); a crash input lands in
# fuzz/crashes/<Target>/, where ctest replays it in every build from then on.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(SaveFile SavePlain Catalogue Template ScriptLine PictureHeader RasterEntry DevRequest ScriptGame)

# ccache only speeds rebuilds up: used when it is installed, never required.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER+set}" ] && command -v ccache >/dev/null 2>&1; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target $(printf 'fuzz_%s ' "${TARGETS[@]}")

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
summary=()
status=0
for t in "${TARGETS[@]}"; do
  work=build/fuzz/corpus/$t
  mkdir -p "$work" "fuzz/crashes/$t"
  log=build/fuzz/fuzz-$t.log
  echo "== $t: ${SECONDS_EACH}s"
  if ! build/fuzz/fuzz/fuzz_$t "$work" "fuzz/corpus/$t" -max_total_time="$SECONDS_EACH" \
      -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="fuzz/crashes/$t/" >"$log" 2>&1; then
    status=1
    echo "   FAILED: see $log and fuzz/crashes/$t/"
  fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  summary+=("$t: $execs execs")
done
printf '%s\n' "${summary[@]}"
exit $status
