#!/bin/sh
# Runs a test program on an X display of its own (a fresh Xvfb), so that what
# it does there (full screen, a window manager, dialogs nobody answers) never
# meets the windows of other tests. --screen gives the desktop's size
# (1280x1024 unless told); --wm starts a window manager on it first: twm
# (ignores full-screen requests) or openbox (carries them out). Exit code 77
# (skipped) when Xvfb or the window manager is missing.
#
#   own-display.sh [--screen WxH] [--wm twm|openbox] program [arguments...]
set -u

screen=1280x1024
wm_name=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --wm) wm_name="$2"; shift 2 ;;
    *) break ;;
  esac
done
command -v Xvfb >/dev/null 2>&1 || { echo "own-display: no Xvfb, skipped"; exit 77; }
case "$wm_name" in
  ""|twm|openbox) ;;
  *) echo "own-display: unknown window manager $wm_name"; exit 1 ;;
esac
if [ -n "$wm_name" ] && ! command -v "$wm_name" >/dev/null 2>&1; then
  echo "own-display: no $wm_name, skipped"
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
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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

case "$wm_name" in
  twm)
    # Its own settings name the one font every X server has built in: twm
    # ends at once when the fonts of its system settings are not installed.
    for what in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do
      echo "$what \"fixed\""
    done >"$work/twmrc"
    twm -f "$work/twmrc" >"$work/wm.log" 2>&1 &
    wm=$!
    ;;
  openbox)
    # Its settings in a home of its own: none of the user's are read.
    HOME="$work" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm=$!
    ;;
esac

"$@"
status=$?
exit $status
