#!/usr/bin/env bash
# Fuzzes the save reader for the given number of seconds (default 30) from the seed files of
# a fresh save, in a clang build of its own (build/fuzz) beside the gcc ones.
#   tools/fuzz_save.sh [SECONDS] [SEED_BUILD]   (SEED_BUILD: a build with make_save_corpus,
#                                                default build/debug)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
seeds=${2:-build/debug}/tests/fuzz/make_save_corpus
jobs=${DD_JOBS:-$(nproc)}
[[ -x $seeds ]] || { echo "fuzz: $seeds is missing; build make_save_corpus first" >&2; exit 2; }
command -v clang++ > /dev/null || { echo "fuzz: clang++ is missing (tools/setup.sh --tests)" >&2; exit 2; }
cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDD_BUILD_BENCH=OFF > build-fuzz-configure.log 2>&1 ||
  { cat build-fuzz-configure.log; exit 1; }
rm -f build-fuzz-configure.log
cmake --build build/fuzz -j"$jobs" --target save_reader_fuzz > /dev/null
corpus=build/fuzz/corpus
mkdir -p "$corpus"
"$seeds" "$corpus"
findings=build/fuzz/findings
mkdir -p "$findings"
if ! build/fuzz/tests/fuzz/save_reader_fuzz "$corpus" -max_total_time="$seconds" \
     -artifact_prefix="$findings/" -print_final_stats=1 > build/fuzz/fuzz.log 2>&1; then
  tail -40 build/fuzz/fuzz.log
  echo "fuzz: the save reader failed; the input is in $findings" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' build/fuzz/fuzz.log)
echo "fuzz: $runs inputs in $seconds s, no failure"
