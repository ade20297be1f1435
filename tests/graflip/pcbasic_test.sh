#!/usr/bin/env bash
# graflip's files for SCREEN 1, 2, 7, 8 and 9 loaded and read back by
# PC-BASIC (see pcbasic_test.py):
#
#   pcbasic_test.sh GRAFLIP FIXTURES
#
# Skipped (status 77) without PC-BASIC for /usr/bin/python3 (Debian:
# python3-pcbasic) or PIL for it (python3-pil), unless GRAFLIP_REQUIRE_TOOLS
# is set. Every run of pcbasic is bounded in time, and so is the whole test.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/missing_tool.sh"

[ -x "$1" ] || { echo "FAIL: $1 is missing: build the project first"; exit 1; }
python=/usr/bin/python3
[ -x "$python" ] || missing "$python"
"$python" -c 'import pcbasic' 2>/dev/null || missing "pcbasic for $python (python3-pcbasic)"
"$python" -c 'import PIL' 2>/dev/null || missing "PIL for $python (python3-pil)"
exec timeout -k 10 300 "$python" "$here/pcbasic_test.py" "$1" "$2" </dev/null
