#!/usr/bin/env bash
# The include graph between the game's layers: for every layer's folder, the folders whose headers
# its files include, with the number of #include lines. The layers, from the bottom up, are the
# ones the build's layer check (cmake/check_layers.cmake) reads; an edge that points up them, or
# out of what a side folder (testkit, art) may include, is what that check refuses. Then the same
# for the tests and the benchmarks, which stand outside the layers and may use them all.
#
#   tools/include_graph.sh [SOURCE_DIR]      (default: this checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
layers=$(sed -nE 's/^[[:space:]]*set\(layers[[:space:]]+([a-z_ ]+)\).*/\1/p' cmake/check_layers.cmake)
[ -n "$layers" ] || { echo "include_graph.sh: no layer list in cmake/check_layers.cmake" >&2; exit 1; }
for dir in $layers tests bench; do
  grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$dir" --include='*.h' --include='*.cpp' |
    sed -E 's/.*"([a-z_]+)\//\1/' | sort | uniq -c |
    awk -v from="$dir" '{ printf "%-7s -> %-7s %3d\n", from, $2, $1 }'
done
