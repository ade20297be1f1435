#!/usr/bin/env bash
# The pictures the colour quality benchmark (graflip_import_quality) measures,
# made afresh into FOLDER as binary PPM files, each line the command that makes
# one: ImageMagick's built-in pictures, plasma fractals with a fixed seed,
# drawings made here, and photos and wallpapers from Debian's packages
# python3-skimage and desktop-base (fetched with apt-get download, not
# installed; skipped when apt cannot fetch them). Larger pictures are scaled
# to fit 640 x 480, as graflip-import would before choosing colours.
# speed-320x200.ppm and speed-640x480.ppm are for the timings.
#
#   import_quality_pictures.sh FOLDER
#
# (-quiet: the Hubble photo carries XMP data that ImageMagick warns about.)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
out=$1
mkdir -p "$out"
cd "$out"
command -v convert >/dev/null || { echo "$0: needs ImageMagick's convert" >&2; exit 1; }
fit='640x480>'

# ImageMagick's own pictures.
convert rose: -depth 8 rose.ppm
convert logo: -depth 8 logo.ppm
convert wizard: -resize "$fit" -depth 8 wizard.ppm
convert granite: -depth 8 granite.ppm
convert netscape: -depth 8 netscape.ppm

# Plasma fractals, the same for a seed.
convert -seed 7 -size 640x480 plasma:fractal -depth 8 plasma-fractal.ppm
convert -seed 3 -size 320x200 plasma:steelblue-wheat -depth 8 plasma-steelblue.ppm

# Drawings: smooth fills, outlines and anti-aliased edges.
convert -size 640x480 gradient:'#1e3c78'-'#f0c070' \
    -stroke black -strokewidth 4 -fill '#c03030' -draw 'circle 220,250 220,120' \
    -fill '#30a050' -draw 'roundrectangle 360,120 590,300 30,30' \
    -fill '#f0f0f0' -draw 'polygon 90,450 320,330 550,450' \
    -stroke none -fill white -font DejaVu-Sans -pointsize 56 -annotate +40+80 'GRAFLIP' -depth 8 drawing-shapes.ppm
convert -size 320x200 radial-gradient:'#ffe070'-'#3050a0' \
    -fill '#206020' -draw 'ellipse 160,230 230,90 0,360' \
    -fill '#7a4a20' -draw 'rectangle 60,100 84,150' -fill '#40a040' -draw 'circle 72,90 72,60' \
    -fill '#c0e0ff' -draw 'ellipse 240,50 40,14 0,360' -blur 0x0.6 -depth 8 drawing-landscape.ppm

# Photos and wallpapers from Debian's packages.
debs=$(mktemp -d)
trap 'rm -rf "$debs"' EXIT
if (cd "$debs" && apt-get download python3-skimage desktop-base >/dev/null 2>&1); then
    for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$debs/root"; done
    skimage=$debs/root/usr/lib/python3/dist-packages/skimage/data
    desktop=$debs/root/usr/share/desktop-base
    convert "$skimage/astronaut.png" -resize "$fit" -depth 8 photo-astronaut.ppm
    convert "$skimage/chelsea.png" -resize "$fit" -depth 8 photo-chelsea.ppm
    convert "$skimage/coffee.png" -resize "$fit" -depth 8 photo-coffee.ppm
    convert "$skimage/rocket.jpg" -resize "$fit" -depth 8 photo-rocket.ppm
    convert "$skimage/motorcycle_left.png" -resize "$fit" -depth 8 photo-motorcycle.ppm
    convert -quiet "$skimage/hubble_deep_field.jpg" -resize "$fit" -depth 8 photo-hubble.ppm
    convert "$desktop/softwaves-theme/grub/grub-4x3.png" -depth 8 wallpaper-softwaves.ppm
    convert "$desktop/emerald-theme/grub/grub-4x3.png" -depth 8 wallpaper-emerald.ppm
    convert "$desktop/spacefun-theme/login/sddm-preview.jpg" -resize "$fit" -depth 8 wallpaper-spacefun.ppm
    convert "$skimage/coffee.png" -resize '320x200!' -depth 8 speed-320x200.ppm
    convert "$skimage/coffee.png" -resize '640x480!' -depth 8 speed-640x480.ppm
else
    echo "$0: apt-get download failed: no photos; timing plasma instead" >&2
    convert -seed 11 -size 320x200 plasma:fractal -depth 8 speed-320x200.ppm
    convert -seed 11 -size 640x480 plasma:fractal -depth 8 speed-640x480.ppm
fi
