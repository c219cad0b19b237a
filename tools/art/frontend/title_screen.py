"""The title screen's pictures: background, start button, promotion strip, its tab and eight icons.

Writes content/sprites/Title/{bg,start,promo_strip,promo_tab,promo1..8}.svg.
Run: python3 tools/art/frontend/title_screen.py
"""
import math
import random

from kit import *


# ------------------------------------------------------------------ background
def cloud(cx, cy, w, h, seed, fill="#ffffff", op=1.0, shade=True, uid=None):
    """A soft sky cloud without outline: a flat-bottomed bank of round puffs."""
    rnd = random.Random(seed)
    parts = []
    count = max(3, int(w / (h * 0.55)))
    for i in range(count):
        u = (i + 0.5) / count
        px = cx - w / 2 + w * u
        bump = math.sin(math.pi * u)
        r = h * (0.32 + 0.38 * bump) * rnd.uniform(0.85, 1.1)
        parts.append('<circle cx="%s" cy="%s" r="%s"/>' % (n(px), n(cy + h * 0.5 - r * 0.95), n(r)))
    parts.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' % (
        n(cx - w / 2), n(cy + h * 0.12), n(w), n(h * 0.38), n(h * 0.19)))
    g = '<g fill="%s" fill-opacity="%s">%s</g>' % (fill, op, "".join(parts))
    if shade:
        # a lilac under-belly
        g += ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#c9b8f0" fill-opacity="%s"/>' % (
            n(cx - w / 2 + h * 0.1), n(cy + h * 0.36), n(w - h * 0.2), n(h * 0.14), n(h * 0.07), 0.35 * op))
    return g


def twinkle(x, y, r, op=0.9, col="#ffffff"):
    return '<path d="%s" fill="%s" fill-opacity="%s"/>' % (sparkle_d(x, y, r, 0.3), col, op)


def lolly_tree(x, y, s, col):
    """A round candy tree on a stick (far away: thin outline)."""
    return ('<path d="M%s %sV%s" stroke="#a98474" stroke-width="%s" stroke-linecap="round"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#a98474" stroke-width="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#fff" fill-opacity="0.7"/>' % (
                n(x), n(y), n(y - 60 * s), n(8 * s), n(x), n(y - 70 * s), n(34 * s), col, n(4 * s),
                n(x - 12 * s), n(y - 82 * s), n(8 * s)))


def far_stall(cx, base):
    """A tiny cotton-candy stall on the hill, seen from far away (outline 4 px, softened brown)."""
    ol = "#8a6a5e"
    w = 200
    x0 = cx - w / 2
    s = ""
    # counter box
    s += '<rect x="%s" y="%s" width="%s" height="70" rx="8" fill="#ffe9cf" stroke="%s" stroke-width="4"/>' % (
        n(x0 + 10), n(base - 70), n(w - 20), ol)
    s += '<path d="M%s %sH%s" stroke="#ffb7cb" stroke-width="10"/>' % (n(x0 + 14), n(base - 46), n(x0 + w - 14))
    # posts
    s += '<path d="M%s %sV%sM%s %sV%s" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
        n(x0 + 22), n(base - 70), n(base - 150), n(x0 + w - 22), n(base - 70), n(base - 150), ol)
    # candies on the counter
    for k, c in enumerate(("#ffb5d0", "#a9dcff", "#fff0a0", "#c9f2d5")):
        x = x0 + 50 + k * 33
        s += '<path d="M%s %sV%s" stroke="%s" stroke-width="3"/><circle cx="%s" cy="%s" r="14" fill="%s" stroke="%s" stroke-width="3"/>' % (
            n(x), n(base - 70), n(base - 96), ol, n(x), n(base - 104), c, ol)
    # awning: scalloped stripes
    top = base - 190
    aw = ""
    stripes = 8
    for k in range(stripes):
        xa = x0 + w * k / stripes
        xb = x0 + w * (k + 1) / stripes
        col = "#ff9fbf" if k % 2 == 0 else "#ffffff"
        aw += '<path d="M%s %sL%s %sL%s %sQ%s %s %s %sZ" fill="%s"/>' % (
            n(cx + (xa - cx) * 0.55), n(top), n(cx + (xb - cx) * 0.55), n(top), n(xb), n(top + 44),
            n((xa + xb) / 2), n(top + 62), n(xa), n(top + 44), col)
    s += aw
    s += '<path d="M%s %sH%sL%s %sH%sZ" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
        n(cx - w * 0.275), n(top), n(cx + w * 0.275), n(x0 + w), n(top + 44), n(x0), ol)
    # a big cotton candy sign on the roof
    s += '<path d="M%s %sV%s" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (n(cx), n(top), n(top - 40), ol)
    s += '<path d="%s" fill="#ffc2da" stroke="%s" stroke-width="4"/>' % (
        puff(ellipse_points(cx, top - 62, 34, 28, 8, seed=4), k=0.6), ol)
    return s


