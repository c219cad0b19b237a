#!/usr/bin/env python3
"""Writes the decoration pictures of the twelve candy kinds into content/sprites/Deco/KK/.

    python3 tools/art/deco/build.py            (from the repository root)

Every picture of a kind shares the 640 x 720 frame with the candy's centre at (320, 300).
Bands and outlines are white and grey (the game tints them); decorations, toppings, patterns
and sticks are in full colour. The base is the spun cloud of MainGame/candy moved into the frame.
"""
import math
import os
import random
import re
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from floss import (PuffGroup, ellipse_poly, dense, raycast, in_ellipse, any_of, path_from_arcs,
                   horizontal_bands, spiral_bands, band_svgs, line_svg, finish_svg, mask_svg,
                   extent, svg, f, pt, CX, CY)
import pieces as P
from pieces import BROWN, OL

ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..'))
CANDY = os.path.join(ROOT, 'content', 'sprites', 'MainGame', 'candy')
OUT = os.path.join(ROOT, 'content', 'sprites', 'Deco')

# the spun cloud (600 x 520) sits in the frame at this offset
BX, BY = 20, 40


# ---------------------------------------------------------------- base (the spun cloud)

def base_files():
    out = {}
    names = ['band%d' % k for k in range(1, 7)] + ['candyline']
    for n in names:
        src = open(os.path.join(CANDY, n + '.svg')).read()
        m = re.match(r'<svg[^>]*>\n<!-- (.*?) -->\n(.*)</svg>\s*$', src, re.S)
        comment, inner = m.group(1), m.group(2)
        comment = (comment.replace('spun candy cloud outline', 'spun cloud base outline in the decoration frame')
                   .replace('spun candy cloud', 'spun cloud base in the decoration frame'))
        s = ('<svg xmlns="http://www.w3.org/2000/svg" width="640" height="720" viewBox="0 0 640 720">\n'
             '<!-- %s -->\n<g transform="translate(%d %d)">\n%s</g>\n</svg>\n' % (comment, BX, BY, inner))
        out['base_line' if n == 'candyline' else 'base_' + n] = s
    return out


def base_part():
    src = open(os.path.join(CANDY, 'candyline.svg')).read()
    d = re.search(r'<path d="([^"]+)"', src).group(1)
    return path_from_arcs(d, BX, BY)


# ---------------------------------------------------------------- helpers

def frame(comment, content, defs=()):
    return svg(comment, list(defs), content)


def tri(a, b, c, step=3):
    return dense([a, b, c], step)[0]


def mirror(p):
    return (640 - p[0], p[1])


def rrect(x0, y0, x1, y1, r, n=12):
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return dense(pts, 3)[0]


def stick(top, comment, extra=''):
    """The cream paper stick with pink spiral stripes, from `top` (hidden in the floss) down."""
    x0, x1, bot = 298, 342, 712
    body = 'M%s %sL%s %sA22 22 0 0 0 %s %sL%s %sA22 22 0 0 0 %s %sZ' % (
        x0, top + 22, x0, bot - 22, x1, bot - 22, x1, top + 22, x0, top + 22)
    stripes = ''.join('M%s %sL%s %sL%s %sL%s %sZ' % (x0 - 4, y + 26, x1 + 4, y, x1 + 4, y + 14, x0 - 4, y + 40)
                      for y in range(int(top), bot + 40, 46))
    s = ('<defs><clipPath id="k"><path d="%s"/></clipPath></defs>\n'
         '<path d="%s" fill="#FFF4DF"/>\n'
         '<path d="%s" fill="#FFB7CB" clip-path="url(#k)"/>\n'
         '<path d="M%s %sL%s %s" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-opacity="0.7"/>\n'
         '<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
         % (body, body, stripes, x0 + 11, top + 40, x0 + 11, bot - 30, body, BROWN))
    return svg(comment, [], s + extra)


# ---------------------------------------------------------------- patterns

SWEET = ['#FF9EC0', '#8FD3FF', '#FFE27A', '#C9A8FF', '#9EEBC0']


