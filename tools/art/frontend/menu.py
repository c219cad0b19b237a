"""The stage menu's pictures and the settings popup's parts.

Writes content/sprites/Menu/{stage1..5,stage_sel,arrow_left,arrow_right,btn_start,btn_settings,cloud}.svg
and content/sprites/UI/menu/*.svg. Run: python3 tools/art/frontend/menu.py
"""
import math

from kit import *
from title_screen import candy_pill, play_triangle, cloud as sky_cloud

O4 = 'stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"' % BROWN
C = (115, 109)      # face centre of a stage button
R = 100             # face radius
RI = 84             # picture radius inside the rim

RIMS = {1: ("#ffd0e0", "#ff9fbf"), 2: ("#d4eeff", "#8fc8f0"), 3: ("#e6dbff", "#b29ae8"),
        4: ("#ffe0c0", "#f4a66a"), 5: ("#c9d0f2", "#7f8ccc")}
NAMES = {1: "spring park", 2: "seaside pier", 3: "evening fairground", 4: "autumn forest", 5: "snowy night market"}


def scene(stage):
    x0, y0 = C[0] - RI, C[1] - RI
    d = ""
    defs = ""
    if stage == 1:
        defs += lin("sk", "#9fd6ff", "#eaf8ff")
        d += '<rect x="0" y="0" width="230" height="230" fill="url(#sk)"/>'
        d += '<circle cx="160" cy="58" r="24" fill="#fffbe0" fill-opacity="0.6"/><circle cx="160" cy="58" r="15" fill="#fff2a8"/>'
        d += sky_cloud(92, 62, 70, 30, 3)
        d += '<path d="M0 150 Q70 118 230 146 V230 H0 Z" fill="#a6e3a1" %s/>' % O4
        d += '<path d="M120 230 Q118 170 128 136 L140 136 Q146 180 170 230 Z" fill="#fff1d9"/>'
        d += '<path d="M74 156 V118" stroke="%s" stroke-width="12" stroke-linecap="round"/><path d="M74 156 V118" stroke="#b07a56" stroke-width="5" stroke-linecap="round"/>' % BROWN
        d += '<path d="%s" fill="#ffc2d6" %s/>' % (puff(ellipse_points(74, 100, 36, 28, 9, seed=2), k=0.6), O4)
        for (x, y) in ((62, 92), (84, 102), (70, 110), (90, 88)):
            d += '<circle cx="%s" cy="%s" r="4" fill="#ff8fb1"/>' % (n(x), n(y))
        for (x, y, c) in ((170, 168, "#ff8fb1"), (186, 176, "#ffe27a"), (46, 176, "#ffffff"), (60, 186, "#c9b3ff")):
            d += '<path d="M%s %sV%s" stroke="#6fb86a" stroke-width="4"/><circle cx="%s" cy="%s" r="7" fill="%s" %s/>' % (
                n(x), n(y + 18), n(y), n(x), n(y), c, 'stroke="%s" stroke-width="3"' % BROWN)
    elif stage == 2:
        defs += lin("sk", "#8fd0ff", "#e4f6ff") + lin("sea", "#7cc6ef", "#4f9fd8")
        d += '<rect x="0" y="0" width="230" height="230" fill="url(#sk)"/>'
        d += sky_cloud(70, 60, 80, 32, 5)
        d += '<rect x="0" y="128" width="230" height="110" fill="url(#sea)"/>'
        d += '<path d="M40 150 q10 -6 20 0 t20 0 M120 176 q10 -6 20 0 t20 0 M60 196 q10 -6 20 0 t20 0" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
        # lighthouse
        d += '<g transform="translate(-18 10)">'
        d += '<path d="M136 142 Q144 122 168 124 Q196 120 206 142 Z" fill="#b8bfd6" %s/>' % O4
        d += '<path d="M150 130 L158 62 H184 L192 130 Z" fill="#ffffff" %s/>' % O4
        d += '<path d="M155 106 H187 L189 118 H153 Z M157 80 H185 L186 92 H156 Z" fill="#ff7b7b"/>'
        d += '<rect x="154" y="46" width="34" height="18" rx="4" fill="#fff2a8" %s/>' % O4
        d += '<path d="M150 46 L171 28 L192 46 Z" fill="#ff7b7b" %s/>' % O4
        d += '</g>'
        # pier
        d += '<path d="M0 142 H126 V154 H0 Z" fill="#e6b981" %s/>' % O4
        for x in (20, 56, 92, 118):
            d += '<rect x="%s" y="154" width="10" height="40" fill="#b9875a" %s/>' % (n(x - 5), O4)
        d += '<path d="M30 142 V148 M66 142 V148 M102 142 V148" stroke="%s" stroke-width="2.5" stroke-opacity="0.5"/>' % BROWN
    elif stage == 3:
        defs += lin("sk", "#8c7fd6", "#f5b9d6")
        d += '<rect x="0" y="0" width="230" height="230" fill="url(#sk)"/>'
        for (x, y) in ((40, 50), (180, 40), (150, 80), (60, 30)):
            d += '<path d="%s" fill="#fff6c0"/>' % sparkle_d(x, y, 6)
        # ferris wheel
        d += '<g transform="translate(8 0)">'
        d += '<path d="M60 176 L88 112 L116 176" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/><path d="M60 176 L88 112 L116 176" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>' % BROWN
        d += '<circle cx="88" cy="112" r="50" fill="none" stroke="%s" stroke-width="10"/><circle cx="88" cy="112" r="50" fill="none" stroke="#ffffff" stroke-width="4"/>' % BROWN
        sp = ""
        for k in range(8):
            a = math.radians(45 * k)
            sp += "M88 112L%s %s" % (n(88 + 50 * math.cos(a)), n(112 + 50 * math.sin(a)))
        d += '<path d="%s" stroke="#ffffff" stroke-width="2.5" stroke-opacity="0.9"/>' % sp
        cols = ["#ff9fbf", "#ffe27a", "#9fd4f7", "#b6ecc6"]
        for k in range(8):
            a = math.radians(45 * k + 22.5)
            d += '<rect x="%s" y="%s" width="16" height="13" rx="4" fill="%s" %s/>' % (
                n(88 + 50 * math.cos(a) - 8), n(112 + 50 * math.sin(a) - 4), cols[k % 4], 'stroke="%s" stroke-width="3"' % BROWN)
        d += '<circle cx="88" cy="112" r="7" fill="#ff9fbf" %s/>' % O4
        d += '</g><g transform="translate(-10 0)">'
        # tent
        d += '<path d="M140 176 L172 116 L206 176 Z" fill="#fff3e6" %s/>' % O4
        d += '<path d="M172 116 L150 176 H162 Z M172 116 L184 176 H196 Z" fill="#ff7b8f"/>'
        d += '<path d="M140 176 L172 116 L206 176 Z" fill="none" %s/>' % O4
        d += '<path d="M172 116 V100 L186 106 L172 110" fill="#ffe27a" %s/>' % O4
        d += '</g>'
        d += '<path d="M0 176 H230 V230 H0 Z" fill="#c8a8e0" %s/>' % O4
    elif stage == 4:
        defs += lin("sk", "#ffd09a", "#fff1dc")
        d += '<rect x="0" y="0" width="230" height="230" fill="url(#sk)"/>'
        d += '<circle cx="60" cy="60" r="18" fill="#fff3c2"/>'
        d += '<path d="M0 160 Q110 140 230 160 V230 H0 Z" fill="#e9b27a" %s/>' % O4
        for (x, y, r, c) in ((160, 108, 38, "#f08a4b"), (96, 96, 44, "#f6c04f"), (44, 120, 30, "#d9634a")):
            d += '<path d="M%s %sV%s" stroke="%s" stroke-width="14" stroke-linecap="round"/><path d="M%s %sV%s" stroke="#9c6a48" stroke-width="6" stroke-linecap="round"/>' % (
                n(x), n(y + r + 30), n(y), BROWN, n(x), n(y + r + 30), n(y))
            d += '<path d="%s" fill="%s" %s/>' % (puff(ellipse_points(x, y, r, r * 0.9, 8, seed=x), k=0.6), c, O4)
            d += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" fill-opacity="0.35"/>' % (
                n(x - r * 0.35), n(y - r * 0.35), n(r * 0.25), n(r * 0.15))
        # mushroom
        d += '<path d="M126 186 Q126 170 132 168 H144 Q150 170 150 186 Z" fill="#fff3e6" %s/>' % O4
        d += '<path d="M116 172 Q138 140 160 172 Z" fill="#ff6f6f" %s/>' % O4
        d += '<circle cx="130" cy="162" r="4" fill="#fff"/><circle cx="146" cy="160" r="3.5" fill="#fff"/>'
        for (x, y, r) in ((70, 190, -30), (190, 176, 40), (100, 206, 70)):
            d += '<path d="M0 -9 Q7 0 0 9 Q-7 0 0 -9 Z" transform="translate(%s %s) rotate(%s)" fill="#e8604a"/>' % (n(x), n(y), n(r))
    else:
        defs += lin("sk", "#34407e", "#6f7cc0")
        d += '<rect x="0" y="0" width="230" height="230" fill="url(#sk)"/>'
        d += '<circle cx="168" cy="58" r="16" fill="#fff6d0"/><circle cx="176" cy="52" r="14" fill="#4a5798"/>'
        # lantern string
        d += '<path d="M10 70 Q115 110 220 70" fill="none" stroke="%s" stroke-width="3"/>' % BROWN
        for k in range(5):
            t = (k + 0.5) / 5
            x = 10 + 210 * t
            y = (1 - t) ** 2 * 70 + 2 * (1 - t) * t * 110 + t * t * 70
            d += '<ellipse cx="%s" cy="%s" rx="9" ry="11" fill="#ff6f6f" %s/><rect x="%s" y="%s" width="8" height="4" fill="#ffd166"/>' % (
                n(x), n(y + 12), 'stroke="%s" stroke-width="3"' % BROWN, n(x - 4), n(y))
        # stall with a snowy roof
        d += '<rect x="60" y="138" width="110" height="50" rx="6" fill="#ffd9a8" %s/>' % O4
        d += '<rect x="76" y="148" width="78" height="24" rx="4" fill="#ffe9a0" %s/>' % O4
        d += '<path d="M46 140 L70 112 H160 L184 140 Z" fill="#e85d6a" %s/>' % O4
        d += '<path d="M66 116 Q115 104 164 116 Q170 122 160 124 Q115 114 70 124 Q60 122 66 116 Z" fill="#ffffff"/>'
        d += '<path d="M0 186 Q115 174 230 186 V230 H0 Z" fill="#ffffff" %s/>' % O4
        for (x, y) in ((30, 30), (60, 110), (120, 40), (200, 120), (30, 150), (210, 30), (96, 86), (190, 160)):
            d += '<circle cx="%s" cy="%s" r="3.5" fill="#ffffff"/>' % (n(x), n(y))
    return defs, d


