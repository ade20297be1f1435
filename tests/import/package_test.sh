#!/usr/bin/env bash
# The Debian package carries graflip-import and its manual page, the page
# renders without a warning, and the program runs from the package
# unpacked, with a bare environment, on a picture.
#
#   package_test.sh PACKAGE_DIR MAN_PAGE FIXTURES
#
# Skipped (status 77) without dpkg-deb or groff, unless
# GRAFLIP_REQUIRE_TOOLS is set.
set -uo pipefail
package_dir=$(realpath "$1")
page=$(realpath "$2")
fixtures=$(realpath "$3")
missing() {
    if [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
        echo "FAIL: $* is not installed"
        exit 1
    fi
    echo "SKIP: $* is not installed"
    exit 77
}
command -v dpkg-deb >/dev/null || missing dpkg-deb
command -v groff >/dev/null || missing groff

failures=0
passes=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() { # WHAT COMMAND...: the command succeeds
    local what=$1
    shift
    if "$@"; then passes=$((passes + 1)); else fail "$what"; fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$(ls "$package_dir"/graflip_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no package in $package_dir"; exit 1; }
listing=$(dpkg-deb -c "$deb" | awk '{print $1, $6}')
check "the package holds usr/bin/graflip-import" grep -qx -- '-rwxr-xr-x ./usr/bin/graflip-import' <<<"$listing"
check "the package holds its manual page" grep -qx -- '-rw-r--r-- ./usr/share/man/man1/graflip-import.1.gz' <<<"$listing"
check "the package does not need netpbm" bash -c "! dpkg-deb -f '$deb' Depends | grep -q netpbm"

said=$(groff -man -ww -z "$page" 2>&1)
check "groff on graflip-import.1: $said" test -z "$said"
if command -v mandoc >/dev/null; then
    said=$(mandoc -Tlint "$page" 2>&1)
    check "mandoc -Tlint graflip-import.1: $said" test -z "$said"
fi

dpkg-deb -x "$deb" "$work/root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
mkdir "$work/run" && cp "$fixtures/png-rgb-pil.png" "$work/run/in.png"
out=$(cd "$work/run" && env -i PATH=/usr/bin:/bin LC_ALL=C "$work/root/usr/bin/graflip-import" in.png DRAWING.PCX 2>&1)
check "graflip-import from the package: $out" test -s "$work/run/DRAWING.PCX"
check "its report: $out" grep -q "DRAWING.PCX: 13 x 7, 16 colours, exact; next: graflip DRAWING DRAWING" <<<"$out"

echo "import package: $passes passed, $failures failed"
[ "$failures" = 0 ]
