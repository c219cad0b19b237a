#!/usr/bin/env python3
"""Writes the twelve candy templates (templates/deco/CandyKK.json) and their animation
controllers (anims/deco/CandyKK.json) from the stage plan of docs/art/decoration.md.

    python3 content/templates/deco/make_templates.py

Edit this file rather than the JSON it writes.

Template of kind KK (names as DecoScript, GuideScript and GuidePosScript expect them):

  CandyKK              inactive; DecoScript, DecoAniEventScript (receives "guideend/<n>"),
                       Animator anims/deco/CandyKK (one state per touch position, "Finish")
    Body               the 640 x 720 picture frame: its origin is the frame's centre (320, 360),
                       the candy's centre 0.6 above it; the "Finish" state flies it to the customer
      ImageChopsticks  the stick, behind the floss, in every stage
      Base             the spun cloud (Image1 with ImageSom/Image1..6 and ImageSomLine), where the
                       spin leaves it, low in the machine's bowl; its one position "Lift1" over the
                       candy lifts Body and Fx out of the bowl before the reshaping begins (a
                       candy with no other stage goes straight to the finish and has none)
      Modify<i>        a reshaping step: Image1/Before (the shape so far) and Image1/After (the
                       new shape); the first touch swaps them under a poof, every touch bounces
      Deco<i>          a decoration step: Image1 holds its pieces, hidden until touched
      Topping<i>       a topping step: the same, the pieces drop in
      Finish           Image1: ImageSom (finish_image1 and the last shape's bands 2..6),
                       ImagePattern (a mask with the kind's pattern inside its range), ImageSomLine,
                       every decoration and topping piece; one position over the whole candy
      (every stage)    Guide: GuideScript with the stage's positions <Name><n>, n = 1.. the
                       position number and the animator layer n - 1
    Fx                 the effects of the touches (poofs, sparkle bursts, stars), in the same frame
                       as Body but not inside it

Sorting orders: stick 38, bands 40..45, pattern 46 (mask range (45, 46]), outline 46 (shapes) or
47 (finish), decoration pieces 48, topping pieces 49, effects 60..62.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.abspath(os.path.join(HERE, '..', '..'))

# Where the day places the template (MainGameScript's kCandyTemplatePos puts the root at world
# (-0.16, -1.26)); Body at (0.16, 1.56) then puts the candy's centre at world (0, 0.9), where the
# full-grown spun candy is.
BODY = (0.16, 1.56)
# There the bottom of the candy sits in the machine's bowl, behind its rim; the first touch lifts
# it out, high enough that the pieces at the bottom (the flower's leaves) show above the rim.
# Lifted, it is also drawn a little smaller, so that its top stays under the customer's chin.
LIFTED = (0.16, 3.56)
LIFTED_SCALE = 0.9
# The day's decoration holder is at the world origin and places the root at world (-0.16, -1.26).
CANDY_PLACE = (-0.16, -1.26)
# The stick's length: its end at frame y 648 instead of 712.
STICK_SCALE = 0.9
# The floss squashes around the top of the stick (frame y 540).
SQUASH_Y = (360 - 540) / 100

ORDER_STICK, ORDER_BAND, ORDER_LINE_SHAPE = 38, 40, 46
ORDER_PATTERN, ORDER_LINE_FINISH = 46, 47
ORDER_DECO, ORDER_TOPPING = 48, 49
ORDER_POOF, ORDER_SPARKLE, ORDER_STAR = 60, 61, 62

GUIDE = 'guide/GuideEffect'
# Guide effects: (GuideKind, GuideNum, EndTime) per stage kind.
GUIDES = {
    'lift': (0, 1, -1.0),     # the ring over the spun candy, until it is lifted out
    'modify': (0, 1, 2.0),    # the pulsing ring, 2 s at a time
    'deco': (0, 0, 2.0),      # the glowing dot with the bobbing arrow, 2 s at a time
    'topping': (1, 0, 2.0),   # the looping sparkle (never timed out)
    'finish': (0, 1, -1.0),   # the ring, until the candy is handed over
}


def read_json(path):
    """A content file, its // comment lines left out."""
    with open(path) as src:
        return json.loads(''.join(line for line in src if not line.lstrip().startswith('//')))


