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


def put(rel, x, y, s, tag):
    """A picture with its centre at screen point (x, y), y down, at scale s."""
    w, h = size(rel)
    return '<g transform="translate(%g %g) scale(%g)">%s</g>' % (x - w * s / 2, y - h * s / 2, s, inline(rel, 0, 0, tag))


def mock():
    """Rough screens (1280 x 1920) of the title and the menu, to judge the sizes together."""
    from rigs import MASCOT, BALLOON
    t = [put("Title/bg.svg", 640, 960, 1, "bg")]
    t.append(put("Title/en/T_1.svg", 640, 520, 1, "t1"))
    t.append(put("Title/start.svg", 640, 1380, 1, "st"))
    t.append(put("Title/promo_strip.svg", 640, 1760, 1, "ps"))
    for i in range(8):
        t.append(put("Title/promo%d.svg" % (i + 1), 640 - 620 + 95 + 150 * i, 1760 - 130 + 128, 0.7, "p%d" % i))
    t.append(put("Title/promo_tab.svg", 1180, 1580, 1, "tab"))
    s1 = '<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="1920">%s</svg>' % "".join(t)
    m = [put("Menu/MenuBG1.svg", 640, 960, 1, "bg")]
    m.append(put("Menu/cloud.svg", 300, 260, 0.8, "cl"))
    bx, by, bs = 330, 560, 0.8
    for i, (rel, (rx, ry)) in enumerate(BALLOON):
        m.append(put(rel, bx + rx * bs, by - ry * bs, bs, "b%d" % i))
    zx, zy, zs = 1010, 1130, 0.6
    for i, (rel, (rx, ry)) in enumerate(MASCOT):
        m.append(put(rel, zx + rx * zs, zy - ry * zs, zs, "z%d" % i))
    for i in range(5):
        m.append(put("Menu/stage%d.svg" % (i + 1), 640 + (i - 2) * 240, 1480, 0.95, "s%d" % i))
    m.append(put("Menu/stage_sel.svg", 640 - 480, 1480, 0.95, "sel"))
    m.append(put("Menu/arrow_left.svg", 90, 1250, 1, "al"))
    m.append(put("Menu/arrow_right.svg", 1190, 1250, 1, "ar"))
    m.append(put("Menu/btn_start.svg", 640, 1730, 1, "bs"))
    m.append(put("Menu/btn_settings.svg", 1180, 110, 1, "set"))
    s2 = '<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="1920">%s</svg>' % "".join(m)
    print(render(s1, "mock_title", 640), render(s2, "mock_menu", 640))


if __name__ == "__main__":
    os.makedirs(TMP, exist_ok=True)
    what = sys.argv[1] if len(sys.argv) > 1 else "rig"
    if what == "rig":
        rig()
    elif what == "sheet":
        sheet(sys.argv[2], *(sys.argv[3:4]))
    elif what == "mock":
        mock()
    elif what == "splash":
        splash()
