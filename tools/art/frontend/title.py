"""The game's title logo in seven languages: content/sprites/Title/<code>/T_1.svg, 1100 x 600.

The lettering is made of glyph outlines: harfbuzz (hb-shape, package libharfbuzz-bin) shapes each
line with a Noto font (fonts-noto-core, fonts-noto-cjk), fontTools (python3-fonttools) reads the
outlines, and they are written into the SVG as paths. The game needs none of these tools or fonts.
Each letter is then made bubbly: its outline is widened with a round-joined stroke of its own
colour, wrapped in a brown outline, given a brown drop under it and a white gloss on its upper rim.

Run with Debian's python (it has fontTools): /usr/bin/python3 tools/art/frontend/title.py
"""
import json
import math
import subprocess

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from kit import *

NOTO = "/usr/share/fonts/truetype/noto/"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
# face numbers inside the CJK collection
CJK_FACE = {"ja": 0, "ko": 1, "cn": 2, "tw": 3}

# code: (lines, font file, face, puff (em), outline (em))
TITLES = {
    "en": (["Sugar", "Spin"], NOTO + "NotoSans-Bold.ttf", 0, 0.075, 0.05),
    "vi": (["Kẹo Bông", "Xoay"], NOTO + "NotoSans-Bold.ttf", 0, 0.06, 0.045),
    "ko": (["슈가", "스핀"], CJK, CJK_FACE["ko"], 0.05, 0.045),
    "ja": (["シュガー", "スピン"], CJK, CJK_FACE["ja"], 0.05, 0.045),
    "cn": (["棉花糖摊"], CJK, CJK_FACE["cn"], 0.028, 0.04),
    "tw": (["棉花糖攤"], CJK, CJK_FACE["tw"], 0.022, 0.036),
    "th": (["ชูการ์", "สปิน"], NOTO + "NotoSansThai-Bold.ttf", 0, 0.018, 0.034),
}

COLOURS = [("#ffc2da", "#ff94bd"), ("#fff3b0", "#ffd866"), ("#c8f5dc", "#8fe0b8"),
           ("#cfeaff", "#8fcaf3"), ("#eadbff", "#c6a6f2")]

AREA = (336, 44, 1084, 556)   # lettering box (x0, y0, x1, y1)
TILT = -3.0


_fonts = {}


def font(path, face):
    key = (path, face)
    if key not in _fonts:
        _fonts[key] = TTFont(path, fontNumber=face)
    return _fonts[key]


def shape(text, path, face):
    out = subprocess.run(["hb-shape", "--output-format=json", "--no-glyph-names", "--face-index=%d" % face, path, text],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def line_glyphs(text, path, face, track, mark_gap=0.05):
    """Glyphs of one line: list of (cluster, glyph name, x, y) in font units, and the advance.

    Combining marks (no advance) are moved mark_gap em further from their base, above or below,
    so that the widened letters keep them apart."""
    f = font(path, face)
    order = f.getGlyphOrder()
    upem = f["head"].unitsPerEm
    gs = f.getGlyphSet()
    x = 0.0
    out = []
    for g in shape(text, path, face):
        name = order[g["g"]]
        dy = g["dy"]
        if not g["ax"]:
            bp = BoundsPen(gs)
            gs[name].draw(bp)
            if bp.bounds:
                if bp.bounds[1] + dy > 0.3 * upem:
                    dy += mark_gap * upem
                elif bp.bounds[3] + dy < 0.05 * upem:
                    dy -= mark_gap * upem
        out.append((g["cl"], name, x + g["dx"], dy))
        if g["ax"]:
            x += g["ax"] + track
    return out, x - track


def ink_bounds(glyphs, f):
    gs = f.getGlyphSet()
    box = None
    for cl, name, x, y in glyphs:
        bp = BoundsPen(gs)
        gs[name].draw(bp)
        if bp.bounds is None:
            continue
        b = (bp.bounds[0] + x, bp.bounds[1] + y, bp.bounds[2] + x, bp.bounds[3] + y)
        box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3]))
    return box


def glyph_d(f, name, scale, ox, oy):
    gs = f.getGlyphSet()
    pen = SVGPathPen(gs, ntos=n)
    gs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, ox, oy)))
    return pen.getCommands()


