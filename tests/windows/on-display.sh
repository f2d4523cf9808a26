#!/usr/bin/env bash
# Runs a command that makes windows under Wine on an X display. make test-windows starts one
# Xvfb for all of its tests and says so in TECTOPLAN_TEST_DISPLAY: Wine's desktop belongs to
# whichever process of the prefix first needs it, so a test started alone on an Xvfb of its own
# can find the desktop already made by a program of another test, without that display, and no
# window can then be created. Run by hand without that variable, it starts an Xvfb of its own.
# Usage: on-display.sh COMMAND [ARGS...]
set -euo pipefail
if [[ -n ${TECTOPLAN_TEST_DISPLAY:-} && -n ${DISPLAY:-} ]]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
