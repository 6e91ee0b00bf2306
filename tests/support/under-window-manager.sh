#!/usr/bin/env bash
# Runs a test program as on a user's desktop: on a virtual X display of its
# own, under a real window manager, which frames and places the program's
# windows as it will at work.
#   under-window-manager.sh WM [WIDTHxHEIGHT] -- PROGRAM [ARGS...]
# Exits 77 (skipped) when the display server or the window manager is not
# installed.
set -u
wm=$1
shift
size=1366x768
if [ "${1:-}" != "--" ]; then
  size=$1
  shift
fi
shift
for tool in Xvfb xprop "$wm"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done
dir=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
for _ in $(seq 1 200); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  cat "$dir/xvfb.log"
  echo "the virtual display did not start"
  exit 1
fi
export DISPLAY=":$(head -1 "$dir/display")"
# The window manager keeps its settings in a home of its own.
HOME="$dir" "$wm" >"$dir/wm.log" 2>&1 &
pids+=($!)
# Up once it says what it supports and has published the room its panels
# leave.
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_FRAME_EXTENTS \
    && xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && break
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
