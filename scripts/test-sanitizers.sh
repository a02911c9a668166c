#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan and
# runs every test there but the hardware rig. Undefined behaviour stops the program
# (-fno-sanitize-recover); any report from any process, the test programs or the drutil and
# hdiutil they start (built with the sanitizers too), fails the run.
#
# TARNOVIX_SANITIZER_JOBS sets the build's and CTest's parallelism (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs="${TARNOVIX_SANITIZER_JOBS:-$(nproc)}"

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DTARNOVIX_TEST_TIMEOUT_FACTOR=3
cmake --build build-asan --parallel "$jobs"

# Every report goes to a file of its own (reports/<kind>.<program>.<pid>): a drutil started by a
# test that expects it to fail would otherwise pass with the sanitizer's exit code. The test
# programs themselves also stop at once, so their own test fails where it happened.
reports="$root/build-asan/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks are checked, but one-time allocations of third-party libraries that live until the
# program ends are suppressed in scripts/lsan.supp (none of ours is); the suppressions name
# those libraries' functions, so allocations are traced through them in full
# (fast_unwind_on_malloc=0: Qt and GStreamer are built without frame pointers).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$reports/asan:log_exe_name=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan:log_exe_name=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

cd build-asan
status=0
# The sanitized programs run two to three times slower: each test has three times its time
# (TARNOVIX_TEST_TIMEOUT_FACTOR above), and so has each test function (QTest's own limit).
export QTEST_FUNCTION_TIMEOUT=900000
ctest --output-on-failure --parallel "$jobs" -LE 'hardware|multimedia' || status=$?
# The preview player's test runs Qt Multimedia's GStreamer backend, whose threads are still
# being made and ended when the program ends; LeakSanitizer's tracer, which stops every thread
# to look for leaks, was seen to crash on them ("Tracer caught signal 11"). That test is checked
# for everything else, without the leak check.
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
  ctest --output-on-failure --parallel "$jobs" -L multimedia || status=$?

shopt -s nullglob
found=("$reports"/*)
if [ ${#found[@]} -gt 0 ]; then
  echo "test-sanitizers: ${#found[@]} sanitizer report(s):"
  for f in "${found[@]}"; do
    echo "---- ${f##*/}"
    cat "$f"
  done
  status=1
fi
exit "$status"
