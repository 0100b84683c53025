#!/usr/bin/env bash
# The include graph between the game's folders: for every folder, the folders whose headers its
# files include, with the number of #include lines. An edge that points up the layers (model <
# scores < flow < ui, tools) is what the build's layer check refuses.
#
#   tools/include_graph.sh [SOURCE_DIR]      (default: this checkout)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
for dir in core model scores flow ui tools; do
  [ -d "$dir" ] || continue
  grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$dir" --include='*.h' --include='*.cpp' |
    sed -E 's/.*"([a-z_]+)\//\1/' | sort | uniq -c |
    awk -v from="$dir" '{ printf "%-7s -> %-7s %3d\n", from, $2, $1 }'
done
