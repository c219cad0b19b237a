"""Level and length targets for every clip of the game (one table for the
render step that levels the files and for the check that verifies them).

Loudness:
  effects  -16 LUFS, measured as BS.1770 gated loudness over 100 ms blocks
           (most effects are shorter than the standard 400 ms block);
  snd14    -19 LUFS (same meter): the machine loop runs under the one-shots;
  music    -22 LUFS integrated (standard 400 ms blocks), 6 dB under effects.
Peaks: true peak of the encoded file at most -1 dBTP.
"""

EFFECT_LUFS = -16.0
MACHINE_LOOP_LUFS = -19.0
MUSIC_LUFS = -22.0

LOUDNESS_TOLERANCE = 1.5   # LU either side of the target, checked on the .ogg
TRUE_PEAK_MAX = -1.0       # dBTP, checked on the .ogg
LEVEL_CEILING = -2.5       # dBFS sample peak allowed when levelling (headroom for
                           # inter-sample peaks and the Vorbis encoder)
MAX_LIMITING = 6.0         # dB of peak limiting a recipe may need before it's
                           # considered badly shaped


def _fx(lo, hi, target=EFFECT_LUFS, loop=False):
    return {'kind': 'effect', 'channels': 1, 'target': target,
            'duration': (lo, hi), 'loop': loop}


def _music(lo=20.0, hi=60.0):
    return {'kind': 'music', 'channels': 2, 'target': MUSIC_LUFS,
            'duration': (lo, hi), 'loop': True}


# name -> target; the clip table (clips.json) has exactly these names.
CLIPS = {
    'button': _fx(0.05, 1.0),
    'camera': _fx(0.1, 1.0),
    'snd02': _fx(0.2, 1.0),
    'snd03': _fx(0.2, 1.0),
    'snd06': _fx(0.2, 1.0),
    'snd07': _fx(0.1, 1.0),
    'snd08': _fx(0.1, 1.0),
    'snd09': _fx(0.2, 1.0),
    'snd10': _fx(0.5, 1.0),
    'snd14': _fx(2.0, 4.0, MACHINE_LOOP_LUFS, loop=True),
    'snd16': _fx(0.05, 1.0),
    'miss': _fx(0.2, 1.0),
    'cheer': _fx(0.5, 1.0),
    'splash': _fx(1.5, 2.0),
    'intro': _music(),
    'menu': _music(),
    'ingame': _music(),
    'ending': _music(),
}


def file_name(name):
    return name + '.ogg'