def background():
    W, H = 1280, 2800
    defs = lin("sky", "#cdbfff", "#ffe1ee")
    defs += rad("glow", "#ffffff", "#ffffff", 0.5, 0.5, 0.5, 0.75, 0)
    defs += lin("h1", "#d6ecdf", "#c3e3d0") + lin("h2", "#bfe6c9", "#a9dcb6") + lin("h3", "#a9deb6", "#92d3a3")
    b = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)
    b += '<circle cx="980" cy="760" r="520" fill="url(#glow)"/>'
    # stars in the upper sky
    rnd = random.Random(5)
    for i in range(46):
        x, y = rnd.uniform(30, 1250), rnd.uniform(40, 1500)
        r = rnd.uniform(6, 16) * (1.3 - y / 1500 * 0.6)
        b += twinkle(x, y, r, rnd.uniform(0.5, 0.9), "#ffffff" if i % 3 else "#fff6b8")
    # a faint rainbow
    cols = ["#ffb3c7", "#ffd3a8", "#fff2a8", "#c6f0c4", "#b8e0ff", "#d6c4ff"]
    for k, c in enumerate(cols):
        r = 760 - k * 34
        b += ('<path d="M%s 1900A%s %s 0 0 1 %s 1900" fill="none" stroke="%s" stroke-width="36" stroke-opacity="0.45"/>'
              % (n(640 - r), n(r), n(r), n(640 + r), c))
    # clouds, far (small, pale) to near
    for (cx, cy, w, h, seed, op) in ((240, 380, 300, 120, 1, 0.8), (1020, 250, 260, 100, 2, 0.7),
                                     (900, 1100, 340, 130, 3, 0.85), (200, 1380, 380, 150, 4, 0.85),
                                     (1080, 1560, 420, 160, 5, 0.9), (520, 640, 220, 90, 6, 0.65)):
        b += cloud(cx, cy, w, h, seed, op=op)
    # a long bank of clouds over the horizon
    for k in range(9):
        x = -80 + k * 180
        b += cloud(x, 1810 + (k % 2) * 30, 340, 200, 10 + k, op=0.95, shade=False)
    # hills
    b += '<path d="M0 1960 Q260 1880 560 1940 T1280 1900 V2800 H0 Z" fill="url(#h1)"/>'
    b += '<g transform="translate(880 1926) scale(0.72) translate(-880 -1926)">%s</g>' % far_stall(880, 1926)
    b += '<path d="M0 2100 Q320 2010 700 2090 T1280 2060 V2800 H0 Z" fill="url(#h2)"/>'
    b += '<path d="M0 2330 Q380 2220 760 2310 T1280 2290 V2800 H0 Z" fill="url(#h3)"/>'
    # a path winding down from the stall
    b += ('<path d="M866 1924 C820 1990 980 2040 860 2110 C720 2190 520 2230 600 2330 C680 2430 420 2560 380 2800 '
          'L620 2800 C640 2580 860 2460 760 2330 C690 2240 900 2190 960 2110 C1040 2030 900 1990 894 1924 Z" '
          'fill="#fff1dc" fill-opacity="0.9"/>')
    # candy trees
    trees = [(160, 1990, 0.7, "#ffc2da"), (300, 1975, 0.6, "#bfe3ff"), (1130, 1950, 0.65, "#fff0a0"),
             (90, 2150, 1.0, "#d8c4ff"), (420, 2120, 0.9, "#ffc2da"), (1150, 2110, 1.0, "#c9f2d5"),
             (1010, 2370, 1.3, "#ffb5c8"), (200, 2420, 1.35, "#bfe3ff"), (1200, 2450, 1.2, "#fff0a0")]
    for (x, y, s, c) in trees:
        b += lolly_tree(x, y, s, c)
    # little flowers in the grass
    for i in range(40):
        x, y = rnd.uniform(20, 1260), rnd.uniform(2160, 2780)
        c = ["#ffffff", "#ffd1e1", "#fff3a8"][i % 3]
        b += '<circle cx="%s" cy="%s" r="7" fill="%s"/><circle cx="%s" cy="%s" r="3" fill="#ffc94d"/>' % (
            n(x), n(y), c, n(x), n(y))
    return svg(W, H, "title background: a dreamy pastel sky with stars, a faint rainbow and clouds, candy-tree hills "
               "and a cotton-candy stall far away (around x 880, y 1790 … 1926); design area = the middle 1920 px (y 440 … 2360)",
               b, defs)


