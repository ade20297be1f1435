#!/usr/bin/env bash
# lintian on the Debian package that cpack made: no error and no warning,
# but for the tags listed in lintian-accepted.txt, each with its reason.
#
#   lintian_test.sh PACKAGE_DIR
#
# Skipped (status 77) without lintian, unless GRAFLIP_REQUIRE_TOOLS is set.
set -uo pipefail
here=$(dirname "$0")
. "$here/../support/missing_tool.sh"
command -v lintian >/dev/null || missing lintian

shopt -s nullglob
debs=("$1"/*.deb)
[ "${#debs[@]}" = 1 ] || { echo "FAIL: want one .deb in $1, found ${#debs[@]}"; exit 1; }

# The accepted tags: the first word of each line that is not a comment.
accepted=$(sed 's/#.*//' "$here/lintian-accepted.txt" | awk 'NF {print $1}' | paste -sd, -)
args=(--fail-on error,warning --no-tag-display-limit)
[ -n "$accepted" ] && args+=(--suppress-tags "$accepted")
# lintian says so when it runs as root, as CI does; that line is no finding.
said=$(lintian "${args[@]}" "${debs[0]}" 2>&1)
status=$?
said=$(grep -v 'running with root privileges is not recommended' <<<"$said")
[ -n "$said" ] && printf '%s\n' "$said"
if [ "$status" != 0 ]; then
    echo "FAIL: lintian found errors or warnings in ${debs[0]}"
    exit 1
fi
echo "lintian: no error, no warning in $(basename "${debs[0]}")"
