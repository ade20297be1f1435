# Sourced by the CI scripts: the two BASICs that the example programs are
# run in, from the source snapshots in ../shared/tools beside the project
# (GRAFLIP_TOOLS_DIR names another folder), each unpacked and made ready
# once in GRAFLIP_CI_CACHE (default /var/cache/graflip-ci), in a folder named
# after its tarball's SHA-256, and taken from there on later runs:
#
#   prepare_qb64     QB64 Phoenix Edition, built; exports GRAFLIP_QB64, its
#                    qb64pe compiler
#   prepare_pcbasic  PC-BASIC, run from its tree by Debian's python3;
#                    exports GRAFLIP_PCBASIC, the folder for PYTHONPATH
#
# Both install, from Debian, what they need (install_packages.sh must be
# sourced first), and return non-zero, having said why, where the tarball
# is missing or the tool does not run. Neither changes the caller's shell
# options.

basic_tools_dir() {
  local top dir origin
  top=$(git rev-parse --show-toplevel 2>/dev/null || pwd)
  dir=${GRAFLIP_TOOLS_DIR:-$top/../shared/tools}
  # A clone made from a project on this machine finds them beside that one.
  origin=$(git -C "$top" config --get remote.origin.url 2>/dev/null || true)
  if [ -z "${GRAFLIP_TOOLS_DIR:-}" ] && [ ! -d "$dir" ] && [ -d "$origin/../shared/tools" ]; then
    dir=$origin/../shared/tools
  fi
  (cd "$dir" 2>/dev/null && pwd) || { echo "no folder of outside tools at $dir (GRAFLIP_TOOLS_DIR)" >&2; return 1; }
}

# basic_tool_cache NAME TARBALL: the cache folder for the tarball, by the
# start of its checksum: NAME-CHECKSUM.
basic_tool_cache() {
  local sum
  sum=$(sha256sum "$2" | cut -c1-16) || return 1
  echo "${GRAFLIP_CI_CACHE:-/var/cache/graflip-ci}/$1-$sum"
}

# basic_tool_unpack TARBALL FOLDER: unpacks into FOLDER, made whole under
# another name first, so that an unpacking cut short is never taken for
# done.
basic_tool_unpack() {
  [ -d "$2" ] && return 0
  rm -rf "$2.new" && mkdir -p "$2.new" &&
    tar -xJf "$1" -C "$2.new" && mv "$2.new" "$2"
}

prepare_qb64() {
  local dir tarball cache log at=$SECONDS
  dir=$(basic_tools_dir) || return 1
  tarball=$(ls "$dir"/qb64pe-*-src.tar.xz 2>/dev/null | sort | tail -n 1)
  [ -n "$tarball" ] || { echo "no qb64pe-*-src.tar.xz in $dir" >&2; return 1; }
  # Its build's packages; Xvfb and xauth for the programs' window, x11-utils
  # for the xmessage window of a runtime error.
  install_packages build-essential x11-utils mesa-common-dev libglu1-mesa-dev libasound2-dev libpng-dev \
    libcurl4-openssl-dev libx11-dev libxcursor-dev libxrandr-dev libxinerama-dev libxi-dev xvfb xauth || return 1
  cache=$(basic_tool_cache qb64pe "$tarball") || return 1
  # Built once: the mark "built" is made last, so that a build cut short
  # is made again. qb64pe finds its internal/ folder beside itself, so it
  # stays in the tree.
  if [ ! -e "$cache/built" ] || [ ! -x "$cache/tree/qb64pe" ]; then
    echo "Building $(basename "$tarball") in $cache (once)"
    rm -rf "$cache" && mkdir -p "$cache" && basic_tool_unpack "$tarball" "$cache/tree" || return 1
    if ! log=$(cd "$cache/tree" && make OS=lnx BUILD_QB64=y -j"$(nproc)" 2>&1 </dev/null); then
      printf '%s\n' "$log" | tail -n 60 >&2
      echo "QB64-PE did not build" >&2
      return 1
    fi
    [ -x "$cache/tree/qb64pe" ] || { echo "QB64-PE built no qb64pe" >&2; return 1; }
    touch "$cache/built" || return 1
    echo "  built in $((SECONDS - at)) s"
  fi
  export GRAFLIP_QB64=$cache/tree/qb64pe
}

prepare_pcbasic() {
  local dir tarball cache
  dir=$(basic_tools_dir) || return 1
  tarball=$(ls "$dir"/pcbasic-*-src.tar.xz 2>/dev/null | sort | tail -n 1)
  [ -n "$tarball" ] || { echo "no pcbasic-*-src.tar.xz in $dir" >&2; return 1; }
  # What Debian's python3-pcbasic depends on, without python3-pcbasic
  # itself: this tree takes its place.
  install_packages python3 python3-serial python3-parallel python3-pkg-resources libsdl2-2.0-0 \
    libsdl2-gfx-1.0-0 || return 1
  cache=$(basic_tool_cache pcbasic "$tarball") || return 1
  mkdir -p "${cache%/*}" && basic_tool_unpack "$tarball" "$cache" || return 1
  # It runs from there, with Debian's python3, headless: a drawing on the
  # hidden page 1 of SCREEN 7, copied to page 0 by PCOPY and read back
  # there by POINT (Debian's 2.0.5 copies a page onto itself instead).
  local work said
  work=$(mktemp -d) || return 1
  printf '%s\r\n' '10 SCREEN 7, , 1, 0: PSET (3, 4), 9: PCOPY 1, 0: SCREEN , , 0, 0' \
    '20 OPEN "POINT.TXT" FOR OUTPUT AS #1: PRINT #1, POINT(3, 4): CLOSE #1: SYSTEM' >"$work/PCOPY.BAS"
  said=$(cd "$work" && HOME=$work PYTHONPATH=$cache timeout 60 /usr/bin/python3 -m pcbasic PCOPY.BAS -n -q \
    -o OUT.TXT 2>&1 </dev/null && cat OUT.TXT POINT.TXT 2>/dev/null | tr -d '\r\032')
  rm -rf "$work"
  said=$(echo $said)
  if [ "$said" != 9 ]; then
    echo "PC-BASIC from $cache with /usr/bin/python3 read back ${said:-nothing}, not colour 9 after PCOPY" >&2
    return 1
  fi
  export GRAFLIP_PCBASIC=$cache
}
