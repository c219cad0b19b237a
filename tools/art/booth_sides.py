#!/usr/bin/env python3
# Draws each stand's booth beyond the frame for wide screens: MainGame/BG<n>Left and BG<n>Right,
# 1120 design px wide each, in the day background's coordinates. Each side repeats the stand's own
# background (awning, window view, worktop) and puts over it a wall with the stand's decoration and
# sugar jars, a window with a flower box, and props standing on the worktop. Run it after changing
# a day background or the props:   tools/art/booth_sides.py
import math, os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from booth_props import *
import side_picture
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'sprites', 'MainGame')

def chalkboard():
    return g('<path d="M 0 -150 L -70 -100 M 0 -150 L 70 -100" fill="none" stroke-width="4"/><circle cx="0" cy="-152" r="8" fill="#e8bd8a" stroke-width="4"/>'
             '<rect x="-130" y="-100" width="260" height="200" rx="22" fill="#e8bd8a"/>'
             '<rect x="-108" y="-78" width="216" height="156" rx="14" fill="#5f8f7a" stroke-width="4"/>'
             '<path d="M -60 40 L -48 -6" fill="none" stroke="#fff" stroke-width="5" opacity="0.9"/>'
             + puff(-46, -22, 34, '#ffc9da', 5, False) +
             '<path d="M 10 -30 L 80 -30 M 10 0 L 66 0 M 10 30 L 74 30" fill="none" stroke="#fff" stroke-width="6" opacity="0.85"/>'
             + hl('M -112 -84 L -60 -84', 5, 0.7), 0, 0)

def life_ring():
    segs = ''
    for k in range(4):
        a0, a1 = math.radians(90 * k + 20), math.radians(90 * k + 65)
        def p(a, r): return f'{r*math.cos(a):.1f} {r*math.sin(a):.1f}'
        segs += f'<path d="M {p(a0,92)} A 92 92 0 0 1 {p(a1,92)} L {p(a1,48)} A 48 48 0 0 0 {p(a0,48)} Z" fill="#ff8f9f" stroke="none"/>'
    return g('<circle cx="0" cy="0" r="92" fill="#ffffff"/>' + segs +
             '<circle cx="0" cy="0" r="92" fill="none"/><circle cx="0" cy="0" r="48" fill="{wall}"/>'
             '<path d="M -66 -64 Q -110 -10 -70 60 M 66 -64 Q 110 -10 70 60" fill="none" stroke="#e8bd8a" stroke-width="10"/>'
             + hl('M -60 -40 Q -50 -62 -28 -72', 7, 0.8), 0, 0)

def star_marquee():
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k); r = 120 if k % 2 == 0 else 56
        pts.append((r * math.cos(a), r * math.sin(a)))
    d = 'M ' + ' L '.join(f'{x:.1f} {y:.1f}' for x, y in pts) + ' Z'
    bulbs = ''.join(f'<circle cx="{x*0.8:.1f}" cy="{y*0.8:.1f}" r="9" fill="#fff6b8" stroke-width="3"/>' for x, y in pts)
    return g(f'<path d="{d}" fill="#ffd86e"/>' + bulbs + '<circle cx="0" cy="4" r="26" fill="#ff9fb4" stroke-width="4"/>'
             + hl('M -30 -40 L -12 -70', 6, 0.8), 0, 0)

def leaf_wreath():
    out = '<circle cx="0" cy="0" r="80" fill="none" stroke="#b98a68" stroke-width="16"/>'
    cols = ['#f6a45f', '#e8704f', '#ffc56e']
    for k in range(12):
        a = 30 * k
        out += f'<ellipse cx="0" cy="-80" rx="18" ry="32" fill="{cols[k%3]}" stroke-width="4" transform="rotate({a} 0 0) rotate(35 0 -80)"/>'
    out += ('<ellipse cx="-20" cy="88" rx="14" ry="16" fill="#c98a5a" stroke-width="4"/><path d="M -34 80 Q -20 66 -6 80 Z" fill="#8a5a44" stroke-width="4"/>'
            '<ellipse cx="16" cy="92" rx="14" ry="16" fill="#c98a5a" stroke-width="4"/><path d="M 2 84 Q 16 70 30 84 Z" fill="#8a5a44" stroke-width="4"/>')
    return g(out, 0, 0)

