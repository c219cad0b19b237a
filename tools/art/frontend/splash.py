"""Puffcloud Studio's splash: 42 frames, 800 x 800, 30 fps, transparent (the camera's
background colour #DDEFFF shows behind them).

 0 –  7  a little white cloud puff pops up
 7 – 17  it spins, grows fluffier and pinker, a paper stick grows under it: a cotton candy
16 – 28  a hop: stretch up, squash on landing, a small rebound, settle; the face opens
21 – 31  the lettering "Puffcloud" pops in letter by letter
25 – 31  a twinkle grows at the upper right (a smaller one at the left), then settles
32 – 41  the finished logo holds (ten identical frames)

Writes content/sprites/Sprites/Splash/00.svg … 41.svg. Run: python3 tools/art/frontend/splash.py
"""
import math
import random

from kit import *

FRAMES = 42
CX, CY = 400, 292          # floss centre of the finished logo
STICK_BOTTOM = 500
PIVOT = (400, 500)         # the hop squashes around the stick's foot

PINK = "#ff9ec4"
SKY = "#8fd0f2"

# ---------------------------------------------------------------- lettering
XH = 64                    # x-height of the lettering in px
LW = 27                    # stroke width of a letter
BASE = 690                 # baseline


def letter_paths(ch, x0):
    """Skeleton of one letter as path data (strokes, round caps), starting at x0; returns (d, width)."""
    u = XH
    b = BASE
    if ch == "P":
        d = ("M%s %sV%s" % (n(x0), n(b), n(b - 1.5 * u)) +
             "M%s %sH%sA%s %s 0 0 1 %s %sH%s" % (n(x0), n(b - 1.5 * u), n(x0 + 0.38 * u), n(0.44 * u), n(0.44 * u),
                                                n(x0 + 0.38 * u), n(b - 0.62 * u), n(x0)))
        return d, 0.84 * u
    if ch == "u":
        r = 0.34 * u
        d = ("M%s %sV%sA%s %s 0 0 0 %s %sV%s" % (n(x0), n(b - u), n(b - r), n(r), n(r), n(x0 + 2 * r), n(b - r),
                                                 n(b - u)) + "M%s %sV%s" % (n(x0 + 2 * r), n(b - u), n(b)))
        return d, 2 * r
    if ch == "f":
        d = ("M%s %sC%s %s %s %s %s %sV%s" % (n(x0 + 0.62 * u), n(b - 1.36 * u), n(x0 + 0.5 * u), n(b - 1.58 * u),
                                               n(x0 + 0.16 * u), n(b - 1.56 * u), n(x0 + 0.16 * u), n(b - 1.18 * u),
                                               n(b)) +
             "M%s %sH%s" % (n(x0 - 0.06 * u), n(b - 0.94 * u), n(x0 + 0.5 * u)))
        return d, 0.56 * u
    if ch == "c":
        r = 0.47 * u
        cx, cy = x0 + r, b - 0.5 * u
        a0, a1 = math.radians(-48), math.radians(48)
        d = "M%s %sA%s %s 0 1 0 %s %s" % (n(cx + r * math.cos(a0)), n(cy + r * math.sin(a0)), n(r), n(r),
                                          n(cx + r * math.cos(a1)), n(cy + r * math.sin(a1)))
        return d, 2 * r - 0.06 * u
    if ch == "l":
        d = "M%s %sV%sQ%s %s %s %s" % (n(x0), n(b - 1.5 * u), n(b - 0.22 * u), n(x0), n(b), n(x0 + 0.2 * u), n(b))
        return d, 0.16 * u
    if ch == "o":
        r = 0.47 * u
        cx, cy = x0 + r, b - 0.5 * u
        d = "M%s %sA%s %s 0 1 1 %s %sA%s %s 0 1 1 %s %sZ" % (n(cx - r), n(cy), n(r), n(r), n(cx + r), n(cy), n(r), n(r),
                                                            n(cx - r), n(cy))
        return d, 2 * r
    if ch == "d":
        r = 0.47 * u
        cx, cy = x0 + r, b - 0.5 * u
        d = ("M%s %sA%s %s 0 1 1 %s %sA%s %s 0 1 1 %s %sZ" % (n(cx - r), n(cy), n(r), n(r), n(cx + r), n(cy), n(r), n(r),
                                                             n(cx - r), n(cy)) +
             "M%s %sV%s" % (n(cx + r), n(b - 1.5 * u), n(b)))
        return d, 2 * r
    raise ValueError(ch)