def handover():
    """Where the candy ends its flight to the customer, in the root's space, and its scale there:
    the Body of the copy that the customer then holds (CustomerScript.setGood places it in
    "GoodObject"), for a customer standing where its walk "comein" ends."""
    scene = read_json(os.path.join(CONTENT, 'scenes', 'MainGameScene.json'))
    walk = read_json(os.path.join(CONTENT, 'anims', 'maingame', 'Customer.json'))

    def find(objs, name):
        for o in objs:
            if o.get('name') == name:
                return o
            hit = find(o.get('children', []), name)
            if hit:
                return hit
        return None

    good = find(find(scene['objects'], 'Customer')['children'], 'GoodObject')
    states = {k: v for layer in walk['layers'] for k, v in layer['states'].items()}
    track = [t for t in states['comein']['tracks'] if t['path'] == '' and t['property'] == 'position'][0]
    at = track['keys'][-1][1]
    gx, gy = good.get('position', [0, 0])
    scale = good.get('scale', [1, 1])[0]
    world = (at[0] + gx + scale * BODY[0], at[1] + gy + scale * BODY[1])
    return [round(world[0] - CANDY_PLACE[0], 3), round(world[1] - CANDY_PLACE[1], 3)], scale


def f(x, y):
    """A frame point (x, y down) as a Body-local offset."""
    return [round((x - 320) / 100, 3), round((360 - y) / 100, 3)]


def camel(piece):
    return ''.join(w.capitalize() for w in piece.split('_'))


# ---------------------------------------------------------------------------------------------
# The stage plan (docs/art/decoration.md): reshaping steps are lists of (name, point); decoration
# and topping steps lists of (piece file suffix, point).
# ---------------------------------------------------------------------------------------------
KINDS = {
    0: dict(name='classic cloud', modify=[], deco=[], topping=[], pattern=True),
    1: dict(name='sweetheart',
            modify=[[('PinchLeft', (190, 150)), ('PinchRight', (450, 150)), ('PinchTip', (320, 490))]],
            deco=[],
            topping=[[('heart_left', (212, 215)), ('heart_right', (436, 232)), ('heart_bottom', (322, 392))]],
            pattern=True),
    2: dict(name='bear',
            modify=[[('EarLeft', (125, 128)), ('EarRight', (515, 128))],
                    [('MuzzleLeft', (262, 432)), ('MuzzleRight', (378, 432))]],
            deco=[[('inner_ear_left', (128, 132)), ('inner_ear_right', (512, 132))],
                  [('eye_left', (212, 312)), ('eye_right', (428, 312)), ('muzzle', (320, 425))]],
            topping=[], pattern=False),
    3: dict(name='star',
            modify=[[('PointTop', (320, 60)), ('PointRight', (560, 226)), ('PointLowRight', (470, 505)),
                     ('PointLowLeft', (170, 505)), ('PointLeft', (80, 226))]],
            deco=[[('eye_left', (262, 300)), ('eye_right', (378, 300)), ('mouth', (320, 352))]],
            topping=[[('star_top', (320, 150)), ('star_left', (150, 248)), ('star_right', (492, 250)),
                      ('star_low_left', (232, 456)), ('star_low_right', (408, 452))]],
            pattern=True),
    4: dict(name='rainbow swirl',
            modify=[[('SwirlTop', (320, 110)), ('SwirlRight', (485, 395)), ('SwirlLeft', (155, 395))]],
            deco=[],
            topping=[[('pearls_left', (170, 230)), ('pearls_right', (470, 240)), ('pearls_bottom', (300, 445)),
                      ('pearl_centre', (320, 300))]],
            pattern=True),
    5: dict(name='bunny',
            modify=[[('EarLeft', (222, 90)), ('EarRight', (418, 90))]],
            deco=[[('inner_ear_left', (226, 138)), ('inner_ear_right', (414, 138))],
                  [('eye_left', (236, 362)), ('eye_right', (404, 362)), ('nose_mouth', (320, 415))]],
            topping=[], pattern=False),
    6: dict(name='flower',
            modify=[[('PetalTop', (320, 80)), ('PetalRight', (505, 404)), ('PetalLeft', (135, 404))]],
            deco=[[('centre', (320, 294)), ('leaf_left', (250, 612)), ('leaf_right', (390, 612))]],
            topping=[[('seeds_left', (280, 300)), ('seeds_right', (362, 300))]],
            pattern=False),
    7: dict(name='kitty',
            modify=[[('EarLeft', (130, 80)), ('EarRight', (510, 80))]],
            deco=[[('inner_ear_left', (150, 150)), ('inner_ear_right', (490, 150))],
                  [('eye_left', (218, 332)), ('eye_right', (422, 332)), ('nose_mouth', (320, 395)),
                   ('whiskers_left', (120, 395)), ('whiskers_right', (520, 395))]],
            topping=[], pattern=False),
    8: dict(name='double-decker',
            modify=[[('TierLeft', (130, 345)), ('TierRight', (510, 345)), ('TierTop', (320, 160))]],
            deco=[],
            topping=[[('cherry', (320, 104)), ('pearls_top_tier', (330, 235)), ('pearls_bottom_left', (190, 450)),
                      ('pearls_bottom_right', (475, 432))]],
            pattern=True),
    9: dict(name='unicorn',
            modify=[[('EarLeft', (180, 100)), ('EarRight', (460, 100))]],
            deco=[[('horn', (320, 95)), ('mane_top', (130, 190)), ('mane_bottom', (105, 430))],
                  [('eye_left', (262, 342)), ('eye_right', (408, 342)), ('mouth', (322, 404))]],
            topping=[[('stars_upper', (440, 220)), ('stars_lower', (380, 475))]],
            pattern=False),
    10: dict(name='lollipop cloud',
             modify=[[('StretchLeft', (60, 366)), ('StretchRight', (580, 366))]],
             deco=[[('lollipop_pink', (190, 120)), ('lollipop_blue', (452, 112))]],
             topping=[[('wrapped_sweet', (420, 408)), ('sugar_heart', (218, 396))],
                      [('sprinkles_left', (200, 370)), ('sprinkles_right', (440, 350))]],
             pattern=True),
    11: dict(name='crown',
             modify=[[('PointLeft', (70, 150)), ('PointMiddle', (320, 120)), ('PointRight', (570, 150))]],
             deco=[[('ball_left', (60, 104)), ('ball_middle', (320, 62)), ('ball_right', (580, 104))],
                   [('gem_blue', (184, 316)), ('gem_pink', (320, 306)), ('gem_green', (456, 316))]],
             topping=[[('pearls_left', (195, 484)), ('pearls_right', (445, 484))]],
             pattern=False),
}

