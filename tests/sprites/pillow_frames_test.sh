#!/usr/bin/env bash
# graflip-sprites' frames of animated GIFs against Pillow's decoding of the
# same GIFs (see pillow_frames_test.py):
#
#   pillow_frames_test.sh GRAFLIP-SPRITES GIF_FRAMES_DUMP FRAMES_FOLDER
#
# Skipped (status 77) without /usr/bin/python3 and its PIL (Debian:
# python3-pil), unless GRAFLIP_REQUIRE_TOOLS is set.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/missing_tool.sh"

for built in "$1" "$2"; do
    [ -x "$built" ] || { echo "FAIL: $built is missing: build the project first"; exit 1; }
done
python=/usr/bin/python3
[ -x "$python" ] || missing "$python"
"$python" -c "import PIL" 2>/dev/null || missing "Pillow (python3-pil)"
exec timeout -k 10 120 "$python" "$here/pillow_frames_test.py" "$@" </dev/null