def pine_wreath():
    out = '<path d="M -150 -100 L -150 -40 M 150 -100 L 150 -40" fill="none" stroke-width="3"/>'
    for cx, c in ((-150, '#ff8fa3'), (150, '#fff0a0')):
        out += (f'<rect x="{cx-26}" y="-40" width="52" height="70" rx="20" fill="{c}"/><rect x="{cx-18}" y="-52" width="36" height="14" rx="4" fill="#b07a5a" stroke-width="4"/>'
                f'<rect x="{cx-18}" y="28" width="36" height="12" rx="4" fill="#b07a5a" stroke-width="4"/>' + hl(f'M {cx-12} -24 L {cx-12} 12', 5, 0.8))
    ring = ''
    for k in range(14):
        a = math.radians(360 / 14 * k)
        ring += f'<circle cx="{78*math.cos(a):.1f}" cy="{78*math.sin(a):.1f}" r="30" fill="#7fb59a"/>'
    for k in range(14):
        a = math.radians(360 / 14 * k)
        ring += f'<circle cx="{78*math.cos(a):.1f}" cy="{78*math.sin(a):.1f}" r="26" fill="#7fb59a" stroke="none"/>'
    ring += ''.join(f'<circle cx="{78*math.cos(math.radians(a)):.1f}" cy="{78*math.sin(math.radians(a)):.1f}" r="9" fill="#ff7488" stroke-width="3"/>' for a in (200, 250, 300, 20, 70))
    bow = '<path d="M 0 70 L -50 40 L -50 100 Z M 0 70 L 50 40 L 50 100 Z" fill="#ff8fa3" stroke-width="5"/><circle cx="0" cy="70" r="14" fill="#ff7488" stroke-width="5"/>'
    snow = '<path d="M -60 -64 Q -30 -96 0 -86 Q 30 -98 60 -64" fill="none" stroke="#ffffff" stroke-width="12"/>'
    return g(out + ring + snow + bow, 0, 0)

STANDS = {
  1: dict(wall='#fbe6c8', jars=('#ffb3c9', '#a9dcff', '#c9f0d8'), lid='#ffd0dd', decor=chalkboard, flowers=('#ff8fb1', '#ffd86e', '#c7b3ec', '#ffffff'),
          left=lambda: sugar_sack(-190, 1560) + potted_tulips(-760, 1580) + cone_stack(-520, 2120),
          right=lambda: cone_stack(-190, 1480) + stick_jar(-780, 1540) + potted_tulips(-520, 2180, '#a9d5f7')),
  2: dict(wall='#f4ead8', jars=('#8fcaf0', '#fff0a8', '#ffd6c4'), lid='#b9e3ff', decor=life_ring, flowers=('#ffffff', '#8fcaf0', '#ffd6c4', '#ffb65e'),
          left=lambda: shells_bucket(-190, 1500) + sugar_sack(-760, 1520, '#8fcaf0') + stick_jar(-520, 2150, '#8fcaf0'),
          right=lambda: cone_stack(-300, 1480, ('#8fcaf0', '#fff0a8', '#ffd6c4')) + shells_bucket(-780, 1500) + sugar_sack(-520, 2180, '#ffd6c4')),
  3: dict(wall='#f1e4f6', jars=('#ff9fb4', '#ffd86e', '#a9dcff'), lid='#ffd6a6', decor=star_marquee, flowers=('#fff6b8', '#ff9fb4', '#a9dcff', '#c7b3ec'),
          left=lambda: balloon_bunch(-190, 1560) + sugar_sack(-760, 1520, '#c7b3ec') + cone_stack(-520, 2150, ('#ff9fb4', '#ffd86e', '#a9dcff')),
          right=lambda: stick_jar(-300, 1500, '#ff9fb4') + balloon_bunch(-780, 1560, ('#c7b3ec', '#ffd86e', '#ff9fb4')) + sugar_sack(-520, 2180, '#ffd86e')),
  4: dict(wall='#f6dcb8', jars=('#f6a45f', '#ffc56e', '#e8704f'), lid='#e8a46a', decor=leaf_wreath, flowers=('#f6a45f', '#e8704f', '#ffc56e', '#c98a5a'),
          left=lambda: pumpkins(-190, 1500) + sugar_sack(-760, 1520, '#f6a45f') + stick_jar(-520, 2150, '#e8a46a'),
          right=lambda: cone_stack(-300, 1480, ('#f6a45f', '#ffc56e', '#fff4e2')) + pumpkins(-790, 1500) + sugar_sack(-520, 2180, '#ffc56e')),
  5: dict(wall='#f7e6ea', jars=('#ff8fa3', '#c9d3f0', '#fff0a0'), lid='#c9d3f0', decor=pine_wreath, flowers=('#ffffff', '#ff7488', '#7fb59a', '#ffffff'),
          left=lambda: cocoa_and_snowman(-190, 1500) + sugar_sack(-760, 1520, '#ff8fa3') + cone_stack(-520, 2150, ('#ff8fa3', '#c9d3f0', '#fff0a0')),
          right=lambda: stick_jar(-300, 1500, '#ff8fa3') + cocoa_and_snowman(-800, 1500) + sugar_sack(-520, 2180, '#c9d3f0')),
}