# ------------------------------------------------------------------ buttons
def candy_pill(w, h, top, mid, lip, uid, stripes=True, r=None):
    """A glossy candy pill button face with a thicker lip underneath. Returns (defs, body)."""
    r = r if r is not None else (h - 22) / 2
    defs = lin(uid + "g", top, mid)
    defs += '<clipPath id="%sc"><rect x="6" y="6" width="%s" height="%s" rx="%s"/></clipPath>' % (
        uid, n(w - 12), n(h - 22), n(r))
    body = '<rect x="6" y="16" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="6"/>' % (
        n(w - 12), n(h - 22), n(r), lip, BROWN)
    body += '<rect x="6" y="6" width="%s" height="%s" rx="%s" fill="url(#%sg)"/>' % (n(w - 12), n(h - 22), n(r), uid)
    if stripes:
        st = "".join("M%s 0L%s 0L%s %sL%s %sZ" % (n(x), n(x + 34), n(x - 66), n(h), n(x - 100), n(h))
                     for x in range(0, int(w) + 140, 96))
        body += '<path d="%s" fill="#ffffff" fill-opacity="0.22" clip-path="url(#%sc)"/>' % (st, uid)
    body += '<rect x="6" y="6" width="%s" height="%s" rx="%s" fill="none" stroke="%s" stroke-width="6"/>' % (
        n(w - 12), n(h - 22), n(r), BROWN)
    body += '<path d="M%s 28H%s" stroke="#ffffff" stroke-width="12" stroke-linecap="round" stroke-opacity="0.75"/>' % (
        n(r * 0.9), n(w * 0.42))
    body += '<circle cx="%s" cy="28" r="6" fill="#ffffff" fill-opacity="0.75"/>' % n(w * 0.42 + 22)
    return defs, body


def play_triangle(cx, cy, s):
    d = ("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
        n(cx - 0.55 * s), n(cy - 0.75 * s), n(cx - 0.55 * s), n(cy - 1.0 * s), n(cx - 0.3 * s), n(cy - 0.86 * s),
        n(cx + 0.75 * s), n(cy - 0.16 * s), n(cx + 1.0 * s), n(cy), n(cx + 0.75 * s), n(cy + 0.16 * s),
        n(cx - 0.3 * s), n(cy + 0.86 * s), n(cx - 0.55 * s), n(cy + 1.0 * s), n(cx - 0.55 * s), n(cy + 0.75 * s)))
    return ('<path d="%s" fill="%s" transform="translate(0 7)"/>' % (d, BROWN) +
            outlined(d, "#ffffff", 7))


def start_button():
    defs, body = candy_pill(520, 200, "#ffc9de", "#ff8fb8", "#e8709c", "st")
    body += play_triangle(262, 92, 56)
    # two sugar sparkles on the pill
    body += '<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
        sparkle_d(92, 120, 18), BROWN)
    body += '<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
        sparkle_d(432, 70, 14), BROWN)
    return svg(520, 200, "title start button: a pink candy pill with a white play triangle, no text; face y 6 … 184, "
               "lip below", body, defs)


# ------------------------------------------------------------------ promotion strip
PROMO_SCALE = 0.7
PROMO_STEP = 150


