#!/usr/bin/env python3
"""Processing steps of the audio render (python3 standard library only).

  audiotool.py loop  SCORE.abc RAW OUT.wav   wrap a rendered score into a seamless loop
  audiotool.py sting SCORE.abc RAW OUT.wav   cut a rendered score to its sting length
  audiotool.py level NAME IN.wav OUT.wav     level a clip to its target (lib/targets.py)
  audiotool.py clips OUT.json                write the clip table

RAW is fluidsynth's output: interleaved stereo float32, little-endian, 44.1 kHz.
"""
import json
import math
import os
import re
import sys
from collections import deque

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'lib'))
import sndlib  # noqa: E402
import targets  # noqa: E402

SR = sndlib.SR


def fail(msg):
    sys.exit('audiotool: ' + msg)


def abc_header(path):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    def field(tag):
        m = re.search(r'^%s:\s*(.+)$' % tag, text, re.M)
        if not m:
            fail('%s: no %s: field' % (path, tag))
        return m.group(1).strip()
    return text, field


def loop_samples(path):
    """Loop length in samples from the score's M:, Q: and '% loop: N bars'."""
    text, field = abc_header(path)
    m = re.search(r'^%\s*loop:\s*(\d+)\s*bars', text, re.M)
    if not m:
        fail('%s: no "% loop: N bars" line' % path)
    bars = int(m.group(1))
    num, den = (int(v) for v in field('M').split('/'))
    q = re.fullmatch(r'(\d+)/(\d+)\s*=\s*(\d+)', field('Q'))
    if not q:
        fail('%s: Q: must look like 1/4=120' % path)
    beat = int(q.group(1)) / int(q.group(2))          # whole notes per beat
    seconds = bars * (num / den) / beat * 60 / int(q.group(3))
    n = seconds * SR
    if abs(n - round(n)) > 1e-6:
        fail('%s: loop of %.6f s is not a whole number of samples' % (path, seconds))
    return int(round(n))


def cmd_loop(score, raw, out):
    """Fold everything past the loop length back onto the start (the release and
    reverb of the last bar sound over the first bar, as when the piece repeats),
    so the end runs straight on into the start."""
    period = loop_samples(score)
    chans = sndlib.read_raw_float(raw, 2)
    if len(chans[0]) < period:
        fail('%s: render (%d samples) shorter than its loop (%d)' % (raw, len(chans[0]), period))
    looped = []
    for ch in chans:
        acc = ch[0:period]
        k = period
        while k < len(ch):
            seg = ch[k:k + period]
            for i, v in enumerate(seg):
                acc[i] += v
            k += period
        mean = sum(acc) / period
        looped.append([v - mean for v in acc])
    sndlib.write_wav(out, looped)


def cmd_sting(score, raw, out):
    """Mono sting: cut at its length with a raised-cosine fade to silence."""
    text, _ = abc_header(score)
    m = re.search(r'^%\s*sting:\s*([\d.]+)\s*s,\s*fade\s*([\d.]+)\s*s', text, re.M)
    if not m:
        fail('%s: no "% sting: L s, fade F s" line' % score)
    n, fade = int(round(float(m.group(1)) * SR)), int(round(float(m.group(2)) * SR))
    left, right = sndlib.read_raw_float(raw, 2)
    mono = [(a + b) * 0.5 for a, b in zip(left[:n], right[:n])]
    mono += [0.0] * (n - len(mono))
    mean = sum(mono) / n
    mono = [v - mean for v in mono]
    for i in range(fade):
        mono[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade)
    first = int(0.001 * SR)
    for i in range(first):
        mono[i] *= i / first
    mono[-1] = 0.0
    sndlib.write_wav(out, [mono])


