#!/usr/bin/env bash
# graflip-import against the netpbm pipeline it replaces, side by side: a
# 1920 x 1080 photograph-like picture (ImageMagick's plasma fractal,
# seeded), as an 8-bit PNG and as a JPEG, to a 256-colour, dithered PCX for
# SCREEN 13, each way the best of a few runs, and the ratio of their times.
#
#   bash bench/import_vs_netpbm.sh [GRAFLIP_IMPORT] [RUNS]
#
# The netpbm pipeline is the one the old recipe ran: pngtopnm (or
# jpegtopnm), pamscale -xyfit 320 200, pnmquant -norandom -fs 256,
# ppmtopcx -8bit. Needs netpbm, ImageMagick and bc. Not a test: it prints
# figures and checks nothing.
set -euo pipefail
import=$(realpath "${1:-build/graflip-import}")
runs=${2:-5}
for tool in pngtopnm jpegtopnm pamscale pnmquant ppmtopcx bc /usr/bin/convert; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install netpbm imagemagick)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
/usr/bin/convert -seed 1 -size 1920x1080 plasma:fractal -blur 0x1 -depth 8 photo.png
/usr/bin/convert photo.png -quality 90 photo.jpg

# best COMMAND...: the shortest wall time of $runs runs, in seconds.
best() {
    local b="" t0 t1 t
    for _ in $(seq "$runs"); do
        t0=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s.%N)
        t=$(echo "$t1 - $t0" | bc -l)
        if [ -z "$b" ] || [ "$(echo "$t < $b" | bc -l)" = 1 ]; then b=$t; fi
    done
    echo "$b"
}
# netpbm PICTURE DECODER: the pipeline, from that decoder on.
netpbm() {
    "$2" "$1" | pamscale -quiet -xyfit 320 200 | pnmquant -quiet -norandom -fs 256 |
        ppmtopcx -quiet -8bit >NETPBM.PCX
}
for picture in photo.png:pngtopnm photo.jpg:jpegtopnm; do
    file=${picture%%:*}
    ours=$(best "$import" -256 --dither "$file" OURS.PCX)
    theirs=$(best netpbm "$file" "${picture#*:}")
    printf '%s, graflip-import -256 --dither: %.3f s\n' "$file" "$ours"
    printf '%s, netpbm pipeline:              %.3f s\n' "$file" "$theirs"
    printf '%s, ratio (graflip-import / netpbm): %.2f\n' "$file" "$(echo "$ours / $theirs" | bc -l)"
done
