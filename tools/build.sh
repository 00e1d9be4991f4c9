#!/usr/bin/env bash
# Configures and builds the project into build/ (or $BUILD_DIR).
#   build.sh            the program only
#   build.sh --tests    the program, every test and the benchmarks, warnings as errors
# Further arguments after --tests go to cmake's configuration.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
if [ "${1:-}" = "--tests" ]; then
  shift
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
    -DBUILD_TESTING=ON -DVORNU_WERROR=ON "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)"
else
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target vornu_frontend_app
fi
