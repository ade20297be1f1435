#!/usr/bin/env bash
# Every PCX that graflip-import writes, read back by netpbm's pcxtoppm (a
# decoder nobody here wrote) and converted by graflip as the report's
# "next:" says: each fixture in, for -16, -256 and the program's own
# choice, and a larger picture scaled down, with and without dithering, for
# every screen. A picture of few enough 6-bit colours must come back from
# pcxtoppm exactly as it went in, in each layout.
#
#   netpbm_test.sh GRAFLIP_IMPORT GRAFLIP FIXTURES
#
# Skipped (status 77) without netpbm, unless GRAFLIP_REQUIRE_TOOLS is set.
set -uo pipefail
import=$(realpath "$1")
graflip=$(realpath "$2")
fixtures=$(realpath "$3")

missing() {
    if [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
        echo "FAIL: $* is not installed"
        exit 1
    fi
    echo "SKIP: $* is not installed"
    exit 77
}
for tool in pcxtoppm pnmtoplainpnm ppmpat pnmfile; do
    command -v "$tool" >/dev/null || missing "$tool (netpbm)"
done

failures=0
passes=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# check INPUT OPTIONS...: imported to OUT.PCX, read by pcxtoppm at the size
# the report gives, and converted by graflip.
check() {
    local input=$1
    shift
    rm -f OUT.* out.ppm
    if ! "$import" "$@" "$input" OUT.PCX >report 2>notes; then
        fail "graflip-import $* $(basename "$input"): $(cat notes)"
        return 1
    fi
    local size
    size=$(sed -n 's/^OUT.PCX: \([0-9]*\) x \([0-9]*\).*/\1 \2/p' report)
    if ! pcxtoppm OUT.PCX >out.ppm 2>notes; then
        fail "pcxtoppm on $(basename "$input") $*: $(cat notes)"
        return 1
    fi
    if [ "$(pnmfile -size out.ppm)" != "$size" ]; then
        fail "$(basename "$input") $*: pcxtoppm reads $(pnmfile -size out.ppm), the report says $size"
        return 1
    fi
    local next
    read -ra next < <(sed -n 's/.*; next: graflip \(.*\)$/\1/p' report)
    if ! "$graflip" "${next[@]}" </dev/null >said 2>&1; then
        fail "graflip on $(basename "$input") $*: $(tail -3 said)"
        return 1
    fi
    passes=$((passes + 1))
}

# same_pixels A B: the two pictures are the same, pixel for pixel.
same_pixels() {
    if [ "$(pnmtoplainpnm "$1" | tr -s ' \n' '\n')" = "$(pnmtoplainpnm "$2" | tr -s ' \n' '\n')" ]; then
        passes=$((passes + 1))
    else
        fail "$3: pcxtoppm's pixels differ from the source's"
    fi
}

for f in "$fixtures"/*.png "$fixtures"/*.gif "$fixtures"/*.jpg "$fixtures"/*.bmp "$fixtures"/*.tga \
         "$fixtures"/*.ppm "$fixtures"/*.pgm "$fixtures"/pcx-*.pcx; do
    case $f in *.ref.ppm | *.ref.pgm | *.alpha.pgm) continue ;; esac
    for mode in -16 -256 ""; do
        check "$f" $mode
    done
done

# Exact pictures: the source of 9 colours, in each screen.
for mode in -16 -256; do
    check "$fixtures/png-rgb-pil.png" $mode && same_pixels out.ppm "$fixtures/source-colours.ppm" "png-rgb-pil.png $mode"
    check "$fixtures/pcx-1x4-netpbm.pcx" $mode &&
        same_pixels out.ppm "$fixtures/pcx-1x4-netpbm.ref.ppm" "pcx-1x4-netpbm.pcx $mode"
done

# Larger than either screen: scaled down, dithered or not.
ppmpat -randomseed=1 -madras 700 500 >big.ppm 2>/dev/null
for options in "-16" "-16 --dither" "-256 --dither" "-256 --dither=ordered" "-256 --aspect=square"; do
    # shellcheck disable=SC2086
    check big.ppm $options
done

# Each screen's layout: 1 bit in 1 plane (SCREEN 2, 11), 2 bits in 1
# (SCREEN 1), 1 bit in 4 (7, 8, 9), of pictures 17 pixels wide, whose
# lines end inside a byte; and the large one, for each screen and card.
for screen in 2 11; do
    check "$fixtures/pcx-1x1-netpbm.pcx" --screen=$screen &&
        same_pixels out.ppm "$fixtures/pcx-1x1-netpbm.ref.ppm" "pcx-1x1-netpbm.pcx --screen=$screen"
done
check "$fixtures/pcx-2x1-netpbm.pcx" --screen=1 &&
    same_pixels out.ppm "$fixtures/pcx-2x1-netpbm.ref.ppm" "pcx-2x1-netpbm.pcx --screen=1"
for screen in 7 8 9; do
    check "$fixtures/pcx-1x4-netpbm.pcx" --screen=$screen &&
        same_pixels out.ppm "$fixtures/pcx-1x4-netpbm.ref.ppm" "pcx-1x4-netpbm.pcx --screen=$screen"
done
for options in "--screen=1 --dither" "--screen=1 --palette=cga --dither" "--screen=2 --dither" \
               "--screen=7 --palette=ega" "--screen=8 --dither=ordered" "--screen=9 --palette=ega --dither" \
               "--screen=11 --dither"; do
    # shellcheck disable=SC2086
    check big.ppm $options
done

echo "netpbm: $passes passed, $failures failed"
[ "$failures" = 0 ]
