"""Floss geometry for the decoration pictures: puffy outlines, the six tintable bands and the
outline picture.

A floss shape is a list of parts (back to front). Each part is a closed outline made of round
puffs: points on a base curve joined by outward arcs. The silhouette is the union of the parts;
a part that lies in front of another shows its edge as an inner contour (in the outline picture)
and casts a soft grey shadow on the parts behind it (in the bands).

Everything is in the 640 x 720 decoration frame, y down.
"""
import math
import random

W, H = 640, 720
CX, CY = 320, 300


def f(v):
    """Short number for path data."""
    s = ('%.1f' % v)
    if s.endswith('.0'):
        s = s[:-2]
    if s == '-0':
        s = '0'
    return s


def pt(p):
    return f(p[0]) + ' ' + f(p[1])


# ---------------------------------------------------------------- base curves

def signed_area(poly):
    a = 0.0
    for i in range(len(poly)):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % len(poly)]
        a += x1 * y2 - x2 * y1
    return a / 2


def clockwise(poly):
    """Clockwise on screen (y down) = positive shoelace area."""
    return poly if signed_area(poly) > 0 else list(reversed(poly))


def ellipse_poly(cx, cy, rx, ry, rot=0.0, n=360):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n - math.pi / 2
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def dense(vertices, step=3.0):
    """A closed polygon through the vertices, sampled every `step` px; returns (points, indices
    of the vertices in the points)."""
    pts, idx = [], []
    n = len(vertices)
    for i in range(n):
        a, b = vertices[i], vertices[(i + 1) % n]
        idx.append(len(pts))
        d = math.dist(a, b)
        k = max(1, int(d / step))
        for j in range(k):
            t = j / k
            pts.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return pts, idx


def raycast(inside, cx, cy, n=720, rmax=700):
    """Boundary of the region around (cx, cy) seen along n rays (first exit of each ray)."""
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        dx, dy = math.cos(a), math.sin(a)
        r = 0.0
        while r < rmax and inside(cx + dx * r, cy + dy * r):
            r += 2.0
        lo, hi = max(0.0, r - 2.0), r
        for _ in range(12):
            m = (lo + hi) / 2
            if inside(cx + dx * m, cy + dy * m):
                lo = m
            else:
                hi = m
        out.append((cx + dx * lo, cy + dy * lo))
    return out


def in_ellipse(cx, cy, rx, ry, rot=0.0):
    c, s = math.cos(math.radians(-rot)), math.sin(math.radians(-rot))

    def test(x, y):
        x, y = x - cx, y - cy
        u, v = x * c - y * s, x * s + y * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    return test


def in_poly(poly):
    def test(x, y):
        inside = False
        n = len(poly)
        j = n - 1
        for i in range(n):
            xi, yi = poly[i]
            xj, yj = poly[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi + 1e-12) + xi:
                inside = not inside
            j = i
        return inside
    return test


