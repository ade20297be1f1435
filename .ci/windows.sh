#!/usr/bin/env bash
# The Windows programs: graflip.exe and graflip-preview.exe cross-built with
# Debian's MinGW-w64, then tested under Wine, headless:
#  - the end-to-end suite of the Linux build run against graflip.exe (same
#    fixtures, bytes, messages and exit statuses; see tests/support/spawn.h);
#  - graflip-preview's tests on Linux with the zlib PNG encoder that the
#    Windows build uses;
#  - graflip-preview.exe against the Linux graflip-preview on the files that
#    graflip.exe wrote: the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

# The cross compiler, Wine, and zlib for MinGW-w64, from Debian.
packages=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev python3 nasm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The programs, linked statically: no DLLs beside them but Windows' own.
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DGRAFLIP_TESTS=OFF -DGRAFLIP_BENCH=OFF
cmake --build build-windows -j"$jobs" --target graflip graflip-preview hueup
for exe in build-windows/graflip.exe build-windows/graflip-preview.exe; do
  dlls="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')"
  if [[ "$dlls" != "kernel32.dll msvcrt.dll " ]]; then
    echo "$exe needs more than Windows' own DLLs: $dlls" >&2
    exit 1
  fi
done

# The Linux tests that run them (the build of .ci/run, brought up to date),
# and the preview's tests with the zlib encoder.
cmake -S . -B build
cmake --build build -j"$jobs" --target graflip_e2e_tests graflip-preview
cmake -S . -B build-png-zlib -DGRAFLIP_PNG_WRITER=zlib -DGRAFLIP_BENCH=OFF
cmake --build build-png-zlib -j"$jobs" --target graflip_preview_tests
(cd build-png-zlib/tests/preview && ./graflip_preview_tests --gtest_brief=1)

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
echo "Windows programs: all tests passed under Wine"
