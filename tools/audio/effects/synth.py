#!/usr/bin/env python3
"""Synthesis recipes for Sugar Spin's short sound effects.

Usage: synth.py OUTDIR [NAME...]

Each recipe builds a mono signal from sines, shaped noise and simple filters,
and writes OUTDIR/<name>.wav (32-bit float, 44.1 kHz) at a working level; the
render script levels it afterwards. Noise comes from random.Random with a fixed
seed per recipe, so every run gives the same samples.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'lib'))
import sndlib  # noqa: E402

SR = sndlib.SR
TAU = 2 * math.pi


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(round(seconds * SR))


def mix(dst, src, at=0.0, gain=1.0):
    """Add src into dst starting at `at` seconds (dst grows if needed)."""
    o = int(round(at * SR))
    if o + len(src) > len(dst):
        dst.extend([0.0] * (o + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += gain * v
    return dst


def partial(freq, dur, amp=1.0, decay=0.2, attack=0.002, glide=None, vib=None, phase=0.0):
    """One decaying sine. glide=(ratio, time): the pitch starts at freq*ratio and
    settles exponentially to freq with that time constant. vib=(rate, depth)."""
    n = int(round(dur * SR))
    out = [0.0] * n
    ph = phase
    for i in range(n):
        t = i / SR
        f = freq
        if glide:
            f *= 1 + (glide[0] - 1) * math.exp(-t / glide[1])
        if vib:
            f *= 1 + vib[1] * math.sin(TAU * vib[0] * t)
        ph += TAU * f / SR
        env = (t / attack if t < attack else 1.0) * math.exp(-t / decay)
        out[i] = amp * env * math.sin(ph)
    fade = min(n, int(0.01 * SR))  # never stop a ringing partial dead: no click
    for i in range(fade):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade)
    return out


def bell(freq, dur, modes, amp=1.0, attack=0.001, glide=None):
    """Sum of partials: modes = [(ratio, amplitude, decay seconds), ...]."""
    out = [0.0] * int(round(dur * SR))
    for k, (ratio, a, d) in enumerate(modes):
        mix(out, partial(freq * ratio, dur, amp * a, d, attack, glide, phase=0.7 * k))
    return out


def noise(dur, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(dur * SR)))]


def bandpass(x, centre, q=1.0):
    """RBJ band-pass (constant 0 dB peak). centre may be a function of time."""
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    fixed = not callable(centre)
    coeffs = None
    for i, v in enumerate(x):
        if coeffs is None or (not fixed and i % 16 == 0):
            f = centre if fixed else centre(i / SR)
            w = TAU * min(f, 0.45 * SR) / SR
            alpha = math.sin(w) / (2 * q)
            a0 = 1 + alpha
            coeffs = (alpha / a0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0)
        b0, b2, a1, a2 = coeffs
        o = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def lowpass1(x, cutoff):
    """One-pole low-pass."""
    a = math.exp(-TAU * cutoff / SR)
    y, s = [0.0] * len(x), 0.0
    for i, v in enumerate(x):
        s = (1 - a) * v + a * s
        y[i] = s
    return y


def soft_clip(x, crest):
    """Round off noise peaks above `crest` times the RMS (keeps bursts soft)."""
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    lim = crest * rms
    return [lim * math.tanh(v / lim) for v in x]


def envelope(x, attack, decay, hold=0.0):
    """Linear attack, optional hold, exponential decay."""
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        t = i / SR
        if t < attack:
            e = t / attack
        elif t < attack + hold:
            e = 1.0
        else:
            e = math.exp(-(t - attack - hold) / decay)
        out[i] = v * e
    return out


def finish(x, length, fade_in=0.001, fade_out=0.03):
    """Cut to `length` seconds, remove DC, fade both ends to exact zero."""
    n = int(round(length * SR))
    x = (list(x) + [0.0] * n)[:n]
    mean = sum(x) / n
    x = [v - mean for v in x]
    fi, fo = int(fade_in * SR), int(fade_out * SR)
    for i in range(fi):
        x[i] *= i / fi
    for i in range(fo):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    x[n - 1] = 0.0
    return x


def note(name):
    """Frequency of a note name like 'C6' or 'F#5' (A4 = 440 Hz)."""
    steps = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    s = steps[name[0]]
    rest = name[1:]
    if rest[0] == '#':
        s, rest = s + 1, rest[1:]
    elif rest[0] == 'b':
        s, rest = s - 1, rest[1:]
    return 440.0 * 2 ** ((s + 12 * (int(rest) - 4)) / 12)


# ---------------------------------------------------------------- recipes

def fx_button():
    """UI press: a soft round pop, a quick downward blip with a faint tick."""
    rng = random.Random(101)
    out = partial(520, 0.12, 1.0, 0.028, 0.0015, glide=(2.1, 0.012))
    mix(out, partial(1040, 0.12, 0.18, 0.015, 0.0015, glide=(2.1, 0.012)))
    tick = envelope(bandpass(noise(0.01, rng), 3800, 1.2), 0.0005, 0.002)
    mix(out, tick, 0.0, 0.35)
    return finish(out, 0.12, fade_out=0.02)


def fx_camera():
    """A cute shutter: click-clack of two filtered noise snaps, then a tiny twinkle."""
    rng = random.Random(202)
    out = silence(0.36)
    click1 = envelope(bandpass(noise(0.04, rng), 2600, 1.6), 0.0008, 0.006)
    mix(click1, partial(1250, 0.04, 0.35, 0.008, 0.0008))
    click2 = envelope(bandpass(noise(0.05, rng), 1700, 1.4), 0.0008, 0.01)
    mix(click2, partial(880, 0.05, 0.4, 0.012, 0.0008))
    mix(out, click1, 0.0, 1.0)
    mix(out, click2, 0.075, 1.1)
    twinkle = bell(note('G7'), 0.24, [(1, 1.0, 0.06), (2.01, 0.25, 0.03)], attack=0.002)
    mix(out, twinkle, 0.11, 0.22)
    mix(out, bell(note('D8'), 0.2, [(1, 1.0, 0.04)], attack=0.002), 0.15, 0.12)
    return finish(out, 0.36, fade_out=0.04)


def fx_snd02():
    """Coins jingle: a handful of small coins landing on each other."""
    rng = random.Random(302)
    out = silence(0.7)
    times = [0.0, 0.045, 0.085, 0.15, 0.2, 0.27, 0.35, 0.44]
    for k, t in enumerate(times):
        f = rng.uniform(2900, 4300)
        modes = [(1.0, 1.0, rng.uniform(0.05, 0.09)),
                 (1.47 + rng.uniform(-0.03, 0.03), 0.6, rng.uniform(0.035, 0.06)),
                 (2.09 + rng.uniform(-0.04, 0.04), 0.35, rng.uniform(0.02, 0.04)),
                 (2.56 + rng.uniform(-0.05, 0.05), 0.25, 0.02)]
        hit = bell(f, 0.25, modes, attack=0.0004)
        mix(hit, envelope(bandpass(noise(0.01, rng), 6000, 2.0), 0.0003, 0.0015), 0, 0.4)
        mix(out, hit, t + rng.uniform(-0.006, 0.006), 0.92 ** k)
    return finish(out, 0.7, fade_out=0.08)


def fx_snd03():
    """Decoration touch: a sparkly rising chime with glitter on top."""
    rng = random.Random(403)
    out = silence(0.8)
    modes = [(1, 1.0, 0.22), (2.0, 0.22, 0.09), (4.07, 0.1, 0.04)]
    for k, n in enumerate(['C6', 'E6', 'G6', 'C7']):
        mix(out, bell(note(n), 0.7, modes, attack=0.0015), 0.042 * k, 0.8 if k < 3 else 1.0)
    for _ in range(9):
        t = rng.uniform(0.05, 0.42)
        f = rng.uniform(4500, 8200)
        mix(out, partial(f, 0.08, 1.0, 0.018, 0.001), t, 0.12)
    return finish(out, 0.8, fade_out=0.12)


def fx_snd06():
    """Hand-over of the candy: an airy upward whoosh landing on a happy 'ta-da'."""
    rng = random.Random(606)
    out = silence(0.9)
    n = noise(0.34, rng)
    sweep = lambda t: 450 * (2800 / 450) ** min(1.0, t / 0.28)
    whoosh = lowpass1(bandpass(bandpass(n, sweep, 1.2), sweep, 1.2), 6000)
    for i in range(len(whoosh)):
        t = i / SR
        whoosh[i] *= math.sin(math.pi * min(1.0, t / 0.34)) ** 2
    mix(out, soft_clip(whoosh, 2.5), 0.0, 2.6)
    pluck = [(1, 1.0, 0.22), (2, 0.45, 0.12), (3, 0.22, 0.07), (4, 0.12, 0.05)]
    mix(out, bell(note('G5'), 0.3, pluck, attack=0.002), 0.2, 0.55)
    for k, n_ in enumerate(['C6', 'E6', 'G6']):  # a quick strum, not a block
        mix(out, bell(note(n_), 0.6, pluck, attack=0.002), 0.32 + 0.014 * k, 0.42)
    mix(out, bell(note('C7'), 0.5, [(1, 1.0, 0.18), (2.0, 0.2, 0.06)]), 0.37, 0.3)
    return finish(out, 0.9, fade_out=0.15)


def fx_snd07():
    """Goods chosen: two bright soft-square blips stepping up a fifth."""
    out = silence(0.28)

    def blip(f, dur):
        s = [0.0] * int(dur * SR)
        for h, a in [(1, 1.0), (3, 0.18), (5, 0.06), (2, 0.12)]:
            mix(s, partial(f * h, dur, a, 0.09, 0.003))
        return envelope(s, 0.001, 10.0)

    first = blip(note('E6'), 0.075)
    second = blip(note('B6'), 0.2)
    fo = int(0.01 * SR)
    for i in range(fo):
        first[-1 - i] *= i / fo
    mix(out, first, 0.0, 0.8)
    mix(out, envelope(second, 0.001, 0.07), 0.07, 1.0)
    return finish(out, 0.28, fade_out=0.05)


def fx_snd08():
    """Growth step / reshaping: a soft fluffy 'poof' of air with a little body."""
    rng = random.Random(808)
    out = silence(0.42)
    n = noise(0.42, rng)
    centre = lambda t: 1700 * math.exp(-t / 0.12) + 450
    air = bandpass(bandpass(n, centre, 0.9), centre, 0.9)
    air = lowpass1(lowpass1(soft_clip(air, 2.2), 3500), 3500)
    air = envelope(air, 0.018, 0.085)
    mix(out, air, 0.0, 1.0)
    mix(out, partial(210, 0.3, 0.35, 0.06, 0.012, glide=(1.5, 0.05)), 0.0)
    mix(out, partial(1400, 0.2, 0.04, 0.05, 0.01), 0.01)
    return finish(out, 0.42, fade_in=0.002, fade_out=0.1)


def fx_snd09():
    """A customer at the counter: one clear ding of a small shop bell."""
    rng = random.Random(909)
    out = silence(0.95)
    f = note('A6')
    modes = [(1.0, 1.0, 0.32), (1.0021, 0.6, 0.3), (2.74, 0.34, 0.15),
             (5.36, 0.14, 0.07), (8.9, 0.06, 0.035)]
    mix(out, bell(f, 0.95, modes, attack=0.0008))
    strike = envelope(bandpass(noise(0.01, rng), 5000, 1.5), 0.0003, 0.0015)
    mix(out, strike, 0.0, 0.25)
    return finish(out, 0.95, fade_out=0.2)


def fx_snd14(seconds=3.0):
    """The cotton-candy machine spinning: a gentle whirr that loops seamlessly.

    Every periodic part has a whole number of cycles in the loop length, and the
    noise is filtered circularly, so the last sample runs on into the first.
    """
    rng = random.Random(1414)
    n = int(round(seconds * SR))
    cyc = lambda hz: round(hz * seconds) / seconds  # snap to whole cycles
    spin = cyc(6.0)          # drum rotation flutter
    wob = cyc(1 / 1.5)       # slow breathing of the motor
    hum = cyc(118.0)
    # circular filtering: run the filter over two copies, keep the second
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    air = bandpass(raw + raw, 900, 0.9)[n:]
    hiss = bandpass(raw[::-1] + raw[::-1], 3200, 1.4)[n:]
    out = [0.0] * n
    for i in range(n):
        t = i / SR
        flutter = 0.5 + 0.5 * math.sin(TAU * spin * t)
        breathe = 1 + 0.12 * math.sin(TAU * wob * t)
        ph = TAU * hum * t + 0.5 * math.sin(TAU * wob * t) / 1.0
        motor = (math.sin(ph) + 0.45 * math.sin(2 * ph) + 0.2 * math.sin(3 * ph + 0.4)
                 + 0.08 * math.sin(5 * ph + 1.1))
        out[i] = breathe * (0.22 * motor + air[i] * (0.55 + 0.45 * flutter)
                            + 0.25 * hiss[i] * (0.4 + 0.6 * flutter))
    mean = sum(out) / n
    return [v - mean for v in out]


def fx_snd16():
    """Topping touch: a tiny high plink."""
    out = bell(note('E7'), 0.16, [(1, 1.0, 0.04), (2.76, 0.25, 0.015), (1.5, 0.12, 0.02)],
               attack=0.0006, glide=(1.03, 0.006))
    return finish(out, 0.16, fade_in=0.0005, fade_out=0.03)


def fx_miss():
    """A wrong candy: a soft, friendly 'oh-oh', two muted tones sagging down a minor third.

    Low and round, so it reads as a gentle let-down and never as an alarm."""
    out = silence(0.62)
    body = [(1, 1.0, 0.16), (2, 0.3, 0.08), (3, 0.1, 0.05)]
    first = bell(note('E5'), 0.26, body, attack=0.01, glide=(1.02, 0.04))
    second = bell(note('C#5'), 0.42, body, attack=0.012, glide=(1.0, 0.05))
    droop = partial(note('C#5'), 0.42, 0.5, 0.18, 0.012, glide=(1.0, 0.05), vib=(5.5, 0.006))
    mix(out, lowpass1(first, 2600), 0.0, 0.9)
    mix(out, lowpass1(second, 2200), 0.2, 0.8)
    mix(out, lowpass1(droop, 1800), 0.2, 0.35)
    mix(out, partial(note('C#4'), 0.4, 0.25, 0.12, 0.02, glide=(1.06, 0.12)), 0.2)
    return finish(out, 0.62, fade_out=0.12)


def fx_cheer():
    """Four right candies in a day: a bright rising chime run with glitter and a last ring."""
    rng = random.Random(1717)
    out = silence(0.98)
    modes = [(1, 1.0, 0.26), (2.0, 0.25, 0.1), (3.01, 0.1, 0.05)]
    for k, n in enumerate(['C6', 'E6', 'G6', 'C7', 'E7']):
        mix(out, bell(note(n), 0.7, modes, attack=0.0015), 0.055 * k, 0.75)
    for n in ['C7', 'G7']:  # the landing: an open fifth that rings on
        mix(out, bell(note(n), 0.7, [(1, 1.0, 0.3), (2.0, 0.2, 0.12)], attack=0.002), 0.28, 0.5)
    for _ in range(14):
        t = rng.uniform(0.04, 0.6)
        mix(out, partial(rng.uniform(5000, 9000), 0.08, 1.0, 0.02, 0.001), t, 0.1)
    return finish(out, 0.98, fade_out=0.25)


RECIPES = {
    'button': fx_button,
    'camera': fx_camera,
    'snd02': fx_snd02,
    'snd03': fx_snd03,
    'snd06': fx_snd06,
    'snd07': fx_snd07,
    'snd08': fx_snd08,
    'snd09': fx_snd09,
    'snd14': fx_snd14,
    'snd16': fx_snd16,
    'miss': fx_miss,
    'cheer': fx_cheer,
}


def main(argv):
    if len(argv) < 2:
        sys.exit('usage: synth.py OUTDIR [NAME...]')
    outdir = argv[1]
    names = argv[2:] or list(RECIPES)
    for name in names:
        x = RECIPES[name]()
        peak = max(abs(v) for v in x)
        x = [0.5 * v / peak for v in x]  # working level; levelled later
        sndlib.write_wav(os.path.join(outdir, name + '.wav'), [x])


if __name__ == '__main__':
    main(sys.argv)