WORD = "Puffcloud"
GAP = 0.46 * XH


def layout_word():
    widths = []
    for ch in WORD:
        widths.append(letter_paths(ch, 0)[1])
    total = sum(widths) + GAP * (len(WORD) - 1)
    x = 400 - total / 2
    out = []
    for i, ch in enumerate(WORD):
        d, w = letter_paths(ch, x)
        out.append((ch, d, x, w))
        x += w + GAP
    return out


LETTERS = layout_word()


def back_out(t):
    t = min(1.0, max(0.0, t))
    c1 = 1.9
    return 1 + (c1 + 1) * (t - 1) ** 3 + c1 * (t - 1) ** 2


def letter_svg(i, ch, d, x, w, s, defs):
    if s <= 0.001:
        return ""
    col = PINK if i < 4 else SKY
    cx, by = x + w / 2, BASE
    # a little bounce in the line: alternate letters sit 4 px higher
    lift = -5 if i % 2 else 0
    tr = "translate(%s %s) scale(%s) translate(%s %s)" % (n(cx), n(by + lift), "%.3f" % s, n(-cx), n(-by))
    mid = "lm%d" % i
    defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="800" height="800">'
                '<path d="%s" fill="none" stroke="#fff" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                '</mask>' % (mid, d, n(LW - 6)))
    g = '<g transform="%s">' % tr
    g += ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" '
          'transform="translate(0 7)"/>' % (d, BROWN, n(LW + 12)))
    g += ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
          % (d, BROWN, n(LW + 12)))
    g += ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
          % (d, col, n(LW)))
    g += ('<path d="%s" fill="none" stroke="#fff" stroke-opacity="0.7" stroke-width="7" stroke-linecap="round" '
          'stroke-linejoin="round" transform="translate(-6 -7)" mask="url(#%s)"/>' % (d, mid))
    g += "</g>"
    return g


# ---------------------------------------------------------------- the puff / candy
COUNT = 13
JIT = [1.0 + random.Random(40 + i).uniform(-0.06, 0.06) for i in range(COUNT)]


def floss_points(m, theta, scale, cx, cy):
    """m 0 = small flat-bottomed cloud, 1 = round fluffy floss; theta = spin in degrees."""
    rx = lerp(96, 150, m) * scale
    ry = lerp(62, 124, m) * scale
    flat = 1 - m
    pts = []
    for i in range(COUNT):
        a = math.radians(-90 + 360.0 * i / COUNT + theta)
        j = lerp(1.0, JIT[i], m)
        sy = math.sin(a)
        yy = sy * ry * j
        if sy > 0:
            yy *= 1 - 0.55 * flat
        pts.append((cx + rx * j * math.cos(a), cy + yy))
    return pts


def stick_svg(length, defs):
    if length <= 1:
        return ""
    x0, y0 = 400 - 12, CY + 96
    y1 = y0 + length
    defs.append('<clipPath id="st"><rect x="%s" y="%s" width="24" height="%s" rx="12"/></clipPath>' % (n(x0), n(y0), n(length)))
    stripes = "".join("M%s %sL%s %sL%s %sL%s %sZ" % (n(x0 - 2), n(y), n(x0 + 26), n(y - 14), n(x0 + 26), n(y - 5),
                                                     n(x0 - 2), n(y + 9)) for y in range(int(y0) + 10, int(y1) + 30, 26))
    return ('<rect x="%s" y="%s" width="24" height="%s" rx="12" fill="#FFF4DF" stroke="%s" stroke-width="12"/>'
            '<rect x="%s" y="%s" width="24" height="%s" rx="12" fill="#FFF4DF"/>'
            '<path d="%s" fill="#FFB7CB" clip-path="url(#st)"/>' % (n(x0), n(y0), n(length), BROWN, n(x0), n(y0), n(length),
                                                                    stripes))


