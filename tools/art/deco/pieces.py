"""Full-colour decoration pieces (faces, sweets, gems...) as SVG fragments."""
import math
import random

from floss import f, pt, PuffGroup, ellipse_poly, translate_path

BROWN = '#5a3a2e'
BLUSH = '#FF8FAE'
OL = 'stroke="%s" stroke-linejoin="round" stroke-linecap="round"' % BROWN


def star_pts(cx, cy, R, r, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + 180 * i / n)
        rr = R if i % 2 == 0 else r
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def rounded_poly(pts, rad):
    """Closed path through the points with the corners rounded by quadratic curves."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        l1, l2 = math.dist(p0, p1), math.dist(p1, p2)
        t1, t2 = min(rad, l1 / 2) / l1, min(rad, l2 / 2) / l2
        a = (p1[0] + (p0[0] - p1[0]) * t1, p1[1] + (p0[1] - p1[1]) * t1)
        b = (p1[0] + (p2[0] - p1[0]) * t2, p1[1] + (p2[1] - p1[1]) * t2)
        d.append(('M' if i == 0 else 'L') + pt(a) + 'Q' + pt(p1) + ' ' + pt(b))
    return ''.join(d) + 'Z'


def sugar_star(cx, cy, R, fill, rot=-90, sw=4.5):
    d = rounded_poly(star_pts(cx, cy, R, R * 0.5, 5, rot), R * 0.16)
    hx, hy = cx - R * 0.22, cy - R * 0.22
    return ('<path d="%s" fill="%s" stroke-width="%s" %s/>' % (d, fill, f(sw), OL)
            + '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.85"/>' % (f(hx), f(hy), f(R * 0.13)))


def heart_path(cx, cy, s, rot=0):
    """A sugar heart of width about 2s centred at (cx, cy), as cubic curves."""
    seq = [(0, -0.45), (-0.15, -0.98), (-1.05, -0.98), (-1.0, -0.3), (-0.95, 0.22), (-0.38, 0.55), (0, 0.95),
           (0.38, 0.55), (0.95, 0.22), (1.0, -0.3), (1.05, -0.98), (0.15, -0.98), (0, -0.45)]
    c, sn = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    q = [pt((cx + (x * c - y * sn) * s, cy + (x * sn + y * c) * s)) for x, y in seq]
    return 'M%sC%s %s %sC%s %s %sC%s %s %sC%s %s %sZ' % tuple(q)


def sugar_heart(cx, cy, s, fill='#FF8FB8', rot=0, sw=5):
    return ('<path d="%s" fill="%s" stroke-width="%s" %s/>' % (heart_path(cx, cy, s, rot), fill, f(sw), OL)
            + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="0.85" transform="rotate(%s %s %s)"/>'
            % (f(cx - s * 0.42), f(cy - s * 0.28), f(s * 0.2), f(s * 0.12), f(rot - 35), f(cx - s * 0.42), f(cy - s * 0.28)))


def pearl(cx, cy, r, fill, sw=4):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (f(cx), f(cy), f(r), fill, BROWN, f(sw))
            + '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.9"/>'
            % (f(cx - r * 0.35), f(cy - r * 0.35), f(r * 0.3)))


def sprinkle(cx, cy, ang, fill, L=30, w=10):
    dx, dy = math.cos(math.radians(ang)) * L / 2, math.sin(math.radians(ang)) * L / 2
    return ('<path d="M%s L%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
            % (pt((cx - dx, cy - dy)), pt((cx + dx, cy + dy)), fill, f(w)))


def dot_eye(cx, cy, r=17):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r), BROWN)
            + '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (f(cx - r * 0.33), f(cy - r * 0.36), f(r * 0.36))
            + '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.8"/>' % (f(cx + r * 0.38), f(cy + r * 0.35), f(r * 0.16)))


def blush(cx, cy, rx=34, ry=19):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="0.55"/>' % (
        f(cx), f(cy), f(rx), f(ry), BLUSH)


def closed_eye(cx, cy, w=46, lashes=False, mirror=1):
    """A sleepy closed eye: a downward arc (a smile-like curve)."""
    a = (cx - w / 2, cy - 4)
    b = (cx + w / 2, cy - 4)
    s = '<path d="M%sQ%s %s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (
        pt(a), pt((cx, cy + w * 0.42)), pt(b), BROWN)
    if lashes:
        # two short lashes at the outer end
        ex = cx + mirror * w / 2
        s += '<path d="M%sL%sM%sL%s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (
            pt((ex - mirror * 4, cy - 2)), pt((ex + mirror * 12, cy - 14)),
            pt((ex - mirror * 12, cy + 6)), pt((ex - mirror * 4, cy - 8 + 20)), BROWN)
    return s


def puff_blob(cx, cy, rx, ry, fill, seed, spacing=None, rot=0, sw=6, shade=True, stroke=True, hl=True):
    """A small full-colour floss puff (mane tuft, inner ear, muzzle) with a soft shade."""
    sp = spacing or max(22, (rx + ry) * 0.42)
    p = PuffGroup(ellipse_poly(cx, cy, rx, ry, rot, 180), spacing=sp, seed=seed, ratio=(1.15, 1.35))
    return puff_part(p, fill, seed, sw, shade, stroke, hl)


def puff_part(p, fill, seed, sw=6, shade=True, stroke=True, hl=True):
    """A full-colour puff group from a floss part."""
    x0, y0, x1, y1 = p.box
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    s = '<path d="%s" fill="%s"/>' % (p.path, fill)
    if shade:
        s += ('<path d="%s%s" fill="#6b4a78" fill-opacity="0.16" fill-rule="evenodd" clip-path="url(#pb%d)"/>'
              % (p.path, translate_path(p.path, -rx * 0.16, -ry * 0.18), seed))
    if hl:
        s += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="0.7" transform="rotate(-30 %s %s)"/>' % (
            f(cx - rx * 0.38), f(cy - ry * 0.4), f(rx * 0.22), f(ry * 0.13), f(cx - rx * 0.38), f(cy - ry * 0.4))
    if stroke:
        s += '<path d="%s" fill="none" stroke-width="%s" %s/>' % (p.path, f(sw), OL)
    clip = '<clipPath id="pb%d"><path d="%s"/></clipPath>' % (seed, p.path)
    return clip, s


def lollipop(cx, cy, r, c1, c2, stick_to, seed=0):
    """A flat swirl lollipop on a white stick that goes down to `stick_to` (x, y)."""
    sx, sy = stick_to
    s = ('<path d="M%sL%s" stroke="%s" stroke-width="24" stroke-linecap="round"/>'
         '<path d="M%sL%s" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round"/>'
         % (pt((cx, cy)), pt((sx, sy)), BROWN, pt((cx, cy)), pt((sx, sy))))
    # the swirl: a spiral stroke in c2 over a c1 disc
    sp = []
    turns = 2.6
    for i in range(120):
        t = i / 119
        a = t * turns * 2 * math.pi + seed
        rr = r * 0.9 * t
        sp.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r), c1)
    s += '<path d="M%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        'L'.join(pt(p) for p in sp), c2, f(r * 0.2))
    s += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="6"/>' % (f(cx), f(cy), f(r), BROWN)
    s += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="0.8" transform="rotate(-40 %s %s)"/>' % (
        f(cx - r * 0.45), f(cy - r * 0.45), f(r * 0.24), f(r * 0.12), f(cx - r * 0.45), f(cy - r * 0.45))
    return s


def stick_dent(x, y, w=30):
    """The little shadow where a stick goes into the floss."""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#6b4a78" fill-opacity="0.28"/>' % (
        f(x), f(y), f(w / 2), f(w / 5))


def wrapped_sweet(cx, cy, s, fill, rot=0):
    """A wrapped sweet: an oval with two pleated twists."""
    g = ('<g transform="rotate(%s %s %s)">' % (f(rot), f(cx), f(cy)))
    for side in (-1, 1):
        x0 = cx + side * s * 0.78
        x1 = cx + side * s * 1.45
        g += '<path d="M%sL%sL%sL%sZ" fill="%s" stroke-width="5" %s/>' % (
            pt((x0, cy)), pt((x1, cy - s * 0.55)), pt((x1 + side * s * 0.08, cy)), pt((x1, cy + s * 0.55)),
            fill, OL)
        g += '<path d="M%sL%s" stroke="%s" stroke-width="4" stroke-linecap="round" stroke-opacity="0.6"/>' % (
            pt((x0 + side * s * 0.2, cy)), pt((x1 - side * s * 0.05, cy - s * 0.25)), BROWN)
    g += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke-width="5" %s/>' % (
        f(cx), f(cy), f(s * 0.85), f(s * 0.62), fill, OL)
    g += '<path d="M%sQ%s %s" fill="none" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" stroke-opacity="0.85"/>' % (
        pt((cx - s * 0.5, cy - s * 0.12)), pt((cx - s * 0.35, cy - s * 0.45)), pt((cx + s * 0.05, cy - s * 0.42)), f(s * 0.14))
    return g + '</g>'


def gold_ball(cx, cy, r):
    return ('<circle cx="%s" cy="%s" r="%s" fill="#FFD46B" stroke-width="6" %s/>' % (f(cx), f(cy), f(r), OL)
            + '<path d="M%sA%s %s 0 0 0 %s" fill="none" stroke="#E8A93C" stroke-width="%s" stroke-opacity="0.7" stroke-linecap="round"/>'
            % (pt((cx + r * 0.72, cy - r * 0.1)), f(r * 0.7), f(r * 0.7), pt((cx - r * 0.1, cy + r * 0.72)), f(r * 0.16))
            + '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.9"/>' % (f(cx - r * 0.33), f(cy - r * 0.35), f(r * 0.26)))


def round_gem(cx, cy, r, fill, dark):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke-width="6" %s/>' % (f(cx), f(cy), f(r), fill, OL)
            + '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.6"/>'
            % (f(cx + r * 0.06), f(cy + r * 0.08), f(r * 0.62), dark, f(r * 0.12))
            + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="0.9" transform="rotate(-40 %s %s)"/>'
            % (f(cx - r * 0.35), f(cy - r * 0.35), f(r * 0.3), f(r * 0.17), f(cx - r * 0.35), f(cy - r * 0.35)))


def diamond_gem(cx, cy, w, h, fill, dark):
    pts = [(cx, cy - h), (cx + w, cy), (cx, cy + h), (cx - w, cy)]
    inner = [(cx, cy - h * 0.5), (cx + w * 0.5, cy), (cx, cy + h * 0.5), (cx - w * 0.5, cy)]
    return ('<path d="%s" fill="%s" stroke-width="6" %s/>' % (rounded_poly(pts, 8), fill, OL)
            + '<path d="%s" fill="%s" fill-opacity="0.35"/>' % (rounded_poly(inner, 4), dark)
            + '<path d="M%sL%s" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" stroke-opacity="0.9"/>'
            % (pt((cx - w * 0.55, cy - h * 0.08)), pt((cx - w * 0.12, cy - h * 0.62)), f(w * 0.16)))


def cherry(cx, cy, r):
    s = ('<path d="M%sQ%s %s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
         '<path d="M%sQ%s %s" fill="none" stroke="#8A5A3C" stroke-width="6" stroke-linecap="round"/>'
         % (pt((cx, cy - r * 0.8)), pt((cx + r * 0.1, cy - r * 1.5)), pt((cx + r * 0.55, cy - r * 1.95)), BROWN,
            pt((cx, cy - r * 0.8)), pt((cx + r * 0.1, cy - r * 1.5)), pt((cx + r * 0.55, cy - r * 1.95))))
    lx, ly = cx + r * 0.55, cy - r * 1.95
    leaf = 'M%sQ%s %sQ%s %sZ' % (pt((lx, ly)), pt((lx + r * 0.5, ly - r * 0.75)), pt((lx + r * 1.3, ly - r * 0.5)),
                                 pt((lx + r * 0.75, ly + r * 0.2)), pt((lx, ly)))
    s += '<path d="%s" fill="#9EDB8A" stroke-width="5" %s/>' % (leaf, OL)
    s += '<path d="M%sQ%s %s" fill="none" stroke="#6FB566" stroke-width="4" stroke-linecap="round"/>' % (
        pt((lx + r * 0.1, ly - r * 0.02)), pt((lx + r * 0.6, ly - r * 0.35)), pt((lx + r * 1.1, ly - r * 0.42)))
    s += '<circle cx="%s" cy="%s" r="%s" fill="#F0506E" stroke-width="6" %s/>' % (f(cx), f(cy), f(r), OL)
    s += '<path d="M%sA%s %s 0 0 0 %s" fill="none" stroke="#C23352" stroke-width="%s" stroke-opacity="0.6" stroke-linecap="round"/>' % (
        pt((cx + r * 0.7, cy - r * 0.05)), f(r * 0.72), f(r * 0.72), pt((cx - r * 0.1, cy + r * 0.7)), f(r * 0.16))
    s += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="0.9" transform="rotate(-40 %s %s)"/>' % (
        f(cx - r * 0.38), f(cy - r * 0.35), f(r * 0.3), f(r * 0.17), f(cx - r * 0.38), f(cy - r * 0.35))
    return s


def leaf(base, tip, width, fill='#A6DE8F', vein='#6FB566'):
    bx, by = base
    tx, ty = tip
    dx, dy = tx - bx, ty - by
    L = math.hypot(dx, dy)
    nx, ny = -dy / L * width, dx / L * width
    m1 = (bx + dx * 0.5 + nx, by + dy * 0.5 + ny)
    m2 = (bx + dx * 0.5 - nx, by + dy * 0.5 - ny)
    d = 'M%sQ%s %sQ%s %sZ' % (pt(base), pt(m1), pt(tip), pt(m2), pt(base))
    return ('<path d="%s" fill="%s" stroke-width="6" %s/>' % (d, fill, OL)
            + '<path d="M%sQ%s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            % (pt(base), pt((bx + dx * 0.5 + nx * 0.15, by + dy * 0.5 + ny * 0.15)), pt((bx + dx * 0.85, by + dy * 0.85)), vein))


def jitter_grid(step, rng, x0=-20, y0=-20, x1=660, y1=740, j=0.35):
    out = []
    row = 0
    y = y0
    while y < y1:
        x = x0 + (step / 2 if row % 2 else 0)
        while x < x1:
            out.append((x + rng.uniform(-j, j) * step, y + rng.uniform(-j, j) * step))
            x += step
        y += step * 0.87
        row += 1
    return out
