#!/usr/bin/env bash
# The Windows installer under Wine, in a prefix of its own: installed silently, its files,
# Start-menu link and HKCU keys checked, the programs stripped and not importing what only
# Windows 10 has; uninstalled and checked gone. Then, with the prefix set to Windows 7, the
# tool and the installer refuse to run and say why.
# Usage: installer.sh INSTALLER (exit status 77, a skip, when it has not been built)
set -euo pipefail
installer=$1
[ -f "$installer" ] || { echo "no installer at $installer: make windows-installer" >&2; exit 77; }

root=${TAVREL_WINE_ROOT:?}
export WINEPREFIX=$root/installer
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
run() { setarch "$(uname -m)" -R wine "$@" </dev/null; }
mkdir -p "$root"
exec 9>"$root/.installer.lock"
flock 9
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  setarch "$(uname -m)" -R wineboot --init </dev/null >/dev/null 2>&1 9>&-
  wineserver --wait
fi
# The programs need Windows 10, and a new prefix says it is Windows 7.
win10() { run reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1; }
win10
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
unix() { winepath -u "$(run cmd /c echo "$1" | tr -d '\r"')" 2>/dev/null; }
key() { run reg query "$1" >/dev/null 2>&1; }

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel'
application_key='HKCU\Software\Classes\Applications\tavrel.exe'
dir=$(unix '%LOCALAPPDATA%\Programs\Tavrel')
link=$(unix '%APPDATA%\Microsoft\Windows\Start Menu\Programs')/Tavrel.lnk
windir=$(run cmd /c echo '%LOCALAPPDATA%\Programs\Tavrel' | tr -d '\r"')

run "$(winepath -w "$installer")" /S || fail "the silent install failed"
for file in tavrel.exe tavrel-solve.exe README.txt uninstall.exe; do
  [ -f "$dir/$file" ] || fail "$file is not in $dir"
done
[ -d "$dir/licences" ] || fail "the licences are not in $dir"
[ -f "$link" ] || fail "no Start-menu link"
key "$uninstall_key" || fail "no $uninstall_key"
key "$application_key\\shell\\open\\command" || fail "no $application_key"
run reg query "$application_key\\SupportedTypes" 2>/dev/null | grep -q '\.csv' ||
  fail "tavrel.exe does not open .csv files"
for exe in tavrel.exe tavrel-solve.exe; do
  [ -f "$dir/$exe" ] || continue
  x86_64-w64-mingw32-nm "$dir/$exe" 2>&1 | grep -q 'no symbols' || fail "$exe is not stripped"
  x86_64-w64-mingw32-objdump -p "$dir/$exe" | grep -qi 'api-ms-win-core-synch' &&
    fail "$exe imports the wait on an address, which only newer systems have"
done
run "$dir/tavrel-solve.exe" --version | grep -q 'tavrel-solve (Tavrel)' ||
  fail "the installed tavrel-solve.exe does not run"

# The uninstaller runs in place with _?=, so it returns when it is done, and stays itself.
run "$dir/uninstall.exe" /S "_?=$windir" || fail "the silent uninstall failed"
for file in tavrel.exe tavrel-solve.exe README.txt licences; do
  [ -e "$dir/$file" ] && fail "$file is left in $dir"
done
[ -e "$link" ] && fail "the Start-menu link is left"
key "$uninstall_key" && fail "$uninstall_key is left"
key "$application_key" && fail "$application_key is left"
rm -f "$dir/uninstall.exe"
rmdir "$dir" 2>/dev/null || true

# Below Windows 10: the tool says so and stops, and the installer installs nothing.
run reg add 'HKCU\Software\Wine' /v Version /d win7 /f >/dev/null 2>&1
stage=$(mktemp -d)
cp "$(dirname "$installer")/bin/tavrel-solve.exe" "$stage/" 2>/dev/null || true
if [ -f "$stage/tavrel-solve.exe" ]; then
  set +e
  message=$(run "$stage/tavrel-solve.exe" --version 2>&1 >/dev/null)
  code=$?
  set -e
  [ "$code" -eq 2 ] || fail "on Windows 7 the tool ended with $code, not 2"
  grep -q 'Для Tavrel нужна Windows 10 или новее' <<<"$message" ||
    fail "on Windows 7 the tool said «$message»"
fi
rm -rf "$stage"
run "$(winepath -w "$installer")" /S && fail "the installer ran on Windows 7"
[ -e "$dir/tavrel.exe" ] && fail "the installer installed on Windows 7"
win10
exit $status
