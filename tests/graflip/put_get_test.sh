#!/usr/bin/env bash
# graflip --put's arrays against the arrays another BASIC's GET makes of
# the same picture (see put_get_test.py):
#
#   put_get_test.sh pcbasic GRAFLIP FIXTURES   SCREEN 1, 2, 7, 8 and 9 in PC-BASIC
#   put_get_test.sh qb64 GRAFLIP FIXTURES      SCREEN 11, 12 and 13 in QB64-PE
#
# PC-BASIC is the tree that GRAFLIP_PCBASIC names (bash .ci/qb64.sh makes
# one ready), else Debian's python3-pcbasic for /usr/bin/python3; QB64-PE
# the qb64pe that GRAFLIP_QB64 names, run under xvfb-run. Both need
# netpbm's pcxtoppm. Skipped (status 77) where a tool is missing, unless
# GRAFLIP_REQUIRE_TOOLS is set. The whole test is bounded in time.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/missing_tool.sh"

# absent WHY: a tool that is not there, said as WHY: skipped, or failed
# where GRAFLIP_REQUIRE_TOOLS is set.
absent() {
    if [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
        echo "FAIL: $*"
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

kind=$1 graflip=$2 fixtures=$3
[ -x "$graflip" ] || { echo "FAIL: $graflip is missing: build the project first"; exit 1; }
python=/usr/bin/python3
[ -x "$python" ] || missing "$python"
command -v pcxtoppm >/dev/null || missing "pcxtoppm (netpbm)"
case $kind in
pcbasic)
    tool=${GRAFLIP_PCBASIC:-}
    if [ -n "$tool" ]; then
        PYTHONPATH=$tool "$python" -c 'import pcbasic' 2>/dev/null ||
            absent "PC-BASIC not found in GRAFLIP_PCBASIC ($tool)"
    else
        "$python" -c 'import pcbasic' 2>/dev/null ||
            absent "PC-BASIC not found: GRAFLIP_PCBASIC unset (bash .ci/qb64.sh makes one ready), and no pcbasic for $python (python3-pcbasic)"
    fi
    ;;
qb64)
    tool=${GRAFLIP_QB64:-}
    [ -n "$tool" ] && [ -x "$tool" ] ||
        absent "QB64-PE not found: GRAFLIP_QB64 names no qb64pe (${tool:-unset}; bash .ci/qb64.sh builds one)"
    for t in xvfb-run xauth; do
        command -v "$t" >/dev/null || missing "$t"
    done
    ;;
*)
    echo "FAIL: $kind: pcbasic or qb64"
    exit 1
    ;;
esac
exec timeout -k 10 600 "$python" "$here/put_get_test.py" "$kind" "$graflip" "$fixtures" "$tool" </dev/null
