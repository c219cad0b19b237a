# Scenery pieces for the stage menu's wide backgrounds (tools/art/menu_sides.py): trees, tents,
# houses, boats and the like, each standing on the point (x, y) it is given, scaled by s.
import math
from booth_props import O, g, hl, puff

def cloud(x, y, s=1.0, op=0.95):
    c = '#ffffff'
    return (f'<g transform="translate({x} {y}) scale({s})" opacity="{op}"><g fill="{c}" stroke="none">'
            '<circle cx="-70" cy="0" r="44"/><circle cx="-10" cy="-30" r="62"/><circle cx="60" cy="-12" r="50"/><circle cx="100" cy="8" r="34"/></g>'
            f'<rect x="-120" y="0" width="256" height="42" rx="21" fill="{c}"/></g>\n')

def round_tree(x, y, crown, s=1.0, dots=None, trunk='#b98a68'):
    d = ''
    if dots:
        d = ''.join(f'<circle cx="{dx}" cy="{dy}" r="9" fill="{dots}" stroke="none"/>' for dx, dy in ((-40, -190), (20, -230), (44, -170), (-10, -150), (-60, -240), (60, -220)))
    return g(f'<ellipse cx="0" cy="0" rx="70" ry="14" fill="#3a2a20" stroke="none" opacity="0.12"/>'
             f'<rect x="-16" y="-130" width="32" height="130" rx="10" fill="{trunk}"/>' + puff(0, -200, 150, crown, 6) + d
             + hl('M -70 -240 Q -60 -280 -20 -290', 8, 0.6), x, y, s)

def pine(x, y, col='#7fb59a', s=1.0, snow=False):
    tiers = ''
    for k, (w, top) in enumerate(((110, -120), (90, -200), (64, -270))):
        tiers += f'<path d="M {-w} {top+60} L 0 {top-50} L {w} {top+60} Z" fill="{col}"/>'
        if snow:
            tiers += f'<path d="M {-w*0.45:.0f} {top-5:.0f} L 0 {top-50} L {w*0.45:.0f} {top-5:.0f} Q {w*0.2:.0f} {top+6:.0f} 0 {top-4:.0f} Q {-w*0.2:.0f} {top+8:.0f} {-w*0.45:.0f} {top-5:.0f} Z" fill="#ffffff" stroke-width="4"/>'
    return g('<ellipse cx="0" cy="0" rx="60" ry="12" fill="#3a2a20" stroke="none" opacity="0.12"/>'
             '<rect x="-14" y="-70" width="28" height="70" rx="8" fill="#b98a68"/>' + tiers, x, y, s)

def flowers(x, y, cols, n=5, s=1.0):
    out = ''
    for k in range(n):
        dx = (k - (n - 1) / 2) * 44
        c = cols[k % len(cols)]
        out += f'<path d="M {dx} 0 L {dx} -46" fill="none" stroke="#7fbf7a" stroke-width="6"/>'
        out += f'<path d="M {dx-15} -44 L {dx-15} -66 L {dx-6} -58 L {dx} -70 L {dx+6} -58 L {dx+15} -66 L {dx+15} -44 Q {dx} -30 {dx-15} -44 Z" fill="{c}" stroke-width="4"/>'
    return g(out, x, y, s)

def bench(x, y, s=1.0, col='#f7a98b'):
    return g('<ellipse cx="0" cy="0" rx="130" ry="14" fill="#3a2a20" stroke="none" opacity="0.12"/>'
             f'<rect x="-120" y="-130" width="240" height="26" rx="10" fill="{col}"/><rect x="-120" y="-94" width="240" height="26" rx="10" fill="{col}"/>'
             f'<rect x="-130" y="-64" width="260" height="24" rx="10" fill="{col}"/>'
             '<path d="M -100 -40 L -100 0 M 100 -40 L 100 0" fill="none" stroke-width="12"/>' + hl('M -100 -120 L 60 -120', 5, 0.7), x, y, s)

def lamp(x, y, s=1.0, glow='#fff6b8'):
    return g(f'<circle cx="0" cy="-330" r="46" fill="{glow}" stroke="none" opacity="0.45"/>'
             '<rect x="-9" y="-300" width="18" height="300" rx="8" fill="#8a7aa8"/><rect x="-30" y="-16" width="60" height="16" rx="6" fill="#8a7aa8"/>'
             f'<circle cx="0" cy="-330" r="26" fill="{glow}"/><path d="M -22 -352 L 22 -352 L 14 -366 L -14 -366 Z" fill="#8a7aa8" stroke-width="4"/>', x, y, s)

