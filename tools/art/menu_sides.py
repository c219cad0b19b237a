#!/usr/bin/env python3
# Draws the stage menu's scenery beyond the design area for wide screens: Menu/MenuBG<n>Left and
# MenuBG<n>Right, 1120 design px wide each, in the menu background's coordinates (its design
# column is x 0 ... 1280). The sky, hills, ground and sea of each MenuBG<n>.svg go on mirrored, so
# they meet the middle without a seam, and what the picture draws past its column shows as drawn;
# each stand then gets its own scenery on them.
#   tools/art/menu_sides.py
import os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_scenery import *
import side_picture
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'sprites', 'Menu')

PINK = ('#ff8fb1', '#ffd86e', '#c7b3ec', '#ffffff')

def spring(side):
    # side -1: left (x -1120 ... 0), +1: right (x 1280 ... 2400); u is the distance from the column
    X = (lambda u: -u) if side < 0 else (lambda u: 1280 + u)
    return (cloud(X(300), 520, 1.0) + cloud(X(820), 860, 0.8) + cloud(X(560), 1120, 0.6, 0.85)
            + round_tree(X(260), 1400, '#ffc9da', 0.55, '#ff9fbd') + round_tree(X(700), 1380, '#ffd6e4', 0.7, '#ff9fbd')
            + round_tree(X(1000), 1420, '#ffc9da', 0.6, '#ff9fbd')
            + bunting(X(120), X(560), 1640, 40, ('#ffb3c9', '#fff0a8', '#c9f0d8', '#b9e3ff'))
            + lamp(X(120), 1980, 1.0) + lamp(X(560), 1980, 1.0)
            + flowers(X(330), 1760, PINK, 5, 1.0) + bench(X(820), 1980, 0.9)
            + flowers(X(220), 2300, PINK, 6, 1.2) + round_tree(X(760), 2460, '#ffc9da', 1.1, '#ff9fbd')
            + flowers(X(1000), 2150, PINK[1:], 4, 1.0))

def seaside(side):
    X = (lambda u: -u) if side < 0 else (lambda u: 1280 + u)
    out = cloud(X(360), 560, 0.9) + cloud(X(860), 900, 0.7)
    out += gull(X(300), 760, 1.2) + gull(X(380), 720, 0.9) + gull(X(760), 640, 1.0)
    out += ''.join(waves(X(1120) if side < 0 else X(0), X(0) if side < 0 else X(1120), y) for y in (1300, 1460, 1700, 1980, 2280))
    out += lighthouse(X(880), 1330, 0.7) if side < 0 else rock(X(860), 1360, 0.8)
    out += boat(X(380), 1420, '#ffb3c9', 0.8) + boat(X(760), 1620, '#8fcaf0', 1.1)
    out += buoy(X(200), 1860, 1.0) + buoy(X(980), 2000, 0.9)
    out += rock(X(260), 2200, 1.2, '#d9d3e4') + boat(X(640), 2300, '#fff0a8', 1.3) if side < 0 else \
        rock(X(300), 2240, 1.1, '#d9d3e4') + boat(X(700), 2260, '#ff9fb4', 1.3)
    return out

def fairground(side):
    X = (lambda u: -u) if side < 0 else (lambda u: 1280 + u)
    out = stars([(X(200), 520, 14), (X(520), 640, 10), (X(860), 500, 16), (X(1000), 820, 10), (X(360), 900, 8)])
    out += lights(X(20), X(600), 980, 70, ('#fff6b8', '#ff9fb4', '#a9dcff', '#c9f2d5'))
    out += lights(X(600), X(1120), 940, 60, ('#ffd86e', '#c7b3ec', '#ff9fb4'))
    out += tent(X(300), 1560, '#ff9fb4', '#fff4ea', 0.8) + tent(X(820), 1540, '#a9dcff', '#fff4ea', 0.9)
    out += carousel(X(560), 1900, 1.1)
    out += balloon(X(180), 2000, '#ff9fb4', 1.0) + balloon(X(230), 1960, '#ffd86e', 0.9) + balloon(X(960), 2040, '#a9dcff', 1.0)
    out += lamp(X(120), 2300, 1.1) + lamp(X(1000), 2330, 1.1)
    out += tent(X(700), 2480, '#c7b3ec', '#fff4ea', 1.2)
    return out