def stage_button(stage):
    c1, c2 = RIMS[stage]
    defs = lin("rim", c1, c2)
    defs += '<clipPath id="pic"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (n(C[0]), n(C[1]), n(RI))
    sd, sb = scene(stage)
    defs += sd
    b = '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="6"/>' % (n(C[0]), n(C[1] + 9), n(R), c2, BROWN)
    b += '<circle cx="%s" cy="%s" r="%s" fill="url(#rim)" stroke="%s" stroke-width="6"/>' % (n(C[0]), n(C[1]), n(R), BROWN)
    b += '<g clip-path="url(#pic)">%s</g>' % sb
    b += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="6"/>' % (n(C[0]), n(C[1]), n(RI), BROWN)
    b += ('<path d="M%s %sA%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" '
          'stroke-opacity="0.75"/>' % (n(C[0] - 78), n(C[1] - 48), n(92), n(92), n(C[0] - 30), n(C[1] - 88)))
    return svg(230, 230, "stage %d button (%s): a round badge with a picture of the place; face centre (115,109), "
               "6 px above the pivot, lip below" % (stage, NAMES[stage]), b, defs)


def stage_sel():
    cx = cy = 130
    b = ""
    # soft glow: rings of falling opacity (no filters)
    for k, (r, w, op) in enumerate(((124, 12, 0.18), (119, 12, 0.28), (114, 10, 0.4))):
        b += '<circle cx="130" cy="130" r="%s" fill="none" stroke="#fff3a0" stroke-width="%s" stroke-opacity="%s"/>' % (
            n(r), n(w), op)
    b += '<circle cx="130" cy="130" r="110" fill="none" stroke="%s" stroke-width="16"/>' % BROWN
    b += '<circle cx="130" cy="130" r="110" fill="none" stroke="#ffd84d" stroke-width="8"/>'
    b += ('<path d="M%s %sA110 110 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" '
          'stroke-opacity="0.85"/>' % (n(130 - 110 * math.cos(math.radians(30))), n(130 - 110 * math.sin(math.radians(30))),
                                       n(130 - 110 * math.cos(math.radians(80))), n(130 - 110 * math.sin(math.radians(80)))))
    for a, r in ((-50, 16), (140, 12), (40, 9)):
        x, y = 130 + 116 * math.cos(math.radians(a)), 130 + 116 * math.sin(math.radians(a))
        b += '<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (sparkle_d(x, y, r), BROWN)
    return svg(260, 260, "stage selection mark (ImageSel): a glowing golden ring of radius 110 around the pivot, "
               "three twinkles; lies over the selected stage button", b)