def pattern_pearls_sprinkles(seed):
    rng = random.Random(seed)
    c = []
    for i, (x, y) in enumerate(P.jitter_grid(84, rng)):
        col = SWEET[rng.randrange(5)]
        if rng.random() < 0.4:
            c.append(P.pearl(x, y, 11, col, sw=3.5))
        else:
            c.append(P.sprinkle(x, y, rng.uniform(0, 180), col))
    return '\n'.join(c)


def pattern_sprinkles(seed, step=62):
    rng = random.Random(seed)
    cols = ['#FF8FB8', '#7FCBFF', '#FFD95E', '#B892FF', '#8FE3B0', '#FFFFFF']
    return '\n'.join(P.sprinkle(x, y, rng.uniform(0, 180), cols[rng.randrange(6)], L=28, w=9)
                     for x, y in P.jitter_grid(step, rng))


def pattern_hearts(seed):
    rng = random.Random(seed)
    c = []
    for i, (x, y) in enumerate(P.jitter_grid(84, rng, j=0.15)):
        if i % 3 == 2:
            c.append('<circle cx="%s" cy="%s" r="7" fill="#FFFFFF" fill-opacity="0.8"/>' % (f(x), f(y)))
        else:
            c.append('<path d="%s" fill="#FFFFFF" fill-opacity="0.72"/>' % P.heart_path(x, y, 17, rng.uniform(-20, 20)))
    return '\n'.join(c)


def sparkle_path(x, y, r):
    return 'M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ' % (
        f(x), f(y - r), f(x + r * 0.14), f(y - r * 0.14), f(x + r), f(y),
        f(x + r * 0.14), f(y + r * 0.14), f(x), f(y + r),
        f(x - r * 0.14), f(y + r * 0.14), f(x - r), f(y),
        f(x - r * 0.14), f(y - r * 0.14), f(x), f(y - r))


def pattern_glitter(seed):
    rng = random.Random(seed)
    c = []
    for x, y in P.jitter_grid(56, rng):
        k = rng.random()
        if k < 0.45:
            col = '#FFFFFF' if rng.random() < 0.6 else '#FFE680'
            c.append('<path d="%s" fill="%s" fill-opacity="0.9"/>' % (sparkle_path(x, y, rng.uniform(9, 16)), col))
        else:
            c.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.75"/>' % (f(x), f(y), f(rng.uniform(3, 5.5))))
    return '\n'.join(c)


def pattern_swirl_shine(seed):
    rng = random.Random(seed)
    c = []
    for k in range(6):
        a0 = -math.pi / 2 + k * math.pi / 3 + 0.5
        pts = []
        for i in range(40):
            t = 0.18 + 0.95 * i / 39
            rho = 300 * t
            a = a0 + 1.7 * t
            pts.append((CX + rho * math.cos(a), CY + rho * math.sin(a)))
        c.append('<path d="M%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="14" stroke-linecap="round"/>'
                 % 'L'.join(pt(p) for p in pts))
    for x, y in P.jitter_grid(64, rng):
        c.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.6"/>' % (f(x), f(y), f(rng.uniform(3, 5))))
    return '\n'.join(c)


def pattern_confetti(seed):
    rng = random.Random(seed)
    cols = ['#FF9EC0', '#8FD3FF', '#FFE27A', '#C9A8FF', '#9EEBC0', '#FFFFFF']
    return '\n'.join('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.85"/>'
                     % (f(x), f(y), f(rng.uniform(7, 12)), cols[rng.randrange(6)])
                     for x, y in P.jitter_grid(74, rng))


# ---------------------------------------------------------------- the kinds
#
# Each kind has, in order: its reshaping steps ("shapes": label, parts back to front, optional
# bands, touch points), its decoration and topping stages (label, pieces), an optional pattern
# and the top of its stick. A piece is (name, svg content, defs, touch point): one picture per
# touch point, so that each touch can bring in its own piece.

def pc(name, content, at, defs=()):
    return (name, content, list(defs), at)


def blob(x, y, rx, ry, fill, seed, **kw):
    d, s = P.puff_blob(x, y, rx, ry, fill, seed, **kw)
    return s, [d]


