"""Small helpers for the front-end pictures (splash, title, menu, balloon, mascot).

Every picture is plain SVG: paths, circles, rects, two-stop gradients, clip paths and masks.
Coordinates are design pixels, y down as in SVG.
"""
import math
import os
import random

BROWN = "#5a3a2e"
OUT = 6
REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SPRITES = os.path.join(REPO, "content", "sprites")


def n(v):
    """A number with at most one decimal, no trailing zeros."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pt(p):
    return n(p[0]) + " " + n(p[1])


def svg(w, h, note, body, defs=""):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
           % (n(w), n(h), n(w), n(h)), "<!-- %s -->" % note]
    if defs:
        out.append("<defs>" + defs + "</defs>")
    out.append(body)
    out.append("</svg>\n")
    return "\n".join(out)


def write(rel, text):
    path = os.path.join(SPRITES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)
    return path


def lin(id_, c1, c2, x1=0, y1=0, x2=0, y2=1, units=None):
    u = ' gradientUnits="userSpaceOnUse"' if units else ""
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (id_, n(x1), n(y1), n(x2), n(y2), u, c1, c2))


def rad(id_, c1, c2, cx=0.5, cy=0.5, r=0.5, o1=1, o2=1):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
            % (id_, cx, cy, r, c1, o1, c2, o2))


def ellipse_points(cx, cy, rx, ry, count, rot=0.0, jitter=0.0, seed=1, start=-90.0):
    """Points on an ellipse, clockwise on screen (angle grows with y down)."""
    rnd = random.Random(seed)
    pts = []
    for i in range(count):
        a = math.radians(start + 360.0 * i / count + rot)
        j = 1.0 + (rnd.uniform(-jitter, jitter) if jitter else 0.0)
        pts.append((cx + rx * j * math.cos(a), cy + ry * j * math.sin(a)))
    return pts


def resample(poly, count):
    """Evenly spaced points along a closed polygon."""
    segs = []
    total = 0.0
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        segs.append((a, b, d))
        total += d
    step = total / count
    out = []
    t = 0.0
    si = 0
    acc = 0.0
    for k in range(count):
        target = k * step
        while si < len(segs) - 1 and acc + segs[si][2] < target:
            acc += segs[si][2]
            si += 1
        a, b, d = segs[si]
        u = (target - acc) / d if d else 0.0
        out.append((a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u))
    return out


def puff(points, k=0.6, ks=None):
    """Closed lumpy outline: one outward arc between each pair of neighbouring points.

    The points must run clockwise on screen. k is the arc radius over the chord (0.5 = half
    circle, larger = flatter). ks may give one k per arc."""
    d = ["M" + pt(points[0])]
    m = len(points)
    for i in range(m):
        a, b = points[i], points[(i + 1) % m]
        c = math.hypot(b[0] - a[0], b[1] - a[1])
        kk = ks[i] if ks else k
        r = max(c * kk, c / 2 + 0.05)
        d.append("A%s %s 0 0 1 %s" % (n(r), n(r), pt(b)))
    d.append("Z")
    return "".join(d)


def move(points, dx, dy, s=1.0, cx=0.0, cy=0.0):
    return [(cx + (x - cx) * s + dx, cy + (y - cy) * s + dy) for x, y in points]


def transform(points, sx=1.0, sy=1.0, rot=0.0, dx=0.0, dy=0.0, cx=0.0, cy=0.0):
    """Scale about (cx, cy), rotate (degrees) about it, then move."""
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for x, y in points:
        x0, y0 = (x - cx) * sx, (y - cy) * sy
        out.append((cx + x0 * c - y0 * s + dx, cy + x0 * s + y0 * c + dy))
    return out


def poly_d(points, close=True):
    return "M" + "L".join(pt(p) for p in points) + ("Z" if close else "")


def shade(d, d_shift, clip_id, colour="#6b4a78", op=0.17):
    """A crescent of shade: the shape minus a copy moved up-left, kept inside the shape.

    Returns (defs, body)."""
    defs = '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip_id, d)
    body = ('<path d="%s%s" fill="%s" fill-opacity="%s" fill-rule="evenodd" clip-path="url(#%s)"/>'
            % (d, d_shift, colour, op, clip_id))
    return defs, body


def star_d(cx, cy, r1, r2, points=5, rot=-90.0, round_=0.0):
    pts = []
    for i in range(points * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + 180.0 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if not round_:
        return poly_d(pts)
    # soften corners with quadratic joins
    d = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * round_, p1[1] + (p0[1] - p1[1]) * round_)
        b = (p1[0] + (p2[0] - p1[0]) * round_, p1[1] + (p2[1] - p1[1]) * round_)
        d.append(("M" if i == 0 else "L") + pt(a) + "Q" + pt(p1) + " " + pt(b))
    return "".join(d) + "Z"


def sparkle_d(cx, cy, r, w=0.28):
    """A four-point twinkle with concave sides."""
    q = r * w
    return ("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        n(cx), n(cy - r), n(cx + q), n(cy - q), n(cx + r), n(cy), n(cx + q), n(cy + q), n(cx), n(cy + r),
        n(cx - q), n(cy + q), n(cx - r), n(cy), n(cx - q), n(cy - q), n(cx), n(cy - r)))


def heart_d(cx, cy, s):
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        n(cx), n(cy + s * 0.9),
        n(cx - s * 1.3), n(cy + s * 0.1), n(cx - s * 0.8), n(cy - s * 1.0), n(cx), n(cy - s * 0.45),
        n(cx + s * 0.8), n(cy - s * 1.0), n(cx + s * 1.3), n(cy + s * 0.1), n(cx), n(cy + s * 0.9)))


def ease_in_out(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def ease_out(t):
    t = min(1.0, max(0.0, t))
    return 1 - (1 - t) ** 3


def ease_in(t):
    t = min(1.0, max(0.0, t))
    return t ** 3


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(lerp(a[i], b[i], t))) for i in range(3))


def fluffy(uid, shapes, fill, shift=(-16, -18), out=OUT, shade_col="#6b4a78", shade_op=0.17,
           region=(0, 0, 2000, 2000)):
    """A puff group with one joined outline.

    shapes: list of path data. Draws the outline as a brown stroke twice the house width under
    the fills (so the joins between the shapes vanish), the fills, and a crescent of shade on the
    lower right (the group minus a copy moved by `shift`). Returns (defs, body)."""
    all_d = "".join(shapes)
    x, y, w, h = region
    defs = ('<clipPath id="%s_c"><path d="%s"/></clipPath>' % (uid, all_d) +
            '<mask id="%s_m" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#fff"/>'
            '<path d="%s" fill="#000" transform="translate(%s %s)"/></mask>'
            % (uid, n(x), n(y), n(w), n(h), n(x), n(y), n(w), n(h), all_d, n(shift[0]), n(shift[1])))
    body = ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
            % (all_d, BROWN, BROWN, n(out * 2)) +
            '<path d="%s" fill="%s"/>' % (all_d, fill))
    if shade_op:
        body += ('<g clip-path="url(#%s_c)"><path d="%s" fill="%s" fill-opacity="%s" mask="url(#%s_m)"/></g>'
                 % (uid, all_d, shade_col, shade_op, uid))
    return defs, body


def outlined(d, fill, out=OUT, extra=""):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"%s/>'
            % (d, fill, BROWN, n(out), extra))
