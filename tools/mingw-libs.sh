#!/usr/bin/env bash
# GMP, MPFR and FLINT for 64-bit Windows, which Debian does not build for mingw-w64: Debian's
# source packages (`apt-get source`) cross-built with the posix-thread mingw-w64 compiler into
# static libraries. They go into a cache outside the build folders, one prefix per set of
# package versions, compiler version and this script, so that a machine builds them once; a
# complete prefix is reused as it is. The prefix is printed on the last line.
# Usage: mingw-libs.sh [--print]   (--print: the prefix only, whether it is built or not)
# JOBS sets the build's parallelism; TAVREL_MINGW_LIBS_CACHE the cache's folder.
set -euo pipefail

host=x86_64-w64-mingw32
cc=$host-gcc-posix
cache=${TAVREL_MINGW_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrel/mingw-libs}
jobs=${JOBS:-$(nproc)}
packages=(gmp mpfr4 flint)

# The versions `apt-get source` fetches, read from the names of their .dsc files (one query:
# each takes seconds), as the key's first part: "gmp-6.2.1+dfsg1-1.1_mpfr4-..._".
versions=$(apt-get source --print-uris "${packages[@]}" 2>/dev/null |
  awk '$2 ~ /\.dsc$/ { name = $2; sub(/\.dsc$/, "", name); print name }')
key=""
for package in "${packages[@]}"; do
  version=$(sed -n "s/^${package}_//p" <<<"$versions")
  [ -n "$version" ] || {
    echo "mingw-libs.sh: no source package '$package' (make deps-windows enables them)" >&2
    exit 1
  }
  key+="$package-${version}_"
done
compiler=$(dpkg-query -W -f='gcc-${Version}_' gcc-mingw-w64-x86-64-posix)
compiler+=$(dpkg-query -W -f='mingw-w64-${Version}_' mingw-w64-x86-64-dev)
# The script's commands, not its comments, are part of the key.
script=$(grep -v '^[[:space:]]*#' "${BASH_SOURCE[0]}" | sha256sum | cut -c1-12)
prefix=$cache/${key}${compiler}$script
if [ "${1:-}" = --print ] || [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
# Another build may have finished it while this one waited for the lock.
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix"
scratch=$(mktemp -d "$cache/.scratch.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
started=$SECONDS
echo "== mingw-libs: building $prefix (into $scratch, $jobs jobs)"

cd "$scratch"
apt-get source --only-source "${packages[@]}" >fetch.log 2>&1 || {
  cat fetch.log >&2
  exit 1
}
# The archive may have moved on since the key was made.
fetched=$(printf '%s\n' *.dsc | sed 's/\.dsc$//' | sort)
[ "$fetched" = "$(sort <<<"$versions")" ] || {
  echo "mingw-libs.sh: fetched $fetched instead of $versions; run it again" >&2
  exit 1
}
gmp=$(echo gmp-*/)
mpfr=$(echo mpfr4-*/)
flint=$(echo flint-*/)
log() { echo "== mingw-libs: $1 ($((SECONDS - started)) s)"; }
quiet() {
  "$@" >"$scratch/step.log" 2>&1 || {
    tail -n 40 "$scratch/step.log" >&2
    echo "mingw-libs.sh: failed: $*" >&2
    exit 1
  }
}

# GMP chooses its code for the processor it runs on (--enable-fat), since the build machine's
# is not the user's; its C++ classes (gmpxx) are built too, for the tests' rational oracle.
# Debian's patches change its autotools input (the manual is left out of its source), so the
# build is regenerated first, as Debian's own build does.
log "GMP"
(cd "$gmp" && quiet autoreconf -fi &&
  quiet ./configure --build="$(./config.guess)" --host=$host CC=$cc CXX=$host-g++-posix \
    --prefix="$prefix" --enable-static --disable-shared --enable-fat --enable-cxx &&
  quiet make -j "$jobs" && quiet make install)
log "MPFR"
(cd "$mpfr" && quiet ./configure --build="$(./config.guess)" --host=$host CC=$cc \
    --prefix="$prefix" --with-gmp="$prefix" --enable-static --disable-shared &&
  quiet make -j "$jobs" && quiet make install)
# FLINT's own configure runs the programs it probes with, which a cross build cannot: the byte
# order is read from the .exe it links instead, and thread-local storage, which mingw-w64's GCC
# has, is switched on afterwards (without it FLINT's caches are shared between threads). An
# explicit CFLAGS keeps the build machine's processor out of the flags.
log "FLINT"
(cd "$flint" && sed -i 's|build/test-endian >/dev/null|build/test-endian.exe >/dev/null|' configure &&
  quiet ./configure --build=x86_64-MINGW64 --prefix="$prefix" \
    --with-gmp="$prefix" --with-mpfr="$prefix" --disable-shared --enable-static \
    CC=$cc CXX=$host-g++-posix AR=$host-ar CFLAGS="-std=c99 -O2 -funroll-loops" &&
  sed -i 's/^#define FLINT_USES_TLS 0$/#define FLINT_USES_TLS 1/' flint-config.h &&
  quiet grep -x '#define FLINT_USES_TLS 1' flint-config.h &&
  quiet make -j "$jobs" library && quiet make install LIBDIR=lib)

# The licences and copyright notices that a program linking them carries, one folder for each
# library, with where the sources are.
log "licences"
licences=$prefix/share/licences
install_notices() {
  local name=$1 dir=$2
  shift 2
  mkdir -p "$licences/$name"
  cp "$dir/debian/copyright" "$licences/$name/copyright"
  for file in "$@"; do cp "$dir/$file" "$licences/$name/"; done
}
install_notices gmp "$gmp" COPYING.LESSERv3 COPYINGv3 COPYINGv2 AUTHORS
install_notices mpfr "$mpfr" COPYING.LESSER COPYING AUTHORS
install_notices flint "$flint" LICENSE gpl-2.0.txt AUTHORS
for dsc in *.dsc; do
  printf '%s %s sha256:%s\n' "$(sed -n 's/^Source: //p' "$dsc")" "$(sed -n 's/^Version: //p' "$dsc")" \
    "$(sha256sum "$dsc" | cut -d' ' -f1)"
done >"$licences/sources.txt"
dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
  >"$licences/compiler.txt"

touch "$prefix/.complete"
log "done"
echo "$prefix"