def build_kinds():
    K = {}
    base = base_part()

    # 0 classic cloud: straight to the finish; the pearls and sprinkles come as the pattern
    K[0] = dict(name='classic cloud', shapes=[], decos=[], toppings=[],
                final=[base], pattern=pattern_pearls_sprinkles(100), stick_top=460)

    # 1 sweetheart
    hp = []
    for i in range(400):
        t = 2 * math.pi * i / 400
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        hp.append((x, y))
    y0, y1 = min(p[1] for p in hp), max(p[1] for p in hp)
    hp = [(CX + x * 17.2, 62 + (y - y0) / (y1 - y0) * 478) for x, y in hp]
    notch = min((p for p in hp if abs(p[0] - CX) < 3), key=lambda p: p[1])
    tip = max(hp, key=lambda p: p[1])
    heart = PuffGroup(hp, spacing=60, seed=11, corners=[notch, tip])
    K[1] = dict(name='sweetheart',
                shapes=[('pinched into a heart', [heart], None, [(190, 150), (450, 150), (320, 490)])],
                decos=[],
                toppings=[('sugar hearts', [
                    pc('heart_left', P.sugar_heart(212, 215, 36, '#FF8FB8', -16), (212, 215)),
                    pc('heart_right', P.sugar_heart(436, 232, 32, '#FFA6C6', 14), (436, 232)),
                    pc('heart_bottom', P.sugar_heart(322, 392, 40, '#FF7FAE', -4), (322, 392))])],
                final=[heart], pattern=pattern_hearts(101), stick_top=470)

    # 2 bear: two reshaping steps, two decoration steps, no toppings
    ears = [PuffGroup(ellipse_poly(125, 128, 80, 76), spacing=46, seed=21),
            PuffGroup(ellipse_poly(515, 128, 80, 76), spacing=46, seed=22)]
    head = PuffGroup(ellipse_poly(320, 338, 252, 205), spacing=76, seed=23)
    muzzle = PuffGroup(ellipse_poly(320, 430, 118, 84), spacing=50, seed=24)
    el, dl = blob(128, 132, 46, 42, '#FFBCD0', 40, spacing=36, stroke=False, hl=False)
    er, dr = blob(512, 132, 46, 42, '#FFBCD0', 41, spacing=36, stroke=False, hl=False)
    mz, dm = blob(320, 432, 100, 70, '#FFF8EC', 45, spacing=40, hl=False)
    mz = '\n'.join([
        mz,
        '<ellipse cx="320" cy="402" rx="32" ry="22" fill="%s"/>' % BROWN,
        '<ellipse cx="310" cy="394" rx="10" ry="6" fill="#FFFFFF" fill-opacity="0.9"/>',
        '<path d="M320 422V438M286 440Q303 460 320 438Q337 460 354 440" fill="none" stroke="%s" stroke-width="7" '
        'stroke-linejoin="round" stroke-linecap="round"/>' % BROWN])
    K[2] = dict(name='bear',
                shapes=[('ears out', ears + [head], None, [(125, 128), (515, 128)]),
                        ('muzzle pinched', ears + [head, muzzle], None, [(262, 432), (378, 432)])],
                decos=[('inner ears', [pc('inner_ear_left', el, (128, 132), dl),
                                       pc('inner_ear_right', er, (512, 132), dr)]),
                       ('face', [pc('eye_left', P.dot_eye(212, 312, 23) + P.blush(165, 388), (212, 312)),
                                 pc('eye_right', P.dot_eye(428, 312, 23) + P.blush(475, 388), (428, 312)),
                                 pc('muzzle', mz, (320, 425), dm)])],
                toppings=[], final=ears + [head, muzzle], pattern=None, stick_top=480)

    # 3 star
    sp = P.star_pts(320, 306, 292, 152)
    star = PuffGroup(dense(sp, 3)[0], spacing=44, seed=31, corners=sp, ratio=(1.2, 1.45))
    mouth = '<path d="M296 346Q320 372 344 346" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % BROWN
    K[3] = dict(name='star',
                shapes=[('pulled into a star', [star], None,
                         [(320, 60), (560, 226), (470, 505), (170, 505), (80, 226)])],
                decos=[('sleepy face', [
                    pc('eye_left', P.closed_eye(262, 300, 50) + P.blush(222, 350, 30, 17), (262, 300)),
                    pc('eye_right', P.closed_eye(378, 300, 50) + P.blush(418, 350, 30, 17), (378, 300)),
                    pc('mouth', mouth, (320, 352))])],
                toppings=[('sugar stars', [
                    pc('star_top', P.sugar_star(320, 130, 30, '#FFFFFF', -90) + P.sugar_star(322, 220, 16, '#FFFFFF', -90),
                       (320, 150)),
                    pc('star_left', P.sugar_star(150, 248, 26, '#FFB3CC', -80), (150, 248)),
                    pc('star_right', P.sugar_star(492, 250, 27, '#A8DAFF', -100), (492, 250)),
                    pc('star_low_left', P.sugar_star(232, 456, 26, '#A8DAFF', -95), (232, 456)),
                    pc('star_low_right', P.sugar_star(408, 452, 28, '#FFB3CC', -85), (408, 452))])],
                final=[star], pattern=pattern_glitter(103), stick_top=410)

    # 4 rainbow swirl: the six bands are six spiral arms
    swirl = PuffGroup(ellipse_poly(320, 300, 262, 246), spacing=84, seed=41, ratio=(1.2, 1.45))
    pearls = lambda ps: '\n'.join(P.pearl(x, y, r, c) for x, y, r, c in ps)
    K[4] = dict(name='rainbow swirl',
                shapes=[('spun into a swirl', [swirl], spiral_bands(320, 300, 262, 42),
                         [(320, 110), (485, 395), (155, 395)])],
                decos=[],
                toppings=[('sugar pearls', [
                    pc('pearls_left', pearls([(205, 170, 17, '#FF9EC0'), (130, 290, 14, '#FFE27A')]), (170, 230)),
                    pc('pearls_right', pearls([(430, 150, 16, '#FFE27A'), (505, 330, 17, '#8FD3FF')]), (470, 240)),
                    pc('pearls_bottom', pearls([(395, 470, 16, '#C9A8FF'), (200, 420, 17, '#9EEBC0')]), (300, 445)),
                    pc('pearl_centre', pearls([(320, 300, 15, '#FFFFFF')]), (320, 300))])],
                final=[swirl], pattern=pattern_swirl_shine(104), stick_top=470)

    # 5 bunny: two decoration steps, no toppings
    ears = [PuffGroup(ellipse_poly(222, 172, 74, 146, -10), spacing=54, seed=51),
            PuffGroup(ellipse_poly(418, 172, 74, 146, 10), spacing=54, seed=52)]
    head = PuffGroup(ellipse_poly(320, 382, 238, 168), spacing=72, seed=53)
    il, dl = blob(226, 138, 34, 80, '#FFBCD0', 50, spacing=40, rot=-10, stroke=False, hl=False)
    ir, dr = blob(414, 138, 34, 80, '#FFBCD0', 51, spacing=40, rot=10, stroke=False, hl=False)
    nose = '\n'.join([
        '<path d="M304 398Q320 392 336 398Q336 412 320 418Q304 412 304 398Z" fill="#FF9CB8" stroke-width="5" %s/>' % OL,
        '<path d="M320 418V430M296 436Q308 448 320 430Q332 448 344 436" fill="none" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round" stroke-linecap="round"/>' % BROWN])
    K[5] = dict(name='bunny',
                shapes=[('ears pulled up', ears + [head], None, [(222, 90), (418, 90)])],
                decos=[('inner ears', [pc('inner_ear_left', il, (226, 138), dl),
                                       pc('inner_ear_right', ir, (414, 138), dr)]),
                       ('face', [pc('eye_left', P.dot_eye(236, 362, 21) + P.blush(182, 420, 32, 18), (236, 362)),
                                 pc('eye_right', P.dot_eye(404, 362, 21) + P.blush(458, 420, 32, 18), (404, 362)),
                                 pc('nose_mouth', nose, (320, 415))])],
                toppings=[], final=ears + [head], pattern=None, stick_top=480)

    # 6 flower
    fc = (320, 294)
    tests = [in_ellipse(fc[0] + 150 * math.cos(math.radians(-90 + 60 * k)),
                        fc[1] + 150 * math.sin(math.radians(-90 + 60 * k)),
                        86, 112, -90 + 60 * k - 90) for k in range(6)]
    tests.append(in_ellipse(fc[0], fc[1], 100, 100))
    ring = raycast(any_of(*tests), fc[0], fc[1])
    notches = [ring[int(((-60 + 60 * k) % 360) / 360 * len(ring))] for k in range(6)]
    petals = PuffGroup(ring, spacing=58, seed=61, corners=notches, ratio=(1.2, 1.45))
    middle = PuffGroup(ellipse_poly(fc[0], fc[1], 106, 102), spacing=46, seed=62)
    centre, dc = blob(320, 294, 96, 93, '#FFE58A', 63, spacing=38)
    rng = random.Random(64)

    def seeds(ps):
        return '\n'.join('<ellipse cx="%s" cy="%s" rx="9" ry="11" fill="#D9963A" transform="rotate(%s %s %s)"/>'
                         '<circle cx="%s" cy="%s" r="3" fill="#FFFFFF" fill-opacity="0.8"/>'
                         % (f(x), f(y), f(rng.uniform(-30, 30)), f(x), f(y), f(x - 3), f(y - 4)) for x, y in ps)
    K[6] = dict(name='flower',
                shapes=[('opened into petals', [petals, middle], None, [(320, 80), (505, 404), (135, 404)])],
                decos=[('centre and leaves', [
                    pc('centre', centre, (320, 294), dc),
                    pc('leaf_left', P.leaf((322, 640), (198, 594), 34), (250, 612)),
                    pc('leaf_right', P.leaf((318, 640), (442, 594), 34), (390, 612))])],
                toppings=[('seeds', [
                    pc('seeds_left', seeds([(290, 256), (262, 304), (320, 296), (296, 342)]), (280, 300)),
                    pc('seeds_right', seeds([(348, 254), (378, 302), (350, 340)]), (362, 300))])],
                final=[petals, middle], pattern=None, stick_top=500)

    # 7 kitty: two decoration steps, no toppings
    ek = [(72, 300), (116, 30), (300, 172)]
    le = tri(*ek)
    kitty_ears = [PuffGroup(le, spacing=46, seed=71, corners=ek),
                  PuffGroup([mirror(p) for p in le], spacing=46, seed=72, corners=[mirror(p) for p in ek])]
    head = PuffGroup(ellipse_poly(320, 348, 274, 198), spacing=78, seed=73)
    ik = [(112, 204), (124, 78), (216, 160)]

    def inner_ear(pts):
        return ('<path d="%s" fill="#FFBCD0"/>' % P.rounded_poly(pts, 26)
                + '<path d="%s" fill="none" stroke="#F59AB8" stroke-width="6" stroke-linejoin="round" '
                  'stroke-opacity="0.6"/>' % P.rounded_poly(pts, 26))
    il, ir = inner_ear(ik), inner_ear([mirror(p) for p in ik])
    wl = [(150, 372, 78, 360), (150, 392, 72, 396), (154, 412, 84, 430)]

    def whiskers(side):
        d = ''.join('M%s %sL%s %s' % ((x0, y0, x1, y1) if side < 0 else (640 - x0, y0, 640 - x1, y1))
                    for x0, y0, x1, y1 in wl)
        bx = 190 if side < 0 else 450
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (d, BROWN)
                + P.blush(bx, 406, 30, 17))
    knose = '\n'.join([
        '<path d="M302 378Q320 372 338 378Q334 394 320 400Q306 394 302 378Z" fill="#FF9CB8" stroke-width="5" %s/>' % OL,
        '<path d="M320 400V408M292 410Q306 428 320 408Q334 428 348 410" fill="none" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round" stroke-linecap="round"/>' % BROWN])
    K[7] = dict(name='kitty',
                shapes=[('pointed ears pinched up', kitty_ears + [head], None, [(130, 80), (510, 80)])],
                decos=[('inner ears', [pc('inner_ear_left', il, (150, 150)),
                                       pc('inner_ear_right', ir, (490, 150))]),
                       ('face', [pc('eye_left', P.dot_eye(218, 332, 22), (218, 332)),
                                 pc('eye_right', P.dot_eye(422, 332, 22), (422, 332)),
                                 pc('nose_mouth', knose, (320, 395)),
                                 pc('whiskers_left', whiskers(-1), (120, 395)),
                                 pc('whiskers_right', whiskers(1), (520, 395))])],
                toppings=[], final=kitty_ears + [head], pattern=None, stick_top=480)

    # 8 double-decker
    low = PuffGroup(ellipse_poly(320, 428, 290, 122), spacing=78, seed=81)
    top = PuffGroup(ellipse_poly(320, 240, 206, 136), spacing=66, seed=82)
    pp = lambda ps: '\n'.join(P.pearl(x, y, 15, c) for x, y, c in ps)
    K[8] = dict(name='double-decker',
                shapes=[('stacked into two tiers', [low, top], None, [(130, 345), (510, 345), (320, 160)])],
                decos=[],
                toppings=[('cherry and pearls', [
                    pc('cherry', P.cherry(320, 104, 42), (320, 104)),
                    pc('pearls_top_tier', pp([(210, 205, '#FF9EC0'), (420, 190, '#8FD3FF'), (300, 300, '#FFE27A'),
                                              (455, 300, '#C9A8FF'), (252, 150, '#9EEBC0')]), (330, 235)),
                    pc('pearls_bottom_left', pp([(120, 430, '#8FD3FF'), (265, 470, '#C9A8FF')]), (190, 450)),
                    pc('pearls_bottom_right', pp([(420, 445, '#FF9EC0'), (530, 420, '#FFE27A')]), (475, 432))])],
                final=[low, top], pattern=pattern_sprinkles(108), stick_top=490)

    # 9 unicorn
    le = tri((138, 206), (176, 62), (270, 150))
    uni_ears = [PuffGroup(le, spacing=40, seed=91, corners=[(176, 62), (138, 206), (270, 150)]),
                PuffGroup([mirror(p) for p in le], spacing=40, seed=92,
                     corners=[mirror((176, 62)), mirror((138, 206)), mirror((270, 150))])]
    head = PuffGroup(ellipse_poly(320, 338, 248, 210), spacing=74, seed=93)
    horn_pts = [(320, 10), (358, 150), (282, 150)]
    hd = ['<clipPath id="h"><path d="%s"/></clipPath>' % P.rounded_poly(horn_pts, 10)]
    horn = '<path d="%s" fill="#FFE08A"/>\n' % P.rounded_poly(horn_pts, 10)
    horn += '<path d="%s" fill="#F4B949" clip-path="url(#h)"/>\n' % ''.join(
        'M260 %sL380 %sL380 %sL260 %sZ' % (y + 22, y - 6, y + 6, y + 34) for y in range(30, 170, 34))
    horn += '<path d="M312 40L298 132" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-opacity="0.8"/>\n'
    horn += '<path d="%s" fill="none" stroke-width="6" %s/>\n' % (P.rounded_poly(horn_pts, 10), OL)
    horn += '<ellipse cx="320" cy="152" rx="44" ry="12" fill="#6b4a78" fill-opacity="0.2"/>'
    mane = []
    for i, (x, y, r, c) in enumerate([(190, 128, 52, '#FFB3D1'), (120, 190, 56, '#A8D8FF'),
                                      (84, 270, 58, '#B4F0CF'), (80, 356, 57, '#FFB3D1'),
                                      (104, 438, 54, '#A8D8FF'), (160, 502, 48, '#B4F0CF')]):
        mane.append(blob(x, y, r, r * 0.94, c, 94 + i, spacing=30))
    # lower puffs first so that the upper ones overlap them, as in the goods picture
    mane_top = '\n'.join(m[0] for m in reversed(mane[:3]))
    mane_low = '\n'.join(m[0] for m in reversed(mane[3:]))
    mdefs_top = [d for m in mane[:3] for d in m[1]]
    mdefs_low = [d for m in mane[3:] for d in m[1]]
    umouth = '<path d="M306 398Q322 414 338 398" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % BROWN
    K[9] = dict(name='unicorn',
                shapes=[('ears pinched up', uni_ears + [head], None, [(180, 100), (460, 100)])],
                decos=[('horn and mane', [pc('horn', horn, (320, 95), hd),
                                          pc('mane_top', mane_top, (130, 190), mdefs_top),
                                          pc('mane_bottom', mane_low, (105, 430), mdefs_low)]),
                       ('sleepy face', [
                           pc('eye_left', P.closed_eye(262, 342, 52, lashes=True, mirror=-1) + P.blush(232, 392, 30, 17),
                              (262, 342)),
                           pc('eye_right', P.closed_eye(408, 342, 52, lashes=True, mirror=1) + P.blush(440, 392, 30, 17),
                              (408, 342)),
                           pc('mouth', umouth, (322, 404))])],
                toppings=[('sugar stars', [
                    pc('stars_upper', P.sugar_star(468, 262, 26, '#FFFFFF', -80) + P.sugar_star(402, 180, 18, '#FFE27A', -90),
                       (440, 220)),
                    pc('stars_lower', P.sugar_star(452, 462, 24, '#FFE27A', -100) + P.sugar_star(300, 488, 20, '#FFFFFF', -90),
                       (380, 475))])],
                final=uni_ears + [head], pattern=None, stick_top=480)

    # 10 lollipop cloud
    wide = PuffGroup(ellipse_poly(320, 366, 298, 180), spacing=80, seed=101)
    rng = random.Random(110)
    spr = lambda ps: '\n'.join(P.sprinkle(x, y, rng.uniform(0, 180), c) for x, y, c in ps)
    K[10] = dict(name='lollipop cloud',
                 shapes=[('stretched wide', [wide], None, [(60, 366), (580, 366)])],
                 decos=[('lollipops', [
                     pc('lollipop_pink', P.lollipop(186, 104, 64, '#FFB3CC', '#FF6F9C', (204, 232), 0.3)
                        + P.stick_dent(204, 232, 34), (190, 120)),
                     pc('lollipop_blue', P.lollipop(456, 96, 60, '#A8DAFF', '#4FA8F0', (438, 230), 2.0)
                        + P.stick_dent(438, 230, 34), (452, 112))])],
                 toppings=[('sweets', [pc('wrapped_sweet', P.wrapped_sweet(420, 408, 38, '#C9A8FF', -14), (420, 408)),
                                       pc('sugar_heart', P.sugar_heart(218, 396, 34, '#FF8FB8', -10), (218, 396))]),
                           ('sprinkles', [
                               pc('sprinkles_left', spr([(140, 300, '#FF8FB8'), (250, 260, '#7FCBFF'),
                                                         (120, 430, '#8FE3B0'), (300, 480, '#FF8FB8')]), (200, 370)),
                               pc('sprinkles_right', spr([(380, 300, '#FFD95E'), (500, 280, '#B892FF'),
                                                          (520, 450, '#7FCBFF'), (330, 370, '#B892FF')]), (440, 350))])],
                 final=[wide], pattern=pattern_confetti(111), stick_top=490)

    # 11 crown
    cv = [(60, 118), (200, 258), (320, 76), (440, 258), (580, 118), (594, 330), (580, 540), (60, 540), (46, 330)]
    crown = PuffGroup(dense(cv, 3)[0], spacing=42, seed=111, corners=cv, ratio=(1.2, 1.45))
    band = PuffGroup(rrect(42, 408, 598, 556, 40), spacing=52, seed=112)
    row = lambda xs: '\n'.join(P.gold_ball(x, 484, 15) for x in xs)
    K[11] = dict(name='crown',
                 shapes=[('pulled into a crown', [crown, band], None, [(70, 150), (320, 120), (570, 150)])],
                 decos=[('gold balls', [pc('ball_left', P.gold_ball(60, 104, 31), (60, 104)),
                                        pc('ball_middle', P.gold_ball(320, 62, 33), (320, 62)),
                                        pc('ball_right', P.gold_ball(580, 104, 31), (580, 104))]),
                        ('gems', [pc('gem_blue', P.round_gem(184, 316, 36, '#A8DAFF', '#5FA8E0'), (184, 316)),
                                  pc('gem_pink', P.diamond_gem(320, 306, 42, 60, '#FF9CC2', '#E0608F'), (320, 306)),
                                  pc('gem_green', P.round_gem(456, 316, 36, '#A6EBB4', '#5DBE75'), (456, 316))])],
                 toppings=[('gold pearls', [pc('pearls_left', row(range(95, 320, 50)), (195, 484)),
                                            pc('pearls_right', row(range(345, 560, 50)), (445, 484))])],
                 final=[crown, band], pattern=None, stick_top=500)
    return K