def planter(x0, x1, y, cols, pillar):
    out = f'<rect x="{x0}" y="{y}" width="{x1-x0}" height="52" rx="10" fill="{pillar}"/>'
    k = 0; x = x0 + 40
    while x < x1 - 30:
        c = cols[k % len(cols)]
        out += f'<circle cx="{x}" cy="{y-8}" r="26" fill="#9ed79a" stroke-width="5"/>'
        out += f'<circle cx="{x+6}" cy="{y-24}" r="15" fill="{c}" stroke-width="4"/><circle cx="{x+6}" cy="{y-24}" r="5" fill="#ffd86e" stroke="none"/>'
        x += 76; k += 1
    return g(out + hl(f'M {x0+20} {y+14} L {x1-20} {y+14}', 5, 0.5), 0, 0)

def overlay(st, props, pillar):
    wall = st['wall']
    planks = ''.join(f'<path d="M {x} 612 L {x} 1122" fill="none" stroke-width="3" opacity="0.18"/>' for x in range(-420, -60, 60))
    out = g(f'<rect x="-500" y="600" width="470" height="530" fill="{wall}"/>' + planks, 0, 0)
    out += planter(-1280, -500, 1078, st['flowers'], pillar)
    deco = st['decor']().replace('{wall}', wall)
    out += f'<g transform="translate(-205 790)">{deco}</g>\n'
    out += g('<rect x="-372" y="1000" width="306" height="22" rx="8" fill="#e8bd8a"/>' '<path d="M -340 1022 L -320 1060 M -100 1022 L -120 1060" fill="none" stroke-width="8"/>', 0, 0)
    for k, c in enumerate(st['jars']):
        out += jar(-318 + 102 * k, 1000, c, st['lid'])
    for x0 in (-540, -64):
        out += g(f'<rect x="{x0}" y="440" width="{50 if x0 < -100 else 62}" height="712" fill="{pillar}" rx="10"/>'
                 + hl(f'M {x0+14} 460 L {x0+14} 1130', 5, 0.6), 0, 0)
    out += g(f'<rect x="-64" y="1150" width="62" height="1650" fill="{pillar}" rx="10"/>' + hl('M -50 1170 L -50 2780', 5, 0.5), 0, 0)
    out += props
    return out

for n, st in STANDS.items():
    src, defs, body = side_picture.parts(f'{ROOT}/BG{n}.svg')
    pillar = re.search(r'<rect x="4" y="440" width="44" height="710" fill="([^"]+)"', src).group(1)
    mood = side_picture.mood(src)
    for side in ('Left', 'Right'):
        x0 = -1120 if side == 'Left' else 1280
        svg = (side_picture.side_open(x0) +
               f'<!-- stand {n}, {mood}: the booth beyond the frame\'s {side.lower()} side on wide screens, drawn over the customers '
               f'walking in and out; in the day background\'s coordinates (the frame is x 0 ... 1280). The booth goes on '
               '(awning, window view, worktop) behind a wall with its own decorations, a window with a flower box, props on the worktop. -->\n')
        svg += defs.replace('</defs>', f'<clipPath id="one"><rect x="0" y="0" width="1280" height="2800"/></clipPath><g id="stand">{body}</g></defs>') + '\n'
        if side == 'Left':
            svg += '<use href="#stand" transform="translate(-1280 0)" clip-path="url(#one)"/>\n'
            svg += overlay(st, st['left'](), pillar)
        else:
            svg += '<use href="#stand" transform="translate(1280 0)" clip-path="url(#one)"/>\n'
            svg += f'<g transform="translate(1280 0) scale(-1 1)">\n{overlay(st, st["right"](), pillar)}</g>\n'
        svg += '</svg>\n'
        open(f'{ROOT}/BG{n}{side}.svg', 'w').write(svg)
