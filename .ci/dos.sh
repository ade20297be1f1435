#!/usr/bin/env bash
# HUEUP.COM on an emulated VGA: the dos tests (DOSBox headless for the
# colours read back, under Xvfb for the screenshots, graflip-sprites'
# SCREEN 13 arrays among them), graflip-sprites' 16-colour arrays in
# PC-BASIC, its frames of animated GIFs against Pillow's, and HUEUP.COM in
# the Debian package. Installs what it needs
# from Debian (as root, without questions, quietly unless it fails), then
# builds in build-dos.
# Run as: bash .ci/dos.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The build, nasm for the DOS programs, DOSBox, Xvfb and xdotool for its
# window and screenshot key, Debian's python3 with PIL for the pictures,
# PC-BASIC (a GW-BASIC emulator) for the sprites' arrays and graflip's,
# netpbm's pcxtoppm for the pictures of graflip's PUT arrays, dpkg-dev for
# the package. Pillow also decodes the animated GIFs whose frames
# graflip-sprites takes (sprites.pillow).
needed="cmake g++ libpng-dev libgtest-dev libstb-dev nasm dosbox xvfb xauth xdotool python3 python3-pil
  python3-pcbasic netpbm dpkg-dev"
. .ci/install_packages.sh
install_packages $needed

cmake -S . -B build-dos -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFLIP_BENCH=OFF -DGRAFLIP_WERROR=ON >/dev/null
cmake --build build-dos -j"$(nproc)" --target graflip graflip-preview graflip-sprites hueup vgat sprt putt gif_frames_dump >/dev/null
# Every DOSBox and PC-BASIC run is bounded (tests/dos/dos_test.sh,
# tests/dos/dosbox.py, tests/sprites/pcbasic_test.sh); a missing tool fails
# here instead of skipping.
GRAFLIP_REQUIRE_TOOLS=1 ctest --test-dir build-dos -L 'dos|pcbasic|pillow' --output-on-failure </dev/null

echo "HUEUP.COM: $(stat -c %s build-dos/HUEUP.COM) bytes"