def promo_strip():
    W, H = 1240, 260
    defs = lin("ps", "#fff7ee", "#ffe6f0") + lin("pt", "#ffeaf2", "#ffd5e5")
    body = '<rect x="6" y="16" width="1228" height="238" rx="48" fill="#f3a9c6" stroke="%s" stroke-width="6"/>' % BROWN
    body += '<rect x="6" y="6" width="1228" height="236" rx="48" fill="url(#ps)" stroke="%s" stroke-width="6"/>' % BROWN
    body += '<rect x="26" y="26" width="1188" height="196" rx="34" fill="url(#pt)"/>'
    # polka dots in the tray
    rnd = random.Random(8)
    for i in range(36):
        x, y = 40 + (i % 18) * 66 + (33 if (i // 18) % 2 else 0), 50 + (i // 18) * 148
        body += '<circle cx="%s" cy="%s" r="7" fill="#ffffff" fill-opacity="0.8"/>' % (n(x), n(y))
    # eight soft plates where the icons sit
    for i in range(8):
        x = 620 + (i - 3.5) * PROMO_STEP
        body += '<rect x="%s" y="%s" width="136" height="136" rx="34" fill="#ffffff" fill-opacity="0.7"/>' % (
            n(x - 68), n(124 - 68 + 4))
    body += '<path d="M70 16H560" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-opacity="0.8"/>'
    return svg(W, H, "promotion strip: a candy-pink panel for eight entries; the icons (promo1 … promo8, 180 x 180) "
               "sit at scale 0.7 on the plates, centres x = 95 + 150 i (i 0 … 7), y 128; pivot (620,130)", body, defs)


def promo_tab():
    defs = lin("tb", "#ffd0e2", "#ff9cc2")
    body = '<rect x="8" y="18" width="104" height="96" rx="30" fill="#e8709c" stroke="%s" stroke-width="6"/>' % BROWN
    body += '<rect x="8" y="8" width="104" height="96" rx="30" fill="url(#tb)" stroke="%s" stroke-width="6"/>' % BROWN
    a = "M36 70L60 42L84 70"
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 5)"/>' % (a, BROWN)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>' % (a, BROWN)
    body += '<path d="%s" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>' % a
    body += '<path d="M28 24H58" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-opacity="0.75"/>'
    return svg(120, 120, "promotion strip tab: a pink candy key with a white arrow pointing up (open); flip it "
               "vertically (scale y -1) while the strip is open", body, defs)


def icon_frame(bg1, bg2, uid):
    defs = lin(uid, bg1, bg2)
    body = ('<rect x="6" y="6" width="168" height="168" rx="42" fill="url(#%s)" stroke="%s" stroke-width="6"/>'
            % (uid, BROWN))
    body += '<path d="M34 24H96" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-opacity="0.6"/>'
    return defs, body


def eyes(x1, x2, y, r=5):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>'
            '<circle cx="%s" cy="%s" r="1.8" fill="#fff"/><circle cx="%s" cy="%s" r="1.8" fill="#fff"/>'
            % (n(x1), n(y), n(r), BROWN, n(x2), n(y), n(r), BROWN, n(x1 - 1.5), n(y - 1.8), n(x2 - 1.5), n(y - 1.8)))


def smile(cx, y, w=10):
    return '<path d="M%s %sq%s %s %s 0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (
        n(cx - w / 2), n(y), n(w / 2), n(w * 0.6), n(w), BROWN)


def cheeks(x1, x2, y):
    return ('<ellipse cx="%s" cy="%s" rx="8" ry="5" fill="#FF8FAE" fill-opacity="0.55"/>'
            '<ellipse cx="%s" cy="%s" rx="8" ry="5" fill="#FF8FAE" fill-opacity="0.55"/>' % (n(x1), n(y), n(x2), n(y)))