def tent(x, y, a, b, s=1.0):
    stripes = ''
    for k in range(6):
        x0, x1 = -150 + 50 * k, -100 + 50 * k
        c = a if k % 2 == 0 else b
        stripes += f'<path d="M {x0} 0 L {x1} 0 L {x1*0.05:.1f} -260 L {x0*0.05:.1f} -260 Z" fill="{c}" stroke="none"/>'
    return g('<ellipse cx="0" cy="0" rx="170" ry="16" fill="#3a2a20" stroke="none" opacity="0.12"/>' + stripes +
             '<path d="M -150 0 L -8 -260 L 8 -260 L 150 0 Z" fill="none"/>'
             '<path d="M -36 0 Q -36 -80 0 -96 Q 36 -80 36 0 Z" fill="#7a5a8a"/>'
             f'<path d="M 0 -260 L 0 -320" fill="none" stroke-width="5"/><path d="M 0 -320 L 50 -306 L 0 -292 Z" fill="{a}" stroke-width="4"/>', x, y, s)

def balloon(x, y, col, s=1.0):
    return g(f'<path d="M 0 0 Q 14 -60 0 -120" fill="none" stroke-width="3"/><ellipse cx="0" cy="-170" rx="40" ry="50" fill="{col}"/>'
             f'<path d="M -7 -120 L 7 -120 L 0 -110 Z" fill="{col}" stroke-width="3"/>' + hl('M -20 -190 Q -16 -206 -2 -210', 6, 0.8), x, y, s)

def lights(x0, x1, y, sag, cols, step=70):
    out = f'<path d="M {x0} {y} Q {(x0+x1)/2} {y+2*sag} {x1} {y}" fill="none" stroke="{O}" stroke-width="4" opacity="0.8"/>'
    n = int(abs(x1 - x0) / step)
    for k in range(1, n):
        t = k / n
        bx = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * (x0 + x1) / 2 + t * t * x1
        by = (1 - t) ** 2 * y + 2 * t * (1 - t) * (y + 2 * sag) + t * t * y
        out += f'<circle cx="{bx:.1f}" cy="{by+12:.1f}" r="12" fill="{cols[k % len(cols)]}" stroke="{O}" stroke-width="3"/>'
    return out + '\n'

def bunting(x0, x1, y, sag, cols, step=70):
    out = f'<path d="M {x0} {y} Q {(x0+x1)/2} {y+2*sag} {x1} {y}" fill="none" stroke="{O}" stroke-width="4" opacity="0.8"/>'
    n = int(abs(x1 - x0) / step)
    for k in range(n):
        t0, t1 = k / n, (k + 0.8) / n
        def pt(t):
            return ((1 - t) ** 2 * x0 + 2 * t * (1 - t) * (x0 + x1) / 2 + t * t * x1, (1 - t) ** 2 * y + 2 * t * (1 - t) * (y + 2 * sag) + t * t * y)
        (ax, ay), (bx, by) = pt(t0), pt(t1)
        out += f'<path d="M {ax:.1f} {ay:.1f} L {bx:.1f} {by:.1f} L {(ax+bx)/2:.1f} {(ay+by)/2+60:.1f} Z" fill="{cols[k % len(cols)]}" stroke="{O}" stroke-width="4" stroke-linejoin="round"/>'
    return out + '\n'

def boat(x, y, sail, s=1.0):
    return g('<path d="M -80 -30 L 80 -30 L 56 0 L -56 0 Z" fill="#ffffff"/><path d="M 0 -30 L 0 -180" fill="none" stroke-width="6"/>'
             f'<path d="M 6 -176 L 70 -44 L 6 -44 Z" fill="{sail}"/><path d="M -6 -150 L -54 -44 L -6 -44 Z" fill="#ffffff"/>'
             '<path d="M -60 -14 L 60 -14" fill="none" stroke="#8fcaf0" stroke-width="6"/>', x, y, s)

def buoy(x, y, s=1.0):
    return g('<path d="M -34 0 Q 0 16 34 0 L 24 -70 L -24 -70 Z" fill="#ff8f9f"/><path d="M -28 -36 L 28 -36" fill="none" stroke="#fff" stroke-width="10"/>'
             '<path d="M 0 -70 L 0 -100" fill="none" stroke-width="5"/><circle cx="0" cy="-106" r="9" fill="#fff6b8" stroke-width="4"/>', x, y, s)

