#!/usr/bin/env python3
"""Writes the touch-guide markers and decoration effects into content/sprites/MainGame/effect/.

    python3 tools/art/deco/effects.py            (from the repository root)
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from floss import PuffGroup, ellipse_poly, translate_path, f, pt
from pieces import rounded_poly, star_pts, BROWN

ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..'))
OUT = os.path.join(ROOT, 'content', 'sprites', 'MainGame', 'effect')


def doc(w, h, comment, body, defs=''):
    s = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h)
    s += '<!-- %s -->\n' % comment
    if defs:
        s += '<defs>\n%s\n</defs>\n' % defs
    return s + body + '\n</svg>\n'


def sparkle(x, y, r, fill, stroke=None, sw=3, k=0.16):
    d = 'M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ' % (
        f(x), f(y - r), f(x + r * k), f(y - r * k), f(x + r), f(y), f(x + r * k), f(y + r * k), f(x), f(y + r),
        f(x - r * k), f(y + r * k), f(x - r), f(y), f(x - r * k), f(y - r * k), f(x), f(y - r))
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(sw))
    return s + '/>'


def guide_dot():
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0.35" stop-color="#FFF4B0" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#FFF4B0" stop-opacity="0"/></radialGradient>')
    body = '\n'.join([
        '<circle cx="60" cy="60" r="59" fill="url(#glow)"/>',
        '<circle cx="60" cy="60" r="27" fill="#FFFFFF" stroke="#FFB3C9" stroke-width="8"/>',
        '<circle cx="60" cy="60" r="11" fill="#FFD86A"/>',
        '<circle cx="53" cy="53" r="4.5" fill="#FFFFFF"/>'])
    return doc(120, 120, 'glowing dot that pulses where to touch; its centre is the touch point', body, defs)


def guide_ring():
    body = '\n'.join(
        ['<circle cx="100" cy="100" r="76" fill="none" stroke="#FFF4C2" stroke-width="%d" stroke-opacity="%s"/>' % (w, o)
         for w, o in ((40, '0.12'), (26, '0.3'), (13, '0.6'))]
        + ['<circle cx="100" cy="100" r="76" fill="none" stroke="#FFFFFF" stroke-width="6"/>',
           '<circle cx="100" cy="100" r="76" fill="none" stroke="#FFB3C9" stroke-width="3" stroke-dasharray="10 22" '
           'stroke-linecap="round"/>']
        + [sparkle(100 + 76 * math.cos(math.radians(a)), 100 + 76 * math.sin(math.radians(a)), 11, '#FFFFFF')
           for a in (-60, 60, 180)])
    return doc(200, 200, 'soft glowing ring that pulses around a touch point', body)


def guide_arrow():
    # shaft and head, tip at (60, 152)
    shape = [(40, 14), (80, 14), (80, 84), (106, 84), (60, 152), (14, 84), (40, 84)]
    d = rounded_poly(shape, 10)
    defs = ('<linearGradient id="a" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFC9D8"/>'
            '<stop offset="1" stop-color="#FF8FB0"/></linearGradient>')
    body = '\n'.join([
        '<path d="%s" fill="#5a3a2e" fill-opacity="0.18" transform="translate(3 5)"/>' % d,
        '<path d="%s" fill="url(#a)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (d, BROWN),
        '<path d="M50 26L50 88M32 96L52 126" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-opacity="0.85"/>'])
    return doc(120, 160, 'arrow pointing down at a touch point; the tip is at (60, 150), 70 px below the centre',
               body, defs)


def poof(frame):
    rng = random.Random(300 + frame)
    c, defs = [], []
    if frame == 1:
        blobs = [(130, 130, 58, 0.0), (92, 150, 36, 0), (170, 150, 38, 0), (112, 96, 34, 0), (154, 98, 32, 0),
                 (130, 168, 34, 0)]
        op, bits = 1.0, []
    elif frame == 2:
        blobs = [(130, 130, 52, 0)] + [(130 + 74 * math.cos(math.radians(a)), 130 + 70 * math.sin(math.radians(a)),
                                         rng.uniform(32, 40), 0) for a in range(-90, 270, 45)]
        op = 0.95
        bits = [(130 + 118 * math.cos(math.radians(a)), 130 + 114 * math.sin(math.radians(a)), rng.uniform(8, 12))
                for a in range(-68, 292, 45)]
    else:
        blobs = [(130 + 96 * math.cos(math.radians(a)), 130 + 92 * math.sin(math.radians(a)), rng.uniform(20, 27), 0)
                 for a in range(-80, 280, 40)]
        op = 0.65
        bits = [(130 + 120 * math.cos(math.radians(a)), 130 + 118 * math.sin(math.radians(a)), rng.uniform(5, 8))
                for a in range(-60, 300, 40)]
    ps = []
    for i, (x, y, r, _) in enumerate(blobs):
        p = PuffGroup(ellipse_poly(x, y, r, r * 0.93, 0, 120), spacing=max(16, r * 0.55), seed=frame * 40 + i,
                 ratio=(1.15, 1.35))
        ps.append((p, r))
        defs.append('<clipPath id="q%d"><path d="%s"/></clipPath>' % (i, p.path))
    # outlines first, then the fills over them, so that the puffs read as one soft cloud
    g = ['<path d="%s" fill="none" stroke="#D8C8E6" stroke-width="10" stroke-linejoin="round"/>'
         % ''.join(p.path for p, r in ps)]
    g.append('<path d="%s" fill="#FFFFFF"/>' % ''.join(p.path for p, r in ps))
    for i, (p, r) in enumerate(ps):
        g.append('<path d="%s%s" fill="#B9A3CF" fill-opacity="0.26" fill-rule="evenodd" clip-path="url(#q%d)"/>'
                 % (p.path, translate_path(p.path, -r * 0.2, -r * 0.22), i))
    for x, y, r in bits:
        g.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" stroke="#D8C8E6" stroke-width="3"/>' % (f(x), f(y), f(r)))
    if frame == 2:
        g += [sparkle(60, 52, 12, '#FFF3A8'), sparkle(206, 200, 10, '#FFF3A8')]
    body = '<g opacity="%s">\n%s\n</g>' % (f(op), '\n'.join(g)) if op < 1 else '\n'.join(g)
    names = {1: 'first frame, a small dense puff', 2: 'second frame, the puff bursts open',
             3: 'third frame, fading wisps'}
    return doc(260, 260, 'fluffy poof for a reshaping step, ' + names[frame], body, '\n'.join(defs))


def sparkle_burst():
    rng = random.Random(77)
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFF6C0" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFF6C0" stop-opacity="0"/></radialGradient>')
    c = ['<circle cx="150" cy="150" r="96" fill="url(#glow)"/>']
    rays = []
    for i in range(12):
        a = math.radians(i * 30 + 15)
        r0, r1 = (54, 138) if i % 2 == 0 else (60, 108)
        w = 7 if i % 2 == 0 else 5
        ca, sa = math.cos(a), math.sin(a)
        p0 = (150 + r0 * ca - w * sa, 150 + r0 * sa + w * ca)
        p1 = (150 + r0 * ca + w * sa, 150 + r0 * sa - w * ca)
        tip = (150 + r1 * ca, 150 + r1 * sa)
        rays.append('<path d="M%sL%sL%sZ" fill="#FFE27A" fill-opacity="0.75" stroke="#FFE27A" stroke-opacity="0.75" '
                    'stroke-width="3" stroke-linejoin="round"/>' % (pt(p0), pt(tip), pt(p1)))
    c += rays
    cols = ['#FFF3A8', '#FFFFFF', '#FFC2D6', '#BFE6FF']
    for i in range(8):
        a = math.radians(i * 45 + rng.uniform(-12, 12))
        r = rng.uniform(88, 118)
        c.append(sparkle(150 + r * math.cos(a), 150 + r * math.sin(a), rng.uniform(13, 20), cols[i % 4], '#F0C860', 2.5))
    for i in range(10):
        a = math.radians(i * 36 + 18)
        r = rng.uniform(40, 140)
        c.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (f(150 + r * math.cos(a)), f(150 + r * math.sin(a)),
                                                                   f(rng.uniform(3, 6))))
    c.append(sparkle(150, 150, 46, '#FFF3A8', '#F7D36A', 3.5))
    c.append(sparkle(150, 150, 24, '#FFFFFF'))
    return doc(300, 300, 'burst of sparkles when a decoration or topping lands', '\n'.join(c), defs)


def star_small():
    d = rounded_poly(star_pts(30, 32, 26, 12.5, 5, -90), 4)
    body = '\n'.join([
        '<path d="%s" fill="#FFE27A" stroke="#E8A93C" stroke-width="4" stroke-linejoin="round"/>' % d,
        '<path d="M22 26L27 20" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'])
    return doc(60, 60, 'small golden star for twinkles and trails', body)


def build():
    os.makedirs(OUT, exist_ok=True)
    files = {'guide_dot': guide_dot(), 'guide_ring': guide_ring(), 'guide_arrow': guide_arrow(),
             'poof1': poof(1), 'poof2': poof(2), 'poof3': poof(3), 'sparkle_burst': sparkle_burst(),
             'star_small': star_small()}
    for n, s in files.items():
        with open(os.path.join(OUT, n + '.svg'), 'w') as fh:
            fh.write(s)


if __name__ == '__main__':
    build()
