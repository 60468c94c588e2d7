#!/usr/bin/env bash
# Runs every fuzz program of build/fuzz for SECONDS each (default 60). New inputs that reach new code go
# to build/fuzz/corpus/<target>/ (the seeds in fuzz/corpus/ and the kept inputs in fuzz/regressions/ are
# only read); a crash, a sanitizer report or a finding leaves its input in build/fuzz/findings/<target>/.
# Exits non-zero when any target found something.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz
failed=()
for source in fuzz/*_fuzz.cpp; do
  name="$(basename "$source" _fuzz.cpp)"
  program="$build/fuzz/${name}_fuzz"
  if [ ! -x "$program" ]; then
    echo "fuzz: $program is missing; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 1
  fi
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  inputs=("$corpus")
  for kept in "fuzz/corpus/$name" "fuzz/regressions/$name"; do
    [ -d "$kept" ] && inputs+=("$kept")
  done
  log="$build/findings/$name.log"
  if "$program" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" "${inputs[@]}" >"$log" 2>&1; then
    echo "fuzz: $name: $(grep -Eo 'Done [0-9]+ runs' "$log" | tail -1 || echo done), no findings"
  else
    echo "fuzz: $name: FOUND A FAULT; input kept in $findings/, log $log" >&2
    grep -E 'runtime error|ERROR:|fuzz finding|SUMMARY' "$log" | head -5 >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by: ${failed[*]}. Fix them, then keep each input in fuzz/regressions/<target>/." >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a finding"
