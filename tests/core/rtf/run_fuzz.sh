#!/usr/bin/env bash
# Runs the RTF reader's libFuzzer target for a while, from a fresh copy of the seed corpus
# (the test fixtures and the shipped documents) in a temporary folder, so no run depends on
# what an earlier one found. Findings (crash-*, leak-*, timeout-*) stay in the current folder.
#   run_fuzz.sh FUZZER SOURCE_DIR SECONDS
# Exits 77 (skipped) when the fuzzer was not built (no clang when the build was configured).
set -euo pipefail
fuzzer=$1 src=$2 seconds=$3

if [[ ! -x "$fuzzer" ]]; then
  echo "$fuzzer was not built (clang++ was not found when the build was configured): skipped"
  exit 77
fi

corpus=$(mktemp -d "${TMPDIR:-/tmp}/rtf-corpus.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp "$src"/tests/core/rtf/fixtures/* "$corpus"/
cp "$src"/share/*.rtf "$corpus"/ 2>/dev/null || true

"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$(pwd)/" "$corpus"
