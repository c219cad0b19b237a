#!/bin/sh
# Check peak, loudness, length and loop joins of every clip in content/audio
# (or the directory given). Exits non-zero when a file is off target.
# Needs vorbis-tools, ffmpeg and python3 (Debian packages); targets are in lib/targets.py.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in oggdec ffmpeg ffprobe "${PYTHON:-python3}"; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "check_levels.sh: missing $tool (apt-get install vorbis-tools ffmpeg python3)" >&2; exit 2; }
done
exec "${PYTHON:-python3}" "$HERE/check_levels.py" "${1:-$HERE/../../content/audio}"
