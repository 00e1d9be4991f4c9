#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings as errors), and runs
# every test. Needs no display: each window test starts an X server of its
# own (tests/xvfb-run-test.sh). Arguments go on to cmake's configuration,
# e.g. -DVORNU_TEST_TIME_SCALE=3.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
bash "$here/tools/install-deps.sh" --tests
BUILD_DIR=$build bash "$here/tools/build.sh" --tests "$@"
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300 </dev/null
