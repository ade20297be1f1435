# Sourced by the CI scripts: install_packages PACKAGE... installs, from
# Debian, those of the packages that are not installed yet, without a
# question and quietly unless it fails.
install_packages() {
  local missing=() package log
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  echo "Installing ${missing[*]}"
  # Another apt at work on the machine is waited for, not taken for a fault.
  if ! log=$( (apt-get -o DPkg::Lock::Timeout=600 update -qq &&
               DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
                 --no-install-recommends "${missing[@]}") </dev/null 2>&1); then
    printf '%s\n' "$log" >&2
    return 1
  fi
}
