#!/usr/bin/env bash
# Builds the tests with the address and undefined-behaviour sanitizers in build-sanitize/ and runs
# them: the tests without windows (ctest's label "window" marks the others), or with --all every
# test (windows offscreen). The first fault a sanitizer finds (a bad memory access, undefined
# behaviour, and in the tests without windows a leak) stops the test that met it, with its stack.
# Arguments after --all are handed to ctest (such as -R NAME).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

all=0
if [ "${1:-}" = "--all" ]; then
  all=1
  shift
fi

# The packages, the Qur'an text package in build/npm (the documents step reads it) and the plain build.
"$here/scripts/setup.sh"
cd "$here"

# The tools the build runs are instrumented too, so the options hold from the build on. The leak
# check is left to the tests without windows: Qt keeps memory behind the events a window test sends
# and the widgets' accessibility objects (the build's window gallery drives windows too), and its
# libraries lack the frame pointers that would tell those allocations from ours. Bad accesses and
# undefined behaviour stop every test and tool.
export ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f build-sanitize/build.ninja ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNAFAL_WERROR=ON \
    -DTARNAFAL_SANITIZE=ON -DTARNAFAL_QURAN_JSON_DIR="$here/build/npm/node_modules/quran-json" "${launcher[@]}"
fi

jobs="${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
if [ "$all" -eq 1 ]; then
  cmake --build build-sanitize -j "$jobs"
else
  cmake --build build-sanitize -j "$jobs" --target tests_without_windows
fi
cd build-sanitize
# Without --all the window binaries are not built; ctest stands a placeholder test, without their
# label, in for each of them.
skip=()
if [ "$all" -eq 0 ]; then skip=(-E '_NOT_BUILT$'); fi
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=0/detect_leaks=1}" ctest --output-on-failure -j "$jobs" -LE window "${skip[@]}" "$@"
if [ "$all" -eq 1 ]; then
  ctest --output-on-failure -j "$jobs" -L window "$@"
fi
