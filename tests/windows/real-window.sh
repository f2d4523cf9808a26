#!/usr/bin/env bash
# The real tectoplan.exe under Xvfb and Wine, as an operator starts it with a project: the window
# appears within seconds at the design's client size with the project's type and both pictures
# drawn, in English and in Polish; its renders go to RENDERS/window-win32-LANG-gutter.png.
# Usage: real-window.sh BUILD_DIR SOURCE_DIR RENDERS
set -euo pipefail
build=$1 source=$2 renders=$3
mkdir -p "$renders"
# Without a window manager Wine draws the frame and the caption itself, as Windows does.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
fail() { echo "real-window: $*" >&2; exit 1; }

for language in en pl; do
  out=$(mktemp)
  (cd "$source/examples" && wine "$build/tectoplan.exe" -L:$language gutter.tcj) &
  app=$!
  wine "$build/tests/win32ui/window-probe.exe" 20 "$renders/window-win32-$language-gutter.png" \
    | tr -d '\r' >"$out" || { cat "$out"; fail "$language: the window did not appear"; }
  wait $app || fail "$language: tectoplan.exe ended with status $?"
  cat "$out"
  grep -qx 'client=794x454' "$out" || fail "$language: client area"
  grep -qx 'ended status=0' "$out" || fail "$language: the program did not end when closed"
  grep -qx 'list=2' "$out" || fail "$language: the gutter project is not shown"
  [[ $(grep -c '^picture=.* drawn=[1-9]' "$out") == 2 ]] || fail "$language: pictures not drawn"
  case $language in
    en) grep -qx 'caption=Tectoplan (version: 1.2.0.0)' "$out" || fail "caption" ;;
    pl) grep -qx 'caption=Tectoplan (wersja: 1.2.0.0)' "$out" || fail "caption" ;;
  esac
  rm -f "$out"
done
echo "real-window: both languages shown, renders in $renders"
