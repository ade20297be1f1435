#!/bin/sh
# The test of a part that the build left out, for want of a package (see
# cmake/left_out.cmake): it says why and is skipped (status 77), or fails
# where GRAFLIP_REQUIRE_TOOLS is set, as CI sets it once it has installed
# everything.
#
#   left_out.sh WHY
if [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
    echo "FAIL: $1"
    exit 1
fi
echo "SKIP: $1"
exit 77
