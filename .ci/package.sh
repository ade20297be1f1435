#!/usr/bin/env bash
# The Debian package, built and tested: cpack -G DEB, the .deb's fields,
# files and dependencies, both programs run from it unpacked, its install
# simulated with apt, graflip-import's output read back by netpbm's
# pcxtoppm, and the manual pages' lint.
# Installs the Debian packages it needs (as root, without questions), then
# builds in build-package. Run as: bash .ci/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# Build tools and libstb-dev; netpbm and ImageMagick, the tests' reference
# decoders (pcxtoppm reads graflip-import's output back); groff, mandoc
# and man for the pages, dpkg-dev for the package's dependencies; emscripten
# (and npm, for zlib's sources) for the web page that the package carries.
needed="cmake g++ libpng-dev libgtest-dev libstb-dev nasm lintian netpbm imagemagick file groff-base mandoc man-db
  dpkg-dev binutils gzip emscripten"
. .ci/install_packages.sh
install_packages $needed
# npm may come with a node that is not Debian's.
command -v npm >/dev/null || install_packages npm
# zlib's sources for the page, the build's one step on the network.
cmake -P cmake/fetch_zlib.cmake >/dev/null

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFLIP_BENCH=OFF -DGRAFLIP_WERROR=ON >/dev/null
cmake --build build-package -j"$(nproc)" >/dev/null
# The tests fail instead of skipping when a tool is missing; package.cpack
# makes the .deb in build-package/package.
GRAFLIP_REQUIRE_TOOLS=1 ctest --test-dir build-package -L 'package|netpbm' --output-on-failure </dev/null

deb=$(ls build-package/package/graflip_*.deb)
# Everything it depends on can be had from the archive.
apt-get install -s "./$deb" </dev/null >/dev/null
echo "$deb"
dpkg-deb -f "$deb" Depends | sed "s/^/Depends: /"
