#!/usr/bin/env bash
# Optional, not part of CI: builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (or $BUILD_DIR) and runs every
# test, each stopping at the first report. Waits and time limits are
# stretched for the slower build (VORNU_TEST_TIME_SCALE, 2 unless set).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build-asan}
bash "$here/tools/install-deps.sh" --tests
BUILD_DIR=$build bash "$here/tools/build.sh" --tests \
  -DVORNU_SANITIZE=ON -DVORNU_TEST_TIME_SCALE="${VORNU_TEST_TIME_SCALE:-2}"
# Leaks are looked for in every test, with whole stacks, so that the
# toolkit's own (tests/lsan.supp) are told from ours. A failed allocation
# returns null, so that the out-of-memory test sees std::bad_alloc. Reports go
# to files, shown at the end, so that one from a child whose end no test
# reads is seen too.
reports=$(mktemp -d "${TMPDIR:-/tmp}/vornu-sanitizer.XXXXXX")
trap 'rm -rf "$reports"' EXIT
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:allocator_may_return_null=1:log_path=$reports/asan
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan
status=0
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure </dev/null || status=$?
if compgen -G "$reports/*" >/dev/null; then
  cat "$reports"/*
  echo "The sanitizers reported the faults above" >&2
  status=1
fi
exit $status
