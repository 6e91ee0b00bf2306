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
for tool in Xvfb xprop xmessage "$wm"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done
dir=$(mktemp -d)
pids=()
# The window manager goes before its display (one that loses its display
# may not end by itself); what does not end in two seconds is killed.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  for _ in $(seq 1 40); do
    alive=0
    for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive=1; done
    [ "$alive" -eq 0 ] && break
    sleep 0.05
  done
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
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
# Up once it frames a window (a window shown before it manages windows
# would stay unframed) and the room its panels leave has settled (a taskbar
# takes its room a while after the window manager is up).
xmessage -title under-window-manager-probe "" >/dev/null 2>&1 &
probe=$!
for _ in $(seq 1 400); do
  xprop -name under-window-manager-probe _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
  sleep 0.05
done
kill "$probe" 2>/dev/null
last=""
same=0
for _ in $(seq 1 100); do
  area=$(xprop -root _NET_WORKAREA 2>/dev/null)
  if [ -n "$area" ] && [ "$area" = "$last" ]; then
    same=$((same + 1))
    [ "$same" -ge 3 ] && break
  else
    same=0
  fi
  last=$area
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
