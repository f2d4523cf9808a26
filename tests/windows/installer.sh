#!/usr/bin/env bash
# The MSI in a Wine prefix of its own: installed quietly, the installed program's unattended run
# on every golden project byte for byte, a project opened through the .tcj file type (under
# Xvfb), a newer installer replacing it, and the uninstall leaving nothing of what it installed.
# (Under Wine the Start-menu entry lands in a per-user folder even for a per-machine install:
# that folder is not looked at.)
# Run under Xvfb: the prefix's first program starts Wine's desktop, which needs the display.
# Usage: installer.sh BUILD_DIR MSI GOLDEN_DIR
set -euo pipefail
build=$1 msi=$2 golden=$3
fail() { echo "installer: $*" >&2; exit 1; }

export WINEPREFIX=$build/wine-installer
rm -rf "$WINEPREFIX"
wine wineboot --init >/dev/null 2>&1
wineserver --wait
work=$(mktemp -d)
trap 'rm -rf "$work"; wineserver -k || true' EXIT
folder="$WINEPREFIX/drive_c/Program Files/Corvana/Tectoplan"
installed='C:\Program Files\Corvana\Tectoplan'
products() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -c 'DisplayName.*REG_SZ.*Tectoplan' || true
}

cp "$msi" "$work/tectoplan.msi"
(cd "$work" && wine msiexec /i tectoplan.msi /qn /l*v install.log) || fail "install failed"
for file in tectoplan.exe tectoplan-cli.exe tectoplan-view.exe images/Panel_Empty.wmf \
  images/FoamBlockLayout_3.wmf; do
  [[ -f "$folder/$file" ]] || fail "not installed: $file"
done
[[ $(ls "$folder/images" | wc -l) == 10 ]] || fail "not ten pictures"
[[ $(products) == 1 ]] || fail "not one product installed"
wine reg query 'HKLM\Software\Classes\.tcj' | tr -d '\r' | grep -q 'Corvana.Tectoplan.Project' ||
  fail "no .tcj file type"

# The installed program as a script calls it, on every golden project, from the project's folder.
for project in "$golden"/*.tcj; do
  name=$(basename "$project" .tcj)
  cp "$project" "$work/job.tcj"
  (cd "$work" && wine "$installed\\tectoplan-cli.exe" -A '-I:.\job.tcj' '-O:.\job.plt') ||
    fail "$name: the run failed"
  cmp "$work/job.plt" "$golden/$name.plt" || fail "$name: not the golden program"
  echo "installed program: $name.plt identical"
done

# A double click on a project: the file type opens it in the window.
cp "$golden/gutter-2-layers.tcj" "$work/job.tcj"
(cd "$work" && wine start job.tcj)
wine "$build/tests/win32ui/window-probe.exe" 20 | tr -d '\r' >"$work/probe.txt" ||
  { cat "$work/probe.txt"; fail "no window for job.tcj"; }
cat "$work/probe.txt"
grep -qx 'list=2' "$work/probe.txt" || fail "the window does not show the gutter project"
grep -qx 'field=2' "$work/probe.txt" || fail "the window does not show the project's two layers"
grep -qx 'ended status=0' "$work/probe.txt" || fail "the window's program did not end well"

# A newer installer (1.2.N+1) replaces the installed one: one product afterwards.
version=$(grep -o 'Version="[0-9.]*"' "$build/Tectoplan.wxs" | head -1 | tr -dc '0-9.')
newer=${version%.*}.$((${version##*.} + 1))
sed "0,/Version=\"$version\"/s//Version=\"$newer\"/" "$build/Tectoplan.wxs" >"$work/newer.wxs"
(cd "$build" && wixl --arch x64 -o "$work/newer.msi" "$work/newer.wxs" 2>/dev/null)
(cd "$work" && wine msiexec /i newer.msi /qn) || fail "the newer installer failed"
[[ $(products) == 1 ]] || fail "the newer installer did not replace the older one"

(cd "$work" && wine msiexec /x newer.msi /qn /l*v uninstall.log) || fail "uninstall failed"
[[ ! -e "$WINEPREFIX/drive_c/Program Files/Corvana" ]] ||
  fail "left behind: $(find "$WINEPREFIX/drive_c/Program Files/Corvana")"
[[ $(products) == 0 ]] || fail "still registered"
! wine reg query 'HKLM\Software\Classes\.tcj' >/dev/null 2>&1 || fail "the .tcj file type is left"
! wine reg query 'HKLM\Software\Classes\Corvana.Tectoplan.Project' >/dev/null 2>&1 ||
  fail "the project file type is left"
echo "installer: installed, ran, opened, replaced and removed"
