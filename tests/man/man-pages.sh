#!/usr/bin/env bash
# The manual pages as a user gets them: installed from the build folder, found by man in the
# Russian and the English tree, rendered without a groff warning and with their Cyrillic
# intact, and naming every option that tavrel-solve's help names.
# Usage: man-pages.sh BUILD_DIR TAVREL_SOLVE
set -euo pipefail
build=$1 solve=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root" >/dev/null
mandir=$root/share/man
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# $1 page, $2 language for man -L ("" for the default tree), $3 a heading it must show.
render() {
  local page=$1 language=$2 heading=$3 out err
  out=$(mktemp -p "$root") err=$(mktemp -p "$root")
  MANPATH=$mandir MANWIDTH=100 MANROFFOPT=-ww LC_ALL=C.UTF-8 \
    man ${language:+-L "$language"} "$page" >"$out" 2>"$err" || fail "$page ($language): man failed"
  [ -s "$err" ] && fail "$page ($language): $(head -3 "$err")"
  grep -q "$heading" "$out" || fail "$page ($language): no «$heading»"
  # Nothing replaced on the way: no question marks or replacement characters for letters.
  grep -q $'\xef\xbf\xbd' "$out" && fail "$page ($language): a replacement character"
  cat "$out"
}

for page in tavrel tavrel-solve; do
  [ -f "$mandir/man1/$page.1" ] || fail "$page.1 not installed into man1"
  [ -f "$mandir/en/man1/$page.1" ] || fail "$page.1 not installed into en/man1"
  render "$page" "" "ОПИСАНИЕ" >/dev/null
  render "$page" en "DESCRIPTION" >/dev/null
done

# Every option of the help, in both pages of the tool.
ru=$(render tavrel-solve "" "ПАРАМЕТРЫ")
en=$(render tavrel-solve en "OPTIONS")
options=$("$solve" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "tavrel-solve --help names no option"
for option in $options; do
  grep -q -- "$option" <<<"$ru" || fail "the Russian page lacks $option"
  grep -q -- "$option" <<<"$en" || fail "the English page lacks $option"
done
exit $status
