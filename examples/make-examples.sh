#!/usr/bin/env bash
# Rebuilds the sample pictures in this folder:
#
#   SUNSET.PCX  640x350, 16 colours, 1 bit in 4 planes (netpbm ppmtopcx)
#   PLASMA.PCX  320x200, 256 colours, 8 bits in 1 plane (ImageMagick)
#
#   apt-get install -y netpbm imagemagick
#
# Both are drawn from scratch by the tools (seeded), nothing is downloaded.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
IM=/usr/bin/convert
export MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1   # repeatable plasma

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- SUNSET.PCX: sky, glow, sun on the horizon, hills, sea with reflections
"$IM" -depth 8 \
  \( -size 640x100 gradient:'#120a3a-#7a2468' \) \
  \( -size 640x110 gradient:'#7a2468-#ff8a30' \) -append \
  \( -size 360x240 radial-gradient:'#c05a20-#000000' \) -geometry +140+85 \
  -compose Screen -composite -compose Over \
  -fill '#ffc830' -draw 'circle 320,205 320,150' \
  -fill '#fff3a8' -draw 'circle 320,205 320,178' \
  -fill '#3a1640' -draw 'polygon 0,210 0,150 60,130 140,160 220,140 262,175 285,210' \
  -fill '#24102e' -draw 'polygon 395,210 425,170 500,135 560,155 640,118 640,210' \
  -fill '#1a0c20' -draw 'polygon 0,210 0,185 40,175 90,190 130,182 170,210' \
  "$work/sky.png"
"$IM" -depth 8 -size 640x140 gradient:'#d8662c-#0a0c2e' \
  -fill '#ffe070' \
  -draw 'rectangle 262,3 378,5' -draw 'rectangle 275,12 365,14' \
  -draw 'rectangle 285,23 355,25' -draw 'rectangle 295,36 345,38' \
  -draw 'rectangle 302,51 338,53' -draw 'rectangle 308,68 332,69' \
  -draw 'rectangle 313,88 327,89' \
  -fill '#ffae50' \
  -draw 'rectangle 236,8 296,9' -draw 'rectangle 344,18 404,19' \
  -draw 'rectangle 248,31 288,32' -draw 'rectangle 352,44 390,45' \
  -draw 'rectangle 270,60 296,60' \
  "$work/sea.png"
"$IM" "$work/sky.png" "$work/sea.png" -append -depth 8 "ppm:$work/sunset.ppm"
pnmquant -norandom -fs 16 "$work/sunset.ppm" 2>/dev/null > "$work/sunset16.ppm"
ppmtopcx -planes=4 "$work/sunset16.ppm" 2>/dev/null > "$here/SUNSET.PCX"

# --- PLASMA.PCX: a seeded plasma, softened and swirled, 256 colours
"$IM" -seed 1990 -size 320x200 plasma:fractal -blur 0x5 -auto-level \
  -modulate 100,170 -swirl 90 -depth 8 \
  -dither FloydSteinberg -colors 256 -type Palette "PCX:$here/PLASMA.PCX"
