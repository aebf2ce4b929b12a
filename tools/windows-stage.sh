#!/usr/bin/env bash
# The files a Windows package carries, into a folder of their own: the programs stripped of
# their symbols, README.txt for the Windows user (CR LF), and the folder of licence texts whole
# when there is one. Usage: windows-stage.sh WIN_BUILD STAGE [LICENCES]
set -euo pipefail
build=$1 stage=$2 licences=${3:-}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
rm -rf "$stage"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/tavrel-solve.exe" "$build/bin/tavrel-solve.exe"
# Lines for the window program and for the licences only where the package has them.
window='/^@WINDOW@/d' licence='/^@LICENCES@/d'
if [ -f "$build/bin/tavrel.exe" ]; then
  x86_64-w64-mingw32-strip -o "$stage/tavrel.exe" "$build/bin/tavrel.exe"
  window='s/^@WINDOW@//'
fi
if [ -n "$licences" ] && [ -d "$licences" ] && [ -n "$(ls -A "$licences")" ]; then
  cp -r "$licences" "$stage/licences"
  licence='s/^@LICENCES@//'
fi
sed "$window; $licence; s/@VERSION@/$version/; s/$/\r/" "$(dirname "$0")/../data/windows-readme.txt" \
  >"$stage/README.txt"
echo "$version"
