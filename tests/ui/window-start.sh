#!/usr/bin/env bash
# The real program's window where its start meets a hostile environment: no display, a display
# that cannot be reached, a parameter that is no project file or holds values that cannot be used,
# a FIFO or a device among the pictures. Each start ends within seconds: without a window system
# in one line and status 1, otherwise with the window, the message the operator reads, and (for a
# refused parameter) the state of a plain start. The probe stands in for the event loop and prints what the window shows.
# Usage: window-start.sh PROGRAM PROBE
set -euo pipefail
build=$(dirname "$(realpath "$1")")
probe=$(realpath "$2")
fail() { echo "window-start: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the program's folder, so that its pictures can be replaced.
mkdir -p "$work/app/images" "$work/run" "$work/jobs" "$work/etc"
chmod 700 "$work/run"
cp "$build/tectoplan" "$build/libtectoplan-ui.so" "$build/libtectoplan-core.so" "$work/app/"
cp "$build"/images/*.wmf "$work/app/images/"
program=$work/app/tectoplan
limit=10 # seconds a start may take

# Runs the program in the jobs folder with a clean environment and the given settings and
# arguments; its status, standard output and standard error land in $status, out and err.
start() {
  local settings=()
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  status=0
  (cd "$work/jobs" && env -i PATH="$PATH" HOME="$work" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work/run" \
    XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/etc" "${settings[@]}" \
    timeout "$limit" "$program" "$@" >"$work/out" 2>"$work/err") || status=$?
  [[ $status != 124 ]] || fail "${settings[*]} $*: no end within $limit s"
}

# Without a window system: one line on standard error, in the interface language, and status 1.
no_display=$(for n in $(seq 90 199); do [[ -e /tmp/.X11-unix/X$n ]] || { echo ":$n"; break; }; done)
while IFS='|' read -r what setting language line; do
  if [[ -n $setting ]]; then start "$setting" -- "$language"; else start -- "$language"; fi
  [[ $status == 1 ]] || fail "$what: status $status, 1 expected: $(cat "$work/err")"
  [[ ! -s $work/out ]] || fail "$what: something on standard output: $(cat "$work/out")"
  [[ $(cat "$work/err") == "$line" ]] || fail "$what: said $(cat "$work/err")"
done <<EOF
no display||-L:en|tectoplan: there is no display for the window (DISPLAY and WAYLAND_DISPLAY are not set); use -A to run unattended
no display, Polish||-L:pl|tectoplan: brak ekranu dla okna (nie ustawiono DISPLAY ani WAYLAND_DISPLAY); użyj -A, aby pracować bez okna
a display without a server|DISPLAY=$no_display|-L:en|tectoplan: cannot open the window: the window system did not start (DISPLAY=$no_display); use -A to run unattended
a platform Qt does not have|QT_QPA_PLATFORM=nowhere|-L:en|tectoplan: cannot open the window: the window system did not start (QT_QPA_PLATFORM=nowhere); use -A to run unattended
EOF

# A platform that needs no display opens the window without one.
window() { start QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" -- -L:en "$@"; }
window
[[ $status == 0 ]] || fail "offscreen without a display: status $status: $(cat "$work/err")"
grep -q '^title=Tectoplan ' "$work/out" || fail "offscreen without a display: no window"
grep -q '^message=' "$work/out" && fail "a plain start shows a message: $(cat "$work/out")"
grep -E '^(field |panel-type=)' "$work/out" >"$work/plain"
grep -q '^panel-type=$' "$work/plain" || fail "a plain start chose a panel type"

# A parameter that is no project file: the message, and the window as a plain start leaves it.
printf 'IN;SP1;PU0,0;\r\n' >"$work/jobs/gutter.plt"
: >"$work/jobs/empty.tcj"
mkfifo "$work/jobs/job.tcj"
while IFS='|' read -r parameter message; do
  window "$parameter"
  [[ $status == 0 ]] || fail "$parameter: status $status: $(cat "$work/err")"
  grep -qxF "message=$message" "$work/out" || fail "$parameter: $(grep '^message=' "$work/out")"
  diff <(grep -E '^(field |panel-type=)' "$work/out") "$work/plain" >&2 ||
    fail "$parameter: the window is not as a plain start leaves it"
done <<EOF
./gutter.plt|./gutter.plt is not a project file: it has no [Project] section
./empty.tcj|./empty.tcj is not a project file: it has no [Project] section
./job.tcj|Unable to read the project file ./job.tcj: it is a FIFO (named pipe), not a file
EOF

# A project with values that cannot be used opens, and one message names each with its text.
printf '[Project]\r\nPanel type=1\r\nPanel length=50O\r\nVertex A=6O\r\n' >"$work/jobs/typo.tcj"
window ./typo.tcj
[[ $status == 0 ]] || fail "typo.tcj: status $status: $(cat "$work/err")"
grep -qx 'panel-type=Flat' "$work/out" || fail "typo.tcj was not opened: $(cat "$work/out")"
grep -qxF 'message=Some values in ./typo.tcj could not be read and were replaced:\nVertex A = "6O", read as 0\nPanel length = "50O", read as 1000' \
  "$work/out" || fail "typo.tcj: $(grep '^message=' "$work/out")"

# A picture that is no file: the window appears with the picture's message.
picture=$work/app/images/FoamBlockLayout_1.wmf
while IFS='|' read -r what make reason; do
  rm -f "$picture"
  eval "$make"
  window
  [[ $status == 0 ]] || fail "$what: status $status: $(cat "$work/err")"
  grep -q '^title=Tectoplan ' "$work/out" || fail "$what: no window"
  grep -qxF "message=Unable to read the picture $picture: $reason" "$work/out" ||
    fail "$what: $(grep '^message=' "$work/out")"
done <<'EOF'
a FIFO among the pictures|mkfifo "$picture"|it is a FIFO (named pipe), not a file
a picture linked to /dev/zero|ln -s /dev/zero "$picture"|it is a device, not a file
EOF

echo "window-start: every start ended within $limit s with its message"