def any_of(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


def dist_to_poly(p, poly):
    best = 1e9
    n = len(poly)
    for i in range(0, n, 2):
        a, b = poly[i], poly[(i + 2) % n]
        ax, ay = b[0] - a[0], b[1] - a[1]
        L = ax * ax + ay * ay
        t = 0 if L == 0 else max(0, min(1, ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / L))
        best = min(best, math.hypot(p[0] - a[0] - ax * t, p[1] - a[1] - ay * t))
    return best


# ---------------------------------------------------------------- puffy outlines

class PuffGroup:
    """One puff group. `poly` is the base curve (dense, closed); `corners` are points that
    must be puff joints (tips and notches); `spacing` is the mean puff width."""

    def __init__(self, poly, spacing=70, seed=1, corners=(), jitter=0.35, ratio=(1.15, 1.4),
                 contour=True, shade=None, lines=True, path=None, verts=None):
        self.poly = clockwise(list(poly))
        self.contour = contour          # shows an edge over the parts behind it
        self.lines = lines              # gets puff lines
        xs = [p[0] for p in self.poly]
        ys = [p[1] for p in self.poly]
        self.box = (min(xs), min(ys), max(xs), max(ys))
        w, h = self.box[2] - self.box[0], self.box[3] - self.box[1]
        self.shade = shade if shade is not None else (-0.045 * w - 4, -0.05 * h - 4)
        if path is not None:
            self.path, self.verts = path, verts
            return
        rng = random.Random(seed)
        self.verts = self._joints(spacing, rng, corners, jitter)
        self.path = self._arcs(rng, ratio)

    def _joints(self, spacing, rng, corners, jitter):
        poly = self.poly
        n = len(poly)
        cum = [0.0]
        for i in range(n):
            cum.append(cum[-1] + math.dist(poly[i], poly[(i + 1) % n]))
        total = cum[-1]

        def at(s):
            s %= total
            lo, hi = 0, n
            while hi - lo > 1:
                m = (lo + hi) // 2
                if cum[m] <= s:
                    lo = m
                else:
                    hi = m
            a, b = poly[lo], poly[(lo + 1) % n]
            seg = cum[lo + 1] - cum[lo]
            t = 0 if seg == 0 else (s - cum[lo]) / seg
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

        def nearest(c):
            i = min(range(n), key=lambda k: (poly[k][0] - c[0]) ** 2 + (poly[k][1] - c[1]) ** 2)
            return cum[i]

        if corners:
            marks = sorted(nearest(c) for c in corners)
        else:
            top = min(range(n), key=lambda k: poly[k][1])
            marks = [cum[top]]
        out = []
        for i, s0 in enumerate(marks):
            s1 = marks[(i + 1) % len(marks)]
            if s1 <= s0:
                s1 += total
            L = s1 - s0
            k = max(1, round(L / spacing))
            ws = [1 + jitter * (rng.random() * 2 - 1) for _ in range(k)]
            tot = sum(ws)
            s = s0
            for wgt in ws:
                out.append(at(s))
                s += L * wgt / tot
        return out

    def _arcs(self, rng, ratio):
        v = self.verts
        d = ['M' + pt(v[0])]
        for i in range(len(v)):
            a, b = v[i], v[(i + 1) % len(v)]
            r = math.dist(a, b) / 2 * rng.uniform(*ratio)
            d.append('A%s %s 0 0 1 %s' % (f(r), f(r), pt(b)))
        return ''.join(d) + 'Z'

    def inside(self, x, y):
        return in_poly(self.poly)(x, y)


def translate_path(d, dx, dy):
    """Move an M/A/L/Z path (absolute, as written by this module) by (dx, dy)."""
    import re
    toks = re.findall(r'[MALZ]|-?\d+(?:\.\d+)?', d)
    out, i = [], 0
    while i < len(toks):
        t = toks[i]
        if t in 'ML':
            out.append(t + f(float(toks[i + 1]) + dx) + ' ' + f(float(toks[i + 2]) + dy))
            i += 3
        elif t == 'A':
            r1, r2, rot, la, sw, x, y = toks[i + 1:i + 8]
            out.append('A%s %s %s %s %s %s %s' % (r1, r2, rot, la, sw,
                                                   f(float(x) + dx), f(float(y) + dy)))
            i += 8
        elif t == 'Z':
            out.append('Z')
            i += 1
        else:
            i += 1
    return ''.join(out)


def path_from_arcs(d, dx=0.0, dy=0.0):
    """PuffGroup from an existing puffy path (M/A/Z): moved by (dx, dy); the joints form the base
    curve."""
    import re
    d2 = translate_path(d, dx, dy)
    nums = re.findall(r'[MA][^MAZ]*', d2)
    verts = []
    for seg in nums:
        vals = [float(v) for v in re.findall(r'-?\d+(?:\.\d+)?', seg)]
        verts.append((vals[-2], vals[-1]))
    poly, _ = dense(verts, 3)
    return PuffGroup(poly, path=d2, verts=verts)


# ---------------------------------------------------------------- shapes and bands

def puff_lines(parts, seed, step=112, margin=30):
    """Short puff arcs inside each part, away from its edge; returns a list per part."""
    rng = random.Random(seed)
    out = []
    for i, p in enumerate(parts):
        lines = []
        if p.lines:
            x0, y0, x1, y1 = p.box
            y = y0 + step * 0.55
            row = 0
            while y < y1:
                x = x0 + step * (0.35 + 0.5 * (row % 2))
                while x < x1:
                    cx = x + rng.uniform(-22, 22)
                    cy = y + rng.uniform(-16, 16)
                    if p.inside(cx, cy) and dist_to_poly((cx, cy), p.poly) > margin + 10:
                        c = rng.uniform(42, 60)
                        a = (cx - c / 2, cy + rng.uniform(-3, 3))
                        b = (cx + c / 2, cy + rng.uniform(-3, 3))
                        r = c / 2 * rng.uniform(1.05, 1.3)
                        lines.append('M%sA%s %s 0 0 1 %s' % (pt(a), f(r), f(r), pt(b)))
                    x += step
                y += step * 0.82
                row += 1
        out.append(lines)
    return out


def hline(y0, tilt, rng, x0=-40, x1=680):
    """A scalloped line from left to right, puffs bulging up; returns (joints, radii)."""
    xs = [x0]
    while xs[-1] < x1:
        xs.append(xs[-1] + rng.uniform(52, 92))
    pts = [(x, y0 + tilt * (x - CX) + rng.uniform(-5, 5)) for x in xs]
    radii = [math.dist(pts[i], pts[i + 1]) / 2 * rng.uniform(1.15, 1.45) for i in range(len(pts) - 1)]
    return pts, radii


def hline_fwd(pts, radii, dy=0):
    d = ['M' + f(pts[0][0]) + ' ' + f(pts[0][1] + dy)]
    for i in range(len(radii)):
        d.append('A%s %s 0 0 1 %s %s' % (f(radii[i]), f(radii[i]), f(pts[i + 1][0]), f(pts[i + 1][1] + dy)))
    return ''.join(d)


def hline_back(pts, radii, dy=0):
    d = []
    for i in range(len(radii) - 1, -1, -1):
        d.append('A%s %s 0 0 0 %s %s' % (f(radii[i]), f(radii[i]), f(pts[i][0]), f(pts[i][1] + dy)))
    return ''.join(d)


def horizontal_bands(top, bottom, seed, overlap=7):
    """Six bands from the bottom (band 1) to the top (band 6), split by scalloped lines."""
    rng = random.Random(seed)
    tilts = [0.05, -0.06, 0.045, -0.05, 0.06]
    rng.shuffle(tilts)
    h = (bottom - top) / 6
    lines = []
    for k in range(1, 6):
        y = bottom - k * h + rng.uniform(-6, 6)
        lines.append(hline(y, tilts[k - 1], rng))
    bands = []
    for k in range(6):
        if k < 5:
            pts, rad = lines[k]
            topd = hline_fwd(pts, rad)
            ytop = min(p[1] for p in pts) - 20
            rim = topd
        else:
            topd = 'M-40 -40L680 -40'
            ytop = top
            rim = None
        if k > 0:
            pts, rad = lines[k - 1]
            rest = 'L680 %s' % f(pts[-1][1] + overlap) + hline_back(pts, rad, overlap) + 'Z'
            ybot = max(p[1] for p in pts) + overlap
        else:
            rest = 'L680 760L-40 760Z'
            ybot = bottom
        if k < 5:
            region = topd + rest
        else:
            region = 'M-40 -40L680 -40' + rest
        bands.append({'region': region, 'g': (ytop, ybot), 'rim': rim})
    return bands


# ---------------------------------------------------------------- pictures

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="640" height="720" viewBox="0 0 640 720">\n'


def union_path(parts):
    return ''.join(p.path for p in parts)


def body(parts, plines, region=None, grad=None, rim=None, extra='', radial=None):
    """The shaded floss in one region: returns (defs, content)."""
    defs = []
    if grad[0] == 'radial':
        _, gx, gy, gr = grad
        defs.append('<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">'
                    '<stop offset="0.2" stop-color="#FFFFFF"/><stop offset="1" stop-color="#DCDCDC"/>'
                    '</radialGradient>' % (f(gx), f(gy), f(gr)))
    else:
        y1, y2 = grad
        defs.append('<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
                    '<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#DCDCDC"/>'
                    '</linearGradient>' % (f(y1), f(y2)))
    if region:
        defs.append('<clipPath id="r"><path d="%s"/></clipPath>' % region)
    if rim:
        defs.append('<clipPath id="s"><path d="%s"/></clipPath>' % union_path(parts))
    c = []
    for i, p in enumerate(parts):
        defs.append('<clipPath id="p%d"><path d="%s"/></clipPath>' % (i, p.path))
        if i > 0 and p.contour:
            defs.append('<clipPath id="b%d"><path d="%s"/></clipPath>' % (i, union_path(parts[:i])))
            c.append('<path d="%s" fill="none" stroke="#7a7a7a" stroke-opacity="0.22" stroke-width="30" '
                     'clip-path="url(#b%d)"/>' % (p.path, i))
        c.append('<path d="%s" fill="url(#g)"/>' % p.path)
        dx, dy = p.shade
        c.append('<path d="%s%s" fill="#7a7a7a" fill-opacity="0.2" fill-rule="evenodd" clip-path="url(#p%d)"/>'
                 % (p.path, translate_path(p.path, dx, dy), i))
        if plines[i]:
            c.append('<path d="%s" fill="none" stroke="#BDBDBD" stroke-opacity="0.6" stroke-width="5" '
                     'stroke-linecap="round" clip-path="url(#p%d)"/>' % (''.join(plines[i]), i))
    if extra:
        c.append(extra)
    if rim and rim.startswith('M'):
        c.append('<g clip-path="url(#s)"><path d="%s" fill="none" stroke="#CFCFCF" stroke-width="16" '
                 'stroke-opacity="0.6" transform="translate(0 9)"/></g>' % rim)
    elif rim:
        c.append('<g clip-path="url(#s)"><path d="%s" fill="none" stroke="#C8C8C8" stroke-width="22" '
                 'stroke-opacity="0.5" stroke-linecap="round"/></g>' % rim[1:])
    content = '\n'.join(c)
    if region:
        content = '<g clip-path="url(#r)">\n' + content + '\n</g>'
    return defs, content


def svg(comment, defs, content):
    s = HEAD + '<!-- %s -->\n' % comment
    if defs:
        s += '<defs>\n' + '\n'.join(defs) + '\n</defs>\n'
    return s + content + '\n</svg>\n'


BAND_NAMES = ['bottom', 'lower middle', 'lower middle', 'upper middle', 'upper middle', 'top']


def band_svgs(what, parts, bands, seed, extras=None):
    plines = puff_lines(parts, seed)
    out = []
    for k, b in enumerate(bands):
        ex = extras[k] if extras else ''
        defs, content = body(parts, plines, b['region'], b['g'], b['rim'], ex)
        out.append(svg('%s, band %d of 6, white and grey, tinted' % (what, k + 1), defs, content))
    return out


def line_svg(what, parts):
    defs, c = [], []
    for i, p in enumerate(parts):
        front = [q for q in parts[i + 1:]]
        if front:
            defs.append('<mask id="m%d" maskUnits="userSpaceOnUse" x="-20" y="-20" width="680" height="760">'
                        '<rect x="-20" y="-20" width="680" height="760" fill="#FFFFFF"/>'
                        '<path d="%s" fill="#000000"/></mask>' % (i, union_path(front)))
            c.append('<path d="%s" mask="url(#m%d)"/>' % (p.path, i))
        else:
            c.append('<path d="%s"/>' % p.path)
    content = ('<g fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round" stroke-linecap="round">\n'
               + '\n'.join(c) + '\n</g>')
    return svg('%s, outline and inner edges, white, tinted to the outline colour' % what, defs, content)


def finish_svg(what, parts, seed):
    plines = puff_lines(parts, seed)
    top = min(p.box[1] for p in parts) - 12
    bot = max(p.box[3] for p in parts) + 12
    defs, content = body(parts, plines, None, (top, bot), None)
    return svg('%s, finished silhouette in one piece, white and grey, tinted with colour band 1' % what,
               defs, content)


def mask_svg(what, parts):
    return svg('%s, silhouette in solid white, the mask for the pattern' % what, [],
               '<path d="%s" fill="#FFFFFF"/>' % union_path(parts))


def extent(parts):
    return (min(p.box[1] for p in parts) - 14, max(p.box[3] for p in parts) + 14)


def spiral_bands(cx, cy, R, seed, turn=1.7, overlap=0.06):
    """Six spiral arms around (cx, cy) instead of horizontal bands: arm k is band k + 1."""
    rng = random.Random(seed)
    phase = [rng.uniform(0, 6.28) for _ in range(6)]

    def edge(k, extra=0.0, n=48):
        a0 = -math.pi / 2 + k * math.pi / 3 + extra
        out = []
        for i in range(n + 1):
            t = i / n
            rho = 1.5 * R * t
            a = a0 + turn * t + 0.05 * math.sin(t * 9 + phase[k % 6]) * t
            out.append((cx + rho * math.cos(a), cy + rho * math.sin(a)))
        return out

    bands = []
    for k in range(6):
        e0 = edge(k)
        e1 = edge(k + 1, overlap)
        outer = []
        a_s = math.atan2(e0[-1][1] - cy, e0[-1][0] - cx)
        a_e = math.atan2(e1[-1][1] - cy, e1[-1][0] - cx)
        while a_e < a_s:
            a_e += 2 * math.pi
        for i in range(1, 12):
            a = a_s + (a_e - a_s) * i / 12
            outer.append((cx + 1.5 * R * math.cos(a), cy + 1.5 * R * math.sin(a)))
        poly = e0 + outer + list(reversed(e1))
        region = 'M' + 'L'.join(pt(p) for p in poly) + 'Z'
        rim = '*M' + 'L'.join(pt(p) for p in e0[1:])
        bands.append({'region': region, 'g': ('radial', cx, cy, R * 1.05), 'rim': rim})
    return bands
