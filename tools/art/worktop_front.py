#!/usr/bin/env python3
# Draws the front of each stand's worktop into its day background (MainGame/BG<n>): below the
# design area (y 2360 of the 2800-high picture) a tall phone shows the worktop's lower part, which
# was an endless empty table. There the worktop ends at a rail in the stand's own rail colour (the
# one along the counter, y 1126) with its scallop trim, and the stand's painted cabinet goes on to
# the picture's foot: drawers with knobs, plank lines, a kick board. Nothing of it shows on the
# design's own 1280 x 1920 or on wider screens. Run it after changing a day background; it
# replaces its own group and leaves the rest of the picture alone:   tools/art/worktop_front.py
import os, re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'sprites', 'MainGame')
INK = '#5a3a2e'
RAIL_Y = 2420   # world -10.2: clear of the scoop and the deal-again label (down to y 2335)
FOOT = 2800

# The counter front's wood, one shade per stand so each cabinet sits in its own palette.
WOOD = {1: ('#f6d3a4', '#ebb77d'), 2: ('#f3dcb8', '#e2bf8c'), 3: ('#e9cfb0', '#d6ad86'),
        4: ('#eec596', '#d99e66'), 5: ('#efd8c4', '#d9b89c')}


def rail_colour(svg):
    m = re.search(r'<rect x="-10" y="1126" width="1300" height="40" fill="(#[0-9a-fA-F]{6})"', svg)
    return m.group(1) if m else '#ffd0dd'


def front(n, rail):
    top, low = WOOD[n]
    out = ['<g id="worktop-front">',
           '<defs><linearGradient id="cabinet" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>' % (top, low),
           # the cabinet below the rail, its shadow under the worktop's edge
           '<rect x="-10" y="%d" width="1300" height="%d" fill="url(#cabinet)" stroke="%s" stroke-width="6"/>'
           % (RAIL_Y + 20, FOOT - RAIL_Y, INK),
           '<rect x="0" y="%d" width="1280" height="26" fill="%s" opacity="0.12"/>' % (RAIL_Y + 40, INK)]
    # scallop trim hanging from the rail, as on the counter
    d = 'M -10 %d' % (RAIL_Y + 34)
    for x in range(-10, 1290, 64):
        d += ' Q %d %d %d %d' % (x + 32, RAIL_Y + 70, x + 64, RAIL_Y + 34)
    out.append('<path d="%s Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, rail, INK))
    # four drawers with knobs, and plank lines between them
    for k in range(4):
        x = 40 + k * 305
        out.append('<rect x="%d" y="%d" width="285" height="190" rx="22" fill="%s" fill-opacity="0.55" '
                   'stroke="%s" stroke-width="5"/>' % (x, RAIL_Y + 96, top, INK))
        out.append('<path d="M %d %d L %d %d" fill="none" stroke="#ffffff" stroke-width="6" '
                   'stroke-linecap="round" opacity="0.5"/>' % (x + 26, RAIL_Y + 118, x + 120, RAIL_Y + 118))
        out.append('<circle cx="%d" cy="%d" r="17" fill="%s" stroke="%s" stroke-width="5"/>'
                   % (x + 142, RAIL_Y + 191, rail, INK))
    # the kick board at the foot
    out.append('<rect x="-10" y="%d" width="1300" height="60" fill="%s" fill-opacity="0.35" stroke="%s" '
               'stroke-width="5"/>' % (RAIL_Y + 316, low, INK))
    # the worktop's front rail itself, drawn last so it lies over the cabinet's top edge
    out.append('<rect x="-10" y="%d" width="1300" height="40" fill="%s" rx="8" stroke="%s" stroke-width="5"/>'
               % (RAIL_Y, rail, INK))
    out.append('<path d="M 20 %d L 1260 %d" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" '
               'opacity="0.5"/>' % (RAIL_Y + 12, RAIL_Y + 12))
    out.append('</g>')
    return '\n'.join(out)


def main():
    for n in range(1, 6):
        path = os.path.join(ROOT, 'BG%d.svg' % n)
        svg = open(path).read()
        svg = re.sub(r'\n<g id="worktop-front">.*?\n</g>(?=\n)', '', svg, flags=re.S)
        svg = svg.replace('\n</svg>', '\n' + front(n, rail_colour(svg)) + '\n</svg>')
        open(path, 'w').write(svg)


if __name__ == '__main__':
    main()
