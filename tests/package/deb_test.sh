#!/usr/bin/env bash
# The Debian package that cpack made: its fields and files (those of the
# programs this build made), its Depends against the libraries the programs
# load (the C++ runtime linked in, not among them), and graflip and
# graflip-preview run from it, unpacked into a folder of their own, with a
# bare environment.
#
#   deb_test.sh PACKAGE_DIR VERSION FIXTURES PROGRAMS HUEUP web|no-web
#
# PROGRAMS: the programs built, separated by spaces; HUEUP: 1 where nasm
# built HUEUP.COM, 0 where it was left out; web: the build made the web
# page, which the package then carries.
#
# Skipped (status 77) without dpkg-deb, unless GRAFLIP_REQUIRE_TOOLS is set.
set -uo pipefail

package_dir=$(realpath "$1")
version=$2
fixtures=$(realpath "$3")
read -r -a programs <<<"$4"
hueup=$5
web=${6:-no-web}
source=$(realpath "$fixtures/../..")

. "$(dirname "$0")/../support/missing_tool.sh"
command -v dpkg-deb >/dev/null || missing dpkg-deb
command -v dpkg >/dev/null || missing dpkg
if [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
    command -v readelf >/dev/null || missing "readelf (binutils)"
fi

failures=0
passes=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { passes=$((passes + 1)); }
# same WHAT GOT WANT
same() {
    if [ "$2" = "$3" ]; then pass; else fail "$1: got '$2', want '$3'"; fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

arch=$(dpkg --print-architecture)
deb=$package_dir/graflip_${version}_${arch}.deb
shopt -s nullglob
debs=("$package_dir"/*.deb)
shopt -u nullglob
if [ "${#debs[@]}" != 1 ] || [ "${debs[0]}" != "$deb" ]; then
    echo "FAIL: want only $deb in $package_dir, found: ${debs[*]:-nothing}"
    exit 1
fi

# The fields.
field() { dpkg-deb -f "$deb" "$1"; }
same Package "$(field Package)" graflip
same Version "$(field Version)" "$version"
same Architecture "$(field Architecture)" "$arch"
same Maintainer "$(field Maintainer)" "GRAFLIP developers <graflip@example.org>"
same Suggests "$(field Suggests)" dosbox
depends=$(field Depends)
echo "Depends: $depends"
# The package names in Depends, one a line.
depend_names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | grep . | sort -u)
for name in libc6 zlib1g; do
    if grep -qx "$name" <<<"$depend_names"; then pass; else fail "Depends does not name $name"; fi
done
# The programs carry libstdc++ and libgcc in them.
for name in libstdc++6 libgcc-s1; do
    if grep -qx "$name" <<<"$depend_names"; then fail "Depends names $name"; else pass; fi
done

# The files, with their modes, and nothing else: a program and its page
# for each program built, HUEUP.COM and the web page where they were.
want_files=$(
    for program in "${programs[@]}"; do
        echo "-rwxr-xr-x ./usr/bin/$program"
        echo "-rw-r--r-- ./usr/share/man/man1/$program.1.gz"
    done
    for paper in README.md changelog.gz copyright examples/PLASMA.PCX examples/SUNSET.PCX; do
        echo "-rw-r--r-- ./usr/share/doc/graflip/$paper"
    done
    [ "$hueup" = 1 ] && echo "-rw-r--r-- ./usr/share/graflip/dos/HUEUP.COM"
    [ "$web" = web ] && echo "-rw-r--r-- ./usr/share/graflip/web/index.html"
)
same "files in the package" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $1, $6}' | LC_ALL=C sort -k2)" \
    "$(LC_ALL=C sort -k2 <<<"$want_files")"

root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb"; exit 1; }
bin=$root/usr/bin

# Every library the programs load comes from a package that Depends names,
# and none is the C++ runtime. The loader finds each one in a folder such
# as x86_64-linux-gnu (ldd names the dynamic loader itself by its path
# alone); the package is the one that put the library in a folder of that
# name (with /lib and /usr/lib one folder, no single path tells it).
if command -v readelf >/dev/null && command -v ldd >/dev/null; then
    for program in "${programs[@]}"; do
        for soname in $(readelf -d "$bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
            case $soname in
            libstdc++.so.* | libgcc_s.so.*)
                fail "$program loads $soname: the C++ runtime is not linked in"
                continue
                ;;
            esac
            path=$(ldd "$bin/$program" | awk -v so="$soname" '
                $1 == so && $2 == "=>" {print $3}
                $1 ~ /^\// && substr($1, length($1) - length(so)) == "/" so {print $1}')
            if [ -z "$path" ] || [ "$path" = "not" ]; then
                fail "$program needs $soname, which the loader does not find"
                continue
            fi
            folder=$(basename "$(dirname "$path")")
            owners=$(dpkg -S "*/$folder/$soname" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' |
                sed 's/:.*//; s/ //g' | sort -u)
            if [ -n "$owners" ] && grep -qxF "$owners" <<<"$depend_names"; then
                pass
            else
                fail "$program needs $soname ($path), from ${owners:-no package}, which Depends does not name"
            fi
        done
    done
else
    echo "SKIP: the libraries against Depends, readelf or ldd is not installed"
fi

# The papers: the copyright file in Debian's format with the licence's own
# words, the changelog of this version, the README and the sample pictures
# as they are in the project.
doc=$root/usr/share/doc/graflip
same "copyright's first line" "$(head -n 1 "$doc/copyright")" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
licence_words=$(sed -n '/^Permission is hereby granted/,/^SOFTWARE\.$/p' "$source/LICENSE" | tr -s ' \n' ' ')
copyright_words=$(sed -n '/^License: Expat$/,/^$/p' "$doc/copyright" | sed '1d; s/^ \.$//; s/^ //' | tr -s ' \n' ' ')
if [ -n "$licence_words" ] && [[ "$copyright_words" == *"$licence_words"* ]]; then pass
else fail "copyright does not carry LICENSE's words"; fi
if grep -q '^Copyright (c) 2026 The GRAFLIP developers$' "$source/LICENSE" &&
   grep -q '^Copyright: 2026 The GRAFLIP developers$' "$doc/copyright"; then pass
else fail "LICENSE and copyright do not name the same holders"; fi
same "changelog's first line" "$(gzip -dc "$doc/changelog.gz" | head -n 1)" \
    "graflip ($version) unstable; urgency=medium"
for f in README.md:README.md examples/SUNSET.PCX:examples/SUNSET.PCX examples/PLASMA.PCX:examples/PLASMA.PCX; do
    if cmp -s "$doc/${f%%:*}" "$source/${f#*:}"; then pass; else fail "$doc/${f%%:*} differs from the project's"; fi
done

# The web page: one file of this version, which holds everything it runs.
if [ "$web" = web ]; then
    page=$root/usr/share/graflip/web/index.html
    if grep -qF "<meta name=\"generator\" content=\"graflip $version\">" "$page" &&
       grep -qF 'id="worker-source"' "$page"; then pass
    else fail "$page is not the web page of graflip $version"; fi
fi

# The manual pages: gzipped, and groff reads them without a warning.
for page in "${programs[@]}"; do
    gz=$root/usr/share/man/man1/$page.1.gz
    if ! gzip -t "$gz" 2>/dev/null; then
        fail "$page.1.gz is not a gzip file"
    elif command -v groff >/dev/null; then
        said=$(gzip -dc "$gz" | groff -man -ww -z 2>&1)
        if [ -z "$said" ]; then pass; else fail "groff on $page.1.gz: $said"; fi
    fi
done

# run FOLDER INPUT COMMAND ARGS...: the unpacked COMMAND run in FOLDER with
# INPUT as its standard input and nothing of this environment; its output
# goes to FOLDER/out, its status to $status.
run() {
    local folder=$1 input=$2
    shift 2
    mkdir -p "$folder"
    (cd "$folder" && printf '%s' "$input" | env -i PATH=/usr/bin:/bin LC_ALL=C "$@" >out 2>&1)
    status=$?
}
# has FOLDER TEXT: its out holds TEXT.
has() {
    if grep -qF -- "$2" "$1/out"; then pass; else fail "$1/out lacks '$2': $(head -c 300 "$1/out")"; fi
}
# files FOLDER LISTING: what the run left there besides out and the
# picture, "name=size ..." in name order.
files() {
    local got="" f
    for f in $(cd "$1" && LC_ALL=C ls); do
        case $f in out | *.pcx | *.PCX) ;; *) got+="$f=$(stat -c %s "$1/$f") " ;; esac
    done
    same "files in $1" "${got% }" "$2"
}
# png_shape FILE: "width height bit-depth colour-type palette-entries".
png_shape() {
    local h
    h=$(od -An -tx1 -N41 "$1" | tr -d ' \n')
    if [ "${h:0:16}" != 89504e470d0a1a0a ] || [ "${h:74:8}" != 504c5445 ]; then
        echo "not an indexed PNG"
        return
    fi
    echo "$((16#${h:32:8})) $((16#${h:40:8})) $((16#${h:48:2})) $((16#${h:50:2})) $((16#${h:66:8} / 3))"
}