def promo(i):
    O = 'stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"' % BROWN
    if i == 1:   # cupcake
        defs, b = icon_frame("#fff1c9", "#ffd98a", "bg")
        b += '<path d="M50 100 L130 100 L118 148 Q116 154 110 154 L70 154 Q64 154 62 148 Z" fill="#9fd8f5" %s/>' % O
        b += '<path d="M70 104L76 150M90 104V152M110 104L104 150" stroke="#ffffff" stroke-width="5" stroke-opacity="0.7"/>'
        b += '<path d="%s" fill="#ffc2da" %s/>' % (puff(ellipse_points(90, 86, 46, 28, 9, seed=3), k=0.6), O)
        b += '<circle cx="90" cy="48" r="11" fill="#ff6f8a" %s/><path d="M92 38q6 -12 16 -12" fill="none" %s/>' % (O, O)
        b += eyes(78, 102, 124) + smile(90, 134) + cheeks(66, 114, 134)
        name = "a cupcake with a cherry"
    elif i == 2:  # fish
        defs, b = icon_frame("#d6f1ff", "#9fd4f7", "bg")
        b += '<path d="M138 90 L162 66 Q166 90 162 114 Z" fill="#ffb36b" %s/>' % O
        b += '<ellipse cx="90" cy="90" rx="56" ry="40" fill="#ffc97a" %s/>' % O
        b += '<path d="M96 54 Q110 40 124 60" fill="#ffb36b" %s/>' % O
        b += '<path d="M104 70q-10 20 0 40M120 76q-8 14 0 28" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.7"/>'
        b += eyes(64, 64, 82, 7) + smile(70, 104, 12)
        b += '<circle cx="40" cy="44" r="8" fill="none" stroke="#ffffff" stroke-width="4"/><circle cx="52" cy="26" r="5" fill="none" stroke="#ffffff" stroke-width="3"/>'
        name = "a round orange fish with bubbles"
    elif i == 3:  # rocket
        defs, b = icon_frame("#d9d0ff", "#a99ae8", "bg")
        for (x, y, r) in ((40, 44, 8), (140, 52, 6), (132, 140, 7)):
            b += twinkle(x, y, r, 0.9)
        b += '<path d="M76 126 Q66 150 90 162 Q114 150 104 126 Z" fill="#ffb347" %s/>' % O
        b += '<path d="M60 112 L44 136 L70 130 Z M120 112 L136 136 L110 130 Z" fill="#ff8f9f" %s/>' % O
        b += '<path d="M90 24 Q122 50 120 96 Q118 120 110 132 H70 Q62 120 60 96 Q58 50 90 24 Z" fill="#ffffff" %s/>' % O
        b += '<circle cx="90" cy="80" r="16" fill="#9fd4f7" %s/><circle cx="85" cy="75" r="5" fill="#fff"/>' % O
        b += '<path d="M70 110H110" stroke="#ff8f9f" stroke-width="8" stroke-linecap="round"/>'
        name = "a rocket among stars"
    elif i == 4:  # flower pot
        defs, b = icon_frame("#dff7d8", "#a8e0a0", "bg")
        b += '<path d="M90 96V70" stroke="%s" stroke-width="12" stroke-linecap="round"/><path d="M90 96V70" stroke="#7cc46a" stroke-width="5" stroke-linecap="round"/>' % BROWN
        b += '<path d="M90 92 Q66 92 60 76 Q80 72 90 90 Z M90 92 Q114 92 120 76 Q100 72 90 90 Z" fill="#8fd47a" %s/>' % O
        for k in range(6):
            a = math.radians(60 * k - 90)
            b += '<circle cx="%s" cy="%s" r="15" fill="#ff9fbf" %s/>' % (n(90 + 20 * math.cos(a)), n(52 + 20 * math.sin(a)), O)
        b += '<circle cx="90" cy="52" r="14" fill="#ffe27a" %s/>' % O
        b += '<path d="M54 104 H126 L116 150 Q114 156 108 156 H72 Q66 156 64 150 Z" fill="#e99a6a" %s/>' % O
        b += '<rect x="48" y="96" width="84" height="18" rx="8" fill="#f4b488" %s/>' % O
        b += eyes(78, 102, 130) + smile(90, 140) + cheeks(66, 114, 140)
        name = "a smiling flower pot"
    elif i == 5:  # puppy
        defs, b = icon_frame("#ffe9d6", "#ffc9a0", "bg")
        b += '<ellipse cx="48" cy="84" rx="18" ry="34" transform="rotate(18 48 84)" fill="#a9785a" %s/>' % O
        b += '<ellipse cx="132" cy="84" rx="18" ry="34" transform="rotate(-18 132 84)" fill="#a9785a" %s/>' % O
        b += '<ellipse cx="90" cy="96" rx="50" ry="46" fill="#f1d3b3" %s/>' % O
        b += '<ellipse cx="110" cy="80" rx="16" ry="14" fill="#dcb08a"/>'
        b += '<ellipse cx="90" cy="118" rx="22" ry="16" fill="#fff3e4"/>'
        b += '<ellipse cx="90" cy="110" rx="9" ry="6" fill="%s"/>' % BROWN
        b += eyes(72, 108, 92, 6) + smile(90, 120, 12) + cheeks(60, 120, 112)
        b += '<path d="M86 130 q4 12 8 0 Z" fill="#ff8fa8"/>'
        name = "a puppy with floppy ears"
    elif i == 6:  # ice-cream
        defs, b = icon_frame("#ffe0ee", "#ffb8d2", "bg")
        b += '<path d="M56 96 L90 160 L124 96 Z" fill="#f2c27a" %s/>' % O
        b += '<path d="M66 108 L112 108 M72 122 L106 122 M80 136 L100 136" stroke="%s" stroke-width="3" stroke-opacity="0.4"/>' % BROWN
        b += '<path d="%s" fill="#bff0d6" %s/>' % (puff(ellipse_points(90, 92, 42, 18, 8, seed=8), k=0.6), O)
        b += '<path d="%s" fill="#ffc2da" %s/>' % (puff(ellipse_points(90, 62, 34, 24, 8, seed=9), k=0.6), O)
        b += '<path d="M84 40 Q92 30 102 36" fill="none" stroke="#ff6f8a" stroke-width="6" stroke-linecap="round"/>'
        b += eyes(80, 100, 62) + smile(90, 72, 9)
        name = "a two-scoop ice-cream cone"
    elif i == 7:  # train
        defs, b = icon_frame("#d6f5f0", "#9fdcd0", "bg")
        b += '<path d="M20 150H160" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % BROWN
        b += '<rect x="30" y="74" width="82" height="60" rx="14" fill="#ff8f9f" %s/>' % O
        b += '<rect x="96" y="52" width="54" height="82" rx="12" fill="#ffd86e" %s/>' % O
        b += '<rect x="106" y="62" width="34" height="26" rx="6" fill="#cfeaff" %s/>' % O
        b += '<rect x="40" y="56" width="20" height="22" rx="4" fill="#9fb2d8" %s/>' % O
        b += '<circle cx="52" cy="40" r="10" fill="#ffffff" fill-opacity="0.9"/><circle cx="66" cy="26" r="7" fill="#ffffff" fill-opacity="0.8"/>'
        for x in (54, 92, 128):
            b += '<circle cx="%s" cy="140" r="13" fill="#8a94c9" %s/><circle cx="%s" cy="140" r="4" fill="#fff"/>' % (n(x), O, n(x))
        b += eyes(64, 84, 100) + smile(74, 112)
        name = "a little steam train"
    else:  # star
        defs, b = icon_frame("#fff6c2", "#ffe07a", "bg")
        b += '<path d="%s" fill="#fff3a0" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (star_d(90, 94, 62, 30, round_=0.18), BROWN)
        b += '<path d="%s" fill="#ffd54d" fill-opacity="0.8"/>' % star_d(96, 100, 40, 20, round_=0.2)
        b += eyes(78, 102, 96, 6) + smile(90, 108, 12) + cheeks(66, 114, 110)
        for (x, y, r) in ((30, 40, 9), (150, 150, 8), (150, 36, 6)):
            b += twinkle(x, y, r, 1.0)
        name = "a smiling star"
    return svg(180, 180, "promotion icon %d: %s, for one of our other games (our own icon, no names)" % (i, name),
               b, defs)


def main():
    write("Title/bg.svg", background())
    write("Title/start.svg", start_button())
    write("Title/promo_strip.svg", promo_strip())
    write("Title/promo_tab.svg", promo_tab())
    for i in range(1, 9):
        write("Title/promo%d.svg" % i, promo(i))


if __name__ == "__main__":
    main()
