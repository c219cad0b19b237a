#!/usr/bin/env python3
# Draws the title's scenery beyond the design area for wide screens: Title/bgLeft and
# Title/bgRight, 1120 design px wide each, in Title/bg's coordinates (its column is x 0 ... 1280).
# The sky and hills of bg.svg go on mirrored, what it draws past its column goes on as drawn;
# candy trees, clouds, stars and flowers of the same kind stand on them.
#   tools/art/title_sides.py
import os, random, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import side_picture
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'sprites', 'Title')
STEM = '#a98474'

def sparkle(x, y, r, col, op):
    return (f'<path d="M{x} {y-r}Q{x+r*0.35:.1f} {y-r*0.35:.1f} {x+r} {y}Q{x+r*0.35:.1f} {y+r*0.35:.1f} {x} {y+r}'
            f'Q{x-r*0.35:.1f} {y+r*0.35:.1f} {x-r} {y}Q{x-r*0.35:.1f} {y-r*0.35:.1f} {x} {y-r}Z" fill="{col}" fill-opacity="{op}"/>')

def cloud(x, y, w, op):
    h = w * 0.15
    return (f'<g fill="#ffffff" fill-opacity="{op}"><circle cx="{x+w*0.125:.1f}" cy="{y-h*0.1:.1f}" r="{w*0.17:.1f}"/>'
            f'<circle cx="{x+w*0.375:.1f}" cy="{y-h*0.9:.1f}" r="{w*0.28:.1f}"/><circle cx="{x+w*0.625:.1f}" cy="{y-h*0.8:.1f}" r="{w*0.27:.1f}"/>'
            f'<circle cx="{x+w*0.875:.1f}" cy="{y-h*0.1:.1f}" r="{w*0.17:.1f}"/><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{h/2:.1f}"/></g>'
            f'<rect x="{x+w*0.04:.1f}" y="{y+h*0.63:.1f}" width="{w*0.92:.1f}" height="{h*0.37:.1f}" rx="{h*0.18:.1f}" fill="#c9b8f0" fill-opacity="0.3"/>')

def lollipop(x, y, r, col):
    sw = r * 0.235
    return (f'<path d="M{x} {y}V{y-r*1.75:.1f}" stroke="{STEM}" stroke-width="{sw:.1f}" stroke-linecap="round"/>'
            f'<circle cx="{x}" cy="{y-r*2.05:.1f}" r="{r}" fill="{col}" stroke="{STEM}" stroke-width="{r*0.118:.1f}"/>'
            f'<circle cx="{x-r*0.35:.1f}" cy="{y-r*2.4:.1f}" r="{r*0.235:.1f}" fill="#fff" fill-opacity="0.7"/>')

def swirl_tree(x, y, r, a, b):
    # a candy tree with a swirled crown
    return (lollipop(x, y, r, a) +
            f'<path d="M{x-r*0.6:.1f} {y-r*2.05:.1f}Q{x} {y-r*2.9:.1f} {x+r*0.6:.1f} {y-r*2.05:.1f}Q{x} {y-r*1.5:.1f} {x-r*0.3:.1f} {y-r*2.1:.1f}" '
            f'fill="none" stroke="{b}" stroke-width="{r*0.16:.1f}" stroke-linecap="round"/>')

def flower(x, y, col):
    return f'<circle cx="{x}" cy="{y}" r="7" fill="{col}"/><circle cx="{x}" cy="{y}" r="3" fill="#ffc94d"/>'

COLS = ('#ffc2da', '#bfe3ff', '#fff0a0', '#d8c4ff', '#c9f2d5', '#ffb5c8')

def scenery(side):
    X = (lambda u: -u) if side < 0 else (lambda u: 1280 + u)
    rnd = random.Random(7 if side < 0 else 11)
    out = ''
    for _ in range(22):
        out += sparkle(X(rnd.uniform(40, 1100)), rnd.uniform(80, 1500), rnd.uniform(5, 14), rnd.choice(('#ffffff', '#fff6b8')), round(rnd.uniform(0.5, 0.9), 2))
    out += cloud(X(880), 520, 300, 0.8) + cloud(X(420), 900, 360, 0.85) + cloud(X(1020), 1250, 260, 0.7) + cloud(X(480) if side < 0 else X(300), 1500, 420, 0.85)
    return out

def trees(side, far):
    X = (lambda u: -u) if side < 0 else (lambda u: 1280 + u)
    rnd = random.Random(3 if side < 0 else 5)
    out = ''
    # far ones on the first hill, then nearer and larger on the lower ones
    rows = ((150, 1975, 20), (420, 1955, 24), (760, 1990, 19), (1020, 1960, 22)) if far else \
           ((280, 2150, 32), (640, 2120, 36), (960, 2160, 30), (180, 2420, 46), (560, 2400, 50), (900, 2450, 44))
    for u, y, r in rows:
        c = COLS[rnd.randrange(len(COLS))]
        out += swirl_tree(X(u), y, r, c, '#ffffff') if r > 40 else lollipop(X(u), y, r, c)
    if not far:
        for _ in range(40):
            out += flower(round(X(rnd.uniform(20, 1100)), 1), round(rnd.uniform(2200, 2760), 1), rnd.choice(('#ffffff', '#ffd1e1', '#fff3a8')))
    return out

src, defs, body = side_picture.parts(f'{ROOT}/bg.svg')
sky = re.search(r'<rect width="1280" height="2800" fill="url\(#sky\)"/>', body).group(0)
hills = re.findall(r'<path d="M0 \d+ Q[^"]*H0 Z" fill="url\(#h\d\)"/>', body)
bank = ''.join(m.group(0) for m in re.finditer(r'<g fill="#ffffff" fill-opacity="0.95">.*?</g>', body))
# what bg.svg draws past its column (the rainbow's feet, the glow, clouds, the cloud bank) shows
# on the sides as drawn; its sky and hills are left out and go on mirrored instead
as_drawn = body.replace(sky, '')
for h in hills:
    as_drawn = as_drawn.replace(h, '')
for side, x0, mirror, shift in (('Left', -1120, 'matrix(-1 0 0 1 0 0)', -1260), ('Right', 1280, 'matrix(-1 0 0 1 2560 0)', 1260)):
    s_ = -1 if side == 'Left' else 1
    svg = (side_picture.side_open(x0) +
           f'<!-- the title\'s scenery beyond the design area\'s {side.lower()} side on wide screens, in Title/bg\'s coordinates '
           '(its column is x 0 ... 1280): the sky and hills mirrored, the rainbow, glow and cloud bank as drawn, candy trees, clouds and stars -->\n')
    svg += defs + '\n' + f'<g transform="{mirror}">{sky}</g>\n' + scenery(s_) + as_drawn + '\n'
    svg += f'<g transform="translate({shift} 0)">{bank}</g>\n'
    svg += f'<g transform="{mirror}">{hills[0]}</g>\n' + trees(s_, True)
    svg += f'<g transform="{mirror}">{"".join(hills[1:])}</g>\n' + trees(s_, False) + '\n</svg>\n'
    open(f'{ROOT}/bg{side}.svg', 'w').write(svg)
