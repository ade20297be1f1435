# Sourced by the shell tests. missing TOOL: a tool that is not installed
# skips the test (status 77), or fails it where GRAFLIP_REQUIRE_TOOLS is set,
# as CI sets it once it has installed them.
missing() {
    if [ -n "${GRAFLIP_REQUIRE_TOOLS:-}" ]; then
        echo "FAIL: $* is not installed"
        exit 1
    fi
    echo "SKIP: $* is not installed"
    exit 77
}
