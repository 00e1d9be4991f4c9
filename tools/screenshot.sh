#!/usr/bin/env bash
# Saves a picture of the main window, filled in as a user would fill it.
#
#   tools/screenshot.sh [PROGRAM] [OUTPUT]
#
# PROGRAM is the built program (default build/vornu-frontend), OUTPUT the PNG
# to write (default docs/screenshot.png). Builds nothing. Needs Xvfb, xdotool
# and ImageMagick's import; the program runs on a private X server.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--inside-x" ]; then
  program=$2 output=$3
  folder=$(mktemp -d "${TMPDIR:-/tmp}/vornu-screenshot.XXXXXX")
  (cd "$folder" && exec "$program") >/dev/null 2>&1 &
  app=$!
  trap 'kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true; rm -rf "$folder"' EXIT

  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vornu$' | head -n1)
  [ -n "$window" ] || { echo "the program opened no window" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
  # Client coordinates inside the controls, from the window's layout.
  click 180 34 && xdotool type --delay 0 "Alice's Adventures in Wonderland"
  click 100 82 && xdotool type --delay 0 "Lewis Carroll"
  click 288 82 && xdotool type --delay 0 "Macmillan"
  click 60 134 && xdotool key Down Down Down Down Down Down Down Down Down Down # "Children's Books"
  click 288 130 && xdotool type --delay 0 "Fantasy"
  click 225 178 # Ignore Errors
  sleep 1 # let the toolkit draw what it was sent
  import -window "$window" "$output"
  exit 0
fi

program=$(realpath -m "${1:-$root/build/vornu-frontend}")
output=$(realpath -m "${2:-$root/docs/screenshot.png}")
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
"$root/tests/xvfb-run-test.sh" "$0" --inside-x "$program" "$output"
echo "saved $output"
