#!/usr/bin/env bash
# Records the software centre's screenshots (packaging/screenshots/) from a day the built-in
# player plays headless at a phone's 720 × 1280, so they always show the game as it is.
#   tools/record_screenshots.sh [BUILD]      (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  SDL_AUDIODRIVER=dummy LANG=C.UTF-8 \
  "$build/sugarspin" --headless --window 720x1280 --autoplay --days 1 --seed 3 --record "$work/record" >/dev/null
first() { ls "$work/record" | grep -m1 -- "$1"; }
mkdir -p packaging/screenshots
cp "$work/record/$(first _scene_Menu1Scene)" packaging/screenshots/stands.png
cp "$work/record/$(first _gameState_GOODSSELECT)" packaging/screenshots/order.png
cp "$work/record/$(first _gameState_GIVE)" packaging/screenshots/served.png
cp "$work/record/$(first _result_day1)" packaging/screenshots/result.png
ls -l packaging/screenshots
