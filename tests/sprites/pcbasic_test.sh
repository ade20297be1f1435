#!/usr/bin/env bash
# graflip-sprites' arrays against PC-BASIC's GET and PUT (see pcbasic_test.py):
#
#   pcbasic_test.sh GRAFLIP-SPRITES
#
# Skipped (status 77) without pcbasic (Debian: python3-pcbasic) or
# /usr/bin/python3, unless GRAFLIP_REQUIRE_TOOLS is set. Every run of
# pcbasic is bounded in time, and so is the whole test.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/missing_tool.sh"

[ -x "$1" ] || { echo "FAIL: $1 is missing: build the project first"; exit 1; }
pcbasic=$(command -v pcbasic) || missing "pcbasic (python3-pcbasic)"
python=/usr/bin/python3
[ -x "$python" ] || missing "$python"
exec timeout -k 10 300 "$python" "$here/pcbasic_test.py" "$1" "$pcbasic" </dev/null
