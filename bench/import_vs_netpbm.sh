#!/usr/bin/env bash
# graflip-import against the netpbm pipeline it replaces, side by side: a
# 1920 x 1080 photograph-like picture (ImageMagick's plasma fractal, seeded)
# to a 256-colour, dithered PCX for SCREEN 13, each way the best of a few
# runs, and the ratio of their times.
#
#   bash bench/import_vs_netpbm.sh [GRAFLIP_IMPORT] [RUNS]
#
# The netpbm pipeline is the one the old recipe ran: pngtopnm, pamscale
# -xyfit 320 200, pnmquant -norandom -fs 256, ppmtopcx -8bit. Needs netpbm
# and ImageMagick. Not a test: it prints figures and checks nothing.
set -euo pipefail
import=$(realpath "${1:-build/graflip-import}")
runs=${2:-5}
for tool in pngtopnm pamscale pnmquant ppmtopcx /usr/bin/convert; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install netpbm imagemagick)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
/usr/bin/convert -seed 1 -size 1920x1080 plasma:fractal -blur 0x1 photo.png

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
netpbm() {
    pngtopnm photo.png | pamscale -quiet -xyfit 320 200 | pnmquant -quiet -norandom -fs 256 |
        ppmtopcx -quiet -8bit >NETPBM.PCX
}
ours=$(best "$import" -256 --dither photo.png OURS.PCX)
theirs=$(best netpbm)
printf 'graflip-import -256 --dither: %.3f s\n' "$ours"
printf 'netpbm pipeline:              %.3f s\n' "$theirs"
printf 'ratio (graflip-import / netpbm): %.2f\n' "$(echo "$ours / $theirs" | bc -l)"