def limiter_gain(chans, ceiling, lookahead=0.0015, release=0.06, wrap=False):
    """Per-sample gain keeping every sample at or under `ceiling` (linear).

    The gain is the running minimum of the needed gain over a window around
    each sample, smoothed by a moving average (so it never rises above what the
    peak needs) and released slowly. With wrap=True the signal is treated as
    circular so a loop stays seamless."""
    n = len(chans[0])
    need = [1.0] * n
    for ch in chans:
        for i, v in enumerate(ch):
            a = abs(v)
            if a > ceiling:
                need[i] = min(need[i], ceiling / a)
    la = max(1, int(lookahead * SR))
    pad = 2 * la + 2
    def at(i):
        if wrap:
            return need[i % n]
        return need[i] if 0 <= i < n else 1.0
    ext = [at(i) for i in range(-pad, n + pad)]
    # sliding minimum over [i-la, i+la]
    mins = [1.0] * len(ext)
    dq = deque()
    for j in range(len(ext) + la):
        if j < len(ext):
            while dq and ext[dq[-1]] >= ext[j]:
                dq.pop()
            dq.append(j)
        c = j - la
        if c >= 0:
            while dq[0] < c - la:
                dq.popleft()
            mins[c] = ext[dq[0]]
    # moving average over la samples centred on i
    half = la // 2
    acc = [0.0]
    for v in mins:
        acc.append(acc[-1] + v)
    avg = [(acc[i + half + 1] - acc[i - half]) / (2 * half + 1)
           for i in range(half, len(mins) - half)]
    avg = avg[pad - half: pad - half + n]
    coeff = 1 - math.exp(-1 / (release * SR))
    gain = [1.0] * n
    g = 1.0
    rounds = 2 if wrap else 1
    for _ in range(rounds):
        for i in range(n):
            g = min(avg[i], g + (1 - g) * coeff)
            gain[i] = g
    return gain


def cmd_level(name, src, out):
    """Gain to the clip's loudness target; where that would push a peak over the
    ceiling, a look-ahead limiter holds the peak and the gain is topped up."""
    if name not in targets.CLIPS:
        fail('unknown clip %s' % name)
    t = targets.CLIPS[name]
    _, source = sndlib.decode(src)
    if not t['loop']:
        # 3 ms of silence in front: the codec's first block then starts from
        # silence and the decoded sound begins at exactly 0 (no start click).
        lead = int(0.003 * SR)
        source = [[0.0] * lead + list(ch) for ch in source]

    def measure(chans):
        if t['kind'] == 'music':
            sndlib.write_wav(out, chans)
            return sndlib.ffmpeg_ebur128(out)[0]
        return sndlib.gated_loudness(chans, block=0.1)

    ceiling = 10 ** (targets.LEVEL_CEILING / 20)
    gain_db = t['target'] - measure(source)
    limited = 0.0
    for _ in range(4):
        k = 10 ** (gain_db / 20)
        chans = [[v * k for v in ch] for ch in source]
        limited = 0.0
        if max(max(abs(v) for v in ch) for ch in chans) > ceiling:
            g = limiter_gain(chans, ceiling, wrap=t['loop'])
            chans = [[v * a for v, a in zip(ch, g)] for ch in chans]
            limited = -20 * math.log10(min(g))
        now = measure(chans)
        if abs(now - t['target']) < 0.1:
            break
        gain_db += t['target'] - now
    if limited > targets.MAX_LIMITING:
        fail('%s needs %.1f dB of limiting to reach %.1f LUFS: reshape its recipe'
             % (name, limited, t['target']))
    sndlib.write_wav(out, chans)
    print('  %-7s gain %+5.1f dB%s' % (name, gain_db,
          ', peaks limited by %.1f dB' % limited if limited else ''))


def cmd_clips(out):
    table = {name: targets.file_name(name) for name in targets.CLIPS}
    with open(out, 'w', encoding='utf-8') as f:
        json.dump(table, f, indent=2)
        f.write('\n')


def main(argv):
    cmds = {'loop': (cmd_loop, 3), 'sting': (cmd_sting, 3), 'level': (cmd_level, 3),
            'clips': (cmd_clips, 1)}
    if len(argv) < 2 or argv[1] not in cmds or len(argv) - 2 != cmds[argv[1]][1]:
        sys.exit(__doc__)
    cmds[argv[1]][0](*argv[2:])


if __name__ == '__main__':
    main(sys.argv)
