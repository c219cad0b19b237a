"""The stage menu's hot-air balloon: five envelope skins, ropes with a small burner, basket.

Writes content/sprites/Characters/balloon/*.svg. Run: python3 tools/art/frontend/balloon.py
"""
import math

from kit import *

W, H = 420, 480
CX = 210


def bez(p0, p1, p2, p3, steps):
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


# right half of the envelope, top to mouth (y down)
TOP = (CX, 14)
RIGHT_HALF = bez(TOP, (312, 14), (404, 92), (404, 204), 30)[:-1] + bez((404, 204), (404, 300), (330, 372), (268, 432), 24)
ENV_D = ("M%s C312 14 404 92 404 204 C404 300 330 372 268 432 L152 432 C90 372 16 300 16 204 "
         "C16 92 108 14 %s Z" % (pt(TOP), pt(TOP)))
SKIRT_D = "M148 424 L272 424 Q280 424 279 434 L274 462 Q273 470 264 470 L156 470 Q147 470 146 462 L141 434 Q140 424 148 424 Z"


def gore_x(f, p):
    """x at fraction f (-1 left edge … 1 right edge) for the right-half point p."""
    return CX + (p[0] - CX) * f


def gore_polys(count):
    """Gore stripes as polygons: list of (index, points)."""
    fs = [math.sin(math.radians(-90 + 180.0 * i / count)) for i in range(count + 1)]
    polys = []
    for i in range(count):
        a, b = fs[i], fs[i + 1]
        left = [(gore_x(a, p), p[1]) for p in RIGHT_HALF]
        right = [(gore_x(b, p), p[1]) for p in RIGHT_HALF]
        polys.append((i, left + right[::-1]))
    return polys, fs


def band_y(y0, y1):
    """A band around the envelope between two heights: polygon clipped later by the envelope."""
    return "M0 %s L420 %s L420 %s L0 %s Z" % (n(y0), n(y0), n(y1), n(y1))


def half_width(y):
    best = None
    for p in RIGHT_HALF:
        if best is None or abs(p[1] - y) < abs(best[1] - y):
            best = p
    return best[0] - CX


def curved_row(y, count, span=0.9):
    """Points along a horizontal ring at height y, spread with the envelope's roundness."""
    hw = half_width(y)
    out = []
    for i in range(count):
        f = math.sin(math.radians(-72 + 144.0 * i / max(1, count - 1))) * span
        # a ring seen slightly from below bows downward in the middle
        out.append((CX + hw * f, y + 14 * math.cos(math.asin(max(-1, min(1, f))))))
    return out


def flower(cx, cy, r, petal, centre="#ffe27a"):
    s = ""
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        s += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (n(cx + r * 0.62 * math.cos(a)), n(cy + r * 0.62 * math.sin(a)),
                                                          n(r * 0.5), petal)
    s += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (n(cx), n(cy), n(r * 0.38), centre)
    return s


def leaf(cx, cy, s, rot, col):
    return ('<path d="M0 %s Q%s 0 0 %s Q%s 0 0 %s Z M0 %s L0 %s" transform="translate(%s %s) rotate(%s)" fill="%s" '
            'stroke="%s" stroke-width="3" stroke-opacity="0.45"/>' % (
                n(-s), n(s * 0.7), n(s), n(-s * 0.7), n(-s), n(-s * 0.6), n(s * 0.9), n(cx), n(cy), n(rot), col, BROWN))


def lantern(cx, cy, s):
    return ('<g transform="translate(%s %s)"><rect x="%s" y="%s" width="%s" height="%s" fill="#ffd166"/>'
            '<ellipse cx="0" cy="0" rx="%s" ry="%s" fill="#ff7a7a" stroke="%s" stroke-width="3"/>'
            '<path d="M0 %s V%s M%s 0 H%s" stroke="#ffb3b3" stroke-width="2.5"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#ffd166"/></g>' % (
                n(cx), n(cy), n(-s * 0.35), n(-s * 0.95), n(s * 0.7), n(s * 0.25), n(s * 0.8), n(s * 0.72), BROWN,
                n(-s * 0.7), n(s * 0.7), n(-s * 0.7), n(s * 0.7), n(-s * 0.35), n(s * 0.7), n(s * 0.7), n(s * 0.25)))


