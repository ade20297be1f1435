#!/usr/bin/env bash
# tools/topcx on pictures as paint programs and cameras leave them, each
# result converted by graflip.
#
#   topcx_test.sh TOPCX GRAFLIP FIXTURES
#
# Skipped (status 77) without netpbm, unless GRAFLIP_REQUIRE_TOOLS is set;
# the WebP case also needs ImageMagick.
set -uo pipefail

# The cases run in folders of their own.
topcx=$(realpath "$1")
graflip=$(realpath "$2")
fixtures=$(realpath "$3")

. "$(dirname "$0")/../support/missing_tool.sh"
for tool in pngtopnm pnmtopng pcxtoppm ppmtoppm pnmfile pamscale pnmquant ppmtopcx pamgradient \
    pamtopnm pamcut ppmhist pgmramp pgmmake pnmcat; do
    command -v "$tool" >/dev/null || missing "netpbm ($tool)"
done
have_imagemagick=
if convert -version 2>/dev/null | grep -q ImageMagick; then
    have_imagemagick=yes
elif [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
    missing "ImageMagick (convert)"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The pictures.
# An 800 x 600 gradient with tens of thousands of colours.
pamgradient red blue green white 800 600 | pamtopnm | pnmtopng >"$work/gradient.png"
# 100 x 37, its left half transparent.
pamgradient red blue green white 100 37 | pamtopnm >"$work/opaque.ppm"
pnmcat -lr <(pgmmake 0 50 37) <(pgmmake 1 50 37) >"$work/alpha.pgm"
pnmtopng -alpha="$work/alpha.pgm" "$work/opaque.ppm" >"$work/transparent.png"
# A grey ramp, which ImageMagick would write as 8 bits in 3 planes.
pgmramp -lr 64 16 | pnmtopng >"$work/grey.png"
if [ -n "$have_imagemagick" ]; then
    convert "$work/gradient.png" -define webp:lossless=true "$work/gradient.webp"
fi

# The PCX header's layout and size: "bits planes width height".
pcx_shape() {
    local bits planes xmin ymin xmax ymax
    read -r bits < <(od -An -tu1 -j3 -N1 "$1")
    read -r planes < <(od -An -tu1 -j65 -N1 "$1")
    read -r xmin ymin xmax ymax < <(od -An -tu2 --endian=little -j4 -N8 "$1")
    echo "$bits $planes $((xmax - xmin + 1)) $((ymax - ymin + 1))"
}

# What graflip wrote into a folder, "name=size ..." in name order, leaving
# out the picture it read.
written() {
    local f
    for f in $(cd "$1" && LC_ALL=C ls); do
        [ "$f" = pic.pcx ] || printf '%s=%s ' "$f" "$(stat -c %s "$1/$f")"
    done
}

# The listings of a 16-colour conversion (SV1's size, the other planes'
# size) and of a 256-colour one (the BSV's size).
sv() { echo "pic.SV1=$1 pic.SV2=$2 pic.SV3=$2 pic.SV4=$2 pic.plt=49"; }
bsv() { echo "pic.BSV=$1 pic.plt=769"; }

# convert_case NAME "OPTIONS" INPUT SHAPE FILES
#   topcx OPTIONS INPUT gives a PCX file of SHAPE ("bits planes w h"), and
#   graflip turns it into exactly FILES; the PCX file stays in
#   $work/NAME/pic.pcx.
convert_case() {
    local name=$1 options=$2 input=$3 shape=$4 files=$5
    local dir=$work/$name got status
    mkdir -p "$dir"
    # shellcheck disable=SC2086  # the options are words
    if ! "$topcx" $options "$input" "$dir/pic.pcx"; then
        fail "$name: topcx $options failed"
        return 1
    fi
    got=$(pcx_shape "$dir/pic.pcx")
    if [ "$got" != "$shape" ]; then
        fail "$name: the PCX file is '$got' (bits planes width height), not '$shape'"
        return 1
    fi
    (cd "$dir" && "$graflip" pic pic </dev/null >/dev/null)
    status=$?
    if [ "$status" != 0 ]; then
        fail "$name: graflip ended with status $status"
        return 1
    fi
    got=$(written "$dir")
    if [ "$got" != "$files " ]; then
        fail "$name: graflip wrote '$got', not '$files '"
        return 1
    fi
    passes=$((passes + 1))
}

# pixel_case NAME REFERENCE_PPM: the PCX file of case NAME shows exactly
# the reference's pixels.
pixel_case() {
    if pcxtoppm -quiet "$work/$1/pic.pcx" | cmp -s - "$2"; then
        passes=$((passes + 1))
    else
        fail "$1: the pixels are not the reference's"
    fi
}

# Larger pictures are scaled down to fit the screen, keeping their
# proportions; 640 x 480 fills four planes of 38407 bytes, 267 x 200 sits
# 27 bytes from the left of the 320-byte row.
convert_case gradient-16 -16 "$work/gradient.png" "1 4 640 480" "$(sv 38407 38407)"
convert_case gradient-256 "-256 -dither" "$work/gradient.png" "8 1 267 200" "$(bsv 64034)"

# Pictures with no more colours than the screen shows, and no larger, come
# through pixel for pixel.
convert_case c16-640x350 -16 "$fixtures/c16-640x350.ref.png" "1 4 640 350" "$(sv 33207 33207)" &&
    pixel_case c16-640x350 <(pngtopnm -quiet "$fixtures/c16-640x350.ref.png" | ppmtoppm -quiet)
convert_case c256-320x200 -256 "$fixtures/c256-320x200-netpbm.ref.png" "8 1 320 200" "$(bsv 64007)" &&
    pixel_case c256-320x200 <(pngtopnm -quiet "$fixtures/c256-320x200-netpbm.ref.png" | ppmtoppm -quiet)

# Transparent parts come out white, and only they; the small picture keeps
# its size.
if convert_case transparent -16 "$work/transparent.png" "1 4 100 37" "$(sv 20681 20647)"; then
    left=$(pcxtoppm -quiet "$work/transparent/pic.pcx" | pamcut -quiet -right 49 | ppmhist -quiet -noheader)
    right=$(pcxtoppm -quiet "$work/transparent/pic.pcx" | pamcut -quiet -left 50 | ppmhist -quiet -noheader)
    if [ "$(awk '{print $1, $2, $3}' <<<"$left")" != "255 255 255" ]; then
        fail "transparent: the transparent half is not all white: $(head -1 <<<"$left") ..."
    elif grep -q '^ *255 *255 *255 ' <<<"$right"; then
        fail "transparent: white in the opaque half"
    else
        passes=$((passes + 1))
    fi
fi

# Grey, in one plane of 8 bits.
convert_case grey -256 "$work/grey.png" "8 1 64 16" "$(bsv 34695)"

if [ -n "$have_imagemagick" ]; then
    convert_case webp -16 "$work/gradient.webp" "1 4 640 480" "$(sv 38407 38407)"
else
    echo "SKIP: the WebP case, ImageMagick is not installed"
fi

# Every picture graflip refuses for its layout or size comes out of topcx
# as one it takes, in either kind.
for refused in "$fixtures"/refused/*.pcx; do
    name=$(basename "$refused" .pcx)
    mkdir -p "$work/refused/$name"
    cp "$refused" "$work/refused/$name/pic.pcx"
    (cd "$work/refused/$name" && "$graflip" pic pic </dev/null >/dev/null)
    status=$?
    case $status in
    5 | 6 | 7) ;;
    *) fail "refused/$name: graflip took the picture itself (status $status)" ;;
    esac
    for kind in 16 256; do
        dir=$work/refused-$kind/$name
        mkdir -p "$dir"
        if ! "$topcx" "-$kind" "$refused" "$dir/pic.pcx"; then
            fail "refused/$name: topcx -$kind failed"
            continue
        fi
        (cd "$dir" && "$graflip" pic pic </dev/null >/dev/null)
        status=$?
        if [ "$status" = 0 ]; then
            passes=$((passes + 1))
        else
            fail "refused/$name: after topcx -$kind graflip ended with status $status"
        fi
    done
done

# What topcx refuses, with its status; it leaves no output file behind.
echo "not a picture" >"$work/text.txt"
while read -r want args; do
    # shellcheck disable=SC2086  # the arguments are words
    "$topcx" $args >/dev/null 2>&1
    status=$?
    if [ "$status" != "$want" ]; then
        fail "topcx $args: status $status, not $want"
    elif [ -e "$work/out.pcx" ]; then
        fail "topcx $args: left $work/out.pcx behind"
    else
        passes=$((passes + 1))
    fi
    rm -f "$work/out.pcx"
done <<EOF
1 $work/text.txt $work/out.pcx
1 $work/none.png $work/out.pcx
1 $work/gradient.png $work/no-such-folder/out.pcx
2 -32 $work/gradient.png $work/out.pcx
2 $work/gradient.png
EOF

echo "topcx: $passes passed, $failures failed"
[ "$failures" = 0 ]
