#!/usr/bin/env bash
# The page's pictures (make web): for every row of web/pictures.txt a WebP at 1x and at 2x with
# the size of art/'s PNG of that scale, lossy where the row says "soft" and lossless where it says
# "sharp"; every picture of assets/ but the icons and the blank cursor (which the page does not
# draw) has a row; and each scale's set stays under the page's whole budget of 1 MB.
#
#   pictures.sh SOURCE_DIR SITE_DIR
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 SOURCE_DIR SITE_DIR" >&2; exit 2; }
source_dir=$1 site=$2
faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }

# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

declare -A listed
while read -r name kind; do
  [[ $name == "#"* || -z $name ]] && continue
  listed[$name]=1
  for scale in 1x 2x; do
    png=$source_dir/assets/$name.png
    if [ $scale = 2x ]; then png=$source_dir/assets/$name@2x.png; fi
    webp=$site/pictures/$scale/$name.webp
    [ -f "$webp" ] || { fault "$scale/$name.webp is missing"; continue; }
    info=$(webpinfo "$webp")
    read -r width height < <(png_size "$png")
    size="$(sed -n 's/^ *Width: //p' <<<"$info" | head -1) $(sed -n 's/^ *Height: //p' <<<"$info" | head -1)"
    [ "$size" = "$width $height" ] || fault "$scale/$name.webp is $size, its PNG $width $height"
    want=Lossless
    if [ "$kind" = soft ]; then want=Lossy; fi
    grep -q "Format: $want" <<<"$info" || fault "$scale/$name.webp is not $want"
  done
done <"$source_dir/web/pictures.txt"

for png in "$source_dir"/assets/*.png; do
  name=$(basename "$png" .png)
  name=${name%@2x}
  case $name in icon* | cursor_blank) continue ;; esac
  [ -n "${listed[$name]:-}" ] || fault "assets/$name has no row in web/pictures.txt"
done

for scale in 1x 2x; do
  bytes=$(cat "$site"/pictures/$scale/*.webp | wc -c)
  echo "pictures $scale: $bytes bytes"
  [ "$bytes" -lt 1000000 ] || fault "the $scale pictures weigh $bytes bytes"
done
[ $faults -eq 0 ]