def snowflake(cx, cy, r, col="#ffffff"):
    d = ""
    for k in range(3):
        a = math.radians(60 * k + 90)
        dx, dy = r * math.cos(a), r * math.sin(a)
        d += "M%s %sL%s %s" % (n(cx - dx), n(cy - dy), n(cx + dx), n(cy + dy))
    return '<path d="%s" stroke="%s" stroke-width="4" stroke-linecap="round"/><circle cx="%s" cy="%s" r="3" fill="%s"/>' % (
        d, col, n(cx), n(cy), col)


STAGES = {
    1: dict(name="spring park", cols=["#ffb5c8", "#fff4df"], count=8, band=("#a6e3a1", 238, 280)),
    2: dict(name="seaside pier", cols=["#8fd0f2", "#ffffff"], count=8, band=("#5fa8e0", 300, 338)),
    3: dict(name="evening fairground", cols=["#ff8f9f", "#ffe38a"], count=10, band=("#9a7fd6", 232, 272)),
    4: dict(name="autumn forest", cols=["#f6a45f", "#f9d98a", "#d9734e"], count=9, band=("#8fb36a", 250, 290)),
    5: dict(name="snowy night market", cols=["#5d6fb8", "#8e9be0"], count=8, band=("#e85d6a", 236, 276)),
}


def envelope(stage):
    st = STAGES[stage]
    defs = '<clipPath id="env"><path d="%s"/></clipPath>' % ENV_D
    defs += lin("sk", "#f6d8a8", "#d9a66d")
    g = ""
    polys, fs = gore_polys(st["count"])
    for i, p in polys:
        g += '<path d="%s" fill="%s"/>' % (poly_d(p), st["cols"][i % len(st["cols"])])
    # gore seams
    seams = ""
    for f in fs[1:-1]:
        seams += "M" + "L".join(pt((gore_x(f, p), p[1])) for p in RIGHT_HALF)
    g += '<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-opacity="0.35"/>' % (seams, BROWN)
    bc, y0, y1 = st["band"]
    # the band bows down a little in the middle, like a ring seen from below
    band = ("M0 %s Q210 %s 420 %s L420 %s Q210 %s 0 %s Z" % (n(y0), n(y0 + 30), n(y0), n(y1), n(y1 + 30), n(y1)))
    deco = ""
    ym = (y0 + y1) / 2
    if stage == 1:
        g += '<path d="%s" fill="%s"/>' % (band, bc)
        for (x, y) in curved_row(ym, 7):
            deco += flower(x, y, 17, "#ffffff")
        for (x, y) in curved_row(120, 4, 0.7):
            deco += flower(x, y, 14, "#ff8fb1")
    elif stage == 2:
        g += '<path d="%s" fill="%s"/>' % (band, bc)
        # white wave crests along the band's top
        wave = ""
        pts = curved_row(y0 + 2, 16, 1.05)
        for k, (x, y) in enumerate(pts):
            wave += '<circle cx="%s" cy="%s" r="13" fill="#ffffff"/>' % (n(x), n(y - 4))
        deco += wave
        for (x, y) in curved_row(150, 3, 0.6):
            deco += ('<circle cx="%s" cy="%s" r="17" fill="none" stroke="#ff7b7b" stroke-width="9"/>'
                     '<circle cx="%s" cy="%s" r="17" fill="none" stroke="#ffffff" stroke-width="9" '
                     'stroke-dasharray="13.3 13.3"/>' % (n(x), n(y), n(x), n(y)))
    elif stage == 3:
        g += '<path d="%s" fill="%s"/>' % (band, bc)
        for (x, y) in curved_row(ym, 9):
            deco += '<path d="%s" fill="#fff3a0"/>' % star_d(x, y, 13, 6, round_=0.2)
        for (x, y) in curved_row(y0 - 14, 12, 0.98):
            deco += '<circle cx="%s" cy="%s" r="6" fill="#fffbe0" stroke="%s" stroke-width="2.5"/>' % (n(x), n(y), BROWN)
    elif stage == 4:
        g += '<path d="%s" fill="%s"/>' % (band, bc)
        cols = ["#e8604a", "#ffcf5a", "#c4703c"]
        for k, (x, y) in enumerate(curved_row(ym, 8)):
            deco += leaf(x, y, 15, 40 + 50 * (k % 2), cols[k % 3])
        for k, (x, y) in enumerate(curved_row(128, 4, 0.62)):
            deco += leaf(x, y, 13, -30 + 60 * (k % 2), cols[(k + 1) % 3])
    elif stage == 5:
        g += '<path d="%s" fill="%s"/>' % (band, bc)
        for (x, y) in curved_row(ym, 7):
            deco += lantern(x, y - 2, 15)
        for k, (x, y) in enumerate(curved_row(110, 4, 0.65) + curved_row(350, 3, 0.5)):
            if k % 2:
                deco += snowflake(x, y, 12)
            else:
                deco += '<path d="%s" fill="#ffe27a"/>' % star_d(x, y, 12, 5, round_=0.2)
    g += deco
    # shade on the right: the envelope minus a copy moved up-left
    defs += ('<mask id="sh" maskUnits="userSpaceOnUse" x="0" y="0" width="420" height="480"><rect width="420" height="480" fill="#fff"/>'
             '<path d="%s" fill="#000" transform="translate(-34 -20) scale(1.03)"/></mask>' % ENV_D)
    g += '<path d="%s" fill="#6b4a78" fill-opacity="0.16" mask="url(#sh)"/>' % ENV_D
    body = '<g clip-path="url(#env)">' + g + '</g>'
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (ENV_D, BROWN)
    body += ('<ellipse cx="110" cy="110" rx="44" ry="24" transform="rotate(-40 110 110)" fill="#fff" fill-opacity="0.75"/>'
             '<circle cx="158" cy="70" r="9" fill="#fff" fill-opacity="0.75"/>')
    body += outlined(SKIRT_D, "url(#sk)")
    body += '<path d="M150 446 H270" stroke="%s" stroke-width="3" stroke-opacity="0.4"/>' % BROWN
    note = ("balloon envelope, skin stage%02d (%s); envelope centre = pivot (210,240); the skirt's lower edge "
            "is at y 470, 10 px above the rope tops" % (stage, st["name"]))
    return svg(W, H, note, body, defs)