# Stars that twinkle around the candy when it is handed over (frame points).
STARS = [(150, 120), (500, 90), (580, 330), (90, 390), (250, 20), (470, 520)]


def sprite(name, path, order, position=None, active=True, extra=None):
    comp = {'type': 'SpriteRenderer', 'sprite': path, 'sortingOrder': order}
    comp.update(extra or {})
    o = {'name': name}
    if not active:
        o['active'] = False
    if position is not None:
        o['position'] = position
    o['components'] = [comp]
    return o


def shape_image(kk, name, bands, line, order_line, active=True):
    """An image object: "ImageSom" with the six bands "Image1".."Image6" and the outline
    "ImageSomLine", the pictures of frame `kk`, drawn from the squash point back into the frame."""
    o = {'name': name}
    if not active:
        o['active'] = False
    o['position'] = [0, round(-SQUASH_Y, 3)]
    o['children'] = [
        {'name': 'ImageSom',
         'children': [sprite('Image%d' % k, 'Deco/%s/%s' % (kk, b), ORDER_BAND + k - 1) for k, b in enumerate(bands, 1)]},
        sprite('ImageSomLine', 'Deco/%s/%s' % (kk, line), order_line),
    ]
    return o


def shape_bands(shape):
    return ['%s_band%d' % (shape, k) for k in range(1, 7)]


def squash_holder(children):
    """The stage's "Image1": placed on the top of the stick so that scaling it squashes there."""
    return {'name': 'Image1', 'position': [0, round(SQUASH_Y, 3)], 'children': children}


def piece(kk, stage_prefix, suffix, point, order, active):
    p = f(*point)
    o = {'name': camel(suffix)}
    if not active:
        o['active'] = False
    o['position'] = [p[0], round(p[1] - SQUASH_Y, 3)]
    o['children'] = [sprite('Picture', 'Deco/%s/%s_%s' % (kk, stage_prefix, suffix), order,
                            position=[-p[0], round(-p[1], 3)])]
    return o


