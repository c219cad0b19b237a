# Drawing helpers for the booth's sides (tools/art/booth_sides.py) (house style: #5a3a2e
# outline, 6 px, soft fills, small white highlights).
O = '#5a3a2e'

def g(inner, tx=0, ty=0, s=1.0, sw=6):
    return (f'<g transform="translate({tx} {ty}) scale({s})" stroke="{O}" stroke-width="{sw}" '
            f'stroke-linejoin="round" stroke-linecap="round">{inner}</g>\n')

PROP = 1.5  # props standing on the worktop are drawn this much larger than on a shelf

def prop(inner, tx, ty, half=70):
    # a prop standing on the worktop: a soft shadow at its foot
    return g(f'<ellipse cx="0" cy="0" rx="{half}" ry="13" fill="#3a2a20" stroke="none" opacity="0.13"/>' + inner, tx, ty, PROP, 6 / PROP)

def hl(d, w=5, op=0.7):
    return f'<path d="{d}" fill="none" stroke="#fff" stroke-width="{w}" opacity="{op}"/>'

def puff(cx, cy, r, fill, n=5, stroke=True):
    # a lumpy cloud of circles with an outline drawn behind, then the fill over it
    import math
    pts = [(cx + r * 0.62 * math.cos(2 * math.pi * k / n), cy + r * 0.45 * math.sin(2 * math.pi * k / n)) for k in range(n)]
    out = ''
    if stroke:
        out += ''.join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r*0.55:.1f}" fill="{fill}"/>' for x, y in pts)
        out += f'<circle cx="{cx}" cy="{cy}" r="{r*0.7:.1f}" fill="{fill}"/>'
    out += ''.join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r*0.55-3:.1f}" fill="{fill}" stroke="none"/>' for x, y in pts)
    out += f'<circle cx="{cx}" cy="{cy}" r="{r*0.7-3:.1f}" fill="{fill}" stroke="none"/>'
    return out

def jar(x, y, fill, lid='#ffd0dd'):
    # a sugar jar standing on y: glass with a coloured heap, a lid
    return g(f'<rect x="-40" y="-110" width="80" height="110" rx="18" fill="#f4fbff"/>'
             f'<path d="M -34 -50 Q -20 -66 0 -56 Q 20 -68 34 -52 L 34 -16 Q 34 -6 24 -6 L -24 -6 Q -34 -6 -34 -16 Z" fill="{fill}" stroke-width="4"/>'
             f'<rect x="-46" y="-132" width="92" height="26" rx="10" fill="{lid}"/>'
             + hl('M -26 -96 L -26 -70', 6, 0.8), x, y)

def potted_tulips(x, y, pot='#f7a98b', cols=('#ff8fb1', '#ffd86e', '#c7b3ec')):
    stems = ''.join(f'<path d="M {dx} -70 Q {dx*0.6} -120 {dx*1.2} -170" fill="none" stroke="#7fbf7a" stroke-width="7"/>'
                    for dx in (-26, 0, 26))
    leaves = '<path d="M -6 -74 Q -46 -110 -40 -140 Q -12 -118 -6 -74 Z" fill="#9ed79a" stroke-width="4"/><path d="M 6 -74 Q 46 -106 42 -136 Q 14 -116 6 -74 Z" fill="#9ed79a" stroke-width="4"/>'
    heads = ''.join(f'<path d="M {dx*1.2-18} -176 L {dx*1.2-18} -200 L {dx*1.2-8} -190 L {dx*1.2} -204 L {dx*1.2+8} -190 L {dx*1.2+18} -200 L {dx*1.2+18} -176 Q {dx*1.2} -160 {dx*1.2-18} -176 Z" fill="{c}" stroke-width="5"/>'
                    for dx, c in zip((-26, 0, 26), cols))
    return prop(stems + leaves + heads + f'<path d="M -56 -76 L 56 -76 L 44 0 L -44 0 Z" fill="{pot}"/><rect x="-62" y="-90" width="124" height="22" rx="8" fill="{pot}"/>'
             + hl('M -36 -60 L -30 -14', 6, 0.6), x, y)

def sugar_sack(x, y, label='#ffb3c9'):
    return prop('<path d="M -70 0 Q -84 -80 -60 -150 Q -40 -170 -30 -160 L 30 -160 Q 40 -170 60 -150 Q 84 -80 70 0 Z" fill="#efd9b4"/>'
             '<path d="M -34 -160 Q 0 -140 34 -160" fill="none" stroke-width="5"/>'
             '<path d="M -30 -172 Q -18 -188 -4 -176 Q 8 -192 22 -176 Q 36 -186 34 -164" fill="#efd9b4" stroke-width="5"/>'
             f'<ellipse cx="0" cy="-70" rx="40" ry="30" fill="{label}" stroke-width="5"/>'
             '<path d="M -16 -72 Q -8 -86 0 -74 Q 8 -86 16 -72 Q 10 -58 0 -62 Q -10 -58 -16 -72 Z" fill="#fff" stroke="none"/>'
             + hl('M -52 -40 Q -58 -90 -46 -130', 6, 0.55), x, y)

def cone_stack(x, y, cols=('#ffb3c9', '#a9dcff', '#fff0a8')):
    # two bags of candy floss ready to sell: clear bags, a fluffy puff inside, a twist tie
    out = ''
    for dx, c, h in ((-34, cols[0], 150), (36, cols[1], 130)):
        out += (f'<path d="M {dx-34} 0 L {dx-40} {-h+30} Q {dx} {-h+10} {dx+40} {-h+30} L {dx+34} 0 Z" fill="#f4fbff"/>'
                + puff(dx, -h/2 + 8, 40, c, 5, False) +
                f'<path d="M {dx-34} 0 L {dx-40} {-h+30} Q {dx} {-h+10} {dx+40} {-h+30} L {dx+34} 0 Z" fill="none"/>'
                f'<path d="M {dx-10} {-h+16} L {dx} {-h-6} L {dx+10} {-h+16}" fill="{cols[2]}" stroke-width="4"/>'
                + hl(f'M {dx-26} {-h+44} L {dx-24} -20', 5, 0.8))
    return prop(out, x, y, 90)