def ropes():
    # four ropes from the skirt (top) to the basket rim (bottom), a burner hanging between them
    tops = [(62, 4), (92, 4), (128, 4), (158, 4)]
    bots = [(26, 156), (74, 156), (146, 156), (194, 156)]
    d = "".join("M%sL%s" % (pt(a), pt(b)) for a, b in zip(tops, bots))
    body = '<path d="%s" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (d, BROWN)
    body += '<path d="%s" stroke="#e9c892" stroke-width="4" stroke-linecap="round"/>' % d
    # burner: a small flame over a metal cup
    body += ('<path d="M110 30 C96 46 94 60 110 70 C126 60 124 46 110 30 Z" fill="#ffb347" stroke="%s" stroke-width="5" '
             'stroke-linejoin="round"/>' % BROWN)
    body += '<path d="M110 48 C104 56 104 62 110 66 C116 62 116 56 110 48 Z" fill="#fff1a8"/>'
    body += outlined("M88 72 H132 L126 98 Q125 104 118 104 H102 Q95 104 94 98 Z", "#c9d2e6")
    body += '<path d="M98 80 H112" stroke="#fff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8"/>'
    return svg(220, 160, "balloon ropes with a small burner; rope tops at y 4 (hidden under the skirt), rope ends at "
               "y 156 (hidden behind the basket rim); pivot (110,80)", body)


def basket():
    defs = lin("bk", "#e8b777", "#c98a4f")
    tub = "M20 34 H140 L130 124 Q128 134 118 134 H42 Q32 134 30 124 Z"
    defs += '<clipPath id="tub"><path d="%s"/></clipPath>' % tub
    body = outlined(tub, "url(#bk)")
    # wicker weave
    weave = ""
    for y in (56, 78, 100, 120):
        weave += "M26 %sQ80 %s 136 %s" % (n(y), n(y + 6), n(y))
    for x in (48, 70, 92, 114):
        weave += "M%s 38L%s 132" % (n(x), n(x + (x - 80) * 0.12))
    body += ('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-opacity="0.35" clip-path="url(#tub)"/>'
             % (weave, BROWN))
    body += outlined("M12 18 H148 Q156 18 156 26 V36 Q156 44 148 44 H12 Q4 44 4 36 V26 Q4 18 12 18 Z", "#f1c98c")
    body += '<path d="M18 26 H80" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.7"/>'
    body += '<path d="M118 58 Q116 84 117 110" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.35" fill="none"/>'
    return svg(160, 140, "balloon basket: wicker with a padded rim (rim y 18 … 44); pivot (80,70)", body, defs)


def main():
    for s in STAGES:
        write("Characters/balloon/envelope_stage%02d.svg" % s, envelope(s))
    write("Characters/balloon/ropes.svg", ropes())
    write("Characters/balloon/basket.svg", basket())


if __name__ == "__main__":
    main()
