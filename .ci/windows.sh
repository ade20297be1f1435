#!/usr/bin/env bash
# The Windows programs: graflip.exe, graflip-preview.exe, graflip-import.exe
# and graflip-sprites.exe cross-built with Debian's MinGW-w64, then tested
# under Wine, headless:
#  - the end-to-end suite of the Linux build run against graflip.exe (same
#    fixtures, bytes, messages and exit statuses; see tests/support/spawn.h);
#  - graflip-preview.exe against the Linux graflip-preview on the files that
#    graflip.exe wrote: the same pictures;
#  - graflip-import.exe on pictures of each kind: the same PCX files, byte
#    for byte, as the Linux graflip-import writes;
#  - graflip-sprites.exe on sprite sheets: the same files, byte for byte,
#    as the Linux graflip-sprites writes.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

# The cross compiler, Wine, zlib for MinGW-w64 and stb's headers, netpbm for a
# picture to scale, and nasm for HUEUP.COM, from Debian.
packages=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev libstb-dev netpbm python3 nasm)
. .ci/install_packages.sh
install_packages "${packages[@]}"

# The programs, linked statically: no DLLs beside them but Windows' own.
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DGRAFLIP_TESTS=OFF -DGRAFLIP_BENCH=OFF -DGRAFLIP_WERROR=ON
cmake --build build-windows -j"$jobs" --target graflip graflip-preview graflip-import graflip-sprites hueup
for exe in build-windows/graflip.exe build-windows/graflip-preview.exe build-windows/graflip-import.exe \
  build-windows/graflip-sprites.exe; do
  dlls="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')"
  if [[ "$dlls" != "kernel32.dll msvcrt.dll " ]]; then
    echo "$exe needs more than Windows' own DLLs: $dlls" >&2
    exit 1
  fi
done

# The Linux tests that run them (the build of .ci/run, brought up to date).
cmake -S . -B build
cmake --build build -j"$jobs" --target graflip_e2e_tests graflip-preview graflip-import graflip-sprites

# Wine in a prefix of its own, no display. The server is started first and
# kept running, so that it is not started by a test, under its file-size
# limit or with the test's pipes as its output.
scratch="$(mktemp -d)"
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
unset WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
mkdir -p "$WINEPREFIX"
"$wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wineserver" -k || true; rm -rf "$scratch"' EXIT
"$wine" wineboot -i </dev/null >/dev/null 2>&1

GRAFLIP_TEST_BINARY="$PWD/build-windows/graflip.exe" GRAFLIP_TEST_RUNNER="$wine" \
  build/tests/graflip_e2e_tests --gtest_brief=1

# graflip-preview.exe on graflip.exe's files, against the Linux preview.
root="$PWD"
mkdir -p "$scratch/run"
cp tests/fixtures/c16-640x350.pcx "$scratch/run/SUNSET.PCX"
cp tests/fixtures/c256-320x200-im.pcx "$scratch/run/PLASMA.PCX"
cd "$scratch/run"
for name in SUNSET PLASMA; do
  "$wine" "$root/build-windows/graflip.exe" "$name" "$name" </dev/null >/dev/null
  "$wine" "$root/build-windows/graflip-preview.exe" "$name"
  "$root/build/graflip-preview" "$name" "$name-linux.png"
  python3 "$root/.ci/same_png_pixels.py" "$name.png" "$name-linux.png"
done

