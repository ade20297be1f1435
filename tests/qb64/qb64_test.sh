#!/usr/bin/env bash
# One of the QB64 tests (see qb64.py), once QB64-PE is found:
#
#   qb64_test.sh TEST.py [ARGUMENT...]
#
# TEST.py gets the qb64pe first, then the arguments.
# QB64-PE is the qb64pe that GRAFLIP_QB64 names (bash .ci/qb64.sh builds
# it and prints it). Skipped (status 77) where it is not set or not there,
# and without xvfb-run, xauth or /usr/bin/python3, unless
# GRAFLIP_REQUIRE_TOOLS is set. The whole test is bounded in time, and so
# is each compile and run in it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/missing_tool.sh"

if [ -z "${GRAFLIP_QB64:-}" ] || [ ! -x "$GRAFLIP_QB64" ]; then
    why="QB64-PE not found: GRAFLIP_QB64 names no qb64pe (${GRAFLIP_QB64:-unset}; bash .ci/qb64.sh builds one)"
    if [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
        echo "FAIL: $why"
        exit 1
    fi
    echo "SKIP: $why"
    exit 77
fi
for tool in xvfb-run xauth; do
    command -v "$tool" >/dev/null || missing "$tool"
done
python=/usr/bin/python3
[ -x "$python" ] || missing "$python"
test=$1
shift
exec timeout -k 10 600 "$python" "$here/$test" "$GRAFLIP_QB64" "$@" </dev/null
