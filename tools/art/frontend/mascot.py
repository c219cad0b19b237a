"""Zumo, the menu's mascot: a fluffy cotton-candy cloud with a face.

Writes content/sprites/Characters/mascot/*.svg. Run: python3 tools/art/frontend/mascot.py
"""
from kit import *

PINK = "#ffc9e1"
PINK2 = "#f7a9cf"
BLUSH = "#ff8fae"


def body_shapes(cx=210, cy=214, rx=176, ry=160):
    """Main cloud, a tuft on top; returns list of path data."""
    main = puff(ellipse_points(cx, cy, rx, ry, 15, jitter=0.035, seed=7, rot=6), k=0.62)
    tuft = puff(ellipse_points(cx + 14, cy - ry + 6, 50, 34, 6, seed=3, rot=20), k=0.58)
    curl = puff(ellipse_points(cx + 40, cy - ry - 26, 20, 18, 5, seed=5), k=0.56)
    return [tuft, curl, main]


def puff_lines(cx=210, cy=214):
    """Soft curved lines between the puffs, mauve, no outline."""
    arcs = [
        "M%s %sq28 -16 54 4" % (n(cx - 150), n(cy + 70)),
        "M%s %sq30 -20 60 -2" % (n(cx + 88), n(cy + 92)),
        "M%s %sq24 14 46 2" % (n(cx + 112), n(cy - 88)),
        "M%s %sq20 18 44 10" % (n(cx - 40), n(cy + 126)),
        "M%s %sq10 -20 34 -22" % (n(cx - 138), n(cy - 60)),
    ]
    return "".join('<path d="%s" fill="none" stroke="#6b4a78" stroke-opacity="0.24" stroke-width="5" stroke-linecap="round"/>' % a for a in arcs)


def body_svg():
    defs = lin("zb", "#ffe0ef", PINK2)
    d2, b = fluffy("zumo", body_shapes(), "url(#zb)", shift=(-22, -24), region=(0, 0, 420, 420))
    defs += d2
    hi = ('<ellipse cx="118" cy="120" rx="34" ry="20" transform="rotate(-32 118 120)" fill="#fff" fill-opacity="0.85"/>'
          '<circle cx="158" cy="96" r="9" fill="#fff" fill-opacity="0.85"/>')
    body = b + puff_lines() + hi
    return svg(420, 420, "mascot Zumo: body, a pink cotton-candy cloud with a curl on top; no face "
               "(face_idle / face_happy lie on it); pivot = body centre (210,210)", body, defs)


def eye(cx, cy):
    return ('<ellipse cx="%s" cy="%s" rx="17" ry="22" fill="%s"/>'
            '<circle cx="%s" cy="%s" r="7" fill="#fff"/><circle cx="%s" cy="%s" r="3.5" fill="#fff"/>'
            % (n(cx), n(cy), BROWN, n(cx - 5), n(cy - 8), n(cx + 6), n(cy + 7)))


def blush(cx, cy):
    return '<ellipse cx="%s" cy="%s" rx="27" ry="15" fill="%s" fill-opacity="0.55"/>' % (n(cx), n(cy), BLUSH)


EYES = ((150, 206), (270, 206))
MOUTH = (210, 252)


def face_idle():
    body = eye(*EYES[0]) + eye(*EYES[1])
    body += blush(112, 252) + blush(308, 252)
    body += ('<path d="M190 246q10 14 20 0q10 14 20 0" fill="none" stroke="%s" stroke-width="7" '
             'stroke-linecap="round" stroke-linejoin="round"/>' % BROWN)
    return svg(420, 420, "mascot Zumo: idle face overlay (eyes, small cat mouth, blush), same frame as body.svg",
               body)


def face_happy():
    body = ""
    for (x, y) in EYES:
        body += ('<path d="M%s %sq20 -30 40 0" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
                 % (n(x - 20), n(y + 8), BROWN))
    body += blush(108, 250) + blush(312, 250)
    # open laughing mouth with a tongue
    body += ('<path d="M176 238Q210 240 244 238Q244 290 210 290Q176 290 176 238Z" fill="#c0566e" stroke="%s" '
             'stroke-width="6" stroke-linejoin="round"/>' % BROWN)
    body += '<path d="M190 276Q210 262 230 276Q224 287 210 287Q196 287 190 276Z" fill="#ff9bb3"/>'
    # two tiny sparkles beside the head
    body += '<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (sparkle_d(52, 118, 22), BROWN)
    body += '<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (sparkle_d(372, 140, 16), BROWN)
    return svg(420, 420, "mascot Zumo: happy face overlay (closed smiling eyes, open mouth, blush, two twinkles), "
               "same frame as body.svg", body)


def arm(side):
    """A stubby puffy arm hanging from the shoulder, hand puff at the bottom, tilted outwards.

    side -1: arm_l (the picture's left), +1: arm_r. Joint at (60, 30)."""
    # build for the right arm, mirror for the left
    upper = transform(ellipse_points(0, 0, 25, 50, 7, seed=11, jitter=0.03), rot=-20, dx=70, dy=78)
    hand = ellipse_points(82, 138, 27, 25, 7, seed=12, jitter=0.04, rot=10)
    shapes = [puff(upper, k=0.62), puff(hand, k=0.6)]
    defs = lin("ab", "#ffe0ef", PINK2)
    d2, b = fluffy("arm", shapes, "url(#ab)", shift=(-12, -12), region=(0, 0, 120, 180))
    defs += d2
    b += '<ellipse cx="64" cy="62" rx="8" ry="15" fill="#fff" fill-opacity="0.8" transform="rotate(-20 64 62)"/>'
    b += '<circle cx="74" cy="130" r="6" fill="#fff" fill-opacity="0.8"/>'
    if side < 0:
        b = '<g transform="matrix(-1 0 0 1 120 0)">' + b + '</g>'
        note = "mascot Zumo: left arm (picture's left), a short puffy arm; shoulder joint at (60,30), hand at (38,138)"
    else:
        note = "mascot Zumo: right arm (picture's right), a short puffy arm; shoulder joint at (60,30), hand at (82,138)"
    return svg(120, 180, note, b, defs)


def feet():
    body = ""
    for cx in (76, 184):
        body += ('<ellipse cx="%s" cy="56" rx="50" ry="34" fill="#f7a3c9" stroke="%s" stroke-width="6"/>'
                 % (n(cx), BROWN))
        body += '<ellipse cx="%s" cy="44" rx="17" ry="8" fill="#fff" fill-opacity="0.7"/>' % n(cx - 18)
        body += ('<path d="M%s 76q30 10 60 0" fill="none" stroke="#6b4a78" stroke-opacity="0.24" stroke-width="5" '
                 'stroke-linecap="round"/>' % n(cx - 30))
    return svg(260, 100, "mascot Zumo: two round feet; their tops (y < 40) tuck under the body", body)


def main():
    write("Characters/mascot/body.svg", body_svg())
    write("Characters/mascot/face_idle.svg", face_idle())
    write("Characters/mascot/face_happy.svg", face_happy())
    write("Characters/mascot/arm_l.svg", arm(-1))
    write("Characters/mascot/arm_r.svg", arm(1))
    write("Characters/mascot/feet.svg", feet())


if __name__ == "__main__":
    main()
