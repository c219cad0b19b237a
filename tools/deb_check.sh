#!/usr/bin/env bash
# Builds the Debian package from the committed sources and runs the ecosystem's checkers on it:
# lintian on the .deb (no errors), desktop-file-validate on the menu entry and appstreamcli
# validate on the software centre's entry, both as the package installs them. Then installs it
# on a fresh Debian 12 made with debootstrap and plays a day headless and records the first
# screens there. Needs root and network access to a Debian mirror; takes a few minutes.
#   tools/deb_check.sh [--checks-only] [WORKDIR]      (default /tmp/sugarspin-deb-check)
# --checks-only stops after the checkers (no debootstrap). JOBS bounds the build (default all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
checks_only=false
if [ "${1:-}" = --checks-only ]; then checks_only=true; shift; fi
work="${1:-/tmp/sugarspin-deb-check}"
root="$work/bookworm"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
mkdir -p "$work"

need() {  # command, package
  command -v "$1" >/dev/null || { apt-get update -qq; apt-get install -y -qq "$2" >/dev/null; }
}
need lintian lintian
need desktop-file-validate desktop-file-utils
need appstreamcli appstream

# The package comes from a clean build of the committed sources.
rm -rf "$work/src"
git clone -q . "$work/src"
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUGAR_TESTS=OFF \
      -DSUGAR_BENCH=OFF >/dev/null
cmake --build "$work/build" -j "${JOBS:-$(nproc)}" >/dev/null
(cd "$work/build" && cpack -G DEB >/dev/null)
deb="$(ls "$work"/build/sugarspin_*_amd64.deb)"
echo "package: $deb"

# The checkers, on the files as the package holds them.
lintian --fail-on error --tag-display-limit 0 "$deb"
rm -rf "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/sugarspin.desktop"
appstreamcli validate --no-net "$work"/unpacked/usr/share/metainfo/*.metainfo.xml
echo "lintian, desktop-file-validate and appstreamcli validate accept the package"
"$checks_only" && exit 0

need debootstrap debootstrap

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
  export HOME=/tmp/player SDL_AUDIODRIVER=dummy PATH="$PATH:/usr/games"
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
