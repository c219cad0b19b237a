#!/bin/sh
# Render every sound effect and piece of music of Sugar Spin from its source
# into content/audio/ (44.1 kHz Ogg Vorbis), write content/audio/clips.json,
# then check the levels of everything that was written.
#
#   tools/audio/render.sh            render all, then check
#   tools/audio/check_levels.sh      only check what is in content/audio
#
# Needs these Debian packages (nothing else, no network):
#   abcmidi            abc2midi: scores (ABC text) -> MIDI
#   fluidsynth         MIDI -> audio, with
#   fluid-soundfont-gm /usr/share/sounds/sf2/FluidR3_GM.sf2 (General MIDI)
#   vorbis-tools       oggenc: WAV -> Ogg Vorbis; oggdec (libvorbis) for the check
#   ffmpeg             decoding and loudness/true-peak measurement (ebur128)
#   python3            effect synthesis, loop wrap, levelling (standard library only)
# e.g.  apt-get install abcmidi fluidsynth fluid-soundfont-gm vorbis-tools ffmpeg python3
#
# Reproducible: noise uses fixed seeds, nothing is dithered, the synth runs on
# one core in fast-render mode and every Ogg stream gets a fixed serial number
# derived from its name. Two renders on the same machine give byte-identical
# .ogg files (checked by rendering twice and comparing sha256 sums). On another
# machine the floating-point maths of libm/the encoder may differ in the last
# bits, so expect sample-identical-to-the-ear rather than byte-identical there.
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
OUT=${AUDIO_OUT:-$REPO/content/audio}
SF2=${SF2:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
PYTHON=${PYTHON:-python3}
QUALITY_FX=5      # oggenc quality, effects (mono)
QUALITY_MUSIC=4   # oggenc quality, music (stereo)

missing=""
need() { command -v "$1" >/dev/null 2>&1 || missing="$missing $1 (Debian package $2)"; }
need abc2midi abcmidi
need fluidsynth fluidsynth
need oggenc vorbis-tools
need oggdec vorbis-tools
need ffmpeg ffmpeg
need ffprobe ffmpeg
need "$PYTHON" python3
[ -f "$SF2" ] || missing="$missing $SF2 (Debian package fluid-soundfont-gm)"
if [ -n "$missing" ]; then
    echo "render.sh: missing:$missing" >&2
    echo "render.sh: install with: apt-get install abcmidi fluidsynth fluid-soundfont-gm vorbis-tools ffmpeg python3" >&2
    exit 2
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/sugarspin-audio.XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
mkdir -p "$WORK/src" "$WORK/level" "$OUT"

# General MIDI rendering, identical settings for every score.
render_midi() {  # score.abc -> $WORK/<name>.raw
    name=$(basename "$1" .abc)
    abc2midi "$1" -o "$WORK/$name.mid" >"$WORK/$name.abc2midi.log" 2>&1 || {
        cat "$WORK/$name.abc2midi.log" >&2; exit 1; }
    if grep -q -i -E "error" "$WORK/$name.abc2midi.log"; then
        cat "$WORK/$name.abc2midi.log" >&2; exit 1
    fi
    fluidsynth -n -i -q -F "$WORK/$name.raw" -T raw -O float -E little -r 44100 \
        -g 0.5 -R 1 -C 1 \
        -o synth.cpu-cores=1 -o synth.polyphony=256 \
        -o synth.reverb.room-size=0.45 -o synth.reverb.damp=0.3 \
        -o synth.reverb.width=0.8 -o synth.reverb.level=0.55 \
        -o synth.chorus.level=1.2 \
        "$SF2" "$WORK/$name.mid" >"$WORK/$name.fluidsynth.log" 2>&1 || {
        cat "$WORK/$name.fluidsynth.log" >&2; exit 1; }
}

echo "effects (synthesised):"
"$PYTHON" "$HERE/effects/synth.py" "$WORK/src"
ls "$WORK/src" | sed 's/\.wav$//; s/^/  /' | tr '\n' ' '; echo

echo "effects (stings from scores):"
for score in "$HERE"/effects/*.abc; do
    name=$(basename "$score" .abc)
    render_midi "$score"
    "$PYTHON" "$HERE/audiotool.py" sting "$score" "$WORK/$name.raw" "$WORK/src/$name.wav"
    echo "  $name"
done

echo "music:"
for score in "$HERE"/music/*.abc; do
    name=$(basename "$score" .abc)
    render_midi "$score"
    "$PYTHON" "$HERE/audiotool.py" loop "$score" "$WORK/$name.raw" "$WORK/src/$name.wav"
    echo "  $name"
done

echo "levelling and encoding:"
for src in "$WORK"/src/*.wav; do
    name=$(basename "$src" .wav)
    "$PYTHON" "$HERE/audiotool.py" level "$name" "$src" "$WORK/level/$name.wav"
    case $("$PYTHON" -c "import sys; sys.path.insert(0, '$HERE/lib'); import targets; print(targets.CLIPS['$name']['kind'])") in
        music) q=$QUALITY_MUSIC ;;
        *) q=$QUALITY_FX ;;
    esac
    serial=$(printf '%s' "sugarspin/$name" | cksum | awk '{print $1 % 2147483647}')
    oggenc -Q -q "$q" --serial "$serial" -c "TITLE=$name" -c "ARTIST=Sugar Spin" \
        -o "$OUT/$name.ogg" "$WORK/level/$name.wav"
done

"$PYTHON" "$HERE/audiotool.py" clips "$OUT/clips.json"

echo "level check:"
exec "$HERE/check_levels.sh" "$OUT"
