#!/usr/bin/env bash
# Builds the Debian package and installs it on a fresh Debian 12 made with debootstrap, then plays
# a day headless and records the first screens there. Needs root and network access to a Debian
# mirror; takes a few minutes.
#   tools/deb_check.sh [WORKDIR]      (default /tmp/sugarspin-deb-check)
set -euo pipefail
cd "$(dirname "$0")/.."
work="${1:-/tmp/sugarspin-deb-check}"
root="$work/bookworm"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
mkdir -p "$work"

command -v debootstrap >/dev/null || { apt-get update -qq; apt-get install -y -qq debootstrap; }

# The package comes from a clean build of the committed sources.
rm -rf "$work/src"
git clone -q . "$work/src"
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUGAR_TESTS=OFF \
      -DSUGAR_BENCH=OFF >/dev/null
cmake --build "$work/build" -j "$(nproc)" >/dev/null
(cd "$work/build" && cpack -G DEB >/dev/null)
deb="$(ls "$work"/build/sugarspin_*_amd64.deb)"
echo "package: $deb"

rm -rf "$root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log"
cp "$deb" "$root/tmp/sugarspin.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount --bind /proc "$root/proc"
mount --bind /dev "$root/dev"
trap 'umount "$root/proc" "$root/dev"' EXIT

chroot "$root" bash -euo pipefail -c '
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/sugarspin.deb >/tmp/install.log
  export HOME=/tmp/player SDL_AUDIODRIVER=dummy
  mkdir -p "$HOME" && cd /
  sugarspin --version
  test -f /usr/share/applications/sugarspin.desktop
  test -f /usr/share/icons/hicolor/scalable/apps/sugarspin.svg
  sugarspin --headless --autoplay --days 1 --events /tmp/day.jsonl
  test "$(grep -c "\"ev\":\"judged\"" /tmp/day.jsonl)" -eq 4
  sugarspin --headless --seconds 6 --record /tmp/record
  ls /tmp/record/*.png
'
echo "installed and played on a fresh Debian 12; screens in $root/tmp/record"
