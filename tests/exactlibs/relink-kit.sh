#!/usr/bin/env bash
# The licence folder's relink kit is enough to link a program with the libraries anew: the kit
# of test_exactlibs is linked against the prefix's libraries and the result run under Wine.
# Usage: relink-kit.sh BUILD-WIN LIBS-PREFIX CXX
set -euo pipefail
build=$1 libs=$2 cxx=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "$build/relink-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
RELINK_TESTS=1 "$root/tools/licence-folder.sh" "$build" "$libs" "$scratch/licences"
for file in README.txt sources.txt gmp/COPYING.LESSERv3 mpfr/COPYING.LESSER flint/LICENSE \
  flint/copyright; do
  [ -s "$scratch/licences/$file" ] || { echo "missing from the licence folder: $file" >&2; exit 1; }
done
kit=$scratch/licences/relink/test_exactlibs
! grep -F "$libs" "$kit/link.rsp" || { echo "link.rsp names the build's own libraries" >&2; exit 1; }
(cd "$kit" && "$cxx" @link.rsp -L "$libs/lib" -o relinked.exe)
TAVREL_WINE_ROOT=$build/wine "$root/tools/wine-run.sh" "$kit/relinked.exe" --gtest_brief=1