def round_button(uid, c1, c2, lip, size=140):
    r = size / 2 - 10
    cx, cy = size / 2, size / 2 - 4
    defs = lin(uid, c1, c2)
    b = '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="6"/>' % (n(cx), n(cy + 8), n(r), lip, BROWN)
    b += '<circle cx="%s" cy="%s" r="%s" fill="url(#%s)" stroke="%s" stroke-width="6"/>' % (n(cx), n(cy), n(r), uid, BROWN)
    b += ('<path d="M%s %sA%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" '
          'stroke-opacity="0.75"/>' % (n(cx - r * 0.72), n(cy - r * 0.3), n(r * 0.78), n(r * 0.78), n(cx - r * 0.2),
                                       n(cy - r * 0.74)))
    return defs, b, (cx, cy)


def arrow(direction):
    defs, b, (cx, cy) = round_button("ab", "#d4f6e6", "#8fdcb8", "#5fbf94")
    s = -1 if direction == "left" else 1
    d = "M%s %sL%s %sL%s %s" % (n(cx - 12 * s), n(cy - 26), n(cx + 14 * s), n(cy), n(cx - 12 * s), n(cy + 26))
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 5)"/>' % (d, BROWN)
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>' % (d, BROWN)
    b += '<path d="%s" fill="none" stroke="#ffffff" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>' % d
    return svg(140, 140, "menu arrow button pointing %s: a mint candy button with a white chevron" % direction, b, defs)


