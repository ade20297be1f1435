#!/usr/bin/env bash
# The BASIC programs' screens in QB64 Phoenix Edition: builds it from its
# source in ../shared/tools once (kept in GRAFLIP_CI_CACHE, default
# /var/cache/graflip-ci; see basic_tools.sh), makes PC-BASIC 2.0.8 ready
# beside it, prints both as the lines
#   GRAFLIP_QB64=...     the qb64pe compiler
#   GRAFLIP_PCBASIC=...  the folder to put on PYTHONPATH
# for later steps to set, then runs the qb64 tests against them in
# build-qb64, a missing tool failing them instead of skipping. Installs
# what it needs from Debian (as root, without questions, quietly unless
# it fails).
# Run as: bash .ci/qb64.sh
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

. .ci/install_packages.sh
. .ci/basic_tools.sh
# zlib for graflip, which the qb64 tests of its files run; netpbm's
# pcxtoppm for the pictures of its PUT arrays.
install_packages cmake g++ zlib1g-dev python3 netpbm
prepare_qb64
prepare_pcbasic
echo "GRAFLIP_QB64=$GRAFLIP_QB64"
echo "GRAFLIP_PCBASIC=$GRAFLIP_PCBASIC"

# The programs whose BASIC programs the tests run; stb's headers for
# graflip-sprites; Pillow for the tests' pictures.
install_packages libstb-dev python3-pil
cmake -S . -B build-qb64 -DGRAFLIP_BENCH=OFF >/dev/null
cmake --build build-qb64 -j"$(nproc)" --target graflip graflip-preview graflip-sprites >/dev/null
GRAFLIP_REQUIRE_TOOLS=1 ctest --test-dir build-qb64 -L qb64 --output-on-failure </dev/null
echo "QB64-PE and its tests: $((SECONDS - started)) s"