# ---------------------------------------------------------------- writing

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(text)


def build():
    K = build_kinds()
    bases = base_files()
    for k, kd in K.items():
        d = os.path.join(OUT, '%02d' % k)
        if os.path.isdir(d):
            for fn in os.listdir(d):
                if fn.endswith('.svg'):
                    os.remove(os.path.join(d, fn))
        name = kd['name']
        for n, s in bases.items():
            write(os.path.join(d, n + '.svg'), s.replace('<!-- ', '<!-- %s: ' % name, 1))
        for i, (label, parts, bands, _) in enumerate(kd['shapes']):
            if bands is None:
                lo, hi = extent(parts)
                bands = horizontal_bands(lo, hi, 1000 * k + i)
            what = '%s: reshaping %d (%s)' % (name, i + 1, label)
            for b, s in enumerate(band_svgs(what, parts, bands, 500 + 10 * k + i)):
                write(os.path.join(d, 'shape%d_band%d.svg' % (i + 1, b + 1)), s)
            write(os.path.join(d, 'shape%d_line.svg' % (i + 1)), line_svg(what, parts))
        for kind, stages in (('deco', kd['decos']), ('topping', kd['toppings'])):
            word = 'decoration' if kind == 'deco' else 'topping'
            for i, (label, pieces) in enumerate(stages):
                for pname, content, defs, at in pieces:
                    write(os.path.join(d, '%s%d_%s.svg' % (kind, i + 1, pname)),
                          svg('%s: %s %d (%s), %s, full colour' % (name, word, i + 1, label, pname.replace('_', ' ')),
                              defs, content))
        fin = kd['final']
        write(os.path.join(d, 'finish_image1.svg'), finish_svg(name, fin, 900 + k))
        if kd['shapes']:
            write(os.path.join(d, 'finish_line.svg'), line_svg(name + ': finished', fin))
        else:
            write(os.path.join(d, 'finish_line.svg'), bases['base_line'].replace('<!-- ', '<!-- %s: finished, ' % name, 1))
        if kd['pattern']:
            write(os.path.join(d, 'finish_mask.svg'), mask_svg(name, fin))
            write(os.path.join(d, 'finish_pattern.svg'),
                  svg('%s: pattern over the whole frame, full colour, shown through the finish mask' % name, [],
                      kd['pattern']))
        write(os.path.join(d, 'chopsticks.svg'),
              stick(kd['stick_top'], '%s: the paper stick, full colour, behind the candy' % name))
    return K