def gear_d(cx, cy, r_out, r_in, teeth):
    pts = []
    for k in range(teeth):
        a0 = 2 * math.pi * k / teeth
        for (da, r) in ((-0.28, r_in), (-0.16, r_out), (0.16, r_out), (0.28, r_in)):
            a = a0 + da * 2 * math.pi / teeth * 1.6
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly_d(pts)


def settings():
    defs, b, (cx, cy) = round_button("gb", "#ece2ff", "#b9a3ec", "#9479d6")
    g = gear_d(cx, cy, 40, 31, 8)
    b += '<path d="%s" fill="%s" stroke="%s" stroke-width="12" stroke-linejoin="round" transform="translate(0 5)"/>' % (g, BROWN, BROWN)
    b += '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (g, BROWN)
    b += '<circle cx="%s" cy="%s" r="13" fill="#b9a3ec" stroke="%s" stroke-width="6"/>' % (n(cx), n(cy), BROWN)
    return svg(140, 140, "menu settings button: a lilac candy button with a white gear", b, defs)


def btn_start():
    defs, b = candy_pill(480, 190, "#d8f7c8", "#8fdc7e", "#62b858", "bs")
    b += play_triangle(244, 88, 52)
    b += '<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (sparkle_d(84, 118, 16), BROWN)
    b += '<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (sparkle_d(398, 66, 13), BROWN)
    return svg(480, 190, "menu start button: a green candy pill with a white play triangle, no text; face y 6 … 174, "
               "lip below", b, defs)