# 16 colours, 640 x 350, answering y: four planes of 65 blank rows and 350
# picture rows, 80 bytes each, behind the 7-byte header.
mkdir -p "$work/c16" && cp "$fixtures/c16-640x350.pcx" "$work/c16/SUNSET.PCX"
run "$work/c16" y "$bin/graflip" sunset sunset
same "graflip, 16 colours: status" "$status" 0
has "$work/c16" "GRAFLIP.BAS created!!"
if [ -s "$work/c16/GRAFLIP.BAS" ]; then pass; else fail "no GRAFLIP.BAS after a y"; fi
rm -f "$work/c16/GRAFLIP.BAS"
files "$work/c16" "sunset.SV1=33207 sunset.SV2=33207 sunset.SV3=33207 sunset.SV4=33207 sunset.plt=49"
run "$work/c16" "" "$bin/graflip-preview" sunset
same "graflip-preview, 16 colours: status" "$status" 0
same "sunset.png" "$(png_shape "$work/c16/sunset.png")" "640 480 8 3 16"

# 256 colours, 320 x 200, no answer: the whole screen, no example program.
mkdir -p "$work/c256" && cp "$fixtures/c256-320x200-im.pcx" "$work/c256/plasma.pcx"
run "$work/c256" "" "$bin/graflip" PLASMA.PCX plasma
same "graflip, 256 colours: status" "$status" 0
files "$work/c256" "plasma.BSV=64007 plasma.plt=769"
run "$work/c256" "" "$bin/graflip-preview" plasma shown.png
same "graflip-preview, 256 colours: status" "$status" 0
same "shown.png" "$(png_shape "$work/c256/shown.png")" "320 200 8 3 256"

# The help, a fatal error, and the preview's failures and version.
run "$work/help" "" "$bin/graflip" -h
same "graflip -h: status" "$status" 0
has "$work/help" "GRAFLIP Ver. 2 Help"
run "$work/none" "" "$bin/graflip" nothing nothing
same "graflip on a missing picture: status" "$status" 2
has "$work/none" "Unable to open PCX file"
files "$work/none" ""
run "$work/none" "" "$bin/graflip-preview" nothing
same "graflip-preview on a missing conversion: status" "$status" 1
run "$work/none" "" "$bin/graflip-preview" --bad
same "graflip-preview --bad: status" "$status" 2
run "$work/version" "" "$bin/graflip-preview" --version
same "graflip-preview --version: status" "$status" 0
same "graflip-preview --version" "$(cat "$work/version/out")" "graflip-preview (GRAFLIP) $version
Copyright (c) 2026 The GRAFLIP developers; free software under the MIT License"

echo "package: $passes passed, $failures failed"
[ "$failures" = 0 ]
