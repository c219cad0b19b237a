#!/usr/bin/env bash
# Pins today's day of one seed on each stage as the determinism test's reference
# (tests/play/DayDigests.json). Run it when a change is meant to alter the day (new events,
# other timings, other draws), look at what changed, and commit the file with the change.
#   tools/renew_day_digests.sh [BUILD]   BUILD: a build folder with test_play (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target test_play sugarspin
SUGAR_RENEW_DAY_DIGESTS=1 "$build/test_play" --gtest_filter='Determinism.OneSeedsDayOnEachStageIsPinned'
git --no-pager diff --stat -- tests/play/DayDigests.json