def floss_svg(m, theta, scale, cx, cy, defs, face, swirl):
    pts = floss_points(m, theta, scale, cx, cy)
    d = puff(pts, k=lerp(0.64, 0.6, m))
    tuft = puff(ellipse_points(cx - 12 * scale, cy - lerp(52, 116, m) * scale, 44 * scale * m + 1, 28 * scale * m + 1, 6,
                               seed=9, rot=theta), k=0.58) if m > 0.05 else None
    shapes = ([tuft] if tuft else []) + [d]
    c1 = mix("#ffffff", "#ffe2f0", m)
    c2 = mix("#e6ecfb", "#f5a3cb", m)
    defs.append('<linearGradient id="fl" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>' % (c1, c2))
    d2, b = fluffy("fs", shapes, "url(#fl)", shift=(-22 * scale, -26 * scale), region=(0, 0, 800, 800),
                   shade_op=lerp(0.1, 0.17, m))
    defs.append(d2)
    out = b
    # puff lines come with the candy
    if m > 0.3:
        op = 0.24 * (m - 0.3) / 0.7
        arcs = ["M%s %sq26 -16 52 2" % (n(cx - 118 * scale), n(cy + 50 * scale)),
                "M%s %sq28 -18 56 -2" % (n(cx + 60 * scale), n(cy + 74 * scale)),
                "M%s %sq22 14 44 2" % (n(cx + 84 * scale), n(cy - 62 * scale)),
                "M%s %sq18 16 40 8" % (n(cx - 30 * scale), n(cy + 100 * scale))]
        out += "".join('<path d="%s" fill="none" stroke="#6b4a78" stroke-opacity="%.2f" stroke-width="5" '
                       'stroke-linecap="round"/>' % (a, op) for a in arcs)
    # the light stays at the upper left while the puff spins
    out += ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(-32 %s %s)" fill="#fff" fill-opacity="0.85"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#fff" fill-opacity="0.85"/>' % (
                n(cx - 78 * scale * lerp(0.8, 1, m)), n(cy - 50 * scale * lerp(0.7, 1, m)), n(28 * scale), n(16 * scale),
                n(cx - 78 * scale * lerp(0.8, 1, m)), n(cy - 50 * scale * lerp(0.7, 1, m)),
                n(cx - 44 * scale), n(cy - 72 * scale * lerp(0.7, 1, m)), n(8 * scale)))
    if face > 0.001:
        ey = cy + 8
        for ex in (cx - 52, cx + 52):
            out += ('<ellipse cx="%s" cy="%s" rx="15" ry="%s" fill="%s"/>' % (n(ex), n(ey), n(19 * face), BROWN))
            if face > 0.5:
                out += ('<circle cx="%s" cy="%s" r="%s" fill="#fff"/>' % (n(ex - 4), n(ey - 7 * face), n(6 * face)))
        out += ('<ellipse cx="%s" cy="%s" rx="24" ry="13" fill="#FF8FAE" fill-opacity="%.2f"/>'
                '<ellipse cx="%s" cy="%s" rx="24" ry="13" fill="#FF8FAE" fill-opacity="%.2f"/>' % (
                    n(cx - 92), n(ey + 34), 0.55 * face, n(cx + 92), n(ey + 34), 0.55 * face))
        out += ('<path d="M%s %sq18 %s 36 0" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" '
                'stroke-opacity="%.2f"/>' % (n(cx - 18), n(ey + 36), n(18 * face), BROWN, min(1, face * 1.5)))
    if swirl > 0.01:
        sw = ""
        for k, (r, a0, span) in enumerate(((lerp(130, 175, m) * scale, 200, 80), (lerp(124, 170, m) * scale, 20, 70),
                                           (lerp(140, 188, m) * scale, 110, 50))):
            a = math.radians(a0 + theta * 1.4)
            b2 = math.radians(a0 + span + theta * 1.4)
            sw += "M%s %sA%s %s 0 0 1 %s %s" % (n(cx + r * math.cos(a)), n(cy + r * math.sin(a) * 0.8), n(r), n(r * 0.8),
                                               n(cx + r * math.cos(b2)), n(cy + r * math.sin(b2) * 0.8))
        out = ('<path d="%s" fill="none" stroke="%s" stroke-opacity="%.2f" stroke-width="18" stroke-linecap="round"/>'
               '<path d="%s" fill="none" stroke="#ffffff" stroke-opacity="%.2f" stroke-width="8" stroke-linecap="round"/>'
               % (sw, BROWN, 0.5 * swirl, sw, swirl)) + out
    return out


