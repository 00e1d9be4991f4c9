#!/usr/bin/env bash
# Runs one test command against a private X server, with a private HOME, so
# that tests sending real input events can run in parallel and keep no state
# (file chooser history, recent files) from one test to the next.
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/vornu-xvfb.XXXXXX")
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb starts in well under a second; a busy machine may take far longer.
for _ in $(seq 1 600); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb gave no display" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export NO_AT_BRIDGE=1 GTK2_RC_FILES=/dev/null
"$@"
