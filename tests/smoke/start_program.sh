#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for the main window's
# title, then ends the program.
set -u
program="$1"
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  program="$1"
  export QT_QPA_PLATFORM=xcb
  "$program" &
  pid=$!
  for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -qF "\"Serevane - {HaloCE Init Mode}\""; then
      kill "$pid"; wait "$pid" 2>/dev/null
      echo "main window appeared"
      exit 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before its window appeared" >&2
      exit 1
    fi
    sleep 0.2
  done
  kill "$pid"
  echo "no window titled \"Serevane - {HaloCE Init Mode}\"" >&2
  exit 1' bash "$program"
