#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on this display.
# Arguments are passed to the program (it takes none of its own).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh"
bash "$here/tools/build.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: start the program from an X session, or under Xvfb:" >&2
  echo "  xvfb-run -a ${BUILD_DIR:-$here/build}/vornu-frontend" >&2
  exit 1
fi
exec "${BUILD_DIR:-$here/build}/vornu-frontend" "$@"
