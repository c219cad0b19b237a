#!/usr/bin/env python3
"""Tinted previews of the decoration pictures, written to /tmp/decoprev (never into the repo).

    python3 tools/art/deco/preview.py [kind ...]

For each kind: a strip with every stage in order (base, reshaping, decorations, toppings,
finish) in the kind's goods colour, plus the finish in rainbow sugar. Needs rsvg-convert and
ImageMagick's montage.
"""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..'))
DECO = os.path.join(ROOT, 'content', 'sprites', 'Deco')
TMP = '/tmp/decoprev'

# kind: (candy colour, outline colour) as in the goods pictures
COLOURS = {0: ('#FEFEFE', '#70DAF5'), 1: ('#FB86A7', '#FB3B57'), 2: ('#82EAF6', '#70DAF5'),
           3: ('#FDFFA3', '#FCD986'), 4: ('#DC7FFF', '#DA79FF'), 5: ('#FDFFA3', '#FCD986'),
           6: ('#DC7FFF', '#DA79FF'), 7: ('#FDFFA3', '#FCD986'), 8: ('#FAC8F2', '#F8ADEC'),
           9: ('#DC7FFF', '#DA79FF'), 10: ('#FDFFA3', '#FCD986'), 11: ('#FEFEFE', '#70DAF5')}
RAINBOW = ['#41F0FF', '#F66BFA', '#FEFEFE', '#8BFD75', '#FDFF96', '#FF7252']
RAINBOW_LINE = '#81AEEF'


def matrix(hexcol):
    r, g, b = (int(hexcol[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return '%.3f 0 0 0 0 0 %.3f 0 0 0 0 0 %.3f 0 0 0 0 0 1 0' % (r, g, b)


def files(kk):
    return sorted(os.listdir(os.path.join(TMP, 'Deco', kk)))


def stages(kk):
    fs = files(kk)
    shapes = sorted({int(x[5]) for x in fs if x.startswith('shape')})
    groups = lambda pre: sorted({int(x[len(pre)]) for x in fs if x.startswith(pre)})
    pieces = lambda pre, n: [x for x in fs if x.startswith('%s%d_' % (pre, n))]
    out = [('base', 'base', [], [])]
    last = 'base'
    for s in shapes:
        last = 'shape%d' % s
        out.append(('shape %d' % s, last, [], []))
    decos, tops = [], []
    for n in groups('deco'):
        decos = decos + pieces('deco', n)
        out.append(('deco %d' % n, last, decos, []))
    for n in groups('topping'):
        tops = tops + pieces('topping', n)
        out.append(('topping %d' % n, last, decos, tops))
    out.append(('finish', last, decos, tops))
    return out


def compose(kk, label, shape, decos, tops, cols, line, finish=False):
    d = 'Deco/%s/' % kk
    defs = ['<filter id="t%d" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="%s"/></filter>'
            % (i, matrix(c)) for i, c in enumerate(cols)]
    defs.append('<filter id="l" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="%s"/></filter>'
                % matrix(line))
    img = lambda fn, extra='': '<image xlink:href="%s%s" width="640" height="720" %s/>' % (d, fn, extra)
    body = ['<rect width="640" height="720" fill="#EFE8E0"/>', img('chopsticks.svg')]
    if finish:
        body.append(img('finish_image1.svg', 'filter="url(#t0)"'))
        for b in range(2, 7):
            body.append(img('%s_band%d.svg' % (shape, b), 'filter="url(#t%d)"' % (b - 1)))
        if 'finish_mask.svg' in files(kk):
            defs.append('<mask id="pm" maskUnits="userSpaceOnUse" x="0" y="0" width="640" height="720">%s</mask>'
                        % img('finish_mask.svg'))
            body.append(img('finish_pattern.svg', 'mask="url(#pm)"'))
        body.append(img('finish_line.svg', 'filter="url(#l)"'))
    else:
        for b in range(1, 7):
            body.append(img('%s_band%d.svg' % (shape, b), 'filter="url(#t%d)"' % (b - 1)))
        body.append(img('%s_line.svg' % shape, 'filter="url(#l)"'))
    for x in decos + tops:
        body.append(img(x))
    s = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="640" height="720">'
         '<defs>%s</defs>%s</svg>' % (''.join(defs), ''.join(body)))
    fn = os.path.join(TMP, '%s_%s.svg' % (kk, label.replace(' ', '_')))
    open(fn, 'w').write(s)
    png = fn[:-4] + '.png'
    subprocess.run(['rsvg-convert', fn, '-o', png], check=True)
    return png


def main(kinds):
    if os.path.isdir(os.path.join(TMP, 'Deco')):
        shutil.rmtree(os.path.join(TMP, 'Deco'))
    os.makedirs(TMP, exist_ok=True)
    shutil.copytree(DECO, os.path.join(TMP, 'Deco'))
    for k in kinds:
        kk = '%02d' % k
        col, line = COLOURS[k]
        pngs = []
        for label, shape, decos, tops in stages(kk):
            pngs.append(compose(kk, label, shape, decos, tops, [col] * 6, line, label == 'finish'))
        st = stages(kk)
        last = st[-1]
        pngs.append(compose(kk, 'finish_rainbow', last[1], last[2], last[3], RAINBOW, RAINBOW_LINE, True))
        pngs.append(compose(kk, 'stages_rainbow', last[1], [], [], RAINBOW, RAINBOW_LINE, False))
        subprocess.run(['montage'] + pngs + ['-tile', '%dx1' % len(pngs), '-geometry', '320x360+3+3',
                        '-background', '#888', os.path.join(TMP, 'kind%s.png' % kk)], check=True)
        print(os.path.join(TMP, 'kind%s.png' % kk))


if __name__ == '__main__':
    main([int(a) for a in sys.argv[1:]] or list(range(12)))
