#!/usr/bin/env bash
# graflip-sprites' player of frames against what nobody here wrote:
#
#   player_test.sh pcbasic GRAFLIP GRAFLIP-PREVIEW GRAFLIP-SPRITES FIXTURES
#       its steps in PC-BASIC, page 0 read back (player_pcbasic_test.py)
#   player_test.sh apng GRAFLIP GRAFLIP-PREVIEW GRAFLIP-SPRITES FIXTURES
#       graflip-preview --animate's APNG read by Pillow (pillow_apng_test.py)
#
# Both make their sheets and read PNG files with Pillow (Debian:
# python3-pil) for /usr/bin/python3. PC-BASIC 2.0.8 is the tree that
# GRAFLIP_PCBASIC names (bash .ci/qb64.sh makes one ready), or the one
# installed where it is that version or later. Skipped (status 77) where a tool is missing, unless
# GRAFLIP_REQUIRE_TOOLS is set. The whole test is bounded in time.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/missing_tool.sh"

kind=$1
shift
for built in "$1" "$2" "$3"; do
    [ -x "$built" ] || { echo "FAIL: $built is missing: build the project first"; exit 1; }
done
python=/usr/bin/python3
[ -x "$python" ] || missing "$python"
"$python" -c "import PIL" 2>/dev/null || missing "Pillow (python3-pil)"
case $kind in
pcbasic)
    # PCOPY copies a page onto itself before 2.0.8 (Debian's is 2.0.5).
    tool=${GRAFLIP_PCBASIC:-}
    version=$(PYTHONPATH=$tool "$python" -c 'from pcbasic.basic import VERSION; print(VERSION)' 2>/dev/null)
    case $version in
    2.0.[0-7] | 1.* | "")
        missing "PC-BASIC 2.0.8 (${version:-none} for $python${tool:+ in GRAFLIP_PCBASIC, $tool}; bash .ci/qb64.sh makes one ready)"
        ;;
    esac
    exec timeout -k 10 300 "$python" "$here/player_pcbasic_test.py" "$@" "$tool" </dev/null
    ;;
apng)
    exec timeout -k 10 120 "$python" "$here/pillow_apng_test.py" "$@" </dev/null
    ;;
*)
    echo "FAIL: $kind: pcbasic or apng"
    exit 1
    ;;
esac
