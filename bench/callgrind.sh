#!/usr/bin/env bash
# Instruction counts per script message under callgrind, for the module and for its host-call floor.
#
#   bench/callgrind.sh [BUILD_DIR] [OUT_DIR]     (defaults: build/bench, BUILD_DIR/callgrind)
#
# Only the inside of SelvaneBenchMessage is collected: one message, without the set-up and without
# putting an edited style back. Prints markdown tables: every command on the typical style, the
# description of growing styles, and the instructions of the module's run by object file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
out=${2:-$build/callgrind}
bench=$build/selvane_bench
module=$(realpath "$build/selvane.so")
split=bench/callgrind_split.py
mkdir -p "$out"

# profile LABEL ENTRIES MESSAGES module|floor -> path of the profile
profile() {
  local file="$out/$(echo "$1" | tr -c 'A-Za-z0-9\n' '_').$2.$4.out"
  valgrind --tool=callgrind --callgrind-out-file="$file" --compress-strings=no --compress-pos=no \
    --toggle-collect=SelvaneBenchMessage "$bench" --instructions "$1" "$2" "$3" "$4" >/dev/null 2>&1
  echo "$file"
}

# Instructions per message of each object file, from callgrind_annotate's flat profile.
by_object() {
  callgrind_annotate --inclusive=no --threshold=100 --auto=no "$1" |
    awk -v n="$2" '/\[.*\]$/ { gsub(/,/, "", $1); obj = $NF; gsub(/[\[\]]/, "", obj); n_obj = split(obj, parts, "/");
                                 sum[parts[n_obj]] += $1 }
                   END { for (o in sum) printf "| %s | %.0f |\n", o, sum[o] / n }' | sort -t'|' -k3 -nr
}

row() {  # LABEL ENTRIES MESSAGES
  local m f
  m=$(profile "$1" "$2" "$3" module)
  f=$(profile "$1" "$2" "$3" floor)
  read -r m_total m_own m_alloc < <(python3 "$split" "$m" "$3" "$module")
  read -r f_total _ _ < <(python3 "$split" "$f" "$3" "$module")
  printf "| %s | %s | %s | %s | %s | %s | %.2f |\n" "$1" "$([ "$2" = 0 ] && echo typical || echo "$2")" \
    "$m_total" "$f_total" "$m_own" "$m_alloc" "$(awk -v a="$m_total" -v b="$f_total" 'BEGIN { print a / b }')"
}

echo "| command | style | Ir/message, module | Ir/message, floor | module's own Ir | module's allocations | module/floor |"
echo "|---|---|---:|---:|---:|---:|---:|"
while read -r label; do
  row "$label" 0 200
done < <("$bench" --list)

echo
echo "| command | style | Ir/message, module | Ir/message, floor | module's own Ir | module's allocations | module/floor |"
echo "|---|---|---:|---:|---:|---:|---:|"
for entries in 10 100 1000 10000; do
  messages=$((20000 / entries))
  row getStyleString "$entries" "$((messages < 3 ? 3 : messages))"
done

echo
echo "getStyleString on the typical style, module run, by object file:"
echo
echo "| object | Ir/message |"
echo "|---|---:|"
by_object "$out/getStyleString.0.module.out" 200
