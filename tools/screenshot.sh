#!/usr/bin/env bash
# Saves a picture of the main window, filled in as a user would fill it.
#
#   tools/screenshot.sh [PROGRAM] [OUTPUT]
#
# PROGRAM is the built program (default build/vornu-frontend), OUTPUT the PNG
# to write (default docs/screenshot.png). Builds nothing. It clicks where the
# end-to-end tests click: the points come from the shared layout table of the
# tests (tests/support/MainWindowReference.h), printed by the tests' build
# (tools/build.sh --tests) as tests/support/screen-points next to PROGRAM.
# Needs Xvfb, xdotool and ImageMagick's import; the program runs on a private
# X server.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--inside-x" ]; then
  program=$2 output=$3 points=$4
  folder=$(mktemp -d "${TMPDIR:-/tmp}/vornu-screenshot.XXXXXX")
  (cd "$folder" && exec "$program") >/dev/null 2>&1 &
  app=$!
  trap 'kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true; rm -rf "$folder"' EXIT

  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vornu$' | head -n1)
  [ -n "$window" ] || { echo "the program opened no window" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  click() {
    local x y
    read -r x y < <(awk -v name="$1" '$1 == name { print $2, $3 }' "$points")
    [ -n "${y:-}" ] || { echo "no point named $1" >&2; exit 1; }
    xdotool mousemove --window "$window" "$x" "$y" click 1
  }
  click Title && xdotool type --delay 0 "Alice's Adventures in Wonderland"
  click Author && xdotool type --delay 0 "Lewis Carroll"
  click Publisher && xdotool type --delay 0 "Macmillan"
  click CategoryRow0 && xdotool key Down Down Down Down Down Down Down Down Down Down # "Children's Books"
  click Subject && xdotool type --delay 0 "Fantasy"
  click CheckBox2 # Ignore Errors
  sleep 1         # let the toolkit draw what it was sent
  import -window "$window" "$output"
  exit 0
fi

program=$(realpath -m "${1:-$root/build/vornu-frontend}")
output=$(realpath -m "${2:-$root/docs/screenshot.png}")
points_tool=$(dirname "$program")/tests/support/screen-points
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 1; }
[ -x "$points_tool" ] || { echo "no $points_tool: build the tests first (tools/build.sh --tests)" >&2; exit 1; }
points=$(mktemp "${TMPDIR:-/tmp}/vornu-screen-points.XXXXXX")
trap 'rm -f "$points"' EXIT
"$points_tool" >"$points"
mkdir -p "$(dirname "$output")"
"$root/tests/xvfb-run-test.sh" "$0" --inside-x "$program" "$output" "$points"
echo "saved $output"