def drifting_cloud():
    shape = puff(ellipse_points(350, 170, 300, 104, 16, jitter=0.06, seed=17), k=0.58)
    defs = lin("cl", "#ffffff", "#eee6ff")
    b = '<path d="%s" fill="url(#cl)" stroke="#b9a9df" stroke-width="6" stroke-linejoin="round"/>' % shape
    b += '<path d="M150 214q40 -22 80 0M400 226q40 -20 80 0" fill="none" stroke="#b9a9df" stroke-width="5" stroke-linecap="round" stroke-opacity="0.6"/>'
    b += '<ellipse cx="210" cy="118" rx="46" ry="20" transform="rotate(-14 210 118)" fill="#ffffff"/>'
    return svg(700, 300, "menu cloud: a white cloud with a soft lilac outline that drifts over the spring park", b, defs)


# ------------------------------------------------------------------ settings popup parts
def slider_track():
    defs = lin("tr", "#d9cfe9", "#efe9f7")
    b = '<rect x="6" y="6" width="588" height="28" rx="14" fill="url(#tr)" stroke="%s" stroke-width="6"/>' % BROWN
    b += '<path d="M22 14H578" stroke="%s" stroke-width="4" stroke-opacity="0.15" stroke-linecap="round"/>' % BROWN
    return svg(600, 40, "settings slider track: a lilac groove with rounded ends", b, defs)


def slider_fill():
    defs = lin("fi", "#ffc4dc", "#ff8fba")
    b = '<rect x="6" y="6" width="588" height="28" rx="14" fill="url(#fi)" stroke="%s" stroke-width="6"/>' % BROWN
    b += '<path d="M24 14H300" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.75"/>'
    return svg(600, 40, "settings slider fill: the pink filled part, same frame as the track", b, defs)


def slider_handle():
    cx, cy, r = 40, 38, 32
    b = '<circle cx="40" cy="44" r="32" fill="%s"/>' % BROWN
    b += '<circle cx="40" cy="38" r="32" fill="#ffffff" stroke="%s" stroke-width="6"/>' % BROWN
    # peppermint swirl: six curved wedges inside the rim
    sw = ""
    rr = 26
    for k in range(6):
        a0 = math.radians(60 * k)
        a1 = a0 + math.radians(30)
        am = a0 - math.radians(20)
        sw += "M%s %sQ%s %s %s %sA%s %s 0 0 1 %s %sQ%s %s %s %sZ" % (
            n(cx), n(cy), n(cx + 16 * math.cos(am)), n(cy + 16 * math.sin(am)),
            n(cx + rr * math.cos(a0)), n(cy + rr * math.sin(a0)), n(rr), n(rr),
            n(cx + rr * math.cos(a1)), n(cy + rr * math.sin(a1)),
            n(cx + 16 * math.cos(am + math.radians(30))), n(cy + 16 * math.sin(am + math.radians(30))), n(cx), n(cy))
    b += '<path d="%s" fill="#ff8fb1"/>' % sw
    b += '<circle cx="40" cy="38" r="9" fill="#ffffff" stroke="%s" stroke-width="3" stroke-opacity="0.4"/>' % BROWN
    b += '<ellipse cx="28" cy="24" rx="9" ry="5" transform="rotate(-30 28 24)" fill="#ffffff" fill-opacity="0.85"/>'
    return svg(80, 80, "settings slider handle: a peppermint candy knob", b)


