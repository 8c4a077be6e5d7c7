#!/bin/sh
# Runs a test program on an X display of its own (a fresh Xvfb), so that what
# it does there (full screen, a window manager, dialogs nobody answers) never
# meets the windows of other tests. With --twm the twm window manager runs on
# it first. Exit code 77 (skipped) when Xvfb or twm is missing.
#
#   own-display.sh [--twm] program [arguments...]
set -u

with_twm=0
if [ "${1:-}" = "--twm" ]; then
  with_twm=1
  shift
fi
command -v Xvfb >/dev/null 2>&1 || { echo "own-display: no Xvfb, skipped"; exit 77; }
if [ $with_twm -eq 1 ] && ! command -v twm >/dev/null 2>&1; then
  echo "own-display: no twm, skipped"
  exit 77
fi

work=$(mktemp -d)
server=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number itself and writes it when ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "own-display: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
  fi
  sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY

if [ $with_twm -eq 1 ]; then
  # Its own settings name the one font every X server has built in: twm
  # ends at once when the fonts of its system settings are not installed.
  for what in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do
    echo "$what \"fixed\""
  done >"$work/twmrc"
  twm -f "$work/twmrc" >"$work/twm.log" 2>&1 &
  wm=$!
fi

"$@"
status=$?
exit $status