# Ctrl-C at any moment of a run (Wine hands a SIGINT to the program as a
# CTRL_C_EVENT): never a temporary file, and the folder either as it was
# or with the whole new set; a run that Ctrl-C ended has the status Windows
# gives, 0xC000013A (58 in its low byte, as Wine's own exit status).
ended=0
for i in $(seq 30); do
  rm -f OUT.* .OUT.*
  "$wine" "$root/build-windows/graflip.exe" SUNSET OUT </dev/null >/dev/null 2>&1 &
  run=$!
  sleep "0.0$((RANDOM % 10))"
  kill -INT "$run" 2>/dev/null || true
  status=0
  wait "$run" || status=$?
  left=$(ls -A | grep '^\.OUT\.' || true)
  made=$(ls OUT.* 2>/dev/null | tr '\n' ' ' || true)
  if [ -n "$left" ] || { [ -n "$made" ] && [ "$made" != "OUT.SV1 OUT.SV2 OUT.SV3 OUT.SV4 OUT.plt " ]; }; then
    echo "graflip.exe ended by Ctrl-C left: ${left:-} ${made:-}" >&2
    exit 1
  fi
  if [ "$status" != 0 ]; then
    [ "$status" = 58 ] || { echo "graflip.exe ended by Ctrl-C with status $status" >&2; exit 1; }
    ended=$((ended + 1))
  fi
done
echo "graflip.exe under Ctrl-C: 30 runs, $ended ended by it, never a temporary file or half a set"

# graflip-import.exe: each kind of picture in, scaled and dithered too; the
# PCX out equal to the Linux build's.
fixtures="$root/tests/fixtures/import"
ppmpat -randomseed=1 -madras 700 500 >big.ppm 2>/dev/null
runs=(
  "png-rgba-pil.png -16 --border=FF0000" "png-16bit-im.png -256" "jpeg-pil.jpg" "gif-pil.gif"
  "bmp-palette-pil.bmp" "tga-rle-pil.tga" "pcx-1x4-netpbm.pcx" "pcx-2x1-cga.pcx -256"
  "pcx-8x4-im.pcx" "big.ppm -16 --dither" "big.ppm -256 --dither" "big.ppm -256 --dither=ordered"
)
for run in "${runs[@]}"; do
  read -r picture options <<<"$run"
  [ -e "$picture" ] || cp "$fixtures/$picture" .
  # shellcheck disable=SC2086
  "$wine" "$root/build-windows/graflip-import.exe" $options "$picture" WIN.PCX </dev/null >/dev/null
  # shellcheck disable=SC2086
  "$root/build/graflip-import" $options "$picture" LINUX.PCX </dev/null >/dev/null
  if ! cmp -s WIN.PCX LINUX.PCX; then
    echo "graflip-import.exe $run: another PCX than on Linux" >&2
    exit 1
  fi
done
# A picture that cannot be read: a message, status 1, nothing written.
printf 'not a picture' >bad.png
if "$wine" "$root/build-windows/graflip-import.exe" bad.png BAD.PCX </dev/null >/dev/null 2>&1 || [ -e BAD.PCX ]; then
  echo "graflip-import.exe took bad.png" >&2
  exit 1
fi
# graflip-sprites.exe: one sprite with a mask for each screen, a sheet of
# many colours cut into cells and split into several files, the same on a
# given palette; every file the same as the Linux build's.
"$root/build/graflip-sprites" -16 png-rgba-pil.png GIVEN </dev/null >/dev/null
sprite_runs=(
  "png-rgba-pil.png -16" "png-rgba-pil.png -256" "big.ppm -256 --cell=100x100"
  "big.ppm -16 --cell=70x50 --palette=../GIVEN.plt"
)
for run in "${sprite_runs[@]}"; do
  read -r sheet options <<<"$run"
  rm -rf win linux
  mkdir win linux
  # shellcheck disable=SC2086
  (cd win && "$wine" "$root/build-windows/graflip-sprites.exe" $options "../$sheet" SPR </dev/null >/dev/null)
  # shellcheck disable=SC2086
  (cd linux && "$root/build/graflip-sprites" $options "../$sheet" SPR </dev/null >/dev/null)
  if ! diff -r win linux >/dev/null; then
    echo "graflip-sprites.exe $run: other files than on Linux: $(ls win) / $(ls linux)" >&2
    exit 1
  fi
done
echo "Windows programs: all tests passed under Wine"