def waves(x0, x1, y, col='#ffffff', step=90):
    d = f'M {x0} {y}'
    x = x0
    while x < x1:
        d += f' q {step/4} -14 {step/2} 0 t {step/2} 0'
        x += step
    return f'<path d="{d}" fill="none" stroke="{col}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>\n'

def gull(x, y, s=1.0):
    return f'<path d="M {x-22*s} {y} q {11*s} {-12*s} {22*s} 0 q {11*s} {-12*s} {22*s} 0" fill="none" stroke="{O}" stroke-width="4" stroke-linecap="round"/>\n'

def lighthouse(x, y, s=1.0):
    bands = ''.join(f'<path d="M {-40+k*3} {-60-k*60} L {40-k*3} {-60-k*60} L {37-k*3} {-90-k*60} L {-37+k*3} {-90-k*60} Z" fill="#ff8f9f" stroke="none"/>' for k in range(4))
    return g('<path d="M -46 0 L 46 0 L 30 -300 L -30 -300 Z" fill="#ffffff"/>' + bands +
             '<path d="M -46 0 L 46 0 L 30 -300 L -30 -300 Z" fill="none"/>'
             '<rect x="-36" y="-350" width="72" height="50" rx="8" fill="#fff6b8"/><path d="M -44 -350 L 0 -396 L 44 -350 Z" fill="#ff8f9f"/>', x, y, s)

def rock(x, y, s=1.0, col='#c9c3d6'):
    return g(f'<path d="M -90 0 Q -96 -50 -50 -70 Q -10 -100 40 -70 Q 96 -56 90 0 Z" fill="{col}"/>' + hl('M -50 -50 Q -30 -66 -6 -70', 6, 0.6), x, y, s)

def parasol(x, y, a, b, s=1.0):
    segs = ''
    for k in range(4):
        x0, x1 = -130 + 65 * k, -65 + 65 * k
        segs += f'<path d="M {x0} -200 Q {(x0+x1)/2} -230 {x1} -200 L 0 -290 Z" fill="{a if k % 2 == 0 else b}"/>'
    return g('<ellipse cx="0" cy="0" rx="90" ry="14" fill="#3a2a20" stroke="none" opacity="0.12"/><path d="M 0 0 L 0 -290" fill="none" stroke-width="8"/>' + segs, x, y, s)

def mushroom(x, y, s=1.0):
    return g('<rect x="-16" y="-50" width="32" height="50" rx="10" fill="#fff4e2"/><path d="M -56 -44 Q -50 -110 0 -112 Q 50 -110 56 -44 Z" fill="#e8704f"/>'
             '<circle cx="-22" cy="-78" r="9" fill="#fff" stroke="none"/><circle cx="16" cy="-90" r="7" fill="#fff" stroke="none"/><circle cx="30" cy="-64" r="6" fill="#fff" stroke="none"/>', x, y, s)

def signpost(x, y, s=1.0):
    return g('<rect x="-10" y="-220" width="20" height="220" rx="6" fill="#c98a5a"/>'
             '<path d="M -90 -210 L 60 -210 L 90 -186 L 60 -162 L -90 -162 Z" fill="#f3d6ae"/><path d="M 90 -140 L -60 -140 L -90 -116 L -60 -92 L 90 -92 Z" fill="#f3d6ae"/>'
             '<path d="M -56 -186 L 40 -186 M 60 -116 L -40 -116" fill="none" stroke-width="5" opacity="0.5"/>', x, y, s)

def leaves(x, y, n=7, s=1.0, cols=('#f6a45f', '#e8704f', '#ffc56e')):
    out = ''
    for k in range(n):
        dx, dy, a = (k * 53) % 200 - 100, (k * 37) % 60 - 30, (k * 67) % 180
        out += f'<ellipse cx="{dx}" cy="{dy}" rx="9" ry="15" fill="{cols[k % 3]}" stroke-width="3" transform="rotate({a} {dx} {dy})"/>'
    return g(out, x, y, s)

def house(x, y, roof, s=1.0, snow=True):
    out = ('<ellipse cx="0" cy="0" rx="130" ry="14" fill="#3a2a20" stroke="none" opacity="0.12"/>'
           '<rect x="-110" y="-160" width="220" height="160" fill="#fff1dc"/>'
           f'<path d="M -134 -150 L 0 -250 L 134 -150 Z" fill="{roof}"/>'
           '<rect x="-70" y="-120" width="56" height="50" rx="6" fill="#ffd86e" stroke-width="5"/><rect x="14" y="-120" width="56" height="50" rx="6" fill="#ffd86e" stroke-width="5"/>'
           '<rect x="-22" y="-60" width="44" height="60" rx="6" fill="#b07a5a" stroke-width="5"/>')
    if snow:
        out += '<path d="M -140 -146 Q -70 -170 0 -254 Q 70 -170 140 -146 Q 120 -132 100 -146 Q 60 -130 30 -150 Q 0 -136 -30 -150 Q -60 -132 -100 -146 Q -120 -132 -140 -146 Z" fill="#ffffff" stroke-width="5"/>'
    return g(out, x, y, s)