class Kind:
    def __init__(self, k, spec):
        self.k = k
        self.kk = '%02d' % k
        self.spec = spec
        self.root = 'Candy' + self.kk
        self.states = {}   # layer index -> {state name: clip}
        self.fx = []       # effect objects under Fx
        self.names = set()

    # --- paths -----------------------------------------------------------------------------
    def path(self, *parts):
        return '/'.join((self.root,) + parts)

    def add_state(self, layer, name, clip):
        assert name not in self.names, (self.kk, name)
        self.names.add(name)
        self.states.setdefault(layer, {})[name] = clip

    # --- positions -------------------------------------------------------------------------
    def position(self, stage, kind, n, name, point, radius):
        gk, gn, end = GUIDES[kind]
        comps = [{'type': 'GuidePosScript', 'GuideKind': gk, 'GuideNum': gn, 'EndTime': end,
                  'guidePrefab': GUIDE, 'DecoObject': self.root, 'mainGameObject': self.root}]
        if kind in ('lift', 'finish'):
            comps.append({'type': 'BoxCollider2D', 'size': [4.4, 4.4]})
        else:
            comps.append({'type': 'CircleCollider2D', 'radius': radius})
        # Keys and controllers reach an open point; the next one to open takes the focus.
        comps.append({'type': 'Focusable', 'when': 'guide', 'takesFocus': True})
        return {'name': name, 'active': False, 'position': point, 'components': comps}

    def guide(self, stage, positions):
        return {'name': 'Guide',
                'components': [{'type': 'GuideScript', 'DecoObject': self.root,
                                'GuidePos': [self.path('Body', stage, 'Guide', p['name']) for p in positions]}],
                'children': positions}

    @staticmethod
    def radius(points):
        """About 90 px across, smaller where two positions of a stage lie close together."""
        r = 0.45
        for i, a in enumerate(points):
            for b in points[i + 1:]:
                d = ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5 / 100
                r = min(r, d / 2 - 0.02)
        return round(r, 3)

    # --- stages ----------------------------------------------------------------------------
    def lifts(self):
        """Whether the base has its touch that lifts the candy out of the machine (a candy that goes
        straight to the finish skips the base, and stays in the bowl until it is handed over)."""
        spec = self.spec
        return bool(spec['modify'] or spec['deco'] or spec['topping'])

    def base(self):
        img = squash_holder([shape_image(self.kk, 'ImageBase', shape_bands('base'), 'base_line', ORDER_LINE_SHAPE)])
        positions = []
        if self.lifts():
            positions.append(self.position('Base', 'lift', 1, 'Lift1', [0, 0.6], None))
            hop = [LIFTED[0], round(LIFTED[1] + 0.15, 3)]
            rise = [[0, list(BODY), 'inOut'], [0.45, hop, 'inOut'], [0.6, list(LIFTED)]]
            shrink = [[0, [1, 1], 'inOut'], [0.6, [LIFTED_SCALE, LIFTED_SCALE]]]
            self.add_state(0, 'Lift1', {
                'length': 0.65,
                'tracks': [
                    {'path': 'Body', 'property': 'position', 'keys': rise},
                    {'path': 'Body', 'property': 'scale', 'keys': shrink},
                    {'path': 'Fx', 'property': 'position', 'keys': rise},
                    {'path': 'Fx', 'property': 'scale', 'keys': shrink},
                    {'path': 'Body/Base/Image1', 'property': 'scale',
                     'keys': [[0, [1, 1], 'out'], [0.1, [1.06, 0.94], 'inOut'], [0.3, [0.96, 1.05], 'inOut'],
                              [0.5, [1.02, 0.98], 'inOut'], [0.6, [1, 1]]]},
                ],
                'events': [{'time': 0.65, 'function': 'setActionInfo', 'text': 'guideend/1'}]})
        return {'name': 'Base', 'active': False,
                'components': [{'type': 'DecoAniEventScript', 'DecoObject': self.root,
                                'ImageObjects': [self.path('Body', 'Base', 'Image1')]}],
                'children': [img, self.guide('Base', positions)]}

    def modify(self, i, points):
        stage = 'Modify%d' % i
        before = 'base' if i == 1 else 'shape%d' % (i - 1)
        after = 'shape%d' % i
        img = squash_holder([
            shape_image(self.kk, 'Before', shape_bands(before), before + '_line', ORDER_LINE_SHAPE),
            shape_image(self.kk, 'After', shape_bands(after), after + '_line', ORDER_LINE_SHAPE, active=False),
        ])
        r = self.radius([pt for _, pt in points])
        positions = []
        for n, (label, pt) in enumerate(points, 1):
            name = '%s%d' % (label, n)
            positions.append(self.position(stage, 'modify', n, name, f(*pt), r))
            poof = 'Poof' + name
            self.fx.append(sprite(poof, 'MainGame/effect/poof1', ORDER_POOF, position=f(*pt), active=False))
            self.add_state(n - 1, name, {
                'length': 0.6,
                'tracks': [
                    {'path': 'Body/%s/Image1/Before' % stage, 'property': 'active', 'keys': [[0, False]]},
                    {'path': 'Body/%s/Image1/After' % stage, 'property': 'active', 'keys': [[0, True]]},
                    {'path': 'Body/%s/Image1' % stage, 'property': 'scale',
                     'keys': [[0, [1, 1], 'out'], [0.12, [1.07, 0.94], 'inOut'], [0.3, [0.97, 1.03], 'inOut'],
                              [0.45, [1, 1]]]},
                    {'path': 'Fx/' + poof, 'property': 'active', 'keys': [[0, True], [0.45, False]]},
                    {'path': 'Fx/' + poof, 'property': 'sprite',
                     'keys': [[0, 'MainGame/effect/poof1'], [0.1, 'MainGame/effect/poof2'],
                              [0.2, 'MainGame/effect/poof3']]},
                    {'path': 'Fx/' + poof, 'property': 'scale',
                     'keys': [[0, [0.7, 0.7], 'out'], [0.45, [1.35, 1.35]]]},
                    {'path': 'Fx/' + poof, 'property': 'alpha', 'keys': [[0, 1], [0.22, 1, 'in'], [0.45, 0]]},
                ],
                'events': [{'time': 0.6, 'function': 'setActionInfo', 'text': 'guideend/%d' % n}],
            })
        return {'name': stage, 'active': False,
                'components': [{'type': 'DecoAniEventScript', 'DecoObject': self.root,
                                'ImageObjects': [self.path('Body', stage, 'Image1', 'After'),
                                                 self.path('Body', stage, 'Image1', 'Before')]}],
                'children': [img, self.guide(stage, positions)]}

    def pieces_stage(self, kind, i, pieces):
        stage = ('Deco%d' if kind == 'deco' else 'Topping%d') % i
        prefix = '%s%d' % (kind, i)
        order = ORDER_DECO if kind == 'deco' else ORDER_TOPPING
        img = squash_holder([piece(self.kk, prefix, s, pt, order, active=False) for s, pt in pieces])
        r = self.radius([pt for _, pt in pieces])
        positions = []
        for n, (suffix, pt) in enumerate(pieces, 1):
            name = '%s%d' % (camel(suffix), n)
            positions.append(self.position(stage, kind, n, name, f(*pt), r))
            spark = 'Sparkle' + stage + name
            self.fx.append(sprite(spark, 'MainGame/effect/sparkle_burst', ORDER_SPARKLE, position=f(*pt), active=False))
            target = 'Body/%s/Image1/%s' % (stage, camel(suffix))
            rest = f(*pt)
            rest = [rest[0], round(rest[1] - SQUASH_Y, 3)]
            tracks = [{'path': target, 'property': 'active', 'keys': [[0, True]]},
                      {'path': target + '/Picture', 'property': 'alpha', 'keys': [[0, 0], [0.12, 1]]}]
            if kind == 'deco':
                # Pops in where it is touched.
                tracks.append({'path': target, 'property': 'scale',
                               'keys': [[0, [0.4, 0.4], 'out'], [0.22, [1.15, 1.15], 'inOut'],
                                        [0.38, [0.94, 0.94], 'inOut'], [0.5, [1, 1]]]})
                peak = 0.7
            else:
                # Drops onto the candy and squashes as it lands.
                tracks.append({'path': target, 'property': 'position',
                               'keys': [[0, [rest[0], round(rest[1] + 0.55, 3)], 'in'], [0.24, rest]]})
                tracks.append({'path': target, 'property': 'scale',
                               'keys': [[0, [0.9, 1.12]], [0.24, [0.9, 1.12], 'out'], [0.34, [1.15, 0.86], 'inOut'],
                                        [0.46, [0.97, 1.03], 'inOut'], [0.55, [1, 1]]]})
                peak = 0.55
            tracks += [
                {'path': 'Fx/' + spark, 'property': 'active', 'keys': [[0, True], [0.55, False]]},
                {'path': 'Fx/' + spark, 'property': 'scale',
                 'keys': [[0, [0.2, 0.2], 'out'], [0.5, [peak, peak]]]},
                {'path': 'Fx/' + spark, 'property': 'rotation', 'keys': [[0, 0], [0.55, 35]]},
                {'path': 'Fx/' + spark, 'property': 'alpha', 'keys': [[0, 0.95], [0.2, 0.95, 'in'], [0.55, 0]]},
            ]
            self.add_state(n - 1, name, {
                'length': 0.6, 'tracks': tracks,
                'events': [{'time': 0.6, 'function': 'setActionInfo', 'text': 'guideend/%d' % n}]})
        return {'name': stage, 'active': False, 'children': [img, self.guide(stage, positions)]}

    def finish(self):
        spec = self.spec
        last = 'shape%d' % len(spec['modify']) if spec['modify'] else 'base'
        inner = shape_image(self.kk, 'ImageFinish', ['finish_image1'] + shape_bands(last)[1:], 'finish_line',
                            ORDER_LINE_FINISH)
        if spec['pattern']:
            # Between the bands and the outline, so that the outline hides the cut edge.
            inner['children'].insert(1, {
                'name': 'ImagePattern',
                'components': [{'type': 'SpriteMask', 'sprite': 'Deco/%s/finish_mask' % self.kk,
                                'isCustomRangeActive': True, 'backSortingOrder': ORDER_PATTERN - 1,
                                'frontSortingOrder': ORDER_PATTERN}],
                'children': [sprite('Pattern', 'Deco/%s/finish_pattern' % self.kk, ORDER_PATTERN,
                                    extra={'maskInteraction': 1})]})
        pieces = []
        for kind, order in (('deco', ORDER_DECO), ('topping', ORDER_TOPPING)):
            for i, stage in enumerate(spec[kind], 1):
                pieces += [piece(self.kk, '%s%d' % (kind, i), s, pt, order, active=True) for s, pt in stage]
        img = squash_holder([inner] + pieces)
        hand = self.position('Finish', 'finish', 1, 'HandOver1', [0, 0.6], None)
        return {'name': 'Finish', 'active': False,
                'components': [{'type': 'DecoAniEventScript', 'DecoObject': self.root,
                                'ImageObjects': [self.path('Body', 'Finish', 'Image1')]}],
                'children': [img, self.guide('Finish', [hand])]}

    def finish_state(self):
        HANDOVER_POS, HANDOVER_SCALE = handover()
        start = list(LIFTED if self.lifts() else BODY)
        size = LIFTED_SCALE if self.lifts() else 1
        tracks = [
            {'path': 'Body', 'property': 'scale',
             'keys': [[0, [size, size], 'out'], [0.12, [round(1.08 * size, 3), round(0.93 * size, 3)], 'inOut'],
                      [0.28, [round(0.96 * size, 3), round(1.05 * size, 3)], 'inOut'], [0.4, [size, size], 'inOut'],
                      [0.85, [HANDOVER_SCALE, HANDOVER_SCALE]]]},
            {'path': 'Body', 'property': 'position',
             'keys': [[0, start], [0.4, start, 'inOut'], [0.85, list(HANDOVER_POS)]]},
        ]
        for i, pt in enumerate(STARS, 1):
            name = 'Fx/Star%d' % i
            t = round(0.04 * (i - 1), 2)
            tracks += [
                {'path': name, 'property': 'active', 'keys': [[0, False], [t, True], [t + 0.5, False]]},
                {'path': name, 'property': 'scale',
                 'keys': [[t, [0.2, 0.2], 'out'], [t + 0.2, [1.1, 1.1], 'in'], [t + 0.5, [0.3, 0.3]]]},
                {'path': name, 'property': 'rotation', 'keys': [[t, 0], [t + 0.5, 90]]},
            ]
        self.add_state(0, 'Finish', {'length': 0.85, 'tracks': tracks,
                                     'events': [{'time': 0.85, 'function': 'setAniAction', 'text': 'func/giveend'}]})

    # --- the whole template ----------------------------------------------------------------
    def build(self):
        spec = self.spec
        # Hung from the frame's top edge and a little shorter than drawn, so that on the stand its end
        # stays inside the machine's bowl instead of showing under it.
        stick = sprite('ImageChopsticks', 'Deco/%s/chopsticks' % self.kk, ORDER_STICK, position=[0, 3.6],
                       extra={'pivot': [0.5, 1]})
        stick['scale'] = [1, STICK_SCALE]
        body_children = [stick, self.base()]
        modify = [self.modify(i, pts) for i, pts in enumerate(spec['modify'], 1)]
        deco = [self.pieces_stage('deco', i, ps) for i, ps in enumerate(spec['deco'], 1)]
        topping = [self.pieces_stage('topping', i, ps) for i, ps in enumerate(spec['topping'], 1)]
        body_children += modify + deco + topping + [self.finish()]
        for i, pt in enumerate(STARS, 1):
            self.fx.append(sprite('Star%d' % i, 'MainGame/effect/star_small', ORDER_STAR, position=f(*pt), active=False))
        self.finish_state()
        root = {
            'name': self.root,
            'active': False,
            'components': [
                {'type': 'DecoScript',
                 'srcObject': self.path('Body', 'Base'),
                 'ModifyObjects': [self.path('Body', s['name']) for s in modify],
                 'DecoObjects': [self.path('Body', s['name']) for s in deco],
                 'ToppingObjects': [self.path('Body', s['name']) for s in topping],
                 'FinishObjects': [self.path('Body', 'Finish')]},
                {'type': 'DecoAniEventScript', 'DecoObject': self.root},
                {'type': 'Animator', 'controller': 'anims/deco/' + self.root},
            ],
            'children': [
                {'name': 'Body', 'position': list(BODY), 'children': body_children},
                {'name': 'Fx', 'position': list(BODY), 'children': self.fx},
            ],
        }
        layers = [{'name': 'Touch%d' % (i + 1), 'states': self.states.get(i, {})}
                  for i in range(max(self.states) + 1)]
        return {'root': root}, {'layers': layers}