def doc_tables(K):
    """Markdown: per kind, the stages in order with their files and touch points."""
    out = []
    for k, kd in K.items():
        out.append('### %02d %s\n' % (k, kd['name'].capitalize()))
        out.append('| Stage | Files | Touch points (x, y) |')
        out.append('|---|---|---|')
        if kd['shapes'] or kd['decos'] or kd['toppings']:
            out.append('| base | `base_band1`…`6`, `base_line` | none needed; if wanted (230, 300), (410, 300) |')
        else:
            out.append('| base | `base_band1`…`6`, `base_line` | none: with no other stages the template goes '
                       'straight to the finish |')
        for i, (label, parts, bands, touch) in enumerate(kd['shapes']):
            out.append('| reshaping %d: %s | `shape%d_band1`…`6`, `shape%d_line` | %s |' % (
                i + 1, label, i + 1, i + 1, ', '.join('(%d, %d)' % t for t in touch)))
        for kind, stages in (('deco', kd['decos']), ('topping', kd['toppings'])):
            word = 'decoration' if kind == 'deco' else 'topping'
            for i, (label, pieces) in enumerate(stages):
                out.append('| %s %d: %s | %s | %s |' % (
                    word, i + 1, label, ', '.join('`%s%d_%s`' % (kind, i + 1, p[0]) for p in pieces),
                    ', '.join('(%d, %d) %s' % (p[3][0], p[3][1], p[0].replace('_', ' ')) for p in pieces)))
        fin = ['`finish_image1`', '`finish_line`']
        if kd['pattern']:
            fin += ['`finish_pattern`', '`finish_mask`']
        fin.append('`chopsticks`')
        out.append('| finish | %s | (320, 300), one position |' % ', '.join(fin))
        out.append('')
    return '\n'.join(out)


if __name__ == '__main__':
    K = build()
    if '--doc' in sys.argv:
        print(doc_tables(K))