def autumn(side):
    X = (lambda u: -u) if side < 0 else (lambda u: 1280 + u)
    out = cloud(X(340), 560, 0.9) + cloud(X(880), 840, 0.7)
    out += leaves(X(300), 760, 5, 1.2) + leaves(X(800), 1000, 5, 1.0)
    out += pine(X(200), 1360, '#c9b36a', 0.7) + round_tree(X(480), 1380, '#ffc56e', 0.65) + pine(X(740), 1340, '#b8a95e', 0.8)
    out += round_tree(X(1000), 1400, '#f6a45f', 0.7)
    out += round_tree(X(300), 1900, '#f6a45f', 0.95) + signpost(X(620), 1880, 1.0) + round_tree(X(930), 1950, '#e8704f', 1.0)
    out += mushroom(X(160), 2150, 1.1) + mushroom(X(230), 2190, 0.8) + leaves(X(500), 2200, 8, 1.4) + mushroom(X(780), 2260, 1.2)
    out += round_tree(X(640), 2560, '#ffc56e', 1.2)
    return out

def snowy(side):
    X = (lambda u: -u) if side < 0 else (lambda u: 1280 + u)
    out = stars([(X(180), 520, 12), (X(480), 700, 9), (X(820), 540, 14), (X(1040), 760, 10), (X(300), 960, 8), (X(700), 1000, 10)], '#ffffff')
    out += pine(X(220), 1320, '#7fb59a', 0.6, True) + house(X(560), 1380, '#ff8fa3', 0.75) + pine(X(900), 1300, '#6fa58a', 0.7, True)
    out += lantern_string(X(80), X(620), 1560, 50, ('#ff8fa3', '#fff0a0', '#ffb3c9'))
    out += house(X(860), 1900, '#c9d3f0', 1.0) + snowman(X(330), 1880, 1.0)
    out += pine(X(120), 2300, '#7fb59a', 1.2, True) + snowman(X(600), 2350, 1.2) + pine(X(1020), 2380, '#6fa58a', 1.1, True)
    return out

SCENERY = {1: spring, 2: seaside, 3: fairground, 4: autumn, 5: snowy}

def layers(body):
    # the elements that run the whole width: the sky, hills, ground and sea
    out = []
    for m in re.finditer(r'<(rect|path)\b[^>]*/>', body):
        el = m.group(0)
        if el.startswith('<rect'):
            x = re.search(r' x="([-\d.]+)"', el); w = re.search(r'width="([\d.]+)"', el)
            if x and w and float(x.group(1)) <= 0 and float(w.group(1)) >= 1280:
                out.append(el)
        elif re.search(r'd="M -20 2800', el) and 'fill="none"' not in el:
            out.append(el)
    return out

for n, scenery in SCENERY.items():
    src, defs, body = side_picture.parts(f'{ROOT}/MenuBG{n}.svg')
    mood = side_picture.mood(src)
    ground = ''.join(layers(body))
    # what the picture draws past its column (a tree at its edge) shows on the sides as drawn
    as_drawn = body
    for el in layers(body):
        as_drawn = as_drawn.replace(el, '')
    for side, x0, mirror in (('Left', -1120, 'matrix(-1 0 0 1 0 0)'), ('Right', 1280, 'matrix(-1 0 0 1 2560 0)')):
        svg = (side_picture.side_open(x0) +
               f'<!-- stand {n}, {mood}: the stage menu\'s scenery beyond the design area\'s {side.lower()} side on wide screens, '
               f'in MenuBG{n}\'s coordinates (its column is x 0 ... 1280); the sky and ground go on mirrored, the scenery is the stand\'s own -->\n')
        svg += defs + '\n' + f'<g transform="{mirror}">{ground}</g>\n' + as_drawn + '\n'
        svg += scenery(-1 if side == 'Left' else 1)
        svg += '</svg>\n'
        open(f'{ROOT}/MenuBG{n}{side}.svg', 'w').write(svg)