def stage_line(spec):
    parts = ['base (1, the lift)' if (spec['modify'] or spec['deco'] or spec['topping']) else 'base (none)']
    parts += ['reshaping %d (%d)' % (i, len(p)) for i, p in enumerate(spec['modify'], 1)]
    parts += ['decoration %d (%d)' % (i, len(p)) for i, p in enumerate(spec['deco'], 1)]
    parts += ['topping %d (%d)' % (i, len(p)) for i, p in enumerate(spec['topping'], 1)]
    parts.append('finish (1)' + (', pattern' if spec['pattern'] else ''))
    return ', '.join(parts)


def dump(obj, indent=0, width=110):
    """JSON with two-space indents; anything that fits on one line stays on one line."""
    flat = json.dumps(obj, separators=(', ', ': '), ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(obj, (dict, list)) or not obj:
        return flat
    pad = ' ' * (indent + 2)
    if isinstance(obj, dict):
        items = ['%s%s: %s' % (pad, json.dumps(k), dump(v, indent + 2, width)) for k, v in obj.items()]
        return '{\n' + ',\n'.join(items) + '\n' + ' ' * indent + '}'
    items = [pad + dump(v, indent + 2, width) for v in obj]
    return '[\n' + ',\n'.join(items) + '\n' + ' ' * indent + ']'


def main():
    for k, spec in sorted(KINDS.items()):
        kind = Kind(k, spec)
        template, controller = kind.build()
        head = ('// Candy template of kind %d, the %s (GameManager.DecoPrefabs[%d]): %s.\n'
                '// Written by make_templates.py in this folder; edit that, not this file.\n'
                % (k, spec['name'], k, stage_line(spec)))
        with open(os.path.join(CONTENT, 'templates', 'deco', kind.root + '.json'), 'w') as out:
            out.write(head + dump(template) + '\n')
        ahead = ('// Animations of the candy template of kind %d, the %s: one state per touch position on the\n'
                 '// layer of its final digit, each ending with "guideend/<n>"; "Finish" ends with "func/giveend".\n'
                 '// Written by templates/deco/make_templates.py; edit that, not this file.\n' % (k, spec['name']))
        os.makedirs(os.path.join(CONTENT, 'anims', 'deco'), exist_ok=True)
        with open(os.path.join(CONTENT, 'anims', 'deco', kind.root + '.json'), 'w') as out:
            out.write(ahead + dump(controller) + '\n')


if __name__ == '__main__':
    main()
