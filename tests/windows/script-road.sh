#!/usr/bin/env bash
# The road of scripts: each program's subsystem is the one docs/windows.md names, and
# tectoplan-cli.exe called from a batch file under Wine's cmd gives the caller its message, its
# exit status and the program's bytes on standard output (redirected and piped).
# Usage: script-road.sh BUILD_DIR GOLDEN_DIR
set -euo pipefail
build=$1 golden=$2
fail() { echo "script-road: $*" >&2; exit 1; }

subsystem() { x86_64-w64-mingw32-objdump -p "$build/$1" | awk '$1 == "Subsystem" {print $3, $4}'; }
[[ $(subsystem tectoplan.exe) == "(Windows GUI)" ]] || fail "tectoplan.exe: $(subsystem tectoplan.exe)"
[[ $(subsystem tectoplan-cli.exe) == "(Windows CUI)" ]] || fail "tectoplan-cli.exe: $(subsystem tectoplan-cli.exe)"
[[ $(subsystem tectoplan-view.exe) == "(Windows CUI)" ]] || fail "tectoplan-view.exe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program in a folder of its own, as installed; the script in a job's folder names it by its
# full path (the installer adds nothing to PATH).
mkdir "$work/app" "$work/job"
cp "$build/tectoplan-cli.exe" "$work/app/"
cp "$golden/gutter-2-layers.tcj" "$work/job/job.tcj"
cd "$work/job"
cli=$(winepath -w "$work/app/tectoplan-cli.exe" 2>/dev/null)
# The two lines a script has: the run, then its status.
printf '%s\r\n' "\"$cli\" -A -I:missing.tcj" 'echo status=%ERRORLEVEL%' >missing.bat
wine cmd /c missing.bat >out.txt 2>&1 || true
tr -d '\r' <out.txt >missing.txt
cat missing.txt
grep -q '^tectoplan: .*missing\.tcj' missing.txt || fail "no message naming missing.tcj"
grep -qF "for the current folder write .\\missing.tcj" missing.txt || fail "the message does not say how to name the current folder"
grep -qx 'status=1' missing.txt || fail "the exit status does not reach the script"

# Standard output redirected by cmd, and a pipe: the golden bytes, no CR added.
printf '%s\r\n' "\"$cli\" -A -I:.\\job.tcj > out.plt" 'echo status=%ERRORLEVEL%' >out.bat
wine cmd /c out.bat | tr -d '\r' | grep -qx 'status=0' || fail "the run to standard output failed"
cmp out.plt "$golden/gutter-2-layers.plt" || fail "redirected output differs from the golden program"
printf '%s\r\n' "@\"$cli\" -A -I:.\\job.tcj" >pipe.bat
wine cmd /c pipe.bat | cmp - "$golden/gutter-2-layers.plt" ||
  fail "piped output differs from the golden program"
echo "script-road: subsystems, message, status and bytes as documented"
