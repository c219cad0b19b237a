#!/usr/bin/env python3
"""Completes the page in the build's www/ folder after the link: the manifest, the icons
rendered from the game's SVG icon, and the service worker with this build's file list and a
version taken from the files' contents (so a new build replaces the offline copy).

    web/finish_page.py PAGE_SOURCES ICON_SVG WWW
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys


def main():
    page, icon, www = sys.argv[1:4]
    shutil.copy2(os.path.join(page, "manifest.webmanifest"), www)
    shutil.copy2(icon, os.path.join(www, "icon.svg"))
    for size in (192, 512):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(www, f"icon-{size}.png"), icon], check=True)
    files = sorted(f for f in os.listdir(www) if f != "sw.js" and not f.startswith(".")
                   and os.path.isfile(os.path.join(www, f)))
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(www, name), "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
    worker = open(os.path.join(page, "sw.js"), encoding="utf-8").read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(www, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    return 0


if __name__ == "__main__":
    sys.exit(main())
