#!/bin/sh
# The manual pages render without a warning in groff, mandoc and man, and
# graflip's page lists every fatal message beside its exit status.
#
#   man_test.sh MAN_DIR MESSAGES_CHECKER
#
# Skipped (status 77) without groff, unless GRAFLIP_REQUIRE_TOOLS is set;
# mandoc and man are used where they are installed.
man_dir=$1
checker=$2

. "$(dirname "$0")/../support/missing_tool.sh"
command -v groff >/dev/null || missing groff
if [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
    command -v mandoc >/dev/null || missing mandoc
    command -v man >/dev/null || missing man
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# quiet NAME COMMAND...: the command succeeds and prints nothing.
quiet() {
    name=$1
    shift
    said=$("$@" 2>&1 >/dev/null)
    status=$?
    if [ "$status" != 0 ] || [ -n "$said" ]; then
        fail "$name (status $status)"
        printf '%s\n' "$said"
    fi
}

for page in "$man_dir"/graflip.1 "$man_dir"/graflip-preview.1 "$man_dir"/graflip-import.1 "$man_dir"/graflip-sprites.1; do
    [ -f "$page" ] || { fail "no page $page"; continue; }
    quiet "groff -man -ww -z $page" groff -man -ww -z "$page"
    if command -v mandoc >/dev/null; then
        # -Tlint prints what it finds on standard output.
        said=$(mandoc -Tlint "$page" 2>&1)
        [ -z "$said" ] || { fail "mandoc -Tlint $page"; printf '%s\n' "$said"; }
    fi
    if command -v man >/dev/null; then
        for locale in C C.UTF-8; do
            quiet "man -l $page in $locale" env LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page"
        done
    fi
done

# One very long line for each paragraph, so that no message is broken.
text=$(groff -man -Tascii -rLL=5000n -P-cbu "$man_dir/graflip.1" 2>/dev/null)
printf '%s\n' "$text" | "$checker" || fail "graflip.1 does not give every message with its status"

[ "$failures" = 0 ] && echo "manual pages: no warnings, every message listed"
[ "$failures" = 0 ]
