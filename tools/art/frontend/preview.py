"""Previews for checking the pictures by eye; writes PNGs under /tmp only.

python3 tools/art/frontend/preview.py rig       # mascot and balloon assembled from their parts
python3 tools/art/frontend/preview.py sheet DIR # contact sheet of every SVG in a folder
python3 tools/art/frontend/preview.py splash    # contact sheet of the 42 splash frames
"""
import os
import re
import subprocess
import sys

from kit import SPRITES

TMP = "/tmp/frontend_preview"


def inline(rel, x, y, tag):
    """The picture as a nested <svg> at (x, y), ids made unique with tag."""
    with open(os.path.join(SPRITES, rel), encoding="utf-8") as fh:
        s = fh.read()
    s = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_%s"' % (tag, m.group(1)), s)
    s = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s_%s)' % (tag, m.group(1)), s)
    s = s.replace("<svg ", '<svg x="%g" y="%g" ' % (x, y), 1)
    return s


def size(rel):
    with open(os.path.join(SPRITES, rel), encoding="utf-8") as fh:
        m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', fh.read())
    return float(m.group(1)), float(m.group(2))


def place(rel, rx, ry, ox, oy, tag):
    """Put a picture's centre at rig point (rx, ry) (y up) on a canvas whose rig origin is (ox, oy)."""
    if not os.path.exists(os.path.join(SPRITES, rel)):
        return ""
    w, h = size(rel)
    return inline(rel, ox + rx - w / 2, oy - ry - h / 2, tag)


def render(svgtext, name, width=None):
    os.makedirs(TMP, exist_ok=True)
    p = os.path.join(TMP, name + ".svg")
    with open(p, "w", encoding="utf-8") as fh:
        fh.write(svgtext)
    out = os.path.join(TMP, name + ".png")
    cmd = ["rsvg-convert", p, "-o", out]
    if width:
        cmd[1:1] = ["-w", str(width)]
    subprocess.run(cmd, check=True)
    return out


def rig():
    from rigs import MASCOT, BALLOON
    parts = []
    W, H = 1500, 1100
    ox, oy = 330, 520
    parts.append('<rect width="%d" height="%d" fill="#cfe8ff"/>' % (W, H))
    for i, (rel, (rx, ry)) in enumerate(MASCOT):
        parts.append(place(rel, rx, ry, ox, oy, "m%d" % i))
    # happy face variant beside it
    ox2 = 800
    for i, (rel, (rx, ry)) in enumerate(MASCOT):
        rel = rel.replace("face_idle", "face_happy")
        parts.append(place(rel, rx, ry, ox2, oy, "h%d" % i))
    ox3, oy3 = 1230, 360
    for i, (rel, (rx, ry)) in enumerate(BALLOON):
        parts.append(place(rel, rx, ry, ox3, oy3, "b%d" % i))
    s = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (W, H, "".join(parts))
    print(render(s, "rig"))


def sheet(folder, bg="#b9b9c9", tile=260):
    files = sorted(f for f in os.listdir(os.path.join(SPRITES, folder)) if f.endswith(".svg"))
    os.makedirs(TMP, exist_ok=True)
    pngs = []
    for f in files:
        out = os.path.join(TMP, folder.replace("/", "_") + "_" + f[:-4] + ".png")
        w, h = size(os.path.join(folder, f))
        sc = tile / max(w, h)
        subprocess.run(["rsvg-convert", "-w", str(int(w * sc)), "-h", str(int(h * sc)),
                        os.path.join(SPRITES, folder, f), "-o", out], check=True)
        pngs.append(out)
    name = os.path.join(TMP, "sheet_" + folder.replace("/", "_") + ".png")
    subprocess.run(["montage"] + pngs + ["-tile", "6x", "-geometry", "%dx%d+6+6" % (tile, tile),
                    "-background", bg, "-label", "%f", name], check=True)
    print(name)


def splash():
    folder = "Sprites/Splash"
    pngs = []
    for i in range(42):
        src = os.path.join(SPRITES, folder, "%02d.svg" % i)
        out = os.path.join(TMP, "splash_%02d.png" % i)
        subprocess.run(["rsvg-convert", "-w", "200", "-h", "200", "-b", "#ddefff", src, "-o", out], check=True)
        pngs.append(out)
    name = os.path.join(TMP, "splash_sheet.png")
    subprocess.run(["montage"] + pngs + ["-tile", "7x", "-geometry", "200x200+3+3", "-background", "#666", name],
                   check=True)
    print(name)


if __name__ == "__main__":
    os.makedirs(TMP, exist_ok=True)
    what = sys.argv[1] if len(sys.argv) > 1 else "rig"
    if what == "rig":
        rig()
    elif what == "sheet":
        sheet(sys.argv[2], *(sys.argv[3:4]))
    elif what == "splash":
        splash()
