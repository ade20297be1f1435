#!/usr/bin/env bash
# One of HUEUP's tests on DOSBox, once its tools are found:
#
#   dos_test.sh palette|screens HUEUP.COM VGAT.COM GRAFLIP GRAFLIP-PREVIEW FIXTURES
#   dos_test.sh sprites HUEUP.COM VGAT.COM GRAFLIP-SPRITES SPRT.COM
#   dos_test.sh put HUEUP.COM VGAT.COM GRAFLIP GRAFLIP-PREVIEW PUTT.COM FIXTURES
#
# Skipped (status 77) without DOSBox, /usr/bin/python3 and, for the
# screens and sprites, Xvfb, xdotool and PIL, unless GRAFLIP_REQUIRE_TOOLS
# is set. The Python parts need Debian's own python3 (python3-pil), not
# another one that may come first on PATH.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/missing_tool.sh"

test=$1
shift
for program in "$1" "$2"; do
    [ -f "$program" ] || { echo "FAIL: $program is missing: build the project first"; exit 1; }
done
command -v dosbox >/dev/null || missing dosbox
python=/usr/bin/python3
[ -x "$python" ] || missing "$python"

case $test in
palette)
    # Headless: no window, no sound.
    exec timeout -k 10 300 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$python" "$here/palette_test.py" "$@"
    ;;
screens | sprites | put)
    for tool in xvfb-run xauth xdotool; do
        command -v "$tool" >/dev/null || missing "$tool"
    done
    "$python" -c 'import PIL' 2>/dev/null || missing "PIL for $python (python3-pil)"
    # DOSBox's window on a server of its own, deep colour.
    exec timeout -k 10 300 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        "$python" "$here/${test}_test.py" "$@"
    ;;
*)
    echo "dos_test.sh: no test $test" >&2
    exit 2
    ;;
esac
