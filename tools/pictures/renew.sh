#!/bin/sh
# Renews the picture tests' references (tests/pictures/<shape>/<case>/) from what the game draws
# now: after a visual change that is meant, run it, look at the renewed pictures (git diff shows
# which changed; the failing test left NAME.new.png and NAME.diff.png beside each reference it
# refused), and commit them with the change.
#
#   tools/pictures/renew.sh [BUILD] [FILTER]     FILTER picks cases, e.g. 'phone_*' or '*_menu'
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
filter=${2:-*}
[ -x "$build/test_play" ] || { echo "no $build/test_play: build first (README)" >&2; exit 1; }
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
SUGAR_RENEW_PICTURES=1 "$build/test_play" --gtest_filter="Screens/Pictures.MatchTheirReferences/$filter"
find "$root/tests/pictures" \( -name '*.new.png' -o -name '*.diff.png' \) -delete
git -C "$root" status --short -- tests/pictures
