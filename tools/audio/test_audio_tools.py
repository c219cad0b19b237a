#!/usr/bin/env python3
"""Tests of the audio tooling: the loudness meter, the loop wrap, the limiter
and the level check's ability to reject broken files.

Run: python3 -m unittest discover -s tools/audio -p 'test_*.py'
Needs ffmpeg (for decoding and as the reference meter).
"""
import math
import os
import random
import sys
import tempfile
import unittest
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, 'lib'))
sys.path.insert(0, HERE)
import sndlib  # noqa: E402
import targets  # noqa: E402
import audiotool  # noqa: E402
import check_levels  # noqa: E402

SR = sndlib.SR


def sine(freq, seconds, amp, sr=SR):
    return [amp * math.sin(2 * math.pi * freq * i / sr) for i in range(int(round(seconds * sr)))]


class Tmp(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.dir = self._dir.name

    def tearDown(self):
        self._dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)


class MeterTest(Tmp):
    def test_integrated_loudness_agrees_with_ffmpeg(self):
        rng = random.Random(7)
        left = [0.3 * math.sin(2 * math.pi * 220 * i / SR) * (0.5 + 0.5 * math.sin(i / 9000))
                + 0.05 * rng.uniform(-1, 1) for i in range(4 * SR)]
        right = [0.2 * math.sin(2 * math.pi * 3300 * i / SR) for i in range(4 * SR)]
        path = self.path('mix.wav')
        sndlib.write_wav(path, [left, right])
        ours = sndlib.gated_loudness([left, right], block=0.4)
        theirs, _ = sndlib.ffmpeg_ebur128(path)
        self.assertAlmostEqual(ours, theirs, delta=0.2)

    def test_short_block_meter_reads_a_reference_tone(self):
        # BS.1770: a 997 Hz sine at full scale in one channel reads -3.01 LUFS.
        tone = sine(997, 0.25, 0.1)
        self.assertAlmostEqual(sndlib.gated_loudness([tone], block=0.1), -23.01, delta=0.1)

    def test_short_block_meter_ignores_the_silent_tail(self):
        tone = sine(997, 0.25, 0.1)
        padded = tone + [0.0] * SR
        # plain RMS over the whole file would read 7 dB lower; the gate keeps
        # only the blocks where the tone sounds (edge blocks cost a little)
        self.assertAlmostEqual(sndlib.gated_loudness([padded], block=0.1),
                               sndlib.gated_loudness([tone], block=0.1), delta=1.0)


class LoopWrapTest(Tmp):
    def test_wrapped_render_joins_without_a_click(self):
        # one bar of 4/4 at 120 bpm = 2 s; a note struck at 1.5 s rings on
        # past the bar line, as a release or reverb tail does
        score = self.path('s.abc')
        with open(score, 'w') as f:
            f.write('% loop: 1 bars\nX:1\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n')
        n = 5 * SR
        ring = [0.0] * n
        for i in range(int(1.5 * SR), n):
            t = i / SR - 1.5
            ring[i] = 0.5 * math.exp(-t / 0.25) * math.sin(2 * math.pi * 523.25 * t)
        raw = self.path('r.raw')
        a = array('f', [v for v in ring for _ in (0, 1)])
        with open(raw, 'wb') as f:
            f.write(a.tobytes())
        out = self.path('loop.wav')
        audiotool.cmd_loop(score, raw, out)
        _, chans = sndlib.decode(out)
        self.assertEqual(len(chans[0]), 2 * SR)
        clicks = lambda x: [p for p in check_levels.seam_problems(x, SR) if 'click' in p]
        self.assertEqual(clicks(chans[0]), [])
        # the tail is really folded onto the start, not dropped
        self.assertAlmostEqual(chans[0][int(0.2 * SR)], ring[int(2.2 * SR)], delta=1e-3)  # less the DC removal
        # the plain cut at the bar line would click: the check must see that
        self.assertNotEqual(clicks(ring[:2 * SR]), [])


class LimiterTest(unittest.TestCase):
    def test_limiter_holds_every_peak_and_leaves_quiet_parts(self):
        x = sine(440, 0.5, 0.3)
        for i in range(int(0.2 * SR), int(0.2 * SR) + 200):
            x[i] *= 3.0  # a burst well over the ceiling
        g = audiotool.limiter_gain([x], 0.5)
        y = [v * k for v, k in zip(x, g)]
        self.assertLessEqual(max(abs(v) for v in y), 0.5 + 1e-9)
        self.assertEqual(g[int(0.05 * SR)], 1.0)
        self.assertGreater(g[-1], 0.99)
        steps = max(abs(g[i + 1] - g[i]) for i in range(len(g) - 1))
        self.assertLess(steps, 0.05)  # no gain jumps (they would click)


class CheckRejectsTest(Tmp):
    def check(self, name, chans):
        path = self.path(name + '.wav')
        sndlib.write_wav(path, chans)
        return ' | '.join(check_levels.check_file(name, path, targets.CLIPS[name])[1])

    def level_tone(self, freq, seconds, lufs):
        x = sine(freq, seconds, 0.1)
        g = 10 ** ((lufs - sndlib.gated_loudness([x], block=0.1)) / 20)
        return [v * g for v in x]

    def test_good_machine_loop_passes(self):
        # 440 Hz has a whole number of cycles in 3 s: the loop joins cleanly
        self.assertEqual(self.check('snd14', [self.level_tone(440, 3.0, -19)]), '')

    def test_click_at_loop_join_is_rejected(self):
        self.assertIn('click at the loop join',
                      self.check('snd14', [self.level_tone(441.7, 3.0, -19)]))

    def test_gap_at_loop_join_is_rejected(self):
        x = self.level_tone(440, 3.0, -19)
        for i in range(len(x) - SR // 5, len(x)):
            x[i] = 0.0
        self.assertIn('dropout', self.check('snd14', [x]))

    def test_clipping_is_rejected(self):
        x = [max(-1.0, min(1.0, 3 * v)) for v in sine(300, 0.3, 1.0)]
        x[0] = x[-1] = 0.0
        self.assertIn('true peak', self.check('button', [x]))

    def test_loudness_off_target_is_rejected(self):
        x = self.level_tone(880, 0.3, -24)
        self.assertIn('loudness', self.check('button', [x]))

    def test_clip_table_must_match(self):
        with open(self.path('clips.json'), 'w') as f:
            f.write('{"button": "button.ogg"}')
        _, failures = check_levels.check_dir(self.dir)
        self.assertIn('clips.json', [name for name, _ in failures])


if __name__ == '__main__':
    unittest.main()