def dropdown():
    defs = lin("dd", "#ffffff", "#fff1f6")
    b = '<rect x="6" y="14" width="588" height="80" rx="26" fill="#f3c6d8" stroke="%s" stroke-width="6"/>' % BROWN
    b += '<rect x="6" y="6" width="588" height="80" rx="26" fill="url(#dd)" stroke="%s" stroke-width="6"/>' % BROWN
    b += '<circle cx="542" cy="46" r="28" fill="#ff9fc2" stroke="%s" stroke-width="5"/>' % BROWN
    b += '<path d="M528 40L542 54L556 40" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
    b += '<path d="M30 22H200" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
    return svg(600, 100, "language dropdown box: white with a pink arrow button at the right; the text goes in "
               "x 30 … 500, y 6 … 86", b, defs)


def dropdown_item():
    b = '<rect x="5" y="5" width="590" height="80" rx="20" fill="#fffaf2" stroke="%s" stroke-width="4" stroke-opacity="0.6"/>' % BROWN
    b += '<path d="M26 20H160" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
    return svg(600, 90, "language dropdown list item: a cream row for one language name; tint it for the highlighted "
               "item", b)


def icon_sound():
    O = 'stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"' % BROWN
    b = '<path d="M14 36 H28 L46 20 V70 L28 54 H14 Z" fill="#9fd4f7" %s/>' % O
    b += '<path d="M56 34 Q64 45 56 56 M64 24 Q80 45 64 66" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % BROWN
    b += '<path d="M20 40 H26" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
    return svg(90, 90, "settings icon: sound effects (a speaker with two waves)", b)


def icon_music():
    O = 'stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"' % BROWN
    b = '<path d="M34 62 V22 L72 14 V54" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>' % BROWN
    b += '<path d="M34 22 L72 14 V26 L34 34 Z" fill="%s"/>' % BROWN
    b += '<ellipse cx="26" cy="64" rx="12" ry="9" transform="rotate(-20 26 64)" fill="#ff9fc2" %s/>' % O
    b += '<ellipse cx="64" cy="56" rx="12" ry="9" transform="rotate(-20 64 56)" fill="#ff9fc2" %s/>' % O
    b += '<circle cx="22" cy="61" r="3" fill="#ffffff"/><circle cx="60" cy="53" r="3" fill="#ffffff"/>'
    return svg(90, 90, "settings icon: music (two joined notes)", b)


def icon_language():
    O = 'stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"' % BROWN
    b = '<circle cx="45" cy="45" r="32" fill="#a6e3c4" %s/>' % O
    b += '<path d="M45 13 Q26 45 45 77 Q64 45 45 13 M13 45 H77 M20 28 Q45 36 70 28 M20 62 Q45 54 70 62" fill="none" %s/>' % O
    b += '<ellipse cx="32" cy="27" rx="7" ry="4" transform="rotate(-30 32 27)" fill="#ffffff" fill-opacity="0.8"/>'
    return svg(90, 90, "settings icon: language (a globe)", b)


def main():
    for s in range(1, 6):
        write("Menu/stage%d.svg" % s, stage_button(s))
    write("Menu/stage_sel.svg", stage_sel())
    write("Menu/arrow_left.svg", arrow("left"))
    write("Menu/arrow_right.svg", arrow("right"))
    write("Menu/btn_start.svg", btn_start())
    write("Menu/btn_settings.svg", settings())
    write("Menu/cloud.svg", drifting_cloud())
    write("UI/menu/slider_track.svg", slider_track())
    write("UI/menu/slider_fill.svg", slider_fill())
    write("UI/menu/slider_handle.svg", slider_handle())
    write("UI/menu/dropdown.svg", dropdown())
    write("UI/menu/dropdown_item.svg", dropdown_item())
    write("UI/menu/icon_sound.svg", icon_sound())
    write("UI/menu/icon_music.svg", icon_music())
    write("UI/menu/icon_language.svg", icon_language())


if __name__ == "__main__":
    main()
