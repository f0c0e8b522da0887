#!/usr/bin/env bash
# How much of the module's own code (frame/, support/, shell/, scripting/) the fuzzers' corpora
# reach: edges covered per fuzzer, summed over the module's functions. Needs the fuzz build.
#
#   bash fuzz/coverage.sh            # committed seed corpora plus the work corpora of .ci/fuzz
set -euo pipefail
cd "$(dirname "$0")/.."

for fuzzer in fuzz_script fuzz_lifecycle; do
  corpora=("fuzz/corpus/$fuzzer")
  [[ -d "fuzz/corpus-work/$fuzzer" ]] && corpora+=("fuzz/corpus-work/$fuzzer")
  ./build/fuzz/"$fuzzer" -runs=0 -print_coverage=1 "${corpora[@]}" 2>&1 |
    grep -E '^(UN)?COVERED_FUNC' | grep -E ' [^ ]*/(frame|support|shell|scripting)/[^ ]*$' | grep -v '/tests/' |
    awk -v fuzzer="$fuzzer" '
      { split($5, e, "/"); covered += e[1]; total += e[2]; functions++; if ($1 == "COVERED_FUNC:") reached++ }
      END { printf "%s: module edges %d of %d (%.0f%%), functions %d of %d\n",
                   fuzzer, covered, total, 100 * covered / total, reached, functions }'
done
