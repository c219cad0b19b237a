#!/usr/bin/env bash
# Pictures of a day at the five screen shapes and across resizes, to look at: for each shape the
# built-in player makes stage 4's first candy (a PNG at every state change, plus "spin" while the
# candy spins and "guides" in the decoration, and the result panel at the end of the day), then one
# run that turns the screen portrait → landscape → square → tall phone → portrait within a day.
# tests/play/ScreenShapesTest asserts the same runs without drawing; this is where to see them.
#   tools/screen_shapes.sh [OUT]      (default OUT: /tmp/sugarspin-shapes)
# Build folder: BUILD (default build); JOBS runs at once (default 3).
set -uo pipefail
cd "$(dirname "$0")/.."
out="${1:-/tmp/sugarspin-shapes}"
build="${BUILD:-build}"
jobs="${JOBS:-3}"
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build "$build" -j "$jobs" --target sugarspin >/dev/null || { echo "screen_shapes: cannot build $build" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out" || exit 1

cat >"$out/day.txt" <<'EOF'
play good
guides
until gameState value=STAY guide=make 60
wait 0.5
where SomLoopObject
where MainGame/BsomObject/ImageChopsticks2
shot spin
until gameState value=DECO 60
wait 0.5
shot guides
until scene name=Menu1Scene 300
EOF
cat >"$out/resizes.txt" <<'EOF'
play good
guides
until gameState value=GOODSSELECT 30
resize 1920x1080
wait 0.5
shot goods-1920x1080
until gameState value=STAY guide=make 60
resize 1200x1200
wait 0.3
shot spin-1200x1200
until gameState value=DECO 60
resize 720x1560
wait 0.5
shot deco-720x1560
until gameState value=GIVE 60
resize 1280x1920
wait 0.5
shot give-1280x1920
until scene name=Menu1Scene 300
EOF

# One run: name, window size, script.
run() {
  local name="$1" size="$2" script="$3" home
  home="$(mktemp -d)"
  local start=$SECONDS
  XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" SDL_AUDIODRIVER=dummy \
    "$build/sugarspin" --headless --scene MainGameScene --stage 4 --window "$size" --record "$out/$name" \
    --script "$script" >"$out/$name.log" 2>&1
  local status=$?
  rm -rf "$home"
  printf '%-12s %-10s exit %d, %3d s, %3d pictures in %s\n' "$name" "$size" "$status" $((SECONDS - start)) \
    "$(ls "$out/$name"/*.png 2>/dev/null | wc -l)" "$out/$name"
  return $status
}

failed=0
pids=()
for size in 720x1560 1280x1920 1200x1600 1200x1200 1920x1080; do
  run "$size" "$size" "$out/day.txt" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
done
run resizes 1280x1920 "$out/resizes.txt" &
pids+=($!)
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ $failed -eq 0 ] || { echo "screen_shapes: a run failed (see the .log files in $out)" >&2; exit 1; }
