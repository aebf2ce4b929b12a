#!/usr/bin/env bash
# Installs the Debian packages that a target needs, only those that are missing.
# Usage: install-deps.sh [TARGET...]; without a target, what build/ and the tests need.
#   base    the compiler, CMake, the test and benchmark libraries, Eigen's headers (the
#           Windows build takes them too), FLINT with GMP and MPFR (the exact
#           method; GMP also for the tests' exact fractions), Qt with its
#           translations and its SVG plugin (the window's icon); also the Debug build and
#           ThreadSanitizer
#           (g++ brings its runtime)
#   fuzz    clang and its libFuzzer runtime
#   coverage gcovr, for the coverage report
#   format  clang-format, for the format check
#   xvfb    a bare X server and tools that type and read the clipboard (tests/xvfb)
#   shots   ImageMagick, for the screenshots of tests/xvfb
#   windows the mingw-w64 cross compiler, GoogleTest's sources, Wine to run the tests, zip;
#           the Russian locale, in which the tests compare the two builds' output; a bare
#           X server for the window's tests; and what tools/mingw-libs.sh needs to fetch
#           Debian's source packages of GMP, MPFR and FLINT and build them (the archive's
#           deb-src entries, dpkg-dev to unpack them, autotools to regenerate GMP's build as
#           Debian does, m4)
#   installer  NSIS, which makes the Windows installer
set -euo pipefail

packages_for() {
  case "$1" in
    base)
      echo build-essential cmake g++ make pkg-config \
        libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev libgmp-dev \
        qt6-base-dev libgl-dev fonts-dejavu-core \
        qt6-translations-l10n libqt6svg6 \
        libflint-dev libgmp-dev libmpfr-dev ;;
    fuzz) echo clang libclang-rt-14-dev ;;
    coverage) echo gcovr ;;
    format) echo clang-format git ;;
    xvfb) echo xvfb xauth xdotool xclip x11-utils ;;
    shots) echo imagemagick ;;
    installer) echo nsis ;;
    windows) echo g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64 \
      zip locales xvfb x11-xkb-utils m4 autoconf automake libtool dpkg-dev xz-utils ;;
    *)
      echo "install-deps.sh: unknown target '$1' (base, fuzz, coverage, format, xvfb, shots, windows, installer)" >&2
      return 1 ;;
  esac
}

[ $# -eq 0 ] && set -- base
packages=()
for target in "$@"; do
  list=$(packages_for "$target") || exit 2
  read -ra words <<<"$list"
  packages+=("${words[@]}")
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The Debian archive's deb-src entries beside its deb ones, so that `apt-get source` finds the
# same versions the machine installs. Only entries of Debian's own archive are mirrored: one-line
# entries into a .list file, deb822 stanzas into a .sources file.
one_line_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && [ "$file" != "$1" ] || continue
    sed -n '/debian/s/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
  done
}
deb822_sources() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && [ "$file" != "$1" ] || continue
    awk 'BEGIN { RS = "" }
      /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /(^|\n)URIs:[^\n]*debian/ {
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^#/) continue
          if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
          print lines[i]
        }
        print ""
      }' "$file"
  done
}
enable_debian_sources() {
  local list=/etc/apt/sources.list.d/tavrel-deb-src.list
  local stanzas=/etc/apt/sources.list.d/tavrel-deb-src.sources entries
  apt-cache showsrc gmp 2>/dev/null | grep -q '^Package: gmp' && return 0
  entries=$(one_line_sources "$list")
  [ -n "$entries" ] && printf '%s\n' "$entries" | $sudo tee "$list" >/dev/null
  entries=$(deb822_sources "$stanzas")
  [ -n "$entries" ] && printf '%s\n' "$entries" | $sudo tee "$stanzas" >/dev/null
  echo "Enabled Debian's source packages; updating the package lists"
  $sudo apt-get update
}
for target in "$@"; do
  [ "$target" = windows ] && enable_debian_sources
done

# The locales that a target's tests run in, compiled when the system lacks them.
for target in "$@"; do
  if [ "$target" = windows ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
    echo "Compiling the locale ru_RU.UTF-8"
    $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
  fi
done