def stick_jar(x, y, band='#ffb3c9'):
    sticks = ''.join(f'<path d="M {dx} -120 L {dx*1.4} -230" fill="none" stroke-width="5"/><path d="M {dx} -120 L {dx*1.4} -230" fill="none" stroke="#fff4df" stroke-width="2"/>' for dx in (-22, -8, 6, 20))
    return prop(sticks + f'<rect x="-44" y="-130" width="88" height="130" rx="16" fill="#e8f6ff"/><rect x="-44" y="-80" width="88" height="26" fill="{band}" stroke-width="4"/>'
             + hl('M -30 -116 L -30 -92', 6, 0.8), x, y)

def shells_bucket(x, y):
    return prop('<path d="M -60 -110 L 60 -110 L 48 0 L -48 0 Z" fill="#8fcaf0"/>'
             '<path d="M -56 -110 Q 0 -180 56 -110" fill="none" stroke-width="5"/>'
             '<path d="M -30 -112 Q -28 -146 -4 -148 Q 18 -146 16 -112 Z" fill="#ffd6c4" stroke-width="4"/>'
             '<path d="M -24 -116 L -14 -142 M -10 -114 L -6 -146 M 4 -114 L 6 -140" fill="none" stroke-width="3"/>'
             '<path d="M 22 -112 L 30 -136 L 38 -112 L 56 -120 L 44 -104 Z" fill="#ffb65e" stroke-width="4"/>'
             '<path d="M -48 -60 L 48 -60" fill="none" stroke="#fff" stroke-width="8" opacity="0.8"/>'
             + hl('M -44 -96 L -38 -20', 6, 0.5), x, y)

def balloon_bunch(x, y, cols=('#ff9fb4', '#a9dcff', '#fff0a0')):
    out = ''
    for (dx, dy), c in zip(((-40, -250), (30, -280), (0, -200)), cols):
        out += f'<path d="M 0 -20 Q {dx*0.5} {dy*0.5} {dx} {dy+44}" fill="none" stroke-width="3"/>'
    for (dx, dy), c in zip(((-40, -250), (30, -280), (0, -200)), cols):
        out += f'<ellipse cx="{dx}" cy="{dy}" rx="38" ry="46" fill="{c}"/><path d="M {dx-6} {dy+46} L {dx+6} {dy+46} L {dx} {dy+56} Z" fill="{c}" stroke-width="3"/>'
        out += hl(f'M {dx-20} {dy-20} Q {dx-16} {dy-34} {dx-4} {dy-36}', 6, 0.8)
    out += '<rect x="-26" y="-30" width="52" height="30" rx="8" fill="#c7b3ec"/>'
    return prop(out, x, y)

def pumpkins(x, y):
    def pk(cx, r, c):
        return (f'<ellipse cx="{cx}" cy="{-r}" rx="{r*1.25}" ry="{r}" fill="{c}"/>'
                f'<path d="M {cx-r*0.45} {-r*1.9} Q {cx-r*0.7} {-r} {cx-r*0.45} {-r*0.08} M {cx+r*0.45} {-r*1.9} Q {cx+r*0.7} {-r} {cx+r*0.45} {-r*0.08}" fill="none" stroke-width="4"/>'
                f'<path d="M {cx} {-r*2} Q {cx+4} {-r*2.3} {cx+12} {-r*2.4}" fill="none" stroke="#7a9a4a" stroke-width="8"/>'
                + hl(f'M {cx-r*0.9} {-r*1.2} Q {cx-r*0.8} {-r*1.6} {cx-r*0.5} {-r*1.7}', 6, 0.6))
    return prop(pk(-44, 44, '#f6a45f') + pk(40, 34, '#ffc56e'), x, y)

def cocoa_and_snowman(x, y):
    snow = ('<circle cx="40" cy="-52" r="52" fill="#ffffff"/><circle cx="40" cy="-140" r="38" fill="#ffffff"/>'
            '<path d="M 4 -112 Q 40 -96 76 -112 L 78 -100 Q 40 -84 2 -100 Z" fill="#ff8fa3" stroke-width="4"/>'
            '<circle cx="28" cy="-146" r="4" fill="#5a3a2e" stroke="none"/><circle cx="52" cy="-146" r="4" fill="#5a3a2e" stroke="none"/>'
            '<path d="M 38 -134 L 60 -130 L 38 -126 Z" fill="#ffb65e" stroke-width="3"/>'
            '<path d="M 14 -176 L 66 -176 L 60 -200 L 20 -200 Z" fill="#7385ad" stroke-width="5"/>')
    mug = ('<rect x="-110" y="-90" width="80" height="90" rx="14" fill="#c9d3f0"/>'
           '<path d="M -30 -70 Q 0 -64 -2 -40 Q -4 -18 -30 -20" fill="none" stroke-width="8"/>'
           '<ellipse cx="-70" cy="-86" rx="34" ry="8" fill="#b07a5a" stroke-width="4"/>'
           '<path d="M -84 -104 Q -92 -124 -80 -140 M -60 -104 Q -68 -124 -56 -144" fill="none" stroke="#fff" stroke-width="6" opacity="0.8"/>')
    return prop(mug + snow, x, y)
