#!/usr/bin/env bash
# Builds the RTF reader's libFuzzer target with clang (the suite itself builds with g++)
# and runs it for a while on a seed corpus of the test fixtures and the shipped documents.
#   run_fuzz.sh SOURCE_DIR WORK_DIR SECONDS [--build-only]
# Exits 77 (skipped) when clang is missing.
set -euo pipefail
src=$1 work=$2 seconds=$3 mode=${4:-}

clang=$(command -v clang++ || command -v clang++-14 || true)
if [[ -z "$clang" ]]; then
  echo "clang++ not found: fuzz test skipped"
  exit 77
fi

mkdir -p "$work"
work=$(cd "$work" && pwd)
bin="$work/rtf_fuzz"
sources=("$src/tests/rtf/rtf_fuzz.cpp" "$src/core/rtf/rtfreader.cpp" "$src/core/codepage.cpp"
         "$src/core/textlines.cpp" "$src/core/fileerror.cpp")
inputs=("${sources[@]}" "$src"/core/rtf/*.h "$src"/core/codepage.h "$src"/core/textlines.h
        "$src"/core/fileerror.h "$0")
stale=0
[[ -x "$bin" ]] || stale=1
for f in "${inputs[@]}"; do [[ "$f" -nt "$bin" ]] && stale=1; done
if [[ $stale -eq 1 ]]; then
  "$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src" "${sources[@]}" -o "$bin.tmp"
  mv "$bin.tmp" "$bin"
fi
[[ "$mode" == "--build-only" ]] && exit 0

seeds="$work/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$work/corpus"
cp "$src"/tests/rtf/fixtures/* "$seeds"/
cp "$src"/share/*.rtf "$seeds"/ 2>/dev/null || true

cd "$work"
exec "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$seeds"