def sparkle(cx, cy, r, rot):
    if r <= 0.5:
        return ""
    return ('<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="5" stroke-linejoin="round" transform="rotate(%s %s %s)"/>'
            % (sparkle_d(cx, cy, r), BROWN, n(rot), n(cx), n(cy)))


# ---------------------------------------------------------------- timing
def keyed(f, keys):
    """Ease-in-out interpolation through (frame, value-tuple) keys."""
    if f <= keys[0][0]:
        return keys[0][1]
    for (f0, v0), (f1, v1) in zip(keys, keys[1:]):
        if f0 <= f <= f1:
            t = ease_in_out((f - f0) / float(f1 - f0))
            return tuple(lerp(a, b, t) for a, b in zip(v0, v1))
    return keys[-1][1]


HOP = [(16, (0, 1, 1)), (19, (-44, 0.93, 1.09)), (22, (0, 1.12, 0.88)), (25, (-12, 0.97, 1.04)), (28, (0, 1, 1))]


def frame(index):
    f = min(index, 31)                  # frames 32 … 41 hold the finished logo
    defs = []
    body = ""
    appear = back_out(f / 7.0)      # the puff pops up
    m = ease_in_out((f - 7) / 10.0)  # cloud -> candy
    theta = 360 * ease_in_out((f - 6) / 11.0)
    swirl = math.sin(math.pi * min(1, max(0, (f - 7) / 10.0))) * 0.85
    stick = 140 * ease_out((f - 11) / 6.0)
    face = ease_in_out((f - 19) / 5.0)
    dy, sx, sy = keyed(f, HOP)
    # before the candy forms, the puff floats a little lower and smaller
    scale = lerp(0.2, 1.0, appear) * lerp(0.92, 1.0, m)
    cy = CY + lerp(40, 0, m) + lerp(30, 0, ease_out(f / 7.0))
    op = min(1.0, f / 3.0 + 0.25)
    g = stick_svg(stick, defs) + floss_svg(m, theta, scale, CX, cy, defs, face, swirl)
    tr = "translate(%s %s) scale(%.3f %.3f) translate(%s %s)" % (n(PIVOT[0]), n(PIVOT[1] + dy), sx, sy, n(-PIVOT[0]),
                                                                 n(-PIVOT[1]))
    body += '<g transform="%s" opacity="%.2f">%s</g>' % (tr, op, g)
    # twinkles
    s1 = keyed(f, [(25, (0,)), (29, (1.25,)), (31, (1.0,))])[0]
    rot1 = keyed(f, [(25, (-60,)), (31, (0,))])[0]
    s2 = keyed(f, [(27, (0,)), (31, (1.0,))])[0]
    body += sparkle(566, 150, 40 * s1, rot1) + sparkle(238, 176, 22 * s2, -rot1)
    # lettering
    for i, (ch, d, x, w) in enumerate(LETTERS):
        s = back_out((f - 21 - i * 0.8) / 3.6) if f > 21 + i * 0.8 else 0
        body += letter_svg(i, ch, d, x, w, s, defs)
    note = "Puffcloud Studio splash, frame %02d of 42 (30 fps); transparent, shown on #DDEFFF" % index
    return svg(800, 800, note, body, "".join(defs))


def main():
    for i in range(FRAMES):
        write("Sprites/Splash/%02d.svg" % i, frame(i))


if __name__ == "__main__":
    main()