def lantern_string(x0, x1, y, sag, cols):
    out = f'<path d="M {x0} {y} Q {(x0+x1)/2} {y+2*sag} {x1} {y}" fill="none" stroke="{O}" stroke-width="4" opacity="0.8"/>'
    for k, t in enumerate((0.2, 0.4, 0.6, 0.8)):
        bx = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * (x0 + x1) / 2 + t * t * x1
        by = (1 - t) ** 2 * y + 2 * t * (1 - t) * (y + 2 * sag) + t * t * y
        c = cols[k % len(cols)]
        out += (f'<g stroke="{O}" stroke-width="4" stroke-linejoin="round"><rect x="{bx-20:.1f}" y="{by+4:.1f}" width="40" height="54" rx="16" fill="{c}"/>'
                f'<rect x="{bx-12:.1f}" y="{by-4:.1f}" width="24" height="10" rx="3" fill="#b07a5a"/></g>')
    return out + '\n'

def snowman(x, y, s=1.0):
    return g('<ellipse cx="0" cy="0" rx="70" ry="12" fill="#3a2a20" stroke="none" opacity="0.12"/><circle cx="0" cy="-60" r="62" fill="#ffffff"/><circle cx="0" cy="-160" r="44" fill="#ffffff"/>'
             '<path d="M -42 -124 Q 0 -104 42 -124 L 44 -110 Q 0 -90 -44 -110 Z" fill="#ff8fa3" stroke-width="4"/>'
             '<circle cx="-14" cy="-168" r="5" fill="#5a3a2e" stroke="none"/><circle cx="14" cy="-168" r="5" fill="#5a3a2e" stroke="none"/>'
             '<path d="M 0 -156 L 26 -150 L 0 -144 Z" fill="#ffb65e" stroke-width="3"/><path d="M -30 -198 L 30 -198 L 24 -226 L -24 -226 Z" fill="#7385ad" stroke-width="5"/>'
             '<circle cx="0" cy="-70" r="6" fill="#5a3a2e" stroke="none"/><circle cx="0" cy="-40" r="6" fill="#5a3a2e" stroke="none"/>', x, y, s)

def stars(pts, col='#fff6b8'):
    out = ''
    for x, y, r in pts:
        out += f'<path d="M {x} {y-r} Q {x+r*0.2} {y-r*0.2} {x+r} {y} Q {x+r*0.2} {y+r*0.2} {x} {y+r} Q {x-r*0.2} {y+r*0.2} {x-r} {y} Q {x-r*0.2} {y-r*0.2} {x} {y-r} Z" fill="{col}" opacity="0.9"/>'
    return out + '\n'

def carousel(x, y, s=1.0):
    horses = ''.join(f'<path d="M {dx} -130 L {dx} -40" fill="none" stroke-width="5"/><ellipse cx="{dx}" cy="-70" rx="26" ry="16" fill="{c}" stroke-width="4"/>'
                     for dx, c in ((-80, '#ffffff'), (0, '#ffd6a6'), (80, '#c7b3ec')))
    roof = ''.join(f'<path d="M {-150+50*k} -150 L {-100+50*k} -150 L 0 -250 Z" fill="{"#ff9fb4" if k % 2 == 0 else "#fff4ea"}" stroke="none"/>' for k in range(6))
    return g('<ellipse cx="0" cy="0" rx="170" ry="18" fill="#3a2a20" stroke="none" opacity="0.12"/>'
             '<rect x="-150" y="-40" width="300" height="40" rx="10" fill="#ffd86e"/>' + horses + roof +
             '<path d="M -150 -150 L 0 -250 L 150 -150 Z" fill="none"/><path d="M -150 -150 Q -125 -126 -100 -150 Q -75 -126 -50 -150 Q -25 -126 0 -150 Q 25 -126 50 -150 Q 75 -126 100 -150 Q 125 -126 150 -150" fill="#ff9fb4"/>'
             '<circle cx="0" cy="-258" r="12" fill="#fff6b8" stroke-width="4"/>', x, y, s)
