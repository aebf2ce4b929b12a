#!/usr/bin/env bash
# The folder of licences that the Windows zip and installer carry whole: the licence texts and
# copyright notices of the libraries in tools/mingw-libs.sh's prefix, where their sources are,
# and, for each program that links them statically, its own object code and the link command,
# so that a user can link it with another version of them.
# Usage: licence-folder.sh BUILD-WIN LIBS-PREFIX [FOLDER]   (FOLDER: BUILD-WIN/licences)
# RELINK_TESTS=1 makes kits for the test programs too, so that a test can relink one.
set -euo pipefail
build=$(cd "$1" && pwd)
libs=$2
folder=${3:-$build/licences}
rm -rf "$folder"
mkdir -p "$folder"
cp -r "$libs/share/licences/." "$folder/"
sed 's/$/\r/' "$(dirname "$0")/../data/licences-readme.txt" >"$folder/README.txt"

# A program's kit: its objects, the project's libraries it links, and link.rsp, whose library
# paths into the prefix become -l options for the user's own build of them.
relink_kit() {
  local dir=$1 name=$2 kit=$folder/relink/$2 word lib
  local -a words
  read -ra words <"$dir/linkLibs.rsp"
  [ -f "$dir/objects.a" ] || {
    echo "licence-folder.sh: $name has no objects.a to relink with" >&2
    return 1
  }
  mkdir -p "$kit"
  cp "$dir/objects.a" "$kit/$name-objects.a"
  {
    printf '%s\n' -static -Wl,--whole-archive "$name-objects.a" -Wl,--no-whole-archive
    for word in "${words[@]}"; do
      # CMake quotes a path with characters such as '+' in it.
      word=${word#\"}
      word=${word%\"}
      case "$word" in
        "$libs"/lib/lib*.a)
          lib=${word##*/lib}
          echo "-l${lib%.a}" ;;
        -*) echo "$word" ;;
        *.a)
          cp "$dir/../../$word" "$kit/"
          basename "$word" ;;
        *) echo "$word" ;;
      esac
    done
  } >"$kit/link.rsp"
}

# Every program of the build that links a library of the prefix.
find "$build" -path '*/CMakeFiles/*.dir/linkLibs.rsp' | sort | while read -r link; do
  grep -qF "$libs/lib/" "$link" || continue
  dir=$(dirname "$link")
  name=$(basename "$dir" .dir)
  [[ $name != test_* ]] || [ "${RELINK_TESTS:-}" = 1 ] || continue
  relink_kit "$dir" "$name"
done
