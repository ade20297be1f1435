#!/usr/bin/env bash
# The web page: built with Debian's emscripten (zlib's sources from npm),
# the native suite's in-process tests as em++ compiled them, under node,
# and the page in headless Chromium, served on 127.0.0.1, against the
# command-line programs (tests/web/page_test.py). Installs what it needs
# from Debian (as root, without questions, quietly unless it fails), then
# builds in build-web.
# Run as: bash .ci/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The build and its programs, googletest's sources for the tests under
# node, nasm for HUEUP.COM in the page's ZIP files, Chromium with its
# driver and Selenium for Debian's python3, and Pillow for the pictures.
needed="cmake g++ libpng-dev libgtest-dev googletest libstb-dev nasm emscripten python3 python3-pil
  python3-selenium chromium chromium-driver"
. .ci/install_packages.sh
install_packages $needed
# npm may come with a node that is not Debian's.
command -v npm >/dev/null || install_packages npm
# zlib's sources for the page, the build's one step on the network.
cmake -P cmake/fetch_zlib.cmake >/dev/null

cmake -S . -B build-web -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFLIP_BENCH=OFF -DGRAFLIP_WERROR=ON >/dev/null
cmake --build build-web -j"$(nproc)" >/dev/null
page=build-web/web/dist/index.html
[ -f "$page" ] || { echo "web.sh: the web page was not built" >&2; exit 1; }
GRAFLIP_REQUIRE_TOOLS=1 ctest --test-dir build-web -L web --output-on-failure </dev/null
echo "web page: $(stat -c %s "$page") bytes"
