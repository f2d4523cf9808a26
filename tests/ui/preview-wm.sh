#!/usr/bin/env bash
# The preview window as a window manager (openbox) shows it, on a 1024x768 and a 1280x800 screen
# with the main window at each edge of the screen: the preview lies wholly on the screen, stays
# above the main window after a click into a field, and leaves the keyboard in the main window;
# moved by the operator, closed and opened again, it comes back where the operator put it.
# Usage: preview-wm.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
if [[ ${2:-} != --on-display ]]; then
  for screen in 1024x768 1280x800; do
    xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$program" --on-display "$screen"
  done
  echo "preview-wm: the preview stays on the screen and above the main window"
  exit 0
fi
screen=$3
screen_width=${screen%x*} screen_height=${screen#*x}
work=$(mktemp -d)
export HOME=$work LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
pid=
trap 'kill $pid $wm 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
fail() { echo "preview-wm ($screen, $edge): $*" >&2; cat "$work/out.log" >&2; exit 1; }
# Runs the command until it succeeds, for 10 s at the most: the window manager answers in its own
# time, the slower the busier the machine.
wait_until() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The frame of a window on the screen: left top width height, from its client area and the
# frame the window manager put around it.
frame_of() {
  local window=$1 x y w h
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
  local extents
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r el er et eb <<<"$extents"
  echo $((x - el)) $((y - et)) $((w + el + er)) $((h + et + eb))
}

# The stacking order of the managed windows, bottom first.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }

# Clicks the View menu's item in the main window (the menu bar's second entry).
open_preview() {
  xdotool mousemove --window "$main" 45 8 click 1
  sleep 0.4
  xdotool key --delay 80 Down Return
}

for edge in left right top bottom; do
  "$program" -L:en >"$work/out.log" 2>&1 &
  pid=$!
  main=$(timeout 20 xdotool search --sync --name '^Tectoplan \(version' | head -1) ||
    fail "no main window"
  sleep 0.3
  read -r _ _ fw fh < <(frame_of "$main")
  read -r el er et eb < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  case $edge in
    left) fx=0 fy=$(((screen_height - fh) / 2)) ;;
    right) fx=$((screen_width - fw)) fy=$(((screen_height - fh) / 2)) ;;
    top) fx=$(((screen_width - fw) / 2)) fy=0 ;;
    bottom) fx=$(((screen_width - fw) / 2)) fy=$((screen_height - fh)) ;;
  esac
  # wmctrl places the client area; the frame lies around it.
  wmctrl -i -r "$main" -e "0,$((fx + el)),$((fy + et)),-1,-1"
  at() { [[ $(frame_of "$1" | cut -d' ' -f1-2) == "$2 $3" ]]; }
  wait_until at "$main" "$fx" "$fy" || fail "main window at $(frame_of "$main"), not at $fx,$fy"
  sleep 0.3  # the program learns where its window now is

  open_preview
  preview=$(timeout 10 xdotool search --sync --onlyvisible \
    --name '^Tectoplan - Cutting program preview$' | head -1) || fail "no preview window"
  framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; }
  wait_until framed "$preview" || fail "the preview has no frame"
  sleep 0.3
  read -r px py pw ph < <(frame_of "$preview")
  ((px >= 0 && py >= 0 && px + pw <= screen_width && py + ph <= screen_height)) ||
    fail "preview at $px,$py ${pw}x$ph is not wholly on the screen"
  [[ $(xdotool getactivewindow) == "$main" ]] || fail "the preview took the keyboard"

  # A click into the layer count field: the main window is active, the preview still above it.
  xdotool mousemove --window "$main" 545 115 click 1
  active() { [[ $(xdotool getactivewindow) == "$1" ]]; }
  wait_until active "$main" || fail "the click did not reach the main window"
  sleep 0.3
  order=$(stacking)
  [[ $order =~ $(printf '0x%x' "$main").*$(printf '0x%x' "$preview") ]] ||
    fail "the preview is not above the main window: $order"

  # Moved by the operator, closed and opened again: where the operator put it.
  read -r pel _ pet _ < <(xprop -id "$preview" _NET_FRAME_EXTENTS | sed "s/.*= //; s/,//g")
  wmctrl -i -r "$preview" -e "0,$((30 + pel)),$((40 + pet)),-1,-1"
  wait_until at "$preview" 30 40 || fail "the preview did not move: $(frame_of "$preview")"
  sleep 0.3
  wmctrl -i -c "$preview"
  gone() { ! xdotool search --onlyvisible --name '^Tectoplan - Cutting program preview$' >/dev/null; }
  wait_until gone || fail "the preview did not close"
  open_preview
  preview=$(timeout 10 xdotool search --sync --onlyvisible --name \
    '^Tectoplan - Cutting program preview$' | head -1) || fail "the preview did not open again"
  wait_until framed "$preview" && wait_until at "$preview" 30 40 ||
    fail "reopened at $(frame_of "$preview"), not where the operator put it (30,40)"

  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
done