def candy_icon():
    """A big cotton candy on a striped stick, leaning right, with two twinkles. Returns (defs, body)."""
    defs = lin("ic1", "#ffe4f1", "#f7a3cb") + lin("ic2", "#e4f3ff", "#a9d4f5")
    cx, cy = 142, 240
    pink = puff(ellipse_points(cx, cy, 132, 118, 13, jitter=0.05, seed=21, rot=5), k=0.6)
    blue = puff(ellipse_points(cx + 52, cy - 70, 70, 56, 8, jitter=0.05, seed=22, rot=12), k=0.6)
    stick_top, stick_bot = cy + 90, 566
    body = '<g transform="rotate(8 %s %s)">' % (n(cx), n(stick_bot))
    sx = cx - 13
    defs += '<clipPath id="ist"><rect x="%s" y="%s" width="26" height="%s" rx="13"/></clipPath>' % (
        n(sx), n(stick_top), n(stick_bot - stick_top))
    stripes = "".join("M%s %sL%s %sL%s %sL%s %sZ" % (n(sx - 2), n(y), n(sx + 28), n(y - 16), n(sx + 28), n(y - 6),
                                                     n(sx - 2), n(y + 10)) for y in range(stick_top + 10, stick_bot + 30, 30))
    body += ('<rect x="%s" y="%s" width="26" height="%s" rx="13" fill="#FFF4DF" stroke="%s" stroke-width="6"/>'
             '<path d="%s" fill="#FFB7CB" clip-path="url(#ist)"/>'
             '<rect x="%s" y="%s" width="26" height="%s" rx="13" fill="none" stroke="%s" stroke-width="6"/>'
             % (n(sx), n(stick_top), n(stick_bot - stick_top), BROWN, stripes, n(sx), n(stick_top),
                n(stick_bot - stick_top), BROWN))
    d1, b1 = fluffy("icp", [pink], "url(#ic1)", shift=(-20, -24), region=(0, 0, 1100, 600))
    d2, b2 = fluffy("icb", [blue], "url(#ic2)", shift=(-14, -16), region=(0, 0, 1100, 600))
    defs += d1 + d2
    body += b1 + b2
    arcs = ["M%s %sq26 -16 52 2" % (n(cx - 100), n(cy + 50)), "M%s %sq28 -18 56 -2" % (n(cx + 30), n(cy + 84)),
            "M%s %sq20 16 42 8" % (n(cx - 60), n(cy - 30)), "M%s %sq22 14 44 2" % (n(cx + 64), n(cy - 60))]
    body += "".join('<path d="%s" fill="none" stroke="#6b4a78" stroke-opacity="0.24" stroke-width="5" '
                    'stroke-linecap="round"/>' % a for a in arcs)
    body += ('<ellipse cx="%s" cy="%s" rx="30" ry="17" transform="rotate(-32 %s %s)" fill="#fff" fill-opacity="0.85"/>'
             '<circle cx="%s" cy="%s" r="8" fill="#fff" fill-opacity="0.85"/>'
             % (n(cx - 70), n(cy - 34), n(cx - 70), n(cy - 34), n(cx - 36), n(cy - 62)))
    body += '<ellipse cx="%s" cy="%s" rx="18" ry="10" fill="#fff" fill-opacity="0.8"/>' % (n(cx + 30), n(cy - 100))
    body += "</g>"
    for (x, y, r) in ((60, 70, 26), (318, 92, 18), (40, 430, 16)):
        body += ('<path d="%s" fill="#fff6b0" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                 % (sparkle_d(x, y, r), BROWN))
    return defs, body


def lettering(code):
    lines, path, face, puff_em, out_em = TITLES[code]
    f = font(path, face)
    upem = f["head"].unitsPerEm
    track = 0.03 * upem
    shaped = [line_glyphs(t, path, face, track) for t in lines]
    inks = [ink_bounds(g, f) for g, _ in shaped]
    # fit: widths are the advances, heights the ink; widen by the puff and outline on each side
    pad = (puff_em / 2 + out_em) * 2 + 0.06
    widths = [(ink[2] - ink[0]) / upem + pad for ink in inks]
    heights = [(ink[3] - ink[1]) / upem + pad for ink in inks]
    gap = 0.02
    x0, y0, x1, y1 = AREA
    aw, ah = x1 - x0, y1 - y0
    stagger = 0.06 if len(lines) > 1 else 0
    em = min(aw / (max(widths) + stagger), ah / (sum(heights) + gap * (len(lines) - 1)))
    em = min(em, 300)
    total_h = (sum(heights) + gap * (len(lines) - 1)) * em
    y = y0 + (ah - total_h) / 2
    defs = []
    body = []
    shade_d = []
    k = 0
    cx_area, cy_area = (x0 + x1) / 2, (y0 + y1) / 2
    P = puff_em * em
    O = out_em * em
    D = 0.045 * em
    for li, ((glyphs, adv), ink) in enumerate(zip(shaped, inks)):
        s = em / upem
        lw = (ink[2] - ink[0]) * s
        shift = (li - (len(lines) - 1) / 2) * stagger * em
        ox = cx_area - lw / 2 - ink[0] * s + shift
        top = y + (pad / 2) * em
        oy = top + ink[3] * s         # baseline: ink top at `top`
        # group glyphs by cluster
        clusters = []
        for cl, name, gx, gy in glyphs:
            if not clusters or clusters[-1][0] != cl:
                clusters.append([cl, []])
            clusters[-1][1].append((name, gx, gy))
        for ci, (cl, members) in enumerate(clusters):
            d = "".join(glyph_d(f, name, s, ox + gx * s, oy - gy * s) for name, gx, gy in members)
            if not d:
                continue
            bp = BoundsPen(f.getGlyphSet())
            xs = [ox + gx * s for name, gx, gy in members]
            ccx = sum(xs) / len(xs) + 0.25 * em
            bounce = (-0.035 if k % 2 else 0.0) * em
            rot = 2.5 if k % 2 else -2.0
            c1, c2 = COLOURS[k % len(COLOURS)]
            gid = "g%d" % k
            defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                        '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, c1, c2))
            mid = "m%d" % k
            defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="1100" height="600">'
                        '<path d="%s" fill="#fff" stroke="#fff" stroke-width="%s" stroke-linejoin="round"/>'
                        '<path d="%s" fill="#000" stroke="#000" stroke-width="%s" stroke-linejoin="round" '
                        'transform="translate(%s %s)"/></mask>'
                        % (mid, d, n(P * 0.7), d, n(P * 0.7), n(0.02 * em), n(0.035 * em)))
            cyc = oy - 0.35 * em
            tr = "translate(0 %s) rotate(%s %s %s)" % (n(bounce), n(rot), n(ccx), n(cyc))
            g = '<g transform="%s">' % tr
            g += ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" transform="translate(0 %s)"/>'
                  % (d, BROWN, BROWN, n(P + 2 * O), n(D)))
            g += ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                  % (d, BROWN, BROWN, n(P + 2 * O)))
            g += ('<path d="%s" fill="url(#%s)" stroke="url(#%s)" stroke-width="%s" stroke-linejoin="round"/>'
                  % (d, gid, gid, n(P)))
            g += '<path d="%s" fill="#fff" fill-opacity="0.75" stroke="#fff" stroke-opacity="0.75" stroke-width="%s" stroke-linejoin="round" mask="url(#%s)"/>' % (d, n(P), mid)
            g += "</g>"
            body.append(g)
            k += 1
        y += heights[li] * em + gap * em
    block = '<g transform="rotate(%s %s %s)">%s</g>' % (n(TILT), n(cx_area), n(cy_area), "".join(body))
    return "".join(defs), block


def backdrop():
    """A soft white cloud behind the lettering, no outline."""
    pts = ellipse_points(700, 300, 400, 230, 16, jitter=0.05, seed=31)
    d = puff(pts, k=0.6)
    return '<path d="%s" fill="#ffffff" fill-opacity="0.55"/>' % d


NAMES = {"en": "English", "vi": "Vietnamese", "ko": "Korean", "ja": "Japanese", "cn": "simplified Chinese",
         "tw": "traditional Chinese", "th": "Thai"}


def title(code):
    ldefs, lbody = lettering(code)
    idefs, ibody = candy_icon()
    note = ("title logo (%s): \"%s\" as bubbly lettering (glyph outlines as paths) beside a cotton candy; "
            "pivot = centre (550,300)" % (NAMES[code], " ".join(TITLES[code][0])))
    return svg(1100, 600, note, backdrop() + ibody + lbody, idefs + ldefs)


def main(codes=None):
    for code in codes or TITLES:
        write("Title/%s/T_1.svg" % code, title(code))


if __name__ == "__main__":
    import sys
    main(sys.argv[1:])
